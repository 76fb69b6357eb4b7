#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class FXAccount;
class FXAddressBookItem;
class FXAttachment;
class FXOutgoingFax;

// What the composer's form says of its fax, as data: the account it goes from, its options,
// billing, send mode and schedule, its recipients and attachments. The window keeps the
// account, send mode and schedule here as the user changes them and takes the rest from its
// controls; the form decides whether the fax may go and writes itself onto the fax.
class FXComposerForm {
public:
    // A row of the recipients list: a contact or a group, with its e-mail mode key.
    struct Recipient {
        std::shared_ptr<FXAddressBookItem> item;
        QString mode;
    };

    std::shared_ptr<FXAccount> account;
    QString sender;
    // 1 fax, 2 e-mail, 3 fax and e-mail.
    int sendMode = 0;
    // The row of the cover page popup: 0 or none is no cover page.
    int coverPage = 0;
    bool fineResolution = false;
    QString subject;
    int priority = 25;
    bool confidential = false;
    QString comment;
    QStringList billing;
    int lineUse = 0;
    QString phoneCardInfo;
    // Invalid: send now.
    QDateTime scheduled;
    QList<Recipient> recipients;
    QList<std::shared_ptr<FXAttachment>> attachments;

    // The fax's priority for a row of the priority popup, and the row of a priority.
    static int PriorityOfRow(int row);
    static int RowOfPriority(int priority);

    // The send mode's rule: recipients, and for a fax a cover page or an attachment.
    bool Sendable() const;
    // Writes the form onto the fax: its account's names, the options, the moment (now when
    // not scheduled), the recipients (a group's members each) and the attachments, the cover
    // page file no longer apart. No account raises NilObjectException.
    void ApplyChanges(FXOutgoingFax& fax, const QDateTime& now) const;
};
