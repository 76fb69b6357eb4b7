/*
 * Opens faxes stored in the pending folder in a composer, changes them, and then closes or sends.
 * Afterwards each test compares the stored fax object or its row in the main window's list, and a
 * second folder object loaded anew from disk. The stored fax is shared by folder, list and
 * composer, so a form applied to it and not taken back would show in all of them. The answers to
 * the prompts are queued before the step that asks, and the recorded questions are cleared first
 * so that only that step's are counted.
 */
#include "ComposerFiles.h"
#include "StoredFaxComposer.h"

#include "actions/FXSendAction.h"
#include "model/FXAccount.h"
#include "model/fax/FXFileConfinement.h"
#include "model/fax/FXOutgoingFax.h"
#include "model/fax/FXPendingFaxesFolder.h"
#include "model/resources/FXPictures.h"
#include "rpc/SessionFixture.h"
#include "support/PendingFolder.h"
#include "support/SendableFax.h"
#include "support/TestAccountRegistry.h"
#include "support/TestSession.h"
#include "ui/base/FXWindow.h"
#include "ui/chrome/FXMenuBar.h"
#include "ui/listkit/FXListBox.h"
#include "windows/browser/FXPendingFaxesFolderController.h"

#include <QLineEdit>
#include <QPixmap>
#include <QTest>

#include <functional>

namespace {

// A stored pending fax with a recipient and a document, shown in the main window's list, opened
// in a composer with the send action.
class ComposerPendingRow : public StoredFaxComposerTest {
protected:
    ComposerPendingRow() { list->SetController(std::make_shared<FXPendingFaxesFolderController>(session)); }
    // Takes the controller off the list while the window and the session it was made with still
    // exist.
    ~ComposerPendingRow() override { list->SetController(nullptr); }

    // Finds the row by the address of the fax, not by its content, so the row has to hold the very
    // object that the folder and the composer share. Gives -1 when no row does.
    int RowOf(const FXFax& fax) const {
        for (int row = 0; row < list->RowCount(); ++row)
            if (list->Rows()->RowObject(row).get() == &fax)
                return row;
        return -1;
    }

    // The fax's row as the list shows it: its recipients, its subject, and whether it has the
    // paperclip.
    std::string Row(const FXFax& fax) const {
        if (const int row = RowOf(fax); row >= 0) {
            // Sent through a QPixmap as the row's icon is, because images of different formats
            // compare as unequal even when they look the same.
            const QImage paperclip = QPixmap::fromImage(AttachmentIcon()).toImage();
            const QIcon icon =
                list->Rows()->data(list->Rows()->index(row, 0), Qt::DecorationRole).value<QIcon>();
            const bool clipped = icon.pixmap(paperclip.size()).toImage() == paperclip;
            // For example "Ada | a subject | clipped"; without the paperclip the last part is
            // missing.
            return (list->Cell(row, 0) + " | " + list->Cell(row, 2) + (clipped ? " | clipped" : ""))
                .toStdString();
        }
        return "not listed";
    }

    FXWindow window;
    // Owned by the window's content as its Qt parent, so nothing here deletes it. It has to be
    // declared after the window it is placed in.
    FXListBox* list = new FXListBox(window.Content());
};

} // namespace

