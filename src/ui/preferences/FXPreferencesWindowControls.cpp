/*
 * Builds the preferences window's controls and connects them to their handlers. CreateControls
 * runs both builders before it makes a connection, so signals raised during construction reach no
 * handler and each pointer it connects is already set. The settings sit on three tab pages, while
 * the tab area and the bottom row of buttons belong to the window itself. Pop-ups start without
 * rows, and the captions are first values that Localize replaces or fills in later. Most controls
 * only mark the window as modified; the annotation controls also redraw the date sample.
 */
#include "FXPreferencesWindow.h"

#include "model/resources/FXPictures.h"
#include "ui/chrome/FXEditField.h"
#include "ui/chrome/FXElidingLabel.h"
#include "ui/chrome/FXPopupMenu.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

namespace {

// The values are tab indexes and follow the order of the captions in _CreateControls0. The caption
// and help arrays in Localize and SetContextualHelp use the same order, so moving a page means
// changing all of them together.
enum Page { FaxPage = 0, FeedbackPage = 1, AdvancedPage = 2 };

// The small system font of the two time check boxes, as the other windows' small texts.
const int kSmallFontPixels = 11;

// Changes a copy of the control's own font, so family and size stay. EnableControls and
// AnnotationsFontName_Change later start from the sample's font in the same way, which is why the
// sample stays italic.
void MakeItalic(QWidget* control) {
    QFont font = control->font();
    font.setItalic(true);
    control->setFont(font);
}

// The size is set in pixels, not points, so it does not vary with the screen's logical resolution.
void MakeSmall(QWidget* control) {
    QFont font = control->font();
    font.setPixelSize(kSmallFontPixels);
    control->setFont(font);
}

} // namespace

void FXPreferencesWindow::CreateControls() {
    _CreateControls0();
    _CreateControls1();

    // Adding the first tab already raises currentChanged. Connected any earlier,
    // PreferencesTabs_Change would run while the other controls do not exist yet.
    ConnectEntry(mPreferencesTabs, &QTabWidget::currentChanged, &FXPreferencesWindow::PreferencesTabs_Change);
    // The toggled signal also comes from setChecked in code, so loading the settings reaches
    // Setting_Change too; mPopulating makes Modify ignore it then.
    for (QCheckBox* box :
         {mPreferencesConfirmBeforeDeleting, mPreferencesPlaySounds, mPreferencesCheckForUpdate,
          mPreferencesSaveCopyOfOutgoingFaxes, mPreferencesShowAccountPopup, mPreferencesViewFaxReceipt,
          mPreferencesLoadSystemAddressBook, mPreferencesAddPrefix, mPreferencesLoadServerAddressBook})
        ConnectEntry(box, &QCheckBox::toggled, &FXPreferencesWindow::Setting_Change);
    // These choices have no effect inside the window: their rows are read when OK applies the
    // settings, so marking the change is enough.
    for (FXPopupMenu* popup :
         {mLanguage, mCountry, mDefaultPriority, mCoverPageResolution, mDefaultZoom, mActivateAction})
        ConnectEntry(popup, &FXPopupMenu::Change, &FXPreferencesWindow::Setting_Change);
    for (FXEditField* field : {mPreferencesPrefixToAdd, mPreferencesAddPrefixLength})
        ConnectEntry(field, &FXEditField::TextChange, &FXPreferencesWindow::Setting_Change);
    // The annotation controls have handlers of their own because the sample must follow the font,
    // format and time options at once.
    ConnectEntry(mAnnotationsFontName, &FXPopupMenu::Change,
                 &FXPreferencesWindow::AnnotationsFontName_Change);
    // Raised as the text changes, so the warning and the OK button follow the size while it is
    // being typed.
    ConnectEntry(mAnnotationsFontSize, &FXEditField::TextChange,
                 &FXPreferencesWindow::AnnotationsFontSize_TextChange);
    ConnectEntry(mAnnotationsDatestampFormat, &FXPopupMenu::Change,
                 &FXPreferencesWindow::AnnotationsDatestampFormat_Change);
    ConnectEntry(mAnnotationsShowTime, &QCheckBox::toggled, &FXPreferencesWindow::AnnotationsShowTime_Action);
    ConnectEntry(mAnnotations24Hour, &QCheckBox::toggled, &FXPreferencesWindow::Annotations24Hour_Action);
    ConnectEntry(mOKButton, &QPushButton::clicked, &FXPreferencesWindow::OKButton_Action);
    ConnectEntry(mCancelButton, &QPushButton::clicked, &FXPreferencesWindow::CancelButton_Action);
    ConnectEntry(mPreferencesReset, &QPushButton::clicked, &FXPreferencesWindow::PreferencesReset_Action);
    ConnectEntry(mSymbolHelpButton, &QToolButton::clicked, &FXPreferencesWindow::SymbolHelpButton_Action);
}

