#pragma once

#include "base/FXLocalePlugin.h"
#include "localeplugin/BoundPlugin.h"
#include "model/FXPreferences.h"
#include "model/addressbook/FXCountryTable.h"
#include "support/EventWait.h"
#include "support/TestServices.h"
#include "support/TestSession.h"
#include "ui/base/FXWindow.h"
#include "ui/chrome/FXEditField.h"
#include "ui/chrome/FXElidingLabel.h"
#include "ui/chrome/FXPopupMenu.h"
#include "ui/preferences/FXPreferencesWindow.h"
#include "ui/setup/FXPrompts.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QHash>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

// A language the test's switch knows: its table is the shipped one with the texts given.
struct TestLanguage {
    QString identifier;
    QHash<QString, QString> texts;
};

// The preferences window over the test's preference store, the shipped texts, the country table,
// the locale plug-in as the client binds it in the en_US locale, and the client's prompts. Its
// language switch does what the application's does: the text table changes, then every open
// window is localized again.
class PreferencesWindowTest : public ::testing::Test {
protected:
    PreferencesWindowTest() {
        services.SetPreferences(&preferences);
        countries.Load();
        services.SetCountries(&countries);
        services.SetLocalePlugin(&plugin);
        FXPrompts::Install(session);
        SwitchLanguage(QStringLiteral("en"));
    }
    ~PreferencesWindowTest() override {
        FXWindow::Delete(window.data());
        services.SetLocalePlugin(nullptr);
        services.SetCountries(nullptr);
        services.SetPreferences(nullptr);
    }

    void SwitchLanguage(const QString& identifier) {
        services.SetShippedTexts();
        for (const TestLanguage& language : std::as_const(languages))
            if (language.identifier == identifier)
                for (auto text = language.texts.begin(); text != language.texts.end(); ++text)
                    services.SetText(text.key(), text.value());
        for (FXWindow* open : FXWindow::Windows())
            if (!open->Closed())
                open->Localize();
    }

    // The window as the application opens it, at the fixture's moment.
    FXPreferencesWindow* Open() {
        QList<FXLanguage> offered;
        for (const TestLanguage& language : std::as_const(languages))
            offered << FXLanguage(language.identifier, language.identifier.toUpper(), {});
        window = new FXPreferencesWindow(offered, [this](const QString& identifier) {
            switches << identifier;
            SwitchLanguage(identifier);
        });
        window->SetClock([this] { return now; });
        window->show();
        return window;
    }

    // Typed as the user types, into a field that has the focus.
    static void Type(FXEditField* field, const QString& text) {
        field->setFocus();
        QFocusEvent focus(QEvent::FocusIn);
        QCoreApplication::sendEvent(field, &focus);
        field->selectAll();
        if (text.isEmpty())
            QTest::keyClick(field, Qt::Key_Backspace);
        else
            QTest::keyClicks(field, text);
    }

    // A change the user makes and takes back: the window counts it all the same.
    void ChangeAndBack() {
        window->PreferencesPlaySounds()->click();
        window->PreferencesPlaySounds()->click();
    }

    // The visible message box over the window; none within the deadline fails the wait.
    QMessageBox* MessageOver(QWidget* over) {
        QMessageBox* found = nullptr;
        EXPECT_TRUE(WaitFor([&] {
            for (QMessageBox* box : over->findChildren<QMessageBox*>())
                if (box->isVisible())
                    found = box;
            return found != nullptr;
        }));
        return found;
    }

    static void ClickButton(QMessageBox* box, const QString& caption) {
        for (QAbstractButton* button : box->buttons())
            if (button->text() == caption) {
                button->click();
                return;
            }
        ADD_FAILURE() << "No button " << caption.toStdString();
    }

    // The preferences as the next start of the client reads them from the file.
    static std::unique_ptr<FXPreferences> Stored() {
        auto stored = std::make_unique<FXPreferences>();
        stored->Load();
        return stored;
    }

    DefaultLocale locale{QStringLiteral("en_US")};
    TestServices services;
    TestSession session;
    FXPreferences preferences;
    FXCountryTable countries;
    FXLocalePlugin plugin;
    QList<TestLanguage> languages = {{QStringLiteral("en"), {}},
                                     {QStringLiteral("fr"),
                                      {{QStringLiteral("FXPreferencesWindow"), QStringLiteral("Préférences")},
                                       {QStringLiteral("FXHostWindow"), QStringLiteral("Hôte")}}}};
    QStringList switches;
    QDateTime now{QDate(2024, 3, 5), QTime(14, 7)};
    QPointer<FXPreferencesWindow> window;
};
