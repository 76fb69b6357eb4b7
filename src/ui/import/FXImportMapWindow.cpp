#include "FXImportMapWindow.h"

#include "base/AppServices.h"
#include "base/ExceptionExtensions.h"
#include "base/FolderItemExtensions.h"
#include "platform/BoundedFile.h"
#include "platform/PlatformExceptions.h"
#include "ui/chrome/FXPopupMenu.h"
#include "ui/listkit/FXListBox.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QToolButton>

namespace {

using Headers = FXAddressBookHeaders;

struct TargetField {
    const char* labelKey;
    int Headers::*index;
};

// The fields a column can feed, numbered from 1 in this order.
const TargetField kTargetFields[] = {
    {"ImportDelimitedFullNameField", &Headers::FullNameIndex},
    {"ImportDelimitedSalutationField", &Headers::SalutationIndex},
    {"ImportDelimitedFirstNameField", &Headers::FirstNameIndex},
    {"ImportDelimitedLastNameField", &Headers::LastNameIndex},
    {"ImportDelimitedSmartDialingField", &Headers::SmartDialingIndex},
    {"ImportDelimitedCountryCodeField", &Headers::CountryCodeIndex},
    {"ImportDelimitedAreaCodeField", &Headers::AreaCodeIndex},
    {"ImportDelimitedFaxNumberField", &Headers::FaxNumberIndex},
    {"ImportDelimitedCompanyField", &Headers::CompanyIndex},
    {"ImportDelimitedTitleField", &Headers::TitleIndex},
    {"ImportDelimitedCategoryField", &Headers::CategoryIndex},
    {"ImportDelimitedPhoneNumberField", &Headers::PhoneNumberIndex},
    {"ImportDelimitedEmailField", &Headers::EmailIndex},
    {"ImportDelimitedAddress1Field", &Headers::Address1Index},
    {"ImportDelimitedAddress2Field", &Headers::Address2Index},
    {"ImportDelimitedCityField", &Headers::CityIndex},
    {"ImportDelimitedStateProvinceField", &Headers::StateIndex},
    {"ImportDelimitedCountryField", &Headers::CountryIndex},
    {"ImportDelimitedPostalCodeField", &Headers::PostalCodeIndex},
    {"ImportDelimitedCustom1Field", &Headers::Custom1Index},
    {"ImportDelimitedCustom2Field", &Headers::Custom2Index},
    {"ImportDelimitedCustom3Field", &Headers::Custom3Index},
};

// The record pop-up offers no more than these; the total names them all.
constexpr int kMaxShownRecords = 50;

QString Text(const char* key, const QStringList& arguments = {}) {
    return AppServices::LocalizedString(QLatin1String(key), arguments);
}

// A cut of the label at the position that splits no word.
bool WordBoundary(const QString& label, qsizetype at) {
    return at <= 0 || at >= label.size() || !label[at - 1].isLetterOrNumber() ||
           !label[at].isLetterOrNumber();
}

// Whether a column's value names the field's label: equal, or either beginning or ending with
// the other, letter case ignored. A value within the label must be whole words of it, so that
// a stray letter or a number does not take the first field it happens to begin.
bool Matches(const QString& value, const QString& label) {
    if (value.isEmpty() || label.isEmpty())
        return false;
    const Qt::CaseSensitivity caseless = Qt::CaseInsensitive;
    if (value.compare(label, caseless) == 0 || value.startsWith(label, caseless) ||
        value.endsWith(label, caseless))
        return true;
    if (label.startsWith(value, caseless) && WordBoundary(label, value.size()))
        return true;
    return label.endsWith(value, caseless) && WordBoundary(label, label.size() - value.size());
}

bool CommandHeld() {
    return QGuiApplication::queryKeyboardModifiers() & (Qt::ControlModifier | Qt::MetaModifier);
}

void SetupList(FXListBox* list, int columns) {
    list->SetColumnCount(columns);
    for (int column = 0; column < columns; ++column)
        list->SetColumnSortDirection(column, FXListBox::SortNone);
    list->SetHeadingVisible(true);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->header()->setSectionResizeMode(QHeaderView::Fixed);
    list->header()->setStretchLastSection(true);
    list->header()->setSectionsMovable(false);
}

} // namespace

