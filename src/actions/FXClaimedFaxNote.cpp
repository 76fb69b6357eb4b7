/*
 * Tells the user about outgoing faxes that a sender holds or has already sent, and filters them
 * out of a list. Refuse and Unsent look through the items; for a claimed fax they put up a
 * BeingSentNote, which watches the fax and withdraws its sheet once the claim ends.
 */
#include "FXClaimedFaxNote.h"

#include "base/AppServices.h"
#include "model/FXChangeHints.h"
#include "model/FXMonitor.h"
#include "model/fax/FXOutgoingFax.h"
#include "rpc/FXSessionPrompts.h"

#include <utility>

namespace {

FXQuestion Note(const QString& key, const FXOutgoingFax& fax) {
    FXQuestion note;
    note.icon = FXQuestion::Icon::Note;
    note.message = AppServices::LocalizedString(key, {fax.Subject()});
    // The explanation's key derives from the message's: SendFaxBeingSent gives
    // SendFaxBeingSentMessage, so a new note needs both texts.
    note.explanation = AppServices::LocalizedString(key + QStringLiteral("Message"));
    note.actionButton = AppServices::LocalizedString(QStringLiteral("OKButton"));
    return note;
}

void ShowSent(const FXOutgoingFax& fax, FXProgressMonitor* window) {
    FXSessionPrompts::AskWithin(Note(QStringLiteral("SendFaxSentMeanwhile"), fax), window, {});
}

// The note that the fax is being sent, for as long as its sheet is up: once the sender frees the
// fax the sheet goes, followed by the note that the fax went when it did. Its sheet's answer owns it.
class BeingSentNote : public FXMonitor, public std::enable_shared_from_this<BeingSentNote> {
public:
    BeingSentNote(std::shared_ptr<FXOutgoingFax> fax, FXProgressMonitor* window)
        : mFax(std::move(fax)), mWindow(window) {}
    ~BeingSentNote() { Stop(); }

    static void Show(const std::shared_ptr<FXOutgoingFax>& fax, FXProgressMonitor* window) {
        const auto note = std::make_shared<BeingSentNote>(fax, window);
        // The fax gets a bare pointer, so the note must be removed from its monitors before it
        // dies; Stop does that.
        fax->AppendMonitor(note.get());
        note->mWatching = true;
        // The callback's shared pointer keeps the note alive after Show returns.
        note->mWithdraw = FXSessionPrompts::AskWithin(Note(QStringLiteral("SendFaxBeingSent"), *fax), window,
                                                      [note](FXQuestion::Answer) { note->Stop(); });
    }

    bool ModelChanged(FXObject* source, const QString& hint) override {
        if (source != mFax.get() || hint != FXChangeHints::Claimed || mFax->Claimed())
            return false;
        // The withdrawn sheet's answer lets go of this note.
        const std::shared_ptr<BeingSentNote> keep = shared_from_this();
        // Stops watching before the sheet is withdrawn, so that a further change of the fax no
        // longer reaches this note.
        Stop();
        // Emptied before the call, so a nested call finds nothing left to withdraw.
        if (const FXSessionPrompts::Withdrawal withdraw = std::exchange(mWithdraw, {}))
            withdraw();
        // A claim can also end without the fax having gone; then the sheet just disappears.
        if (mFax->Sent())
            ShowSent(*mFax, mWindow);
        return false;
    }

private:
    void Stop() {
        // The answer, the model change and the destructor can each get here; the flag lets only
        // the first remove the monitor.
        if (std::exchange(mWatching, false))
            mFax->RemoveMonitor(this);
    }

    const std::shared_ptr<FXOutgoingFax> mFax;
    FXProgressMonitor* const mWindow;
    FXSessionPrompts::Withdrawal mWithdraw;
    bool mWatching = false;
};

} // namespace

bool FXClaimedFaxNote::Refuse(const QList<std::shared_ptr<FXObject>>& items, FXProgressMonitor* window) {
    for (const std::shared_ptr<FXObject>& item : items) {
        const auto fax = std::dynamic_pointer_cast<FXOutgoingFax>(item);
        if (fax && fax->Claimed()) {
            BeingSentNote::Show(fax, window);
            return true;
        }
    }
    return false;
}

QList<std::shared_ptr<FXObject>> FXClaimedFaxNote::Unsent(const QList<std::shared_ptr<FXObject>>& items,
                                                          FXProgressMonitor* window) {
    // With A claimed, B sent, C neither and D sent, the result is C alone, and the notes name A
    // and B. Items that are no outgoing faxes stay in the list.
    QList<std::shared_ptr<FXObject>> unsent;
    std::shared_ptr<FXOutgoingFax> sent;
    for (const std::shared_ptr<FXObject>& item : items) {
        const auto fax = std::dynamic_pointer_cast<FXOutgoingFax>(item);
        if (fax && fax->Sent() && !sent)
            sent = fax;
        if (!fax || (!fax->Claimed() && !fax->Sent()))
            unsent << item;
    }
    // The result is not needed, as the loop has already left the claimed faxes out.
    Refuse(items, window);
    if (sent)
        ShowSent(*sent, window);
    return unsent;
}