// The tab widget and its pages come first, because the page number given to each later control
// refers to a page made here.
void FXPreferencesWindow::_CreateControls0() {
    mPreferencesTabs = new QTabWidget;
    // Longer translated captions then cannot bring up scroll arrows that would push a tab out of
    // view.
    mPreferencesTabs->setUsesScrollButtons(false);
    AddControl(mPreferencesTabs, QStringLiteral("PreferencesTabs"), QRect(20, 14, 506, 475),
               FXLock::Left | FXLock::Top | FXLock::Right | FXLock::Bottom);
    // Each page gets the same index in mPages as in the tab widget: Fax 0, Feedback 1, Advanced 2.
    // Localize overwrites these captions.
    for (const char* caption : {"Fax", "Feedback", "Advanced"}) {
        auto* page = new QWidget;
        mPreferencesTabs->addTab(page, QLatin1String(caption));
        mPages << page;
    }
    mPreferencesTabs->setCurrentIndex(FaxPage);

    mPreferencesClientOptionsBox = AddGroupBox(QStringLiteral("PreferencesClientOptionsBox"), FeedbackPage,
                                               QRect(48, 50, 450, 261), QStringLiteral("Client Options"));
    mPreferencesConfirmBeforeDeleting =
        AddCheckBox(QStringLiteral("PreferencesConfirmBeforeDeleting"), FeedbackPage, QRect(64, 80, 418, 20),
                    QStringLiteral("Confirm before deleting"));
    mPreferencesPlaySounds = AddCheckBox(QStringLiteral("PreferencesPlaySounds"), FeedbackPage,
                                         QRect(64, 112, 418, 20), QStringLiteral("Play sounds"));

    mPreferencesLanguageLabel = AddLabel(QStringLiteral("PreferencesLanguageLabel"), AdvancedPage,
                                         QRect(48, 58, 100, 20), QStringLiteral("Language:"));
    // Filled by LoadLanguages, with the language's label as the row text and its identifier as the
    // row's tag. The country pop-up works the same way through LoadCountries.
    mLanguage = AddPopup(QStringLiteral("Language"), AdvancedPage, QRect(160, 58, 261, 20));
    mPreferencesCountryLabel = AddLabel(QStringLiteral("PreferencesCountryLabel"), AdvancedPage,
                                        QRect(48, 90, 100, 20), QStringLiteral("Country:"));
    mCountry = AddPopup(QStringLiteral("Country"), AdvancedPage, QRect(160, 90, 261, 20));
    mPreferencesCheckForUpdate =
        AddCheckBox(QStringLiteral("PreferencesCheckForUpdate"), AdvancedPage, QRect(48, 122, 450, 20),
                    QStringLiteral("Check if an update is available at launch"));

    // A group box and the controls drawn in it use the same page coordinates: the box starts at
    // 48, 50 and its first row at 64, 80, not at an offset from the box. Moving a box therefore
    // means moving its rows as well.
    mPreferencesComposingBox = AddGroupBox(QStringLiteral("PreferencesComposingBox"), FaxPage,
                                           QRect(48, 50, 450, 318), QStringLiteral("Composing"));
    // The order of creation is not the order on screen. By their y values the rows run priority
    // 80, resolution 112, account pop-up 142, this box 172, and then the Annotations box at 202.
    mPreferencesSaveCopyOfOutgoingFaxes =
        AddCheckBox(QStringLiteral("PreferencesSaveCopyOfOutgoingFaxes"), FaxPage, QRect(64, 172, 418, 20),
                    QStringLiteral("Save copy in Sent Faxes folder"));
    mPreferencesDefaultPriorityLabel = AddLabel(QStringLiteral("PreferencesDefaultPriorityLabel"), FaxPage,
                                                QRect(64, 80, 165, 20), QStringLiteral("Default Priority:"));
    mDefaultPriority = AddPopup(QStringLiteral("DefaultPriority"), FaxPage, QRect(241, 80, 150, 20));
    mPreferencesCoverPageResolutionLabel =
        AddLabel(QStringLiteral("PreferencesCoverPageResolutionLabel"), FaxPage, QRect(64, 112, 165, 20),
                 QStringLiteral("Cover Page Resolution:"));
    // Row 1 stands for the fine resolution: loading and applying convert between this row number
    // and a Boolean setting.
    mCoverPageResolution = AddPopup(QStringLiteral("CoverPageResolution"), FaxPage, QRect(241, 112, 100, 20));
    mPreferencesShowAccountPopup = AddCheckBox(QStringLiteral("PreferencesShowAccountPopup"), FaxPage,
                                               QRect(64, 142, 418, 20), QStringLiteral("Show Account popup"));

    // This box lies inside the Composing box: its right edge is 64 + 418 = 482 against 498, its
    // lower edge 202 + 157 = 359 against 368. Making it taller by more than 9 needs a taller outer
    // box.
    mPreferencesAnnotationsBox = AddGroupBox(QStringLiteral("PreferencesAnnotationsBox"), FaxPage,
                                             QRect(64, 202, 418, 157), QStringLiteral("Annotations"));
    // Beware of the similar names: the members that begin with mPreferencesAnnotations are
    // captions here, while mAnnotationsFontName and mAnnotationsFontSize hold the values.
    mPreferencesAnnotationsFontName = AddLabel(QStringLiteral("PreferencesAnnotationsFontName"), FaxPage,
                                               QRect(74, 224, 155, 20), QStringLiteral("Font:"));
    mPreferencesAnnotationsFontSize = AddLabel(QStringLiteral("PreferencesAnnotationsFontSize"), FaxPage,
                                               QRect(74, 256, 155, 20), QStringLiteral("Font Size:"));
    mAnnotationsFontName = AddPopup(QStringLiteral("AnnotationsFontName"), FaxPage, QRect(241, 223, 150, 20));
    // Starts empty, which does not count as a number. A size has to be loaded before
    // EnableControls can allow OK.
    mAnnotationsFontSize =
        AddField(QStringLiteral("AnnotationsFontSize"), FaxPage, QRect(241, 255, 80, 22), {});
    mPreferencesAnnotationsDatestampFormat =
        AddLabel(QStringLiteral("PreferencesAnnotationsDatestampFormat"), FaxPage, QRect(74, 287, 155, 20),
                 QStringLiteral("Datestamp Format:"));
    // Shown while the size is not a number; a picture area that the keyboard passes over.
    mCnvAnnotationFontSizeWarning = new QLabel;
    const QImage flag = FXPictures::Shared().Get(FXPicture::SmallWarningFlag);
    // Without the picture the label stays blank, but it still exists, so EnableControls can show
    // and hide it without a check.
    if (!flag.isNull())
        mCnvAnnotationFontSizeWarning->setPixmap(QPixmap::fromImage(flag));
    mCnvAnnotationFontSizeWarning->setFocusPolicy(Qt::NoFocus);
    // Hidden explicitly, so that showing the window does not bring it up along with its parent;
    // only EnableControls shows it.
    mCnvAnnotationFontSizeWarning->setHidden(true);
    // The size field ends at 241 + 80 = 321, so the flag stands 4 pixels to its right.
    AddPageControl(mCnvAnnotationFontSizeWarning, QStringLiteral("cnvAnnotationFontSizeWarning"), FaxPage,
                   QRect(325, 257, 16, 16));
    // Its rows depend on the current date and the locale's separator, so LoadDatestampFormats
    // builds them when settings are loaded and again on localizing.
    mAnnotationsDatestampFormat =
        AddPopup(QStringLiteral("AnnotationsDatestampFormat"), FaxPage, QRect(241, 286, 150, 20));
    mPreferencesAnnotationsDatestampFormatSample =
        AddLabel(QStringLiteral("PreferencesAnnotationsDatestampFormatSample"), FaxPage,
                 QRect(74, 334, 155, 20), QStringLiteral("Sample:"));
    MakeItalic(mPreferencesAnnotationsDatestampFormatSample);
    // Up to the box's edge, where the longest date at the default size fits; in a larger font a
    // long date ends in an ellipsis.
    mPreferencesAnnotationsDatestampFormatExample = new FXElidingLabel(QStringLiteral("Sample"));
    AddPageControl(mPreferencesAnnotationsDatestampFormatExample,
                   QStringLiteral("PreferencesAnnotationsDatestampFormatExample"), FaxPage,
                   QRect(241, 334, 238, 20));
    MakeItalic(mPreferencesAnnotationsDatestampFormatExample);
    mAnnotationsShowTime = AddCheckBox(QStringLiteral("AnnotationsShowTime"), FaxPage,
                                       QRect(73, 310, 156, 20), QStringLiteral("Include Time"));
    MakeSmall(mAnnotationsShowTime);
    mAnnotations24Hour = AddCheckBox(QStringLiteral("Annotations24Hour"), FaxPage, QRect(241, 310, 156, 20),
                                     QStringLiteral("24 Hour Time"));
    MakeSmall(mAnnotations24Hour);
    // Matches the unchecked "Include Time" box. Loading a false value into an unchecked box raises
    // no toggled signal, so AnnotationsShowTime_Action would not run to disable this one.
    mAnnotations24Hour->setEnabled(false);

    mPreferencesViewingBox = AddGroupBox(QStringLiteral("PreferencesViewingBox"), FaxPage,
                                         QRect(48, 380, 450, 95), QStringLiteral("Viewing"));
    mPreferencesDefaultZoomLabel = AddLabel(QStringLiteral("PreferencesDefaultZoomLabel"), FaxPage,
                                            QRect(64, 410, 190, 20), QStringLiteral("Default Zoom:"));
}

