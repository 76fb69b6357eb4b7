#include "FXPreferencesWindow.h"

#include "base/AppServices.h"
#include "base/FXLocalePlugin.h"
#include "ui/annotate/FXDateStamp.h"
#include "ui/chrome/FXElidingLabel.h"
#include "ui/chrome/FXPopupMenu.h"

#include <QCheckBox>
#include <QLabel>

void FXPreferencesWindow::LoadDatestampFormats() {
    const QDateTime now = mClock();
    const FXLocalePlugin* plugin = AppServices::LocalePlugin();
    const QString s = plugin ? plugin->DateSeparator() : QString();
    const auto rendered = [&](const QString& format) {
        return FXDateStamp::Text(now, format, false, false);
    };
    const QString shortDate = rendered(QStringLiteral("Short"));
    mAnnotationsDatestampFormat->DeleteAllRows();
    for (const char* format : {"Abbreviated", "Long", "Short"})
        mAnnotationsDatestampFormat->AddRow(QLatin1String(format));
    // A row that would stamp today exactly as "Short" does is left out.
    QStringList others = {QStringLiteral("SQL (YYYY-MM-DD)")};
    others << QStringLiteral("MM") + s + QStringLiteral("DD") + s + QStringLiteral("YYYY")
           << QStringLiteral("YYYY") + s + QStringLiteral("MM") + s + QStringLiteral("DD")
           << QStringLiteral("DD") + s + QStringLiteral("MM") + s + QStringLiteral("YYYY");
    for (const QString& format : std::as_const(others))
        if (rendered(format) != shortDate)
            mAnnotationsDatestampFormat->AddRow(format);
}

QString FXPreferencesWindow::DatestampFormat() const {
    // A stored format that today's list lacks (a pattern that renders as "Short" today, or one
    // of another separator) stays the format.
    return mAnnotationsDatestampFormat->ListIndex() >= 0 ? mAnnotationsDatestampFormat->currentText()
                                                         : mLoadedDatestampFormat;
}

void FXPreferencesWindow::ConstructDatestampSample() {
    mPreferencesAnnotationsDatestampFormatExample->setText(FXDateStamp::Text(
        mClock(), DatestampFormat(), mAnnotationsShowTime->isChecked(), mAnnotations24Hour->isChecked()));
}

void FXPreferencesWindow::AnnotationsFontName_Change() {
    Modify();
    QFont font = mPreferencesAnnotationsDatestampFormatExample->font();
    font.setFamily(FontName());
    mPreferencesAnnotationsDatestampFormatExample->setFont(font);
}

void FXPreferencesWindow::AnnotationsFontSize_TextChange() {
    // The size takes effect in the enabling.
    Modify();
}

void FXPreferencesWindow::AnnotationsDatestampFormat_Change() {
    Modify();
    ConstructDatestampSample();
}

void FXPreferencesWindow::AnnotationsShowTime_Action() {
    Modify();
    // Disabled, the 24-hour box keeps its state for the next time the time is included.
    mAnnotations24Hour->setEnabled(mAnnotationsShowTime->isChecked());
    ConstructDatestampSample();
}

void FXPreferencesWindow::Annotations24Hour_Action() {
    Modify();
    ConstructDatestampSample();
}