FXImportMapWindow::FXImportMapWindow(const QString& file, QWidget* parent) : FXSheet(parent), mFile(file) {
    SetName(QStringLiteral("FXImportMapWindow"));
    setWindowTitle(QStringLiteral("Import"));
    mRecords = LoadRecords(FXImportEncoding::Kind::Default);
    CreateControls();
    SetContentSize(619, 330);
    // Only the height changes.
    setMinimumSize(619, 258);
    setMaximumSize(619, 32000);
}

void FXImportMapWindow::CreateControls() {
    const FXLocks none = FXLock::Left | FXLock::Top;
    const FXLocks bottom = FXLock::Left | FXLock::Bottom;
    mImportFieldList = new FXListBox;
    SetupList(mImportFieldList, 1);
    AddControl(mImportFieldList, QStringLiteral("ImportFieldList"), QRect(20, 46, 135, 200),
               FXLock::Left | FXLock::Top | FXLock::Bottom);
    mMappedFieldList = new FXListBox;
    SetupList(mMappedFieldList, 2);
    mMappedFieldList->SetColumnWidths(QStringLiteral("135,*"));
    AddControl(mMappedFieldList, QStringLiteral("MappedFieldList"), QRect(248, 46, 270, 200),
               FXLock::Left | FXLock::Top | FXLock::Bottom);
    mImportButton = MakeButton(QStringLiteral("Import"), true);
    AddControl(mImportButton, QStringLiteral("ImportDelimitedImport"), QRect(519, 290, 80, 20), bottom);
    mCancelButton = MakeButton(QStringLiteral("Cancel"), false);
    AddControl(mCancelButton, QStringLiteral("CancelButton"), QRect(427, 290, 80, 20), bottom);
    SetCancelButton(mCancelButton);
    const auto button = [&](QPushButton*& made, const char* name, const char* caption, const QRect& rect) {
        made = MakeButton(QLatin1String(caption), false);
        AddControl(made, QLatin1String(name), rect, none);
    };
    button(mGuessButton, "ImportDelimitedGuess", "Guess", QRect(167, 156, 69, 20));
    button(mClearButton, "ImportDelimitedClear", "Clear", QRect(530, 156, 69, 20));
    button(mUpButton, "ImportDelimitedUp", "Up", QRect(530, 70, 69, 20));
    button(mDownButton, "ImportDelimitedDown", "Down", QRect(530, 102, 69, 20));
    button(mMapButton, "ImportDelimitedMap", "Map", QRect(167, 70, 69, 20));
    button(mUnmapButton, "ImportDelimitedUnmap", "Unmap", QRect(167, 102, 69, 20));
    mMappingPrompt =
        new QLabel(QStringLiteral("Choose the contact field that each column of the file fills."));
    AddControl(mMappingPrompt, QStringLiteral("ImportDelimitedMappingPrompt"), QRect(20, 14, 579, 20), none);
    mRecordIndex = new FXPopupMenu;
    AddControl(mRecordIndex, QStringLiteral("RecordIndex"), QRect(100, 258, 55, 20), bottom);
    mRecordLabel = new QLabel(QStringLiteral("Record"));
    mRecordLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    AddControl(mRecordLabel, QStringLiteral("ImportDelimitedRecordLabel"), QRect(24, 258, 68, 20), bottom);
    mSymbolHelpButton = new QToolButton;
    mSymbolHelpButton->setText(QStringLiteral("?"));
    mSymbolHelpButton->setFocusPolicy(Qt::NoFocus);
    AddControl(mSymbolHelpButton, QStringLiteral("SymbolHelpButton"), QRect(20, 290, 20, 20), bottom);
    mOfTotalLabel = new QLabel(QStringLiteral("of ~1"));
    AddControl(mOfTotalLabel, QStringLiteral("ImportDelimitedOfTotalLabel"), QRect(163, 258, 70, 20), bottom);
    mEncodingPopup = new FXPopupMenu;
    AddControl(mEncodingPopup, QStringLiteral("EncodingPopup"), QRect(372, 258, 200, 20), bottom);
    mTextEncodingLabel = new QLabel(QStringLiteral("Text Encoding:"));
    mTextEncodingLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    AddControl(mTextEncodingLabel, QStringLiteral("ImportDelimitedTextEncodingLabel"),
               QRect(235, 258, 125, 20), bottom);

    const QList<QWidget*> order{mImportFieldList, mMappedFieldList, mImportButton, mCancelButton,
                                mGuessButton,     mClearButton,     mUpButton,     mDownButton,
                                mMapButton,       mUnmapButton,     mRecordIndex,  mEncodingPopup};
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);

    ConnectEntry(mImportFieldList, &FXListBox::DoubleClick, &FXImportMapWindow::ImportFieldList_DoubleClick);
    ConnectEntry(mImportFieldList, &FXListBox::Change, &FXImportMapWindow::ImportFieldList_Change);
    mImportFieldList->SetKeyDownHandler([this](QKeyEvent* event) { return ImportFieldList_KeyDown(event); });
    ConnectEntry(mMappedFieldList, &FXListBox::DoubleClick, &FXImportMapWindow::MappedFieldList_DoubleClick);
    ConnectEntry(mMappedFieldList, &FXListBox::Change, &FXImportMapWindow::MappedFieldList_Change);
    mMappedFieldList->SetKeyDownHandler([this](QKeyEvent* event) { return MappedFieldList_KeyDown(event); });
    ConnectEntry(mImportButton, &QPushButton::clicked, &FXImportMapWindow::ImportDelimitedImport_Action);
    ConnectEntry(mCancelButton, &QPushButton::clicked, &FXImportMapWindow::CancelButton_Action);
    ConnectEntry(mGuessButton, &QPushButton::clicked, &FXImportMapWindow::ImportDelimitedGuess_Action);
    ConnectEntry(mClearButton, &QPushButton::clicked, &FXImportMapWindow::ImportDelimitedClear_Action);
    ConnectEntry(mUpButton, &QPushButton::clicked, &FXImportMapWindow::ImportDelimitedUp_Action);
    ConnectEntry(mDownButton, &QPushButton::clicked, &FXImportMapWindow::ImportDelimitedDown_Action);
    ConnectEntry(mMapButton, &QPushButton::clicked, &FXImportMapWindow::ImportDelimitedMap_Action);
    ConnectEntry(mUnmapButton, &QPushButton::clicked, &FXImportMapWindow::ImportDelimitedUnmap_Action);
    ConnectEntry(mRecordIndex, &FXPopupMenu::Change, &FXImportMapWindow::RecordIndex_Change);
    ConnectEntry(mSymbolHelpButton, &QToolButton::clicked, &FXImportMapWindow::SymbolHelpButton_Action);
    ConnectEntry(mEncodingPopup, &FXPopupMenu::Change, &FXImportMapWindow::EncodingPopup_Change);
}

