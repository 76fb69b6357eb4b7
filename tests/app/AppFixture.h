#pragma once

#include "app/App.h"

#include <gtest/gtest.h>

#include <memory>

// A client application object on the test's fresh home, before its open event.
class AppFixture : public ::testing::Test {
protected:
    void SetUp() override {
        static char name[] = "norvane-client";
        static char* argv[] = {name, nullptr};
        mApp = std::make_unique<App>(mArgc, argv);
    }

    int mArgc = 1;
    std::unique_ptr<App> mApp;
};
