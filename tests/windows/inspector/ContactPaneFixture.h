#pragma once

#include "model/FXPreferences.h"
#include "model/addressbook/FXAddressBook.h"
#include "model/addressbook/FXContact.h"
#include "model/addressbook/FXCountryTable.h"
#include "rpc/FXAccountRequests.h"
#include "rpc/QueueFixture.h"
#include "support/EventWait.h"
#include "support/OnWorker.h"
#include "support/TemporaryHome.h"
#include "support/TestApplication.h"
#include "ui/chrome/FXEditField.h"
#include "windows/inspector/FXInspectorWindow.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

// The contact pane against the simulator's demo account, whose server address book has been
// read along with the user's privileges: the shipped texts (the keys the tests look for name
// themselves), the country table, and a local address book file as the application's.
class ContactPaneTest : public QueueTest {
protected:
    ContactPaneTest() {
        services.SetShippedTexts();
        for (const char* key :
             {"InspectorContactChangedOnServer", "CmdGetServerAddressBookEntryFailedMessage",
              "CmdModifyServerAddressBookEntryFailedBeingEditedMessage"})
            services.SetText(QLatin1String(key), QLatin1String(key));
        services.SetPreferences(&preferences);
        countries.Load();
        services.SetCountries(&countries);
        QFile::remove(bookFile);
        book->Load();
        services.SetAddressBook(book);
        OnWorker([&] { FXAccountRequests(account).GetPrivileges(); });
        OnWorker([&] { FXAccountRequests(account).GetAddressBook(); });
        inspector = FXInspectorWindow::Instance(session);
    }
    ~ContactPaneTest() override {
        // The program never deletes the inspector: the focus leaves a name field, and its handler
        // runs, before the test does.
        if (FXInspectorWindow* existing = FXInspectorWindow::Existing())
            existing->hide();
        FXWindow::Delete(FXInspectorWindow::Existing());
        services.SetAddressBook(nullptr);
        services.SetCountries(nullptr);
        services.SetPreferences(nullptr);
    }

    // The account's copy of the server's entry of that ID.
    std::shared_ptr<FXContact> ServerContact(int id) const {
        for (const auto& contact : account->Contacts())
            if (contact->Value(QStringLiteral("UniqueServerID")).toInt() == id)
                return contact;
        return nullptr;
    }
    // A contact of the local address book, saved in its file.
    std::shared_ptr<FXContact> LocalContact(const QVariantMap& values) {
        auto contact = std::make_shared<FXContact>(values);
        contact->SetKind(FXContact::KindLocal);
        book->Append(contact);
        book->Save();
        return contact;
    }
    // The contacts of the book's file, read as the next start reads them.
    QList<std::shared_ptr<FXContact>> ContactsOnDisk() const {
        auto again = std::make_shared<FXAddressBook>(bookFile);
        again->Load();
        QList<std::shared_ptr<FXContact>> contacts;
        for (int position = 0; position < again->Count(nullptr); ++position)
            if (auto contact = std::dynamic_pointer_cast<FXContact>(again->Item(position)))
                contacts << contact;
        return contacts;
    }

    // Shows the contact and waits for its server step, if it has one, to end.
    void Inspect(const std::shared_ptr<FXAccount>& with, const std::shared_ptr<FXContact>& contact) {
        inspector->SetTarget(with, contact);
        ASSERT_TRUE(WaitFor([&] { return !inspector->WorkersRunning(); }, 10000));
    }
    void PressApply() {
        ASSERT_TRUE(inspector->InspectorApply()->isEnabled());
        inspector->InspectorApply()->click();
        ASSERT_TRUE(WaitFor([&] { return !inspector->WorkersRunning(); }, 10000));
    }
    // Typed as the user types: the field takes the focus, which its description leaves.
    static void Type(FXEditField* field, const QString& text) {
        field->setFocus();
        field->selectAll();
        if (text.isEmpty())
            QTest::keyClick(field, Qt::Key_Backspace);
        else
            QTest::keyClicks(field, text);
    }
    FXEditField* Field(const char* name) const {
        return inspector->Control<FXEditField>(QLatin1String(name));
    }

    QJsonObject ServerEntry(int id) const {
        for (const auto& entry : ServerEntries())
            if (entry.toObject().value(QStringLiteral("ID")).toInt() == id)
                return entry.toObject();
        return {};
    }
    QJsonArray ServerEntries() const {
        return ServerQueues()
            .value(QStringLiteral("address_book"))
            .toObject()
            .value(QStringLiteral("entries"))
            .toArray();
    }
    // Changes the server's entry of that ID as another client would; an empty change removes it.
    void ChangeServerEntry(int id, const QJsonObject& change) {
        QJsonArray entries;
        for (const auto& value : ServerEntries()) {
            QJsonObject entry = value.toObject();
            if (entry.value(QStringLiteral("ID")).toInt() == id) {
                if (change.isEmpty())
                    continue;
                for (auto it = change.begin(); it != change.end(); ++it)
                    entry[it.key()] = it.value();
            }
            entries << entry;
        }
        simulator.MergeData(
            {{QStringLiteral("address_book"), QJsonObject{{QStringLiteral("entries"), entries}}}});
    }

    FXPreferences preferences;
    FXCountryTable countries;
    TestApplication application;
    const QString bookFile = TemporaryHome::Path() + QStringLiteral("/Contacts.nvb");
    std::shared_ptr<FXAddressBook> book = std::make_shared<FXAddressBook>(bookFile);
    FXInspectorWindow* inspector = nullptr;
};
