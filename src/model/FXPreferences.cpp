/*
 * Keeps named settings in memory as an ordered list with an index of lower-case names, and carries
 * them to and from an XML file. Construction fills in the defaults; Load then lays the older
 * release's settings over them and the file's own values over both, so the later source wins. The
 * typed getters and setters meet in Text and Store, and ValueText turns whatever is stored into
 * text on its way out. One recursive lock guards the list, because Load and Save hold it while
 * they call Store. Save first takes over from the file the one setting that the notifier writes,
 * then replaces the file whole.
 */
#include "FXPreferences.h"

#include "FXPreferencesFile.h"
#include "FXPreferencesFileLock.h"
#include "FXStorableText.h"
#include "LeadingNumber.h"
#include "UnreadableFile.h"
#include "base/AppServices.h"
#include "base/DictionaryExtensions.h"
#include "base/ExceptionExtensions.h"
#include "base/FolderItemExtensions.h"
#include "base/PlatformIdentity.h"
#include "platform/PlatformExceptions.h"

#include <QDir>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QXmlStreamWriter>

#include <cmath>

namespace {

// What the file helpers are told the file is; the root element's name is spelled out separately in
// Save.
const QString kLabel = QStringLiteral("Preferences");

// A window without a stored place. Stored as "-1 -1 -1 -1"; the import also starts from it, so a
// coordinate that the older file lacks stays -1.
const QList<int> kNoBounds{-1, -1, -1, -1};

// The notifier's window place: the notifier alone writes it, into this same file.
const QString kNotifierBounds = QStringLiteral("NotifierBounds");

// The one way from a stored value to text, for the getters and for Save alike. Imported truth
// values come out as "True" or "False" while the setter stores "true" or "false"; BooleanSetting
// ignores letter case, so both read the same.
QString ValueText(const QVariant& value) {
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    return value.toString();
}

// The older release's conversions of a value.
enum class Conversion { Copied, Priority, Zoom, Truth, Aliases, Left, Top, Size, Number };

// One row of the import table: which older key feeds which setting, and how its value is
// converted.
struct LegacyKey {
    const char* key;
    // Empty in the geometry rows: their values are gathered per window and stored under
    // kLegacyBoundsKeys.
    const char* setting;
    Conversion conversion;
    const char* word = ""; // the word that means true
    int window = 0;        // geometry rows: which window, then which of left, top, width, height
    int coordinate = 0;
};

// In the order in which a key is compared.
const LegacyKey kLegacyKeys[] = {
    {"ui.MainFrame.View.Preview", "BrowserPreviewVisible", Conversion::Copied},
    {"Application.Fax.Properties.Priority", "ComposerDefaultPriority", Conversion::Priority},
    {"Application.Fax.Properties.Resolution", "ComposerFineCoverPageResolution", Conversion::Truth, "Fine"},
    {"Application.Fax.SaveOnSend", "ComposerSaveCopyOfOutgoingFaxes", Conversion::Truth, "true"},
    {"Application.Fax.View.Zoom", "ViewerDefaultZoom", Conversion::Zoom},
    {"Application.Feedback.Email.Return", "EmailAddress", Conversion::Copied},
    {"Application.Delete.Confirm", "ConfirmBeforeDeleting", Conversion::Truth, "true"},
    {"Application.Feedback.Audible", "PlaySounds", Conversion::Truth, "true"},
    {"Application.Accounts.AliasNames", "RecentAliases", Conversion::Aliases},
    {"ui.MainFrame.bounds.x", "", Conversion::Left, "", 0, 0},
    {"ui.MainFrame.bounds.y", "", Conversion::Top, "", 0, 1},
    {"ui.MainFrame.bounds.width", "", Conversion::Size, "", 0, 2},
    {"ui.MainFrame.bounds.height", "", Conversion::Size, "", 0, 3},
    {"ui.ComposerDialog.bounds.x", "", Conversion::Left, "", 1, 0},
    {"ui.ComposerDialog.bounds.y", "", Conversion::Top, "", 1, 1},
    {"ui.ComposerDialog.bounds.width", "", Conversion::Size, "", 1, 2},
    {"ui.ComposerDialog.bounds.height", "", Conversion::Size, "", 1, 3},
    {"ui.ViewerFrame.bounds.x", "", Conversion::Left, "", 2, 0},
    {"ui.ViewerFrame.bounds.y", "", Conversion::Top, "", 2, 1},
    {"ui.ViewerFrame.bounds.width", "", Conversion::Size, "", 2, 2},
    {"ui.ViewerFrame.bounds.height", "", Conversion::Size, "", 2, 3},
    {"ui.OutgoingReportDialog.bounds.x", "", Conversion::Left, "", 3, 0},
    {"ui.OutgoingReportDialog.bounds.y", "", Conversion::Top, "", 3, 1},
    {"ui.OutgoingReportDialog.bounds.width", "", Conversion::Size, "", 3, 2},
    {"ui.OutgoingReportDialog.bounds.height", "", Conversion::Size, "", 3, 3},
    {"ui.Incoming.Sort.column", "IncomingQueueSortedColumn", Conversion::Number},
    {"ui.Incoming.Sort.ascending", "IncomingQueueSortedAscending", Conversion::Truth, "true"},
    {"ui.Outgoing.Sort.column", "OutgoingQueueSortedColumn", Conversion::Number},
    {"ui.Outgoing.Sort.ascending", "OutgoingQueueSortedAscending", Conversion::Truth, "true"},
    {"ui.OutBox.Sort.column", "PendingFaxesSortedColumn", Conversion::Number},
    {"ui.OutBox.Sort.ascending", "PendingFaxesSortedAscending", Conversion::Truth, "true"},
    {"ui.SentBox.Sort.column", "SentFaxesSortedColumn", Conversion::Number},
    {"ui.SentBox.Sort.ascending", "SentFaxesSortedAscending", Conversion::Truth, "true"},
    {"ui.UserFolder.Sort.column", "UserFolderSortedColumn", Conversion::Number},
    {"ui.UserFolder.Sort.ascending", "UserFolderSortedAscending", Conversion::Truth, "true"},
    {"ui.AddressBook.Sort.column", "AddressBookSortedColumn", Conversion::Number},
    {"ui.AddressBook.Sort.ascending", "AddressBookSortedAscending", Conversion::Truth, "true"},
    {"ui.ComposerDialog.Contacts.Sort.column", "ComposerContactSortedColumn", Conversion::Number},
    {"ui.ComposerDialog.Contacts.Sort.ascending", "ComposerContactSortedAscending", Conversion::Truth,
     "true"},
};

// The geometry keys of the four windows, in the order of their coordinates above.
const char* const kLegacyBoundsKeys[] = {"BrowserBounds", "ComposerBounds", "ViewerBounds", "ReporterBounds"};

// Compares the whole text without trimming, so a blank before the equals sign in the older file
// makes a key unknown.
bool Same(const QString& a, const char* b) {
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// The value itself when it is one of the words, ignoring letter case; otherwise the fallback.
QString OneOf(const QString& value, const QList<QPair<const char*, const char*>>& words,
              const char* fallback) {
    // The result has the table's spelling, not the file's: "fit width" gives "FitWidth".
    for (const auto& [word, result] : words) {
        if (Same(value, word))
            return QString::fromLatin1(result);
    }
    return QString::fromLatin1(fallback);
}

// No screen reaches this far; beyond it a window coordinate is refused, which also leaves the
// height room for the title bar's subtraction.
constexpr double kLegacyCoordinateLimit = 1'000'000;

// The whole number of a window coordinate; none when it lies beyond the limit (or is no number).
std::optional<int> LegacyCoordinate(double value) {
    // Written as a negated "within the limit" because every comparison with NaN is false: NaN is
    // refused here too. The test must come before the cast, since converting a double that int
    // cannot hold is undefined.
    if (!(std::abs(value) <= kLegacyCoordinateLimit))
        return std::nullopt;
    // Drops the fraction towards zero: 120.9 gives 120 and -3.7 gives -3.
    return static_cast<int>(value);
}

// The top left corner of the main screen's area that no panel covers; the origin without one.
QPoint AvailableOrigin() {
    // Screens exist only under a QGuiApplication; with a plain QCoreApplication, or none at all,
    // the origin is used.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return {};
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().topLeft() : QPoint();
}

} // namespace

// The defaults go in before anything else can, so a later Load replaces single values and leaves
// the rest at their defaults.
FXPreferences::FXPreferences() : mFile(FXPreferencesFile::Locate()) {
    SetDefaults();
}

// The import looks for the older release's file below this folder.
QString FXPreferences::FolderPath() const {
    return QFileInfo(mFile).absolutePath();
}

// Returns a copy made under the lock, so the caller can go on using it while another thread
// stores. An absent key gives no value, which is distinct from a key with empty text.
std::optional<QString> FXPreferences::Text(const QString& key) const {
    std::lock_guard guard(mMutex);
    const auto at = mIndex.constFind(key.toLower());
    if (at == mIndex.constEnd())
        return std::nullopt;
    return ValueText(mSettings[*at].value);
}

// Replaces the value of a known key in place, or appends a new entry. A known entry keeps its
// position and its first spelling: storing "playsounds" after the defaults changes "PlaySounds",
// and Save writes that name. Entries are never removed, so the positions in mIndex stay valid.
void FXPreferences::Store(const QString& key, const QVariant& value) {
    std::lock_guard guard(mMutex);
    const QString lower = key.toLower();
    const auto at = mIndex.constFind(lower);
    if (at != mIndex.constEnd()) {
        mSettings[*at].value = value;
        return;
    }
    // The size before the append is the position the new entry gets, so this line must stay ahead
    // of the append.
    mIndex.insert(lower, mSettings.size());
    mSettings.append({key, value});
}

// True only for the text "true" in any letter case; an absent key, "1" or "yes" gives false.
bool FXPreferences::BooleanSetting(const QString& key) const {
    try {
        const std::optional<QString> text = Text(key);
        return text && text->compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0;
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

std::optional<QVariantMap> FXPreferences::DictionarySetting(const QString& key) const {
    try {
        const std::optional<QString> text = Text(key);
        if (!text)
            return std::nullopt;
        return DictionaryExtensions::ToDictionary(*text);
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

// An absent key is read as if its text were empty, so the caller cannot tell the two apart.
double FXPreferences::DoubleSetting(const QString& key) const {
    try {
        return LeadingNumber::Double(Text(key).value_or(QString()));
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

// An absent key gives an empty list, so check the size before indexing.
QList<int> FXPreferences::IntegerArraySetting(const QString& key) const {
    try {
        return IntegerArray(Text(key).value_or(QString()));
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

// An absent key is read as empty text and so gives 0. Imported column numbers are stored as
// doubles, but 2.0 turns into the text "2" and reads as 2.
int FXPreferences::IntegerSetting(const QString& key) const {
    try {
        return LeadingNumber::Integer(Text(key).value_or(QString()));
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

// Gives the empty text both for an absent key and for one stored empty.
QString FXPreferences::StringSetting(const QString& key) const {
    try {
        return Text(key).value_or(QString());
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

// Stores text rather than a truth value, as the other setters do; only the import puts a bool into
// the store.
void FXPreferences::SetSetting(const QString& key, bool value) {
    try {
        Store(key, value ? QStringLiteral("true") : QStringLiteral("false"));
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

// Keeps the dictionary as one text, which DictionarySetting turns back with the matching
// conversion.
void FXPreferences::SetSetting(const QString& key, const QVariantMap& value) {
    try {
        Store(key, DictionaryExtensions::ToString(value));
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

// Seventeen significant digits are enough for any double to read back exactly, at the price of
// longer text: 0.1 is stored as 0.10000000000000001, while 0.5 stays 0.5.
void FXPreferences::SetSetting(const QString& key, double value) {
    try {
        Store(key, QString::number(value, 'g', 17));
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

// BoundsText raises for a short list before Store is reached, so the earlier value stays.
void FXPreferences::SetSetting(const QString& key, const QList<int>& value) {
    try {
        Store(key, BoundsText(value));
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

void FXPreferences::SetSetting(const QString& key, int value) {
    try {
        Store(key, QString::number(value));
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

void FXPreferences::SetSetting(const QString& key, const QString& value) {
    try {
        Store(key, value);
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

// The order decides who wins: the older settings are imported first, and any value in the client's
// own file then replaces them. The import runs at each Load for as long as the older file exists.
// The lock is held throughout, so no other thread reads a half-loaded store.
void FXPreferences::Load() {
    try {
        std::lock_guard guard(mMutex);
        const QString legacy = QDir(FolderPath()).filePath(QStringLiteral("Client/Norvane Ziz Arurod Prefs"));
        if (QFileInfo::exists(legacy))
            LoadLegacySettings(legacy);
        // On a first run there is no file yet, and the defaults and imported values simply stand.
        if (QFileInfo::exists(mFile))
            LoadSettings();
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

// Expects Load to hold the lock. The file is read completely into a list before the first Store,
// so a file that fails to read changes no setting.
void FXPreferences::LoadSettings() {
    try {
        QList<FXPreferencesFile::Element> elements;
        try {
            elements = FXPreferencesFile(mFile).Read();
        } catch (const IOException&) {
            // Defaults stand in, and the next save must not overwrite the user's settings.
            UnreadableFile::MoveAside(mFile, kLabel);
            // Leaves quietly, so the caller sees a normal load with the defaults and any imported
            // values.
            return;
        }
        // When a name occurs twice, the last element wins, since each Store replaces the one
        // before. A name that has no default is added to the store, so the next Save writes it
        // back.
        for (const FXPreferencesFile::Element& element : std::as_const(elements))
            Store(element.name, element.text);
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

// Takes the store's lock first and the file's lock second; other code that needs both must keep
// that order. The content is built in memory, so anything raised before the replacement at the end
// leaves the file as it was.
void FXPreferences::Save() {
    try {
        std::lock_guard guard(mMutex);
        // The notifier takes the same lock for its one write, so neither loses the other's.
        const FXPreferencesFileLock lock(mFile);
        // Must run under the file lock and before the loop below: the loop writes whatever bounds
        // the store holds, so a place the notifier saved since Load would otherwise be overwritten
        // with the old one.
        KeepNotifierBounds();
        QByteArray content;
        QXmlStreamWriter writer(&content);
        // The line breaks and indents between the settings are the root's own text, which the
        // reading skips.
        writer.setAutoFormatting(true);
        writer.writeStartDocument();
        writer.writeStartElement(QStringLiteral("Preferences"));
        for (const Entry& entry : std::as_const(mSettings)) {
            // The key becomes the element's name, so a setting's key has to be a valid XML name
            // for the file to read back.
            writer.writeStartElement(entry.key);
            FXStorableText::WriteCharacters(writer, ValueText(entry.value));
            writer.writeEndElement();
        }
        writer.writeEndElement();
        writer.writeEndDocument();
        // Still inside the scope of the file lock, so the notifier cannot write between the
        // reading of its bounds and the replacement.
        FolderItemExtensions::ReplaceWithNewTextFile(mFile, content, kLabel);
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

// Called by Save with both locks held. Without a file the store's own value is written. When the
// file has the setting, its value replaces the store's, so bounds set through SetSetting do not
// outlast a Save.
void FXPreferences::KeepNotifierBounds() {
    if (!QFileInfo::exists(mFile))
        return;
    // What the load could not read it set aside; a file spoilt since is the user's to look at,
    // and the reading raises.
    for (const FXPreferencesFile::Element& element : FXPreferencesFile(mFile).Read()) {
        // The loop runs on after a match, so the last of several such elements counts, as it does
        // in LoadSettings.
        if (element.name.compare(kNotifierBounds, Qt::CaseInsensitive) == 0)
            Store(kNotifierBounds, element.text);
    }
}

// Reads lines of the form key=value, looks each key up in kLegacyKeys and stores the converted
// value under the new name; unknown keys are passed over. A window's place is spread over four
// lines, so these numbers are collected first and stored after the last line.
void FXPreferences::LoadLegacySettings(const QString& file) {
    try {
        const std::optional<QByteArray> content = UnreadableFile::ReadComplete(file);
        if (!content) {
            // Start-up goes on without the older settings.
            AppServices::Log(QStringLiteral("The older settings file %1 cannot be read").arg(file));
            return;
        }
        const QString text = QString::fromUtf8(*content);
        QList<int> bounds[4] = {kNoBounds, kNoBounds, kNoBounds, kNoBounds};
        const QPoint origin = AvailableOrigin();
        // The pair must come before the lone carriage return in the pattern, or a Windows line end
        // would count as two.
        static const QRegularExpression lineEnd(QStringLiteral("\r\n|\n|\r"));
        for (const QString& line : text.split(lineEnd)) {
            if (line.startsWith(QLatin1Char('#')))
                continue;
            const QStringList pieces = line.split(QLatin1Char('='));
            // Exactly one equals sign is accepted: "a=b=c" gives three pieces and a blank line
            // one, and both are skipped. "a=" gives two and imports an empty value.
            if (pieces.size() != 2)
                continue;
            const QString& value = pieces[1];
            for (const LegacyKey& legacy : kLegacyKeys) {
                if (!Same(pieces[0], legacy.key))
                    continue;
                const QString setting = QString::fromLatin1(legacy.setting);
                // Worked out for each matched row, but used only by the number and geometry
                // conversions.
                const double number = LeadingNumber::Double(value);
                // Rows without geometry have window 0 by default; the reference is valid for them
                // but stays unused.
                QList<int>& window = bounds[legacy.window];
                switch (legacy.conversion) {
                case Conversion::Copied:
                    Store(setting, value);
                    break;
                case Conversion::Priority:
                    // An unknown priority becomes "Normal" rather than being kept as it stands.
                    Store(setting, OneOf(value,
                                         {{"Bulk", "Bulk"},
                                          {"Important", "Important"},
                                          {"ASAP", "ASAP"},
                                          {"Urgent", "Urgent"}},
                                         "Normal"));
                    break;
                case Conversion::Zoom:
                    // Also changes the form of the value: "200%" is stored as "200". An unknown
                    // zoom gives "FitPage", although the default without an import is "FitWidth".
                    Store(setting, OneOf(value,
                                         {{"Fit Width", "FitWidth"},
                                          {"200%", "200"},
                                          {"100%", "100"},
                                          {"50%", "50"},
                                          {"25%", "25"}},
                                         "FitPage"));
                    break;
                case Conversion::Truth:
                    // Stores a real truth value. Any word but the row's own gives false, even an
                    // empty one, and replaces a default of true.
                    Store(setting, Same(value, legacy.word));
                    break;
                case Conversion::Aliases:
                    // Keeps the first five names at most: "a,b,c,d,e,f" becomes "a,b,c,d,e".
                    Store(setting, value.split(QLatin1Char(',')).mid(0, 5).join(QLatin1Char(',')));
                    break;
                case Conversion::Number:
                    Store(setting, number);
                    break;
                case Conversion::Left:
                case Conversion::Top:
                case Conversion::Size: {
                    // Positions are shifted by the corner of the free screen area, sizes are not.
                    // With a panel 25 high along the top, a y of 100 becomes 125, while a height
                    // of 100 stays 100.
                    const int edge = legacy.conversion == Conversion::Left  ? origin.x()
                                     : legacy.conversion == Conversion::Top ? origin.y()
                                                                            : 0;
                    // The shifted sum is tested, not the number in the file. A refused coordinate
                    // keeps its -1, and the window's other three are still imported.
                    if (const std::optional<int> coordinate = LegacyCoordinate(edge + number))
                        window[legacy.coordinate] = *coordinate;
                    else
                        AppServices::Log(
                            QStringLiteral("The older setting %1=%2 is out of range and not imported")
                                .arg(pieces[0], value));
                    break;
                }
                }
                // Ends the search through the table at the first matching row; the breaks above
                // leave only the switch.
                break;
            }
        }
        // The index is the window number of the table rows, so kLegacyBoundsKeys must keep the
        // same order. All four settings are stored even if the older file names no bounds; they
        // are then four times -1, as in the defaults.
        for (int i = 0; i < 4; ++i) {
            const QList<int>& b = bounds[i];
            SetSetting(QString::fromLatin1(kLegacyBoundsKeys[i]), AdjustLegacyBounds(b[0], b[1], b[2], b[3]));
        }
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

// Takes 22 off the height: 10, 20, 800, 622 becomes 10, 20, 800, 600. A height of -1 means that
// none was imported and has to stay -1; subtracting would turn it into -23.
QList<int> FXPreferences::AdjustLegacyBounds(int left, int top, int width, int height) const {
    // The older release counted the title bar into the height.
    return {left, top, width, height == -1 ? -1 : height - 22};
}

QList<int> FXPreferences::IntegerArray(const QString& text) {
    QList<int> values;
    // Splitting an empty text still gives one empty piece, which would read as the list {0}
    // without this return.
    if (text.isEmpty())
        return values;
    for (const QString& piece : text.split(QLatin1Char(' ')))
        values.append(LeadingNumber::Integer(piece));
    return values;
}

QString FXPreferences::BoundsText(const QList<int>& bounds) {
    // Checked before the loop, which reads four elements without looking at the size. A longer
    // list is cut: 1, 2, 3, 4, 5 gives "1 2 3 4".
    if (bounds.size() < 4)
        throw OutOfBoundsException(QStringLiteral("A bounds setting needs four numbers"));
    QStringList pieces;
    for (qsizetype i = 0; i < 4; ++i)
        pieces << QString::number(bounds[i]);
    return pieces.join(QLatin1Char(' '));
}

// A variable that is set but empty counts as unset. It is consulted when the defaults are set, so
// an address in the loaded file still takes precedence.
QString FXPreferences::UpdateFeedDefault() {
    const QString deployed = qEnvironmentVariable("NORVANE_UPDATE_FEED_URL");
    return deployed.isEmpty() ? kUpdateFeedDefault : deployed;
}

// Follows the same rule as UpdateFeedDefault: only a variable with content replaces the built-in
// address.
QString FXPreferences::SupportSettingsDefault() {
    const QString deployed = qEnvironmentVariable("NORVANE_SUPPORT_SETTINGS_URL");
    return deployed.isEmpty() ? kSupportSettingsDefault : deployed;
}

// Overwrites the current values when called again, but leaves keys without a default alone. The
// order of the calls is the order in which Save writes the settings. LoadSystemAddressBook is set
// only for major version 10: 10.4 gives true, 10.5 false; elsewhere the key stays absent and
// BooleanSetting reads it as false.
void FXPreferences::SetDefaults() {
    try {
        const QString iconAndCaption = QStringLiteral("IconAndCaption");
        // Separated by commas, unlike the bounds: IntegerArray splits at blanks and would see a
        // single piece here.
        const QString columns = QStringLiteral("94,94,94,94");
        SetSetting("ActivationAction", "OpenBrowser");
        SetSetting("AddressBookColumnWidths", "");
        SetSetting("AddressBookSortedColumn", 0);
        SetSetting("AddressBookSortedAscending", true);
        SetSetting("BrowserBounds", kNoBounds);
        SetSetting("BrowserFolderListVisible", true);
        SetSetting("BrowserHorizontalSplitPosition", 193);
        SetSetting("BrowserPreviewVisible", true);
        SetSetting("BrowserStatusBarVisible", true);
        SetSetting("BrowserToolbarMode", iconAndCaption);
        SetSetting("BrowserToolbarSmallSize", false);
        SetSetting("BrowserToolbarVisible", true);
        SetSetting("BrowserVerticalSplitPosition", 193);
        SetSetting("CheckForUpdates", true);
        SetSetting("ComposerBounds", kNoBounds);
        SetSetting("ComposerContactColumnWidths", columns);
        SetSetting("ComposerContactSortedAscending", true);
        SetSetting("ComposerContactSortedColumn", 0);
        SetSetting("ComposerDefaultMode", "Fax");
        SetSetting("ComposerDefaultPriority", "Normal");
        SetSetting("ComposerFineCoverPageResolution", true);
        SetSetting("ComposerRecipientColumnWidths", columns);
        SetSetting("ComposerSaveCopyOfOutgoingFaxes", true);
        SetSetting("ComposerShowAccountPopup", false);
        SetSetting("ComposerToolbarMode", iconAndCaption);
        SetSetting("ComposerToolbarSmallSize", false);
        SetSetting("ComposerToolbarVisible", true);
        SetSetting("ComposerVerticalSplitPosition", 310);
        SetSetting("ConfirmBeforeDeleting", true);
        SetSetting("Country", "US");
        SetSetting("IgnoredUpdateVersion", "");
        SetSetting("IncomingQueueColumnWidths", "");
        SetSetting("IncomingQueueSortedColumn", 2);
        SetSetting("IncomingQueueSortedAscending", false);
        SetSetting("InspectorBounds", kNoBounds);
        SetSetting("Language", "en");
        SetSetting("MakerWebSiteURL", kWebSiteDefault);
        SetSetting("UpdateDownloadPageURL", kDownloadPageDefault);
        SetSetting("UpdateFeedURL", UpdateFeedDefault());
        // Only the system releases that the setting was made for have a default.
        if (const std::optional<FXVersion> system = PlatformIdentity::PlatformVersion();
            system && system->MajorNumber == 10)
            SetSetting("LoadSystemAddressBook", system->MinorNumber < 5);
        SetSetting("LoadServerAddressBook", true);
        // Holds only until the file has a value of its own, which Load and each Save take over.
        SetSetting("NotifierBounds", kNoBounds);
        SetSetting("OutgoingQueueColumnWidths", "");
        SetSetting("OutgoingQueueSortedColumn", 4);
        SetSetting("OutgoingQueueSortedAscending", false);
        SetSetting("PendingFaxesColumnWidths", "");
        SetSetting("PendingFaxesSortedColumn", 4);
        SetSetting("PendingFaxesSortedAscending", false);
        SetSetting("PlaySounds", true);
        SetSetting("RecentAliases", "");
        SetSetting("ReporterBounds", kNoBounds);
        SetSetting("ReporterToolbarMode", iconAndCaption);
        SetSetting("ReporterToolbarSmallSize", false);
        SetSetting("ReporterToolbarVisible", true);
        SetSetting("SentFaxesColumnWidths", "");
        SetSetting("SentFaxesSortedColumn", 4);
        SetSetting("SentFaxesSortedAscending", false);
        SetSetting("UserFolderColumnWidths", "");
        SetSetting("UserFolderSortedColumn", 0);
        SetSetting("UserFolderSortedAscending", false);
        SetSetting("ViewerBounds", kNoBounds);
        SetSetting("ViewerDefaultZoom", "FitWidth");
        SetSetting("ViewerToolbarMode", "IconOnly");
        SetSetting("ViewerToolbarSmallSize", true);
        SetSetting("ViewerToolbarVisible", true);
        SetSetting("AddAABPrefix", false);
        SetSetting("AABPrefix", "1");
        SetSetting("AABNumberLengthToPrefix", 10);
        SetSetting("AnnotationFontName", "Helvetica");
        SetSetting("AnnotationFontSize", 12);
        SetSetting("AnnotationDateFormat", "Long");
        SetSetting("AnnotationIncludeTime", true);
        SetSetting("Annotation24Hour", false);
        SetSetting("AutoErrorCount", 0);
        // Support mail.
        SetSetting("SupportSettingsURL", SupportSettingsDefault());
        SetSetting("SupportMailHostName", kSupportMailHostDefault);
        SetSetting("SupportMailboxAddress", kSupportMailboxDefault);
    } catch (...) {
        ExceptionExtensions::CascadeAs(QStringLiteral("FXPreferences.SetDefaults"));
    }
}
