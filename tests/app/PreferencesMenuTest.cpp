#include "AppFixture.h"

#include "model/FXPreferences.h"
#include "ui/chrome/FXMenuBar.h"
#include "ui/chrome/FXPopupMenu.h"
#include "ui/preferences/FXPreferencesWindow.h"

#include <QCheckBox>
#include <QFile>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

#include <string>

namespace {

// The names of the Tools menu's entries in the one menu model, in their order.
std::string ToolsEntries() {
    QStringList names;
    if (const FXMenuItem* tools = FXMenuBar::Instance()->Child(QStringLiteral("MenuTools")))
        for (int i = 0; i < tools->Count(); ++i)
            names << tools->Item(i)->Name();
    return names.join(QLatin1Char(' ')).toStdString();
}

class PreferencesMenu : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        Open();
    }
};

} // namespace

TEST_F(PreferencesMenu, BothCommandsBringUpTheOneWindowWithItsEdits) {
    ASSERT_TRUE(mApp->MenuActions()->MenuHandlers().Run(QStringLiteral("MenuPreferences")));
    const QPointer<FXPreferencesWindow> first = mApp->PreferencesWindow();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    ASSERT_FALSE(mApp->Languages().isEmpty());
    EXPECT_EQ(first->Language()->currentText(), mApp->Languages().at(0).Label());
    first->PreferencesPlaySounds()->click();

    ASSERT_TRUE(mApp->MenuActions()->MenuHandlers().Run(QStringLiteral("MenuOptions")));
    EXPECT_EQ(mApp->PreferencesWindow(), first);
    EXPECT_TRUE(mApp->MenuActions()->MenuHandlers().Run(QStringLiteral("MenuPreferences")));
    EXPECT_EQ(mApp->PreferencesWindow(), first);
    EXPECT_FALSE(first->PreferencesPlaySounds()->isChecked()) << "the edit stays";

    first->CancelButton()->click();
    EXPECT_EQ(mApp->PreferencesWindow(), nullptr);
    ASSERT_TRUE(mApp->MenuActions()->MenuHandlers().Run(QStringLiteral("MenuPreferences")));
    FXPreferencesWindow* second = mApp->PreferencesWindow();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first.data());
    EXPECT_TRUE(second->PreferencesPlaySounds()->isChecked()) << "loaded afresh";

    second->PreferencesPlaySounds()->click();
    second->OKButton()->click();
    EXPECT_EQ(mApp->PreferencesWindow(), nullptr);
    EXPECT_FALSE(mApp->ClientSession().Preferences()->BooleanSetting(QStringLiteral("PlaySounds")));
    QFile file(mApp->ClientSession().Preferences()->File());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("<PlaySounds>false</PlaySounds>"));
}

// The preferences are in the Edit menu alone; the Tools menu keeps the rest, also when a client
// starts again in the same process, whose menu model the first one already set up.
TEST_F(PreferencesMenu, TheToolsMenuLosesOnlyItsPreferencesEntryAtEveryStart) {
    const std::string expected =
        "MenuAccountSettings UntitledMenu4 MenuSelectAddressBook MenuSystemAddressBook "
        "UntitledMenu3 MenuIncomingFaxesReport MenuOutgoingFaxesReport";
    EXPECT_EQ(ToolsEntries(), expected);
    Start();
    Open();
    EXPECT_EQ(ToolsEntries(), expected);
}
