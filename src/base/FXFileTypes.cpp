/*
 * Holds the fixed list of file types and turns its entries into name filters for file dialogs.
 * Both Filters overloads walk All and format each type through the same helper, which looks the
 * user's text up anew on each call.
 */
#include "FXFileTypes.h"

#include "AppServices.h"

const QList<FXFileType>& FXFileTypes::All() {
    static const QList<FXFileType> types = {
        {QStringLiteral("All files"), QStringLiteral("FileTypeAllFiles"), {}},
        {QStringLiteral("Fax attachment"),
         QStringLiteral("FileTypeFaxAttachment"),
         {QStringLiteral("nvt"), QStringLiteral("nvx")}},
        {QStringLiteral("Address book"), QStringLiteral("FileTypeAddressBook"), {QStringLiteral("nvb")}},
        // An older release's address book, which carried no extension.
        {QStringLiteral("Address book v4"), QStringLiteral("FileTypeAddressBookV4"), {}},
        {QStringLiteral("Tab-delimited file"),
         QStringLiteral("FileTypeTabDelimited"),
         {QStringLiteral("txt")}},
        {QStringLiteral("CSV file"), QStringLiteral("FileTypeCSV"), {QStringLiteral("csv")}},
        {QStringLiteral("Outgoing fax stationery"),
         QStringLiteral("FileTypeStationery"),
         {QStringLiteral("nvc")}},
    };
    return types;
}

namespace {
QString Filter(const FXFileType& type) {
    QStringList patterns;
    for (const QString& extension : type.extensions)
        patterns << QStringLiteral("*.") + extension;
    // A type without extensions matches every file, as in "All files (*)".
    if (patterns.isEmpty())
        patterns << QStringLiteral("*");
    const QString text = AppServices::LocalizedString(type.textKey);
    // A type whose text is missing shows its built-in name. Both values go into one arg call, so a
    // "%2" inside the text is not taken for a place to fill.
    return QStringLiteral("%1 (%2)").arg(text.isEmpty() ? type.name : text, patterns.join(QLatin1Char(' ')));
}
} // namespace

QStringList FXFileTypes::Filters() {
    QStringList filters;
    for (const FXFileType& type : All())
        filters << Filter(type);
    return filters;
}

// Names are matched without regard to letter case against the built-in name, not the localized
// text. A name given twice yields its filter twice.
QStringList FXFileTypes::Filters(const QStringList& names) {
    QStringList filters;
    for (const QString& name : names) {
        for (const FXFileType& type : All()) {
            if (type.name.compare(name, Qt::CaseInsensitive) == 0)
                filters << Filter(type);
        }
    }
    return filters;
}