void FXImportMapWindow::Localize() {
    FXSheet::Localize();
    setWindowTitle(Text("ImportDelimitedTitle") + QStringLiteral("[*]"));
    mMappingPrompt->setText(Text("ImportDelimitedMappingPrompt", {FolderItemExtensions::Title(mFile)}));
    mImportFieldList->SetHeadings(Text("ImportDelimitedSourceFieldColumn"));
    mMappedFieldList->SetHeadings(Text("ImportDelimitedTargetFieldColumn") + QLatin1Char('\t') +
                                  Text("ImportDelimitedMappedFieldColumn"));
}

void FXImportMapWindow::Open() {
    const QScopedValueRollback adjusting(mAdjusting, true);
    SetContextualHelpPath(Text("HelpImportDelimitedPath"));
    for (int number = 1; const TargetField& field : kTargetFields) {
        mMappedFieldList->AddRow(Text(field.labelKey));
        mMappedFieldList->SetCellTag(mMappedFieldList->RowCount() - 1, 0, number++);
    }
    mMappedFieldList->SetListIndex(0);
    for (const FXImportEncoding::Entry& entry : FXImportEncoding::Entries())
        mEncodingPopup->AddRow(Text(entry.labelKey), QVariant::fromValue(int(entry.kind)));
    mEncodingPopup->insertSeparator(1);
    mEncodingRow = 0;
    mEncodingPopup->SetListIndex(mEncodingRow);
    FillRecordIndex(0);
    if (!mRecords.isEmpty()) {
        for (int column = 1; column <= mRecords.first().Fields.size(); ++column) {
            mImportFieldList->AddRow({});
            mImportFieldList->SetCellTag(column - 1, 0, column);
        }
        mImportFieldList->SetListIndex(0);
    }
    PopulateFields();
    EnableControls();
    mImportFieldList->setFocus();
}

