#pragma once

#include "base/FXLanguage.h"
#include "ui/base/FXSheet.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QRect>

#include <functional>

class FXEditField;
class FXElidingLabel;
class FXPopupMenu;
class FXPreferences;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QToolButton;

// The client's preferences dialog: 22 settings on the tabs "Fax", "Feedback" and "Advanced".
// It edits a copy: only OK writes the settings shown into the application's preferences and
// saves them; Cancel, and every other way of closing it, drops the edits. Modal to the whole
// application, but shown and raised without a loop of its own; the application keeps the one
// there is.
class FXPreferencesWindow : public FXSheet {
    Q_OBJECT

public:
    using LanguageSetter = std::function<void(const QString& identifier)>;

    // The languages offered, in their order, and the application's switch to another one,
    // which localizes every open window again.
    FXPreferencesWindow(const QList<FXLanguage>& languages, LanguageSetter setLanguage,
                        QWidget* parent = nullptr);

    // The moment the date-stamp formats and their sample are made for.
    void SetClock(std::function<QDateTime()> clock) { mClock = std::move(clock); }

    QTabWidget* PreferencesTabs() const { return mPreferencesTabs; }
    QGroupBox* PreferencesClientOptionsBox() const { return mPreferencesClientOptionsBox; }
    QCheckBox* PreferencesConfirmBeforeDeleting() const { return mPreferencesConfirmBeforeDeleting; }
    QCheckBox* PreferencesPlaySounds() const { return mPreferencesPlaySounds; }
    QLabel* PreferencesLanguageLabel() const { return mPreferencesLanguageLabel; }
    FXPopupMenu* Language() const { return mLanguage; }
    QLabel* PreferencesCountryLabel() const { return mPreferencesCountryLabel; }
    FXPopupMenu* Country() const { return mCountry; }
    QCheckBox* PreferencesCheckForUpdate() const { return mPreferencesCheckForUpdate; }
    QGroupBox* PreferencesComposingBox() const { return mPreferencesComposingBox; }
    QCheckBox* PreferencesSaveCopyOfOutgoingFaxes() const { return mPreferencesSaveCopyOfOutgoingFaxes; }
    QLabel* PreferencesDefaultPriorityLabel() const { return mPreferencesDefaultPriorityLabel; }
    FXPopupMenu* DefaultPriority() const { return mDefaultPriority; }
    QLabel* PreferencesCoverPageResolutionLabel() const { return mPreferencesCoverPageResolutionLabel; }
    FXPopupMenu* CoverPageResolution() const { return mCoverPageResolution; }
    QCheckBox* PreferencesShowAccountPopup() const { return mPreferencesShowAccountPopup; }
    QGroupBox* PreferencesAnnotationsBox() const { return mPreferencesAnnotationsBox; }
    QLabel* PreferencesAnnotationsFontName() const { return mPreferencesAnnotationsFontName; }
    QLabel* PreferencesAnnotationsFontSize() const { return mPreferencesAnnotationsFontSize; }
    FXPopupMenu* AnnotationsFontName() const { return mAnnotationsFontName; }
    FXEditField* AnnotationsFontSize() const { return mAnnotationsFontSize; }
    QLabel* PreferencesAnnotationsDatestampFormat() const { return mPreferencesAnnotationsDatestampFormat; }
    QLabel* cnvAnnotationFontSizeWarning() const { return mCnvAnnotationFontSizeWarning; }
    FXPopupMenu* AnnotationsDatestampFormat() const { return mAnnotationsDatestampFormat; }
    QLabel* PreferencesAnnotationsDatestampFormatSample() const {
        return mPreferencesAnnotationsDatestampFormatSample;
    }
    FXElidingLabel* PreferencesAnnotationsDatestampFormatExample() const {
        return mPreferencesAnnotationsDatestampFormatExample;
    }
    QCheckBox* AnnotationsShowTime() const { return mAnnotationsShowTime; }
    QCheckBox* Annotations24Hour() const { return mAnnotations24Hour; }
    QGroupBox* PreferencesViewingBox() const { return mPreferencesViewingBox; }
    QLabel* PreferencesDefaultZoomLabel() const { return mPreferencesDefaultZoomLabel; }
    FXPopupMenu* DefaultZoom() const { return mDefaultZoom; }
    QCheckBox* PreferencesViewFaxReceipt() const { return mPreferencesViewFaxReceipt; }
    FXPopupMenu* ActivateAction() const { return mActivateAction; }
    QLabel* PreferencesActivationActionLabel() const { return mPreferencesActivationActionLabel; }
    QCheckBox* PreferencesLoadSystemAddressBook() const { return mPreferencesLoadSystemAddressBook; }
    QCheckBox* PreferencesAddPrefix() const { return mPreferencesAddPrefix; }
    FXEditField* PreferencesPrefixToAdd() const { return mPreferencesPrefixToAdd; }
    QLabel* PreferencesAddPrefixLengthLabel() const { return mPreferencesAddPrefixLengthLabel; }
    FXEditField* PreferencesAddPrefixLength() const { return mPreferencesAddPrefixLength; }
    QCheckBox* PreferencesLoadServerAddressBook() const { return mPreferencesLoadServerAddressBook; }
    QPushButton* OKButton() const { return mOKButton; }
    QPushButton* CancelButton() const { return mCancelButton; }
    QPushButton* PreferencesReset() const { return mPreferencesReset; }
    QToolButton* SymbolHelpButton() const { return mSymbolHelpButton; }

