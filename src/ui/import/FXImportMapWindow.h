#pragma once

#include "FXImportEncoding.h"
#include "model/addressbook/FXAddressBookHeaders.h"
#include "model/addressbook/FXImportRecord.h"
#include "ui/base/FXSheet.h"

#include <QList>
#include <QString>

class FXListBox;
class FXPopupMenu;
class QKeyEvent;
class QLabel;
class QPushButton;
class QToolButton;

// Pairs the columns of a delimited text file with the contact fields before its contacts are
// imported: the columns not mapped yet on the left, the 22 fields with the column each takes on
// the right, both showing the values of the record chosen below them, read in the chosen text
// encoding. The mapping lives in the lists' cell tags: a source row's column tag is the column's
// number from 1; a field row's column 0 tag is the field's number from 1, its column 1 tag the
// mapped column's number or 0. Every column stands in exactly one place.
class FXImportMapWindow : public FXSheet {
    Q_OBJECT

public:
    // The largest file the window reads: it reads on the UI thread.
    static constexpr qint64 kMostFileBytes = 64 * 1024 * 1024;

    // Reads the file in the system's text encoding; a file that cannot be read, or one larger
    // than kMostFileBytes, raises here.
    explicit FXImportMapWindow(const QString& file, QWidget* parent = nullptr);
    // Inside a catch handler: what the user is told of the failure to import file, which names
    // a file that is too large as such.
    static QString FailureMessage(const QString& file);

    // The column of each field that Import made, from 0, -1 for none; only after Import.
    const FXAddressBookHeaders& Map() const { return mMap; }
    // Every record of the file, as read in the encoding chosen last.
    const QList<FXImportRecord>& Records() const { return mRecords; }

    FXListBox* ImportFieldList() const { return mImportFieldList; }
    FXListBox* MappedFieldList() const { return mMappedFieldList; }
    QPushButton* ImportDelimitedImport() const { return mImportButton; }
    QPushButton* CancelButton() const { return mCancelButton; }
    QPushButton* ImportDelimitedGuess() const { return mGuessButton; }
    QPushButton* ImportDelimitedClear() const { return mClearButton; }
    QPushButton* ImportDelimitedUp() const { return mUpButton; }
    QPushButton* ImportDelimitedDown() const { return mDownButton; }
    QPushButton* ImportDelimitedMap() const { return mMapButton; }
    QPushButton* ImportDelimitedUnmap() const { return mUnmapButton; }
    QLabel* ImportDelimitedMappingPrompt() const { return mMappingPrompt; }
    FXPopupMenu* RecordIndex() const { return mRecordIndex; }
    QLabel* ImportDelimitedRecordLabel() const { return mRecordLabel; }
    QToolButton* SymbolHelpButton() const { return mSymbolHelpButton; }
    QLabel* ImportDelimitedOfTotalLabel() const { return mOfTotalLabel; }
    FXPopupMenu* EncodingPopup() const { return mEncodingPopup; }
    QLabel* ImportDelimitedTextEncodingLabel() const { return mTextEncodingLabel; }

    void ImportFieldList_DoubleClick();
    // The key commands need Ctrl or Meta held: right maps, left unmaps, and in the field list
    // up and down move the mapping. No key is consumed: the list's own handling follows.
    bool ImportFieldList_KeyDown(QKeyEvent* event);
    void ImportFieldList_Change();
    void MappedFieldList_DoubleClick();
    bool MappedFieldList_KeyDown(QKeyEvent* event);
    void MappedFieldList_Change();
    void ImportDelimitedImport_Action();
    void CancelButton_Action();
    void ImportDelimitedGuess_Action();
    void ImportDelimitedClear_Action();
    void ImportDelimitedUp_Action();
    void ImportDelimitedDown_Action();
    void ImportDelimitedMap_Action();
    void ImportDelimitedUnmap_Action();
    void RecordIndex_Change();
    void SymbolHelpButton_Action();
    void EncodingPopup_Change();

    void Localize() override;
    void EnableControls() override;

protected:
    void Open() override;

private:
    void CreateControls();
    // The file's records in the encoding, or a failure; the records on show stay as they are.
    QList<FXImportRecord> LoadRecords(FXImportEncoding::Kind kind) const;
    // The record pop-up's entries for the records, the one at position kept (else the first)
    // chosen, and the total beside it.
    void FillRecordIndex(int kept);
    // The value of the column (from 1) in the record on show; empty where it has none.
    QString Value(int column) const;
    QString Shown(int column) const;
    void PopulateFields();
    void DoMap();
    void DoUnmap(bool remapping);
    void DoUp();
    void DoDown();
    void MoveMapping(int to);
    void RemoveSource(int row);
    // Puts the column back into the source list at its own position, or at the end.
    int Reinsert(int column, const QString& text);
    int MappedColumn(int row) const;
    bool KeyCommand(QKeyEvent* event, bool fieldList);

    const QString mFile;
    QList<FXImportRecord> mRecords;
    FXAddressBookHeaders mMap;
    // Raised while the window fills its controls: the pop-ups' changes are its own then.
    bool mAdjusting = false;
    // The encoding entry the records were read in.
    int mEncodingRow = 0;

    FXListBox* mImportFieldList;
    FXListBox* mMappedFieldList;
    QPushButton* mImportButton;
    QPushButton* mCancelButton;
    QPushButton* mGuessButton;
    QPushButton* mClearButton;
    QPushButton* mUpButton;
    QPushButton* mDownButton;
    QPushButton* mMapButton;
    QPushButton* mUnmapButton;
    QLabel* mMappingPrompt;
    FXPopupMenu* mRecordIndex;
    QLabel* mRecordLabel;
    QToolButton* mSymbolHelpButton;
    QLabel* mOfTotalLabel;
    FXPopupMenu* mEncodingPopup;
    QLabel* mTextEncodingLabel;
};
