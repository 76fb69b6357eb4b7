#pragma once

#include <QList>

#include <chrono>
#include <memory>

class FXAccount;

// The logouts at a program's end: the accounts that are online are logged out in turn on a
// worker, and the caller on the UI thread waits for the servers only so long. A logout that
// fails is logged and keeps no other account online.
class FXQuitLogouts {
public:
    static void Run(const QList<std::shared_ptr<FXAccount>>& accounts, std::chrono::milliseconds bound);
};
