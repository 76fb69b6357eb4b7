#pragma once

#include "FXInspectorPane.h"

#include <QString>

#include <memory>

class FXAccount;
class FXObject;
class QLabel;

// What the two fax panels share: the account of a fax of a server's queue and the value
// labels' status colour and bold type.
class FXInspectorFaxPane : public FXInspectorPane {
public:
    using FXInspectorPane::FXInspectorPane;

protected:
    // The account of a fax of a server's queue; none for any other.
    static std::shared_ptr<FXAccount> QueueAccount(const FXObject& fax);
    // The status colour of the server's status word, black for a word the panes do not know.
    static void ShowStatusColour(QLabel* label, const QString& status);
    static void SetBold(QLabel* label, bool bold);
};