QString FXImportMapWindow::FailureMessage(const QString& file) {
    const QString title = FolderItemExtensions::Title(file);
    try {
        throw;
    } catch (const FileTooLargeException&) {
        return Text("ImportDelimitedTooLargeMessage", {title, QString::number(kMostFileBytes >> 20)});
    } catch (...) {
        return Text("ImportDelimitedErrorMessage", {title});
    }
}

QList<FXImportRecord> FXImportMapWindow::LoadRecords(FXImportEncoding::Kind kind) const {
    const QByteArray bytes = platform::BoundedFile::ReadAll(mFile, kMostFileBytes);
    return FXImportRecord::FromText(FXImportEncoding::Decode(bytes, kind), FXImportRecord::Trim::AllButTabs);
}

void FXImportMapWindow::FillRecordIndex(int kept) {
    mRecordIndex->DeleteAllRows();
    const int shown = int(std::min<qsizetype>(mRecords.size(), kMaxShownRecords));
    for (int number = 1; number <= shown; ++number)
        mRecordIndex->AddRow(QString::number(number));
    if (shown > 0)
        mRecordIndex->SetListIndex(kept >= 0 && kept < shown ? kept : 0);
    mOfTotalLabel->setText(Text("ImportDelimitedOfTotalLabel", {QString::number(mRecords.size())}));
}

QString FXImportMapWindow::Value(int column) const {
    const int record = mRecordIndex->ListIndex();
    if (record < 0 || record >= mRecords.size())
        return {};
    return mRecords.at(record).Fields.value(column - 1);
}

QString FXImportMapWindow::Shown(int column) const {
    const QString value = Value(column);
    return value.isEmpty() ? Text("ImportDelimitedEmptyField") : value;
}

int FXImportMapWindow::MappedColumn(int row) const {
    return mMappedFieldList->CellTag(row, 1).toInt();
}

void FXImportMapWindow::PopulateFields() {
    if (mRecordIndex->ListIndex() < 0)
        return;
    for (int row = 0; row < mImportFieldList->RowCount(); ++row)
        mImportFieldList->SetCell(row, 0, Shown(mImportFieldList->CellTag(row, 0).toInt()));
    for (int row = 0; row < mMappedFieldList->RowCount(); ++row)
        if (const int column = MappedColumn(row))
            mMappedFieldList->SetCell(row, 1, Shown(column));
}

void FXImportMapWindow::EnableControls() {
    const int target = mMappedFieldList->ListIndex();
    const bool targetMapped = target >= 0 && MappedColumn(target) != 0;
    bool anyMapped = false;
    for (int row = 0; row < mMappedFieldList->RowCount() && !anyMapped; ++row)
        anyMapped = MappedColumn(row) != 0;
    mMapButton->setEnabled(mImportFieldList->ListIndex() >= 0 && target >= 0);
    mUnmapButton->setEnabled(targetMapped);
    mUpButton->setEnabled(targetMapped && target > 0);
    mDownButton->setEnabled(targetMapped && target + 1 < mMappedFieldList->RowCount());
    mGuessButton->setEnabled(true);
    mClearButton->setEnabled(anyMapped);
    mImportButton->setEnabled(anyMapped);
}

void FXImportMapWindow::RemoveSource(int row) {
    // The list box would select the row that takes the removed one's place: the selection goes
    // with its row, and any other stays where it was.
    const int selected = mImportFieldList->ListIndex();
    mImportFieldList->RemoveRow(row);
    mImportFieldList->SetListIndex(selected == row ? -1 : selected > row ? selected - 1 : selected);
}