    void PreferencesTabs_Change();
    // The change of any of the seventeen setting controls outside the annotation group.
    void Setting_Change();
    void AnnotationsFontName_Change();
    void AnnotationsFontSize_TextChange();
    void AnnotationsDatestampFormat_Change();
    void AnnotationsShowTime_Action();
    void Annotations24Hour_Action();
    void OKButton_Action();
    void CancelButton_Action();
    void PreferencesReset_Action();
    void SymbolHelpButton_Action();

    void Localize() override;
    void EnableControls() override;

protected:
    void Open() override;

private:
    void Layout();
    void CreateControls();
    void _CreateControls0();
    void _CreateControls1();
    // A control of a tab page at its place in the window's content.
    void AddPageControl(QWidget* control, const QString& name, int page, const QRect& rect);
    QLabel* AddLabel(const QString& name, int page, const QRect& rect, const QString& text);
    QCheckBox* AddCheckBox(const QString& name, int page, const QRect& rect, const QString& text);
    FXPopupMenu* AddPopup(const QString& name, int page, const QRect& rect);
    FXEditField* AddField(const QString& name, int page, const QRect& rect, const QString& text);
    QGroupBox* AddGroupBox(const QString& name, int page, const QRect& rect, const QString& title);
    // Places the page controls again once the tab panel has laid out its pages.
    void PlacePageControls();
    // The window's height for the selected tab; the width stays.
    void FitTab();

    // The modification step of every setting control's handler.
    void Modify();
    void LoadPreferences(const FXPreferences& preferences);
    void ApplyPreferences();
    void SaveFailed(const std::exception_ptr& failure);
    void LoadLanguages(const QString& stored);
    void LoadCountries(const QString& stored);
    void LoadFonts(const QString& stored);
    void FillFonts();

    void LoadDatestampFormats();
    void ConstructDatestampSample();
    // What the font and format pop-ups stand for: the selected row, else the value loaded.
    QString FontName() const;
    QString DatestampFormat() const;

    void SetContextualHelp();

    QList<FXLanguage> mLanguages;
    LanguageSetter mSetLanguage;
    std::function<QDateTime()> mClock = [] {
        return QDateTime::currentDateTime();
    };
    bool mModified = false;
    bool mPopulating = false;
    // The stored font and format, kept for a list that does not offer them.
    QString mLoadedFontName;
    QString mLoadedDatestampFormat;
    QList<QWidget*> mPages;
    // The page controls with their places in the window's content.
    QList<QPair<QWidget*, QRect>> mPageControls;

    QTabWidget* mPreferencesTabs = nullptr;
    QGroupBox* mPreferencesClientOptionsBox = nullptr;
    QCheckBox* mPreferencesConfirmBeforeDeleting = nullptr;
    QCheckBox* mPreferencesPlaySounds = nullptr;
    QLabel* mPreferencesLanguageLabel = nullptr;
    FXPopupMenu* mLanguage = nullptr;
    QLabel* mPreferencesCountryLabel = nullptr;
    FXPopupMenu* mCountry = nullptr;
    QCheckBox* mPreferencesCheckForUpdate = nullptr;
    QGroupBox* mPreferencesComposingBox = nullptr;
    QCheckBox* mPreferencesSaveCopyOfOutgoingFaxes = nullptr;
    QLabel* mPreferencesDefaultPriorityLabel = nullptr;
    FXPopupMenu* mDefaultPriority = nullptr;
    QLabel* mPreferencesCoverPageResolutionLabel = nullptr;
    FXPopupMenu* mCoverPageResolution = nullptr;
    QCheckBox* mPreferencesShowAccountPopup = nullptr;
    QGroupBox* mPreferencesAnnotationsBox = nullptr;
    QLabel* mPreferencesAnnotationsFontName = nullptr;
    QLabel* mPreferencesAnnotationsFontSize = nullptr;
    FXPopupMenu* mAnnotationsFontName = nullptr;
    FXEditField* mAnnotationsFontSize = nullptr;
    QLabel* mPreferencesAnnotationsDatestampFormat = nullptr;
    QLabel* mCnvAnnotationFontSizeWarning = nullptr;
    FXPopupMenu* mAnnotationsDatestampFormat = nullptr;
    QLabel* mPreferencesAnnotationsDatestampFormatSample = nullptr;
    FXElidingLabel* mPreferencesAnnotationsDatestampFormatExample = nullptr;
    QCheckBox* mAnnotationsShowTime = nullptr;
    QCheckBox* mAnnotations24Hour = nullptr;
    QGroupBox* mPreferencesViewingBox = nullptr;
    QLabel* mPreferencesDefaultZoomLabel = nullptr;
    FXPopupMenu* mDefaultZoom = nullptr;
    QCheckBox* mPreferencesViewFaxReceipt = nullptr;
    FXPopupMenu* mActivateAction = nullptr;
    QLabel* mPreferencesActivationActionLabel = nullptr;
    QCheckBox* mPreferencesLoadSystemAddressBook = nullptr;
    QCheckBox* mPreferencesAddPrefix = nullptr;
    FXEditField* mPreferencesPrefixToAdd = nullptr;
    QLabel* mPreferencesAddPrefixLengthLabel = nullptr;
    FXEditField* mPreferencesAddPrefixLength = nullptr;
    QCheckBox* mPreferencesLoadServerAddressBook = nullptr;
    QPushButton* mOKButton = nullptr;
    QPushButton* mCancelButton = nullptr;
    QPushButton* mPreferencesReset = nullptr;
    QToolButton* mSymbolHelpButton = nullptr;
};
