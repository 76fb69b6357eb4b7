#pragma once

#include "model/FXPreferences.h"
#include "platform/UiThread.h"
#include "rpc/FXSessionContext.h"
#include "support/EventWait.h"
#include "support/TemporaryHome.h"
#include "support/TestApplication.h"
#include "support/TestServices.h"
#include "windows/composer/FXComposerWindow.h"

#include <gtest/gtest.h>

#include <memory>

// The program around a composer: fresh preferences (defaults only) and the application object.
class ComposerTest : public ::testing::Test {
protected:
    ComposerTest() {
        platform::UiThread::Attach();
        services.SetPreferences(&preferences);
    }

    // A composer that goes with the test, its work ended first.
    FXComposerWindow* NewComposer(std::unique_ptr<FXComposerWindow> made = {}) {
        composers.push_back(
            made ? std::move(made)
                 : std::make_unique<FXComposerWindow>(FXSessionContext::Current(),
                                                      QList<std::shared_ptr<FXAddressBookItem>>{}, makers));
        return composers.back().get();
    }

    ~ComposerTest() override {
        for (auto& composer : composers)
            composer->EndWork();
    }

    // What the opener would hand the window.
    FXComposerMakers makers;
    TestServices services;
    FXPreferences preferences;
    TestApplication application;
    std::vector<std::unique_ptr<FXComposerWindow>> composers;
};
