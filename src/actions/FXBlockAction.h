#pragma once

#include "FXAction.h"

#include <QList>

#include <memory>

class FXAccount;
class FXIncomingFax;

// Adds the sender numbers of incoming queue faxes, selected in the main window or shown in a
// viewer, to the account's block list on the server, once the user agreed, and tells what was
// blocked.
class FXBlockAction : public FXAction {
public:
    using FXAction::FXAction;

protected:
    void Event_Perform() override;
    bool Event_ShouldEnable() override;

private:
    // The question before and the note after; ~1 is the one sender number or the count.
    static QString AboutFaxes(const QString& oneKey, const QString& manyKey,
                              const QList<std::shared_ptr<FXIncomingFax>>& faxes);
};
