#pragma once

#include "model/FXPreferences.h"
#include "platform/UiThread.h"
#include "rpc/SessionFixture.h"
#include "support/EventWait.h"
#include "support/TemporaryHome.h"
#include "support/TestApplication.h"
#include "support/TestServices.h"
#include "support/TestSession.h"
#include "windows/inspector/FXInspectorWindow.h"

#include <gtest/gtest.h>

// The program around the inspector: fresh preferences, texts with their key in them, the
// session's prompts answering the questions; the one inspector goes with the test.
class InspectorTest : public ::testing::Test {
protected:
    InspectorTest() {
        platform::UiThread::Attach();
        services.SetPreferences(&preferences);
        for (const char* key : {"InspectorTitle", "InspectorApply", "InspectorDontApply", "CancelButton"})
            services.SetText(key, key);
        for (const char* key : {"InspectorAccountTitle", "InspectorOutgoingFaxTitle",
                                "InspectorIncomingFaxTitle", "InspectorContactTitle", "InspectorGroupTitle",
                                "InspectorFolderTitle", "InspectorApplyChanges"})
            services.SetText(key, QString::fromLatin1(key) + " ~1");
    }

    ~InspectorTest() override { FXWindow::Delete(FXInspectorWindow::Existing()); }

    FXInspectorWindow* Inspector() { return FXInspectorWindow::Instance(); }

    TestServices services;
    FXPreferences preferences;
    TestApplication application;
    TestSession session;
    TestPrompts prompts{session};
};
