#pragma once

#include "FaxTestSupport.h"

#include "model/fax/FXFileConfinement.h"

#include "support/TestServices.h"

#include <gtest/gtest.h>

// A fresh user data folder and a temporary folder beside it, both the client's own, for tests
// of the folders on disk.
class FaxFolderTest : public ::testing::Test {
public:
    void SetUp() override {
        userData = FreshFolder(QStringLiteral("Client"));
        temp = FreshFolder(QStringLiteral("Temp"));
        FXFileConfinement::AddRoot(temp);
        FXFileConfinement::AddRoot(userData);
    }
    void TearDown() override {
        FXFileConfinement::RemoveRoot(temp);
        FXFileConfinement::RemoveRoot(userData);
    }

    TestServices services;
    QString userData;
    QString temp;
};
