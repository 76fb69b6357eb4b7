#pragma once

#include "base/ExceptionExtensions.h"
#include "platform/PlatformExceptions.h"
#include "ui/listkit/FXListBoxController.h"
#include "ui/listkit/FXListFilter.h"

#include <QColor>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <functional>

class FXFax;
class FXFolder;
class FXIncomingFax;
class FXSessionContext;

// The base of the controllers that show one folder's contents in the main window's item list:
// the filter that the window's filter row sets, the striped and highlighted row backgrounds,
// the rows that follow the folder's notices, and the date, status and view-setting rules the
// fax lists share.
class FXFolderController : public FXListBoxController, public FXListFilter {
public:
    ~FXFolderController() override;

    // "Today" or "Yesterday" by calendar day of the session's clock, else the short date, then
    // the short time, in the system's locale; empty for no date.
    QString DateText(const QDateTime& date) const;
    // A date's tag: the same instant in UTC, none for no date. A date in local time would look
    // up the time zone at every comparison of a sort.
    static QVariant DateTag(const QDateTime& date);
    // Orders two date tags by instant; a row without a date sorts before every dated one and
    // equal to another undated one, so that sorting stays a strict weak ordering.
    static int CompareDates(const QVariant& first, const QVariant& second);
    // The localized text of a server status word ("Failed", "Max Retries" and the others, in
    // any letter case); any other word unchanged.
    static QString StatusText(const QString& word);
    // The key of the status word's text; none for a word the table does not know.
    static const char* StatusKey(const QString& word);
    // The colour a status word is written in (failed and rejected faxes red, imaged ones
    // blue); invalid for the words written in the text colour.
    static QColor StatusColour(const QString& word);
    // The "FullName" of the fax's first recipient; empty when it has none.
    static QString FirstRecipientName(const FXFax& fax);

protected:
    // settingsPrefix names the list's preferences ("<prefix>ColumnWidths", "<prefix>SortedColumn",
    // "<prefix>SortedAscending"). The rows are dated by the session's clock.
    FXFolderController(QString settingsPrefix, const FXSessionContext& session);

    bool CellBackgroundPaint(QPainter& g, const QRect& cell, int row, int column) override;
    // A local folder or book reads its file; a server queue has nothing to read.
    void LoadModel() override;
    // Applies the stored widths when they end in "*", the form the list writes.
    void LoadView() override;
    // The folder's item at index.
    std::shared_ptr<FXObject> ModelObjectAt(int index) override;
    int RowCount() override;
    // Stores the list's widths and the sort.
    void UnloadView() override;
    bool UpdateView(FXObject* source, const QString& hint) override;

    // The column that shows the dates, -1 for none: with no stored widths it is made as wide as
    // its dates. Its rows sort by their date tags, undated rows first.
    virtual int DateColumn() const { return -1; }
    // The column that shows a number, -1 for none: its rows sort by their number tags.
    virtual int NumberColumn() const { return -1; }
    // The date and number columns order their rows by the keys of their tags; the other
    // columns sort by their shown texts.
    bool CompareRows(int row1, int row2, int column, int& result) override;
    bool SortKey(int row, int column, qint64& key) override;

    // The list's folder; none while it shows none.
    FXFolder* Folder() const;

    // The guarded filter of a list of Item rows: while the filter row is in force, hides an Item
    // that hides answers true for; any other object shows. A failure names "<class>.Filter".
    template <class Item, class Hides> bool FilterItems(FXObject* object, Hides hides) {
        try {
            const auto* item = dynamic_cast<const Item*>(object);
            return item && FilterIsEnabled() && hides(*item);
        } catch (...) {
            ExceptionExtensions::CascadeAs(Where("Filter"));
        }
    }
    // The guarded cell of a list of Item rows: text and tag start empty, stay so for no object,
    // and cell(item) fills them; any other object raises IllegalCastException. A failure names
    // "<class>.CellData" and the column.
    template <class Item, class Cell>
    void ItemCellData(FXObject* object, int column, QString& text, QVariant& tag, Cell cell) {
        try {
            text.clear();
            tag.clear();
            if (!object)
                return;
            const auto* item = dynamic_cast<const Item*>(object);
            if (!item)
                throw IllegalCastException(ClassName() + QStringLiteral(" lists no such object"));
            cell(*item);
        } catch (...) {
            ExceptionExtensions::CascadeAs(Where("CellData"), {QString::number(column)});
        }
    }
    // The cells the fax lists share: the subject ("NoSubject" for none, shown as shownSubject
    // gives it otherwise) whose tag holds the row's fax, the recipients' names ("NoRecipient"
    // for none), the date and its tag, a number that sorts by its tag, a status word as
    // shownStatus gives it with the word as its tag.
    static void SubjectCell(const FXFax& fax, const QString& shownSubject, QString& text, QVariant& tag);
    static void RecipientsCell(const FXFax& fax, QString& text);
    void DateCell(const QDateTime& date, QString& text, QVariant& tag) const;
    static void NumberCell(int number, QString& text, QVariant& tag);
    static void StatusCell(const QString& word, QString (*shownStatus)(const QString&), QString& text,
                           QVariant& tag);

    // The filter of the lists of received faxes (the incoming queue, the user folders): the
    // filter row's codes 1 recipient, 2 sender, 3 fax number, 4 subject, 5 date, 6 pages and
    // 8 status, the status tested as the list shows it (shownStatus of the fax's status word,
    // asked only for that code), for FilterItems. True hides the fax.
    bool FilterReceivedFax(const FXIncomingFax& fax, QString (*shownStatus)(const QString&)) const;
    // The stored sort column and direction; the constructors of the lists read them.
    void LoadSortSettings();
    // "<class>.<operation>", the place a failure names.
    QString Where(const char* operation) const;

    // The login name of the user of the account that owns the folder; empty when there is none.
    QString OwnerUserName() const;

private:
    // The window's controls follow the list's rows; during a batch of notices, once at its end.
    void EnableWindowControls();
    void EnableWindowControlsNow();
    void FitDateColumn();
    // Without stored widths, a list without a date column shares its width among its columns,
    // none narrower than the default.
    void ShareWidth();
    QDate Today() const;

    QString mSettingsPrefix;
    const FXSessionContext& mSession;
    // An enabling waits for the end of the batch of notices under way.
    bool mEnablingDeferred = false;
};