int FXImportMapWindow::Reinsert(int column, const QString& text) {
    const int row =
        mImportFieldList->InsertRow(column - 1 <= mImportFieldList->RowCount() ? column - 1 : -1, false);
    mImportFieldList->SetCell(row, 0, text);
    mImportFieldList->SetCellTag(row, 0, column);
    return row;
}

void FXImportMapWindow::DoMap() {
    if (mUnmapButton->isEnabled())
        DoUnmap(true);
    const int source = mImportFieldList->ListIndex();
    const int target = mMappedFieldList->ListIndex();
    if (source < 0 || target < 0)
        return;
    const QString text = mImportFieldList->Cell(source, 0);
    const int column = mImportFieldList->CellTag(source, 0).toInt();
    RemoveSource(source);
    mMappedFieldList->SetCell(target, 1, text);
    mMappedFieldList->SetCellTag(target, 1, column);
    EnableControls();
}

void FXImportMapWindow::DoUnmap(bool remapping) {
    const int target = mMappedFieldList->ListIndex();
    const int column = target >= 0 ? MappedColumn(target) : 0;
    if (column == 0)
        return;
    const QString text = mMappedFieldList->Cell(target, 1);
    if (!remapping) {
        mMappedFieldList->SetCell(target, 1, {});
        mMappedFieldList->SetCellTag(target, 1, 0);
    }
    const int row = Reinsert(column, text);
    if (!remapping)
        mImportFieldList->SetListIndex(row);
    EnableControls();
}

void FXImportMapWindow::DoUp() {
    MoveMapping(mMappedFieldList->ListIndex() - 1);
}

void FXImportMapWindow::DoDown() {
    MoveMapping(mMappedFieldList->ListIndex() + 1);
}

// The selected field's mapping goes to the field at to, the one there, if any, comes back:
// labels stay, only assignments travel, and the selection travels with the moved one.
void FXImportMapWindow::MoveMapping(int to) {
    const int from = mMappedFieldList->ListIndex();
    if (from < 0 || MappedColumn(from) == 0 || to < 0 || to >= mMappedFieldList->RowCount())
        return;
    const QString fromText = mMappedFieldList->Cell(from, 1);
    const QVariant fromTag = mMappedFieldList->CellTag(from, 1);
    const QString toText = mMappedFieldList->Cell(to, 1);
    const QVariant toTag = mMappedFieldList->CellTag(to, 1);
    mMappedFieldList->SetCell(from, 1, MappedColumn(to) ? toText : QString());
    mMappedFieldList->SetCellTag(from, 1, MappedColumn(to) ? toTag : QVariant(0));
    mMappedFieldList->SetCell(to, 1, fromText);
    mMappedFieldList->SetCellTag(to, 1, fromTag);
    mMappedFieldList->SetListIndex(to);
    EnableControls();
}

bool FXImportMapWindow::KeyCommand(QKeyEvent* event, bool fieldList) {
    if (!CommandHeld())
        return false;
    switch (event->key()) {
    case Qt::Key_Left:
        if (mUnmapButton->isEnabled())
            DoUnmap(false);
        break;
    case Qt::Key_Right:
        if (mMapButton->isEnabled())
            DoMap();
        break;
    case Qt::Key_Up:
    case Qt::Key_Down: {
        const bool up = event->key() == Qt::Key_Up;
        if (!fieldList || !(up ? mUpButton : mDownButton)->isEnabled())
            break;
        const int from = mMappedFieldList->ListIndex();
        up ? DoUp() : DoDown();
        // The list then moves on by the same key, from its current row: from the row the
        // mapping left it selects the row the mapping went to. Held Ctrl would deselect a
        // selected row there instead.
        QItemSelectionModel* selection = mMappedFieldList->selectionModel();
        selection->clearSelection();
        selection->setCurrentIndex(mMappedFieldList->Rows()->index(from, 0), QItemSelectionModel::NoUpdate);
        break;
    }
    default:
        break;
    }
    return false;
}

void FXImportMapWindow::ImportFieldList_DoubleClick() {
    if (mMapButton->isEnabled())
        DoMap();
}