// Continues in the middle of the Viewing box: the caption of this first pop-up was made at the end
// of _CreateControls0.
void FXPreferencesWindow::_CreateControls1() {
    mDefaultZoom = AddPopup(QStringLiteral("DefaultZoom"), FaxPage, QRect(266, 410, 150, 20));
    mPreferencesViewFaxReceipt = AddCheckBox(QStringLiteral("PreferencesViewFaxReceipt"), FaxPage,
                                             QRect(64, 442, 418, 20), QStringLiteral("View Fax Receipt"));
    FXWindowBasics::SetHelpTag(mPreferencesViewFaxReceipt, QStringLiteral("PreferencesViewFaxReceiptHelp"));

    // The caption spans 48 to 254 and the pop-up 266 to 498, a gap of 12 and the same right edge
    // as the 450-wide check boxes of this page.
    mActivateAction = AddPopup(QStringLiteral("ActivateAction"), AdvancedPage, QRect(266, 154, 232, 20));
    mPreferencesActivationActionLabel =
        AddLabel(QStringLiteral("PreferencesActivationActionLabel"), AdvancedPage, QRect(48, 154, 206, 20),
                 QStringLiteral("When Norvane Client is activated:"));
    mPreferencesLoadSystemAddressBook =
        AddCheckBox(QStringLiteral("PreferencesLoadSystemAddressBook"), AdvancedPage, QRect(48, 186, 450, 20),
                    QStringLiteral("Include contacts from system address book"));
    // This check box, its field, the next caption and the length field read as one sentence.
    // EnableControls enables the four together, and only while the system address book is
    // included.
    mPreferencesAddPrefix = AddCheckBox(QStringLiteral("PreferencesAddPrefix"), AdvancedPage,
                                        QRect(101, 218, 145, 20), QStringLiteral("Add the prefix:"));
    // The "1" here and the "10" below are only first texts; LoadPreferences replaces both with the
    // stored settings.
    mPreferencesPrefixToAdd = AddField(QStringLiteral("PreferencesPrefixToAdd"), AdvancedPage,
                                       QRect(252, 217, 49, 22), QStringLiteral("1"));
    mPreferencesAddPrefixLengthLabel =
        AddLabel(QStringLiteral("PreferencesAddPrefixLengthLabel"), AdvancedPage, QRect(82, 244, 265, 20),
                 QStringLiteral("...when dialing numbers of length:"));
    // Aligned right so that the words end next to their field whatever the length of the
    // translation: the caption stops at 82 + 265 = 347 and the field starts at 359.
    mPreferencesAddPrefixLengthLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    mPreferencesAddPrefixLength = AddField(QStringLiteral("PreferencesAddPrefixLength"), AdvancedPage,
                                           QRect(359, 243, 49, 22), QStringLiteral("10"));
    mPreferencesLoadServerAddressBook =
        AddCheckBox(QStringLiteral("PreferencesLoadServerAddressBook"), AdvancedPage, QRect(48, 290, 450, 38),
                    QStringLiteral("Include contacts from Fax Server address book"));

    mOKButton = MakeButton(QStringLiteral("OK"), true);
    // The right edge, 441 + 85 = 526, is that of the tab area, 20 + 506. Cancel ends at 344 + 85 =
    // 429, 12 pixels before OK starts.
    AddControl(mOKButton, QStringLiteral("OKButton"), QRect(441, 501, 85, 20),
               FXLock::Right | FXLock::Bottom);
    mCancelButton = MakeButton(QStringLiteral("Cancel"), false);
    SetCancelButton(mCancelButton);
    AddControl(mCancelButton, QStringLiteral("CancelButton"), QRect(344, 501, 85, 20),
               FXLock::Right | FXLock::Bottom);
    mPreferencesReset = MakeButton(QStringLiteral("Reset"), false);
    AddControl(mPreferencesReset, QStringLiteral("PreferencesReset"), QRect(52, 501, 100, 20),
               FXLock::Bottom);
    mSymbolHelpButton = new QToolButton;
    mSymbolHelpButton->setText(QStringLiteral("?"));
    // Clicking the help button leaves the keyboard focus in the field being edited.
    mSymbolHelpButton->setFocusPolicy(Qt::NoFocus);
    AddControl(mSymbolHelpButton, QStringLiteral("SymbolHelpButton"), QRect(20, 501, 20, 20), FXLock::Bottom);
}
