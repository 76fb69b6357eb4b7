#pragma once

#include "ui/base/FXWindow.h"

#include <QPointer>

#include <memory>

class FXEmail;
class ProgressWheel;
class QLabel;
class QLineEdit;
class QMessageBox;
class QPlainTextEdit;
class QPushButton;

namespace platform {
class SpellChecker;
}

// The window in which the user writes to technical support. Opening fetches the mail settings
// and packs the log and a fresh system profile into one archive, in the background while the
// window stays live; the attachments line then names the packed files, each opening its file,
// so that the user sees what leaves the machine. Send delivers the message and only the
// server's acceptance counts as sent. Cancel, closing and a delivery move the archive and the
// profile to the Trash; a failed delivery keeps them, and the window, so that the user can send
// them by hand. Application-modal; neither button answers Return or Escape.
class FXSupportEmailWindow : public FXWindow {
    Q_OBJECT

public:
    static inline const QString kSubject = QStringLiteral("Norvane Client Report");

    // The open window, else a new one. logFolder holds the client's log; version is the
    // client's version text for the report; spelling, when given, checks the description.
    static FXSupportEmailWindow* Instance(const QString& logFolder, const QString& version,
                                          std::shared_ptr<const platform::SpellChecker> spelling = {});
    // The open window; none when there is none.
    static FXSupportEmailWindow* Existing();

    FXSupportEmailWindow(const QString& logFolder, const QString& version,
                         std::shared_ptr<const platform::SpellChecker> spelling = {},
                         QWidget* parent = nullptr);
    ~FXSupportEmailWindow() override;

    QLineEdit* SupportEmailSubject() const { return mSubject; }
    QPlainTextEdit* SupportEmailComments() const { return mComments; }
    QPushButton* SupportEmailSend() const { return mSend; }
    QPushButton* CancelButton() const { return mCancel; }
    QLabel* SupportEmailStatus() const { return mStatus; }
    QLineEdit* SupportEmailFromAddress() const { return mFromAddress; }
    QLineEdit* SupportEmailName() const { return mName; }
    QLabel* SupportEmailAttachmentsNames() const { return mAttachmentsNames; }
    ProgressWheel* Wheel() const { return mWheel; }
    // The names of the packed files as the attachments line shows them; empty until packed.
    QString AttachmentNames() const { return mAttachmentNames; }
    // The module of this window's mail: its archive and profile.
    const FXEmail& Email() const { return *mEmail; }
    // Whether the server accepted the message.
    bool SupportEmailSent() const { return mSent; }

    void SupportEmailSend_Action();
    void SupportEmailSend_MouseEnter();
    void SupportEmailSend_MouseExit();
    void CancelButton_Action();
    void SupportEmailFromAddress_TextChange();
    void SupportEmailName_TextChange();

protected:
    void Open() override;
    void Closing() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Collection;

    void CreateControls();
    void Collected(bool settingsFetched, const QString& names);
    void EnableSend();
    void SetSending(bool sending);
    void Delivered();
    void DeliveryFailed(int code);
    // A notice within the window that returns at once; closed runs once the user dismissed it.
    void ShowNotice(QMessageBox* notice, std::function<void()> closed = {});

    std::shared_ptr<FXEmail> mEmail;
    std::shared_ptr<Collection> mCollection;
    QString mAttachmentNames;
    bool mReady = false;
    bool mSending = false;
    bool mSent = false;
    QLineEdit* mSubject;
    QPlainTextEdit* mComments;
    QPushButton* mSend;
    QPushButton* mCancel;
    QLabel* mStatus;
    QLineEdit* mFromAddress;
    QLineEdit* mName;
    QLabel* mAttachmentsNames;
    ProgressWheel* mWheel;
};
