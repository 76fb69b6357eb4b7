#pragma once

#include "rpc/FXSessionContext.h"

// The session a test's fixture builds: the built-in parts until the fixture sets its own.
// Installed for the object's lifetime.
class TestSession : public FXSessionContext {
public:
    TestSession() { Install(this); }
    ~TestSession() { Install(nullptr); }
    TestSession(const TestSession&) = delete;
    TestSession& operator=(const TestSession&) = delete;
};