// Don't Save puts the fax back in place, emptying its lists and filling them again: the list
// shows it whole again, whichever edit was declined and whether the close came alone, after a
// Send its checks refused, or from the quit.
TEST_F(ComposerPendingRow, DontSaveShowsTheFaxAsLastSaved) {
    const struct {
        const char* name;
        std::function<void(FXComposerWindow&)> edit;
    } edits[] = {
        {"a subject",
         [](FXComposerWindow& composer) {
             composer.Widgets().SubjectField->setText(QStringLiteral("Declined"));
         }},
        {"a billing code",
         [](FXComposerWindow& composer) {
             composer.Widgets().BillingFields[0]->setText(QStringLiteral("Declined"));
         }},
    };
    // Two edits by three closes give six rounds. In the second kind the Send is refused by its
    // checks, by which time the form has already been applied to the stored fax, so the close has
    // more to undo.
    const struct {
        const char* name;
        bool send;
        bool quitting;
    } closes[] = {
        {"the close", false, false},
        {"a refused send, then the close", true, false},
        {"the quit", false, true},
    };
    for (const auto& edit : edits) {
        for (const auto& close : closes) {
            // A subject of its own for each round tells the faxes apart, since those of earlier
            // rounds stay in the folder.
            const QString subject = QStringLiteral("%1 declined at %2").arg(edit.name, close.name);
            SCOPED_TRACE(subject.toStdString());
            const std::shared_ptr<FXOutgoingFax> fax = StoredFax(subject);
            const std::string stored = "Ada | " + subject.toStdString() + " | clipped";
            // Fixes the row before the edit, so that the same text afterwards means restored and
            // not merely unchanged from a wrong start.
            ASSERT_EQ(Row(*fax), stored);
            FXComposerWindow* composer = Opened(fax);
            edit.edit(*composer);
            ASSERT_TRUE(composer->DocumentModified());
            if (close.send) {
                ASSERT_TRUE(composer->MenuHandlers().Run(QStringLiteral("MenuSend")));
                ASSERT_FALSE(prompts.questions.isEmpty());
                ASSERT_EQ(prompts.questions.last().message,
                          AppServices::LocalizedString(QStringLiteral("SendRecipientsWithoutFaxNumber")));
                ASSERT_FALSE(composer->Sending());
            }
            // Drops the question of the refused Send, so the count of one below belongs to the
            // close alone.
            prompts.questions.clear();
            services.SetQuitting(close.quitting);
            // Alternate is the Don't Save answer. It is queued before the close because the
            // question comes up while closing.
            prompts.answers.push_back(FXQuestion::Answer::Alternate);

            composer->close();
            ASSERT_TRUE(WaitFor([&] { return composer->Closed(); }, 10000));
            // Reset at once, or the next round would run as part of a quit.
            services.SetQuitting(false);
            EXPECT_EQ(prompts.questions.size(), 1) << "the close asks";
            EXPECT_EQ(Row(*fax), stored);
            // A separate folder read from the same place shows what is on disk, whatever the
            // objects in memory hold. Both keep the same order, so the index in one finds the fax
            // in the other.
            FXPendingFaxesFolder reread(TemporaryHome::Path());
            reread.Load();
            ASSERT_EQ(reread.Count(), folders.pending->Count());
            const std::shared_ptr<FXOutgoingFax> onDisk = reread.Fax(folders.pending->IndexOf(fax.get()));
            EXPECT_EQ(onDisk->Subject(), subject);
            EXPECT_EQ(onDisk->RecipientNames(), QStringLiteral("Ada"));
            EXPECT_EQ(onDisk->AttachmentCount(), 1);
        }
    }
}