bool FXImportMapWindow::ImportFieldList_KeyDown(QKeyEvent* event) {
    return KeyCommand(event, false);
}

void FXImportMapWindow::ImportFieldList_Change() {
    EnableControls();
}

void FXImportMapWindow::MappedFieldList_DoubleClick() {
    if (mUnmapButton->isEnabled())
        DoUnmap(false);
}

bool FXImportMapWindow::MappedFieldList_KeyDown(QKeyEvent* event) {
    return KeyCommand(event, true);
}

void FXImportMapWindow::MappedFieldList_Change() {
    EnableControls();
}

void FXImportMapWindow::ImportDelimitedImport_Action() {
    FXAddressBookHeaders map;
    for (int row = 0; row < mMappedFieldList->RowCount(); ++row) {
        const int column = MappedColumn(row);
        const int number = mMappedFieldList->CellTag(row, 0).toInt();
        if (column != 0 && number >= 1 && number <= int(std::size(kTargetFields)))
            map.*kTargetFields[number - 1].index = column - 1;
    }
    mMap = map;
    CloseAccepted();
}

void FXImportMapWindow::CancelButton_Action() {
    Close();
}

void FXImportMapWindow::ImportDelimitedGuess_Action() {
    for (int target = 0; target < mMappedFieldList->RowCount(); ++target) {
        if (MappedColumn(target) != 0)
            continue;
        const QString label = mMappedFieldList->Cell(target, 0);
        for (int source = 0; source < mImportFieldList->RowCount(); ++source) {
            const int column = mImportFieldList->CellTag(source, 0).toInt();
            // The value on show, never the empty-field text that stands for none.
            if (!Matches(Value(column), label))
                continue;
            const QString text = mImportFieldList->Cell(source, 0);
            RemoveSource(source);
            mMappedFieldList->SetCell(target, 1, text);
            mMappedFieldList->SetCellTag(target, 1, column);
            break;
        }
    }
    EnableControls();
}

void FXImportMapWindow::ImportDelimitedClear_Action() {
    for (int row = 0; row < mMappedFieldList->RowCount(); ++row) {
        const int column = MappedColumn(row);
        if (column == 0)
            continue;
        const QString text = mMappedFieldList->Cell(row, 1);
        mMappedFieldList->SetCell(row, 1, {});
        mMappedFieldList->SetCellTag(row, 1, 0);
        Reinsert(column, text);
    }
    EnableControls();
}

void FXImportMapWindow::ImportDelimitedUp_Action() {
    DoUp();
}

void FXImportMapWindow::ImportDelimitedDown_Action() {
    DoDown();
}

void FXImportMapWindow::ImportDelimitedMap_Action() {
    DoMap();
}

void FXImportMapWindow::ImportDelimitedUnmap_Action() {
    DoUnmap(false);
}

void FXImportMapWindow::RecordIndex_Change() {
    if (!mAdjusting)
        PopulateFields();
}

void FXImportMapWindow::SymbolHelpButton_Action() {
    ShowContextualHelp();
}

// The file is read again aside: a failure keeps the records and the encoding they were read in.
void FXImportMapWindow::EncodingPopup_Change() {
    if (mAdjusting)
        return;
    const QScopedValueRollback adjusting(mAdjusting, true);
    const int chosen = mEncodingPopup->ListIndex();
    const QVariant tag = mEncodingPopup->RowTag(chosen);
    if (!tag.isValid())
        return;
    QList<FXImportRecord> records;
    try {
        records = LoadRecords(FXImportEncoding::Kind(tag.toInt()));
    } catch (...) {
        AppServices::Log(QStringLiteral("Reading the delimited file %1 again failed").arg(mFile),
                         ExceptionExtensions::ForLog(std::current_exception()));
        mEncodingPopup->SetListIndex(mEncodingRow);
        ShowCaution(Text("ImportDelimitedError"), FailureMessage(mFile));
        return;
    }
    mRecords = std::move(records);
    mEncodingRow = chosen;
    FillRecordIndex(mRecordIndex->ListIndex());
    PopulateFields();
    EnableControls();
}
