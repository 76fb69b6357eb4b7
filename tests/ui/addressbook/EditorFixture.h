#pragma once

#include "model/FXPreferences.h"
#include "model/addressbook/FXAddressBook.h"
#include "model/addressbook/FXCountryTable.h"
#include "support/EventWait.h"
#include "support/SheetDismissal.h"
#include "support/TemporaryHome.h"
#include "support/TestServices.h"
#include "support/TestSession.h"
#include "ui/base/FXSheet.h"
#include "ui/base/FXWindow.h"
#include "ui/chrome/FXEditField.h"
#include "ui/setup/FXPrompts.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

// The shipped texts, the country table with the preferences' default country, an empty address
// book as the application's, the client's message boxes, and a shown host window for sheets.
class EditorTest : public ::testing::Test {
protected:
    EditorTest() {
        services.SetShippedTexts();
        services.SetPreferences(&preferences);
        countries.Load();
        services.SetCountries(&countries);
        services.SetAddressBook(book);
        FXPrompts::Install(session);
        host.SetContentSize(640, 480);
        host.show();
    }
    ~EditorTest() override {
        services.SetAddressBook(nullptr);
        services.SetCountries(nullptr);
        services.SetPreferences(nullptr);
    }

    // The sheet shown within the host.
    template <typename T, typename... Arguments> QPointer<T> Open(Arguments&&... arguments) {
        auto* sheet = new T(std::forward<Arguments>(arguments)...);
        sheet->ShowModalWithin(&host);
        return sheet;
    }

    // Typed as the user types: the field has the focus, so its description is gone.
    static void Type(FXEditField* field, const QString& text) {
        QFocusEvent focus(QEvent::FocusIn);
        QCoreApplication::sendEvent(field, &focus);
        field->clear();
        QTest::keyClicks(field, text);
    }

    // The message box shown over the window; none when none came within the deadline.
    static QMessageBox* MessageOver(QWidget* window) {
        QMessageBox* found = nullptr;
        WaitFor([&] {
            for (QMessageBox* box : window->findChildren<QMessageBox*>())
                if (box->isVisible())
                    found = box;
            return found != nullptr;
        });
        return found;
    }

    TestServices services;
    TestSession session;
    FXPreferences preferences;
    FXCountryTable countries;
    std::shared_ptr<FXAddressBook> book =
        std::make_shared<FXAddressBook>(QDir(TemporaryHome::Path()).filePath(QStringLiteral("Editors.nvb")));
    FXWindow host;
};