// Send As marks no change, yet a Send its checks refuse and a Save As apply the form to the stored
// fax: a close without a save, by any way and without a question, leaves the fax as last saved,
// in the folder, in its row and on disk once the folder is saved again.
TEST_F(ComposerPendingRow, ACloseWithoutASaveLeavesTheSendModeAsLastSaved) {
    // The sender's own address is given, so that the e-mail send is refused for the recipient's
    // missing address and not for the sender's.
    account->User()->SetEmailAddress(QStringLiteral("desk@example.com"));
    const QString stationery = InHome(QStringLiteral("declined.nvc"));
    const struct {
        const char* name;
        std::function<void(FXComposerWindow&)> apply;
    } applies[] = {
        {"a refused send",
         [this](FXComposerWindow& composer) {
             ASSERT_TRUE(composer.MenuHandlers().Run(QStringLiteral("MenuSend")));
             ASSERT_EQ(prompts.questions.size(), 1);
             ASSERT_EQ(prompts.questions[0].message,
                       AppServices::LocalizedString(QStringLiteral("SendRecipientsWithoutEmailAddress")));
         }},
        {"a Save As",
         [&](FXComposerWindow& composer) {
             // Replaces the file dialog with a function that picks the path at once, so Save As
             // finishes without a user.
             composer.SetSaveDialog([&](QWidget*, const QString&, const QString&,
                                        const FXViewerSaver::Chosen& chosen) { chosen(stationery); });
             ASSERT_TRUE(composer.MenuHandlers().Run(QStringLiteral("MenuSaveAs")));
         }},
    };
    const struct {
        const char* name;
        std::function<void(FXComposerWindow&)> close;
    } closes[] = {
        {"Ctrl+W",
         [](FXComposerWindow& composer) {
             composer.activateWindow();
             // The key press reaches the shortcut only in the active window, so the test waits
             // until it is.
             ASSERT_TRUE(QTest::qWaitForWindowActive(&composer));
             QTest::keyClick(&composer, Qt::Key_W, Qt::ControlModifier);
         }},
        {"File > Close",
         [](FXComposerWindow& composer) {
             FXMenuBar* menus = FXMenuBar::Instance();
             ASSERT_TRUE(menus->Dispatch(menus->Find(QStringLiteral("MenuClose")), &composer));
         }},
        {"the frame's close",
         [](FXComposerWindow& composer) {
             composer.close();
         }},
        {"the quit",
         [this](FXComposerWindow& composer) {
             services.SetQuitting(true);
             composer.close();
             services.SetQuitting(false);
         }},
    };
    // A fixed time without odd milliseconds, since the comparisons below use ISO text in whole
    // seconds.
    const QDateTime storedDate(QDate(2026, 3, 2), QTime(9, 30));
    for (const auto& apply : applies) {
        for (const auto& close : closes) {
            const QString subject = QStringLiteral("E-mail after %1, %2").arg(apply.name, close.name);
            SCOPED_TRACE(subject.toStdString());
            const std::shared_ptr<FXOutgoingFax> fax = StoredFax(subject);
            fax->SetDateTime(storedDate);
            // Makes the date part of the last saved state; set in memory only, it would be absent
            // from what the close has to go back to.
            folders.pending->Save();
            const QString storedDateCell = list->Cell(RowOf(*fax), 4);
            FXComposerWindow* composer = Opened(fax);
            // Row 1 of Send As stands for send mode 2, e-mail; the stored fax has mode 1.
            ChooseSendMode(composer, 1);
            ASSERT_FALSE(composer->DocumentModified());
            prompts.questions.clear();
            apply.apply(*composer);
            // Proves that the form did reach the stored fax. Without this the checks for mode 1
            // below would pass even if there had been nothing to take back.
            ASSERT_EQ(fax->SendMode(), 2) << "the form was not applied";
            prompts.questions.clear();

            close.close(*composer);
            ASSERT_TRUE(WaitFor([&] { return composer->Closed(); }, 10000));
            EXPECT_TRUE(prompts.questions.isEmpty()) << "a Send As change alone is not asked about";
            EXPECT_EQ(fax->SendMode(), 1);
            EXPECT_EQ(fax->DateTime().toString(Qt::ISODate).toStdString(),
                      storedDate.toString(Qt::ISODate).toStdString());
            EXPECT_EQ(list->Cell(RowOf(*fax), 4).toStdString(), storedDateCell.toStdString());
            // Storing another fax saves the whole folder, so a mode or date left wrong in memory
            // would now reach the disk, where the folder read below would find it.
            StoredFax(subject + QStringLiteral(", another"));
            FXPendingFaxesFolder reread(TemporaryHome::Path());
            reread.Load();
            ASSERT_EQ(reread.Count(), folders.pending->Count());
            const std::shared_ptr<FXOutgoingFax> onDisk = reread.Fax(folders.pending->IndexOf(fax.get()));
            EXPECT_EQ(onDisk->SendMode(), 1);
            EXPECT_EQ(onDisk->DateTime().toString(Qt::ISODate).toStdString(),
                      storedDate.toString(Qt::ISODate).toStdString());
        }
    }
}

// The offline account's Send keeps the fax in Pending Faxes as it would have gone, Send As and
// all, though Send As marks no change.
TEST_F(ComposerPendingRow, ASendKeptPendingStoresTheSendMode) {
    account->User()->SetEmailAddress(QStringLiteral("desk@example.com"));
    // Stored with an e-mail address, unlike the faxes above, so the checks let the Send through as
    // far as the connection.
    const std::shared_ptr<FXOutgoingFax> fax =
        StoredFax(QStringLiteral("Kept to go by e-mail"), 1, QStringLiteral("ada@example.com"));
    FXComposerWindow* composer = Opened(fax);
    ChooseSendMode(composer, 1);
    ASSERT_FALSE(composer->DocumentModified());
    prompts.questions.clear();
    // Answers the question about the missing connection by keeping the fax in the pending folder.
    prompts.answers.push_back(FXQuestion::Answer::Action);

    ASSERT_TRUE(composer->MenuHandlers().Run(QStringLiteral("MenuSend")));
    ASSERT_TRUE(WaitFor([&] { return composer->Closed(); }, 10000));
    ASSERT_EQ(prompts.questions.size(), 1);
    EXPECT_EQ(prompts.questions[0].message,
              AppServices::LocalizedString(QStringLiteral("SendNotConnectedToServer"),
                                           {account->Server()->Name()}));
    EXPECT_EQ(fax->SendMode(), 2);
    // Saves the folder once more, so the mode is checked after a later save too; it also makes the
    // count of two below.
    StoredFax(QStringLiteral("Filed after it"));
    FXPendingFaxesFolder reread(TemporaryHome::Path());
    reread.Load();
    ASSERT_EQ(reread.Count(), 2);
    EXPECT_EQ(reread.Fax(folders.pending->IndexOf(fax.get()))->SendMode(), 2);
}
