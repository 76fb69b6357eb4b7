#pragma once

#include <QString>

// The hints that change notices carry (FXMonitored::Changed) and monitors compare in
// ModelChanged; one name for each, so that a sender and its listeners cannot drift apart.
struct FXChangeHints {
    static inline const QString AccountAdded = QStringLiteral("AccountAdded");
    static inline const QString AccountRemoved = QStringLiteral("AccountRemoved");
    static inline const QString AllItemsAdded = QStringLiteral("AllItemsAdded");
    static inline const QString Attachments = QStringLiteral("Attachments");
    // A sender freed the outgoing fax it had claimed.
    static inline const QString Claimed = QStringLiteral("Claimed");
    static inline const QString ContactAdded = QStringLiteral("ContactAdded");
    static inline const QString ContactRemoved = QStringLiteral("ContactRemoved");
    static inline const QString DateTime = QStringLiteral("DateTime");
    static inline const QString File = QStringLiteral("File");
    static inline const QString Flags = QStringLiteral("Flags");
    static inline const QString ItemAdded = QStringLiteral("ItemAdded");
    static inline const QString ItemRemoved = QStringLiteral("ItemRemoved");
    static inline const QString Name = QStringLiteral("Name");
    static inline const QString Online = QStringLiteral("Online");
    static inline const QString PageSetup = QStringLiteral("PageSetup");
    static inline const QString Position = QStringLiteral("Position");
    static inline const QString Recipients = QStringLiteral("Recipients");
    static inline const QString Sender = QStringLiteral("Sender");
    static inline const QString SenderNumber = QStringLiteral("SenderNumber");
    static inline const QString State = QStringLiteral("State");
    static inline const QString Status = QStringLiteral("Status");
    static inline const QString Subject = QStringLiteral("Subject");
    static inline const QString UserFolderAdded = QStringLiteral("UserFolderAdded");
    static inline const QString UserFolderRemoved = QStringLiteral("UserFolderRemoved");
};
