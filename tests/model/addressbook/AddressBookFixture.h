#pragma once

#include "model/FXAccount.h"
#include "model/FXMonitor.h"
#include "model/FXPreferences.h"
#include "model/addressbook/FXAddressBook.h"
#include "model/addressbook/FXContact.h"
#include "model/addressbook/FXContactGroup.h"

#include "support/TestAccountRegistry.h"
#include "support/TestServices.h"

#include <gtest/gtest.h>

#include <memory>

// Hears the address book's notices as "hint:name", the name being a contact's "FullName" or a
// group's Name.
class NoticeRecorder : public FXMonitor {
public:
    bool ModelChanged(FXObject* source, const QString& hint) override;
    QStringList heard;
};

// An address book installed as the application's, watched by a recorder, and one account in
// the application's list with a session of its own.
class AddressBookTest : public ::testing::Test {
protected:
    AddressBookTest();
    ~AddressBookTest() override;

    // A contact of the given kind named by "FullName".
    static std::shared_ptr<FXContact> MakeContact(const QString& name, int kind);
    static QStringList Names(const QList<std::shared_ptr<FXContact>>& contacts);
    std::shared_ptr<FXAccount> AddAccount(const QString& session);

    TestServices services;
    TestAccountRegistry applicationAccounts;
    FXPreferences preferences;
    std::shared_ptr<FXAddressBook> book = std::make_shared<FXAddressBook>();
    NoticeRecorder notices;
    std::shared_ptr<FXAccount> account;
};
