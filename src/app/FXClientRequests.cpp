/*
 * Decides whether a launch becomes the client or hands its command line to the one already
 * running, and serves the requests that come in. Listen comes first; requests that arrive before
 * ServeStartUp wait in mWaiting, later ones are served as they come. Serve sends each to
 * HandleCommandLine or HandleEvent, which share QuickFax and ViewFax. Marker files in the user
 * data folder tell that such a request is on its way, and a refused request removes its marker.
 */
#include "FXClientRequests.h"

#include "FXRequestText.h"
#include "base/AppServices.h"
#include "model/fax/FXFaxID.h"
#include "platform/DebugLog.h"
#include "platform/RuntimeException.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Only the existence of these files counts, not their content. While one exists, mActivation opens
// no new window by itself.
const QString kQuickFaxMarker = QStringLiteral("~QuickFax");
const QString kViewFaxMarker = QStringLiteral("~ViewFax");

bool IsWord(const QStringList& tokens, QLatin1String word) {
    // The first token is the program, so the word that chooses the command is the second;
    // "-QuickFax" matches as well.
    return tokens.size() > 1 && tokens[1].compare(word, Qt::CaseInsensitive) == 0;
}

bool IsQuickFaxLine(const QStringList& tokens) {
    return IsWord(tokens, QLatin1String("-quickfax"));
}

bool IsViewFaxLine(const QStringList& tokens) {
    return IsWord(tokens, QLatin1String("-viewfax"));
}

// The running client has another working folder than the launch that hands its files over.
QStringList AbsoluteArguments(QStringList tokens) {
    // What follows -viewfax is an account, a queue and a fax ID; made into paths they would name
    // nothing.
    if (IsViewFaxLine(tokens))
        return tokens;
    // Launched in /tmp/in, "client -quickfax a.pdf" starts at 2 and hands over /tmp/in/a.pdf,
    // leaving the option itself alone; "client a.pdf" has no option and starts at 1.
    for (qsizetype at = IsQuickFaxLine(tokens) ? 2 : 1; at < tokens.size(); ++at) {
        if (QFileInfo(tokens[at]).isRelative())
            tokens[at] = QDir::current().absoluteFilePath(tokens[at]);
    }
    return tokens;
}

} // namespace

FXClientRequests::FXClientRequests(QString userDataFolder, const FXSessionContext& session, QObject* parent)
    : QObject(parent), mUserDataFolder(std::move(userDataFolder)),
      mActivation([this] { return IsQuickFax() || IsViewFax(); }),
      mViewFaxes(
          mUserDataFolder, [this] { return mActivation.LoginMonitor(); }, session) {}

FXClientRequests::~FXClientRequests() = default;

bool FXClientRequests::WorkersRunning() const {
    return mViewFaxes.Busy();
}

// No value means that this process goes on as the client. A number means that another one runs: 0
// when it took the command line, 1 when it did not.
std::optional<int> FXClientRequests::Listen(const QString& name, const QStringList& arguments) {
    try {
        if (mChannel.Listen(name, [this](const platform::ClientRequest& request) { return Take(request); }))
            return std::nullopt;
    } catch (const RuntimeException& failure) {
        // The client still runs, without requests from outside until its channel listens.
        mListenFailure = failure.Message();
        return std::nullopt;
    }
    platform::ClientRequest line;
    line.items = AbsoluteArguments(arguments);
    // A client runs: when its channel does not answer, this launch still does not become a
    // second client on the same files.
    if (!platform::RequestChannel::Send(name, line, kHandOverWaitMs)) {
        platform::DebugLog::Write(QStringLiteral("The running Norvane Client did not take the command line"));
        return 1;
    }
    return 0;
}

bool FXClientRequests::ServeStartUp(const QStringList& arguments) {
    // Listen only kept this text; it is logged here, at start-up.
    if (!mListenFailure.isEmpty())
        AppServices::Log(QStringLiteral("Requests from outside are not served:"), mListenFailure);
    const QStringList tokens = AbsoluteArguments(arguments);
    // A marker whose request never came would keep every window closed for good.
    for (const auto& [marker, requested] : {std::pair{kQuickFaxMarker, IsQuickFaxLine(tokens)},
                                            std::pair{kViewFaxMarker, IsViewFaxLine(tokens)}}) {
        // Each marker is judged by this launch's own command line: a launch with -quickfax keeps
        // "~QuickFax" but clears a "~ViewFax" left behind.
        if (!requested && QFileInfo::exists(Marker(marker))) {
            RemoveMarker(marker);
            AppServices::Log(
                QStringLiteral("Removed the marker %1 of a request that did not come").arg(marker));
        }
    }
    const bool request = IsQuickFaxLine(tokens) || IsViewFaxLine(tokens);
    // Tells whether the main window was shown. "client" alone and "client a.pdf" show it at once.
    // "client -viewfax a q 12" holds it back and answers false, while "client -viewfax a q 12abc"
    // is refused, so the window is shown after all and the answer is true.
    bool shown = !request;
    if (shown)
        mActivation.ShowMainWindow();
    // A request that is not served leaves the user the main window.
    if (tokens.size() > 1 && !Serve(platform::ClientRequest{{}, {}, {}, tokens}) && request) {
        mActivation.ShowMainWindow();
        shown = true;
    }
    // From here on Take serves directly. The waiting requests follow in the order they came, each
    // taken off the list before it is served.
    mServing = true;
    while (!mWaiting.isEmpty())
        Serve(mWaiting.takeFirst());
    return shown;
}

bool FXClientRequests::Take(const platform::ClientRequest& request) {
    // Taken now, served once the client has opened.
    if (!mServing) {
        // True means only that the request was accepted. If it fails later, its sender does not
        // learn of it.
        mWaiting << request;
        return true;
    }
    return Serve(request);
}

bool FXClientRequests::Serve(const platform::ClientRequest& request) {
    // An exception is reported here and becomes a plain false, so it does not reach the channel,
    // and ServeStartUp can fall back to the main window.
    try {
        return request.IsCommandLine() ? HandleCommandLine(request.items) : HandleEvent(request);
    } catch (...) {
        AppServices::ReportError(std::current_exception());
        return false;
    }
}

bool FXClientRequests::HandleEvent(const platform::ClientRequest& event) {
    // An event of another class, or with an ID not named below, is declined without a log entry.
    if (event.eventClass.compare(QLatin1String("NVFX"), Qt::CaseInsensitive) != 0)
        return false;
    if (event.eventID.compare(QLatin1String("qfax"), Qt::CaseInsensitive) == 0)
        return QuickFax(event.items);
    if (event.eventID.compare(QLatin1String("vfax"), Qt::CaseInsensitive) == 0) {
        const auto parameter = [&event](const char* name) {
            return event.parameters.value(QLatin1String(name));
        };
        return ViewFax(parameter("acnt"), parameter("qeue"), parameter("fxid"));
    }
    return false;
}

bool FXClientRequests::HandleCommandLine(const QString& commandLine) {
    return HandleCommandLine(FXRequestText::CommandLineArgs(commandLine));
}

bool FXClientRequests::HandleCommandLine(const QStringList& tokens) {
    // Only the program's name: the user launched the client again and wants to see it.
    if (tokens.size() <= 1) {
        mActivation.Activate();
        return true;
    }
    if (IsQuickFaxLine(tokens))
        return QuickFax(tokens.mid(2));
    if (IsViewFaxLine(tokens)) {
        // Five tokens are the least: program, option, account, queue and fax ID. Further ones are
        // ignored. The marker goes with the refusal, since it would otherwise keep Activate from
        // opening a window.
        if (tokens.size() < 5) {
            AppServices::Log(QStringLiteral("ViewFax refused: it needs an account, a queue and a fax number"),
                             tokens.join(QLatin1Char(' ')));
            RemoveMarker(kViewFaxMarker);
            return false;
        }
        return ViewFax(tokens[2], tokens[3], tokens[4]);
    }
    // Tokens that name nothing are skipped without a word.
    for (const QString& token : tokens.mid(1)) {
        if (QFileInfo::exists(token))
            mDocuments.Open(token);
    }
    return true;
}

bool FXClientRequests::QuickFax(const QStringList& files) {
    // Until a receiver for the files is set, the request is refused. Only the refusal removes the
    // marker here; an accepted request leaves it alone.
    if (!mQuickFax) {
        AppServices::Log(QStringLiteral("QuickFax not handled: no composer takes the files"),
                         files.join(QLatin1Char('\n')));
        RemoveMarker(kQuickFaxMarker);
        return false;
    }
    mQuickFax(files);
    return true;
}

bool FXClientRequests::ViewFax(const QString& account, const QString& queue, const QString& faxID) {
    // A text that only begins like an ID ("4e2", "12abc") would show another fax.
    const std::optional<FXFaxID> id = FXFaxID::Parse(faxID);
    if (!id) {
        AppServices::Log(QStringLiteral("ViewFax refused: \"%1\" is no fax ID").arg(faxID));
        RemoveMarker(kViewFaxMarker);
        return false;
    }
    // The three texts are filled in by one call, so a "%2" inside an account's name is not
    // replaced by the queue.
    AppServices::Log(QStringLiteral("ViewFax, account=%1, queue=%2, fax=%3").arg(account, queue, id->Text()));
    // The request may wait for a login: its sender and the client's windows do not.
    mViewFaxes.Add(account, queue, *id);
    return true;
}

bool FXClientRequests::IsQuickFax() const {
    // The disk is asked on each call, so a marker that another process makes or removes counts at
    // once.
    return QFileInfo::exists(Marker(kQuickFaxMarker));
}

bool FXClientRequests::IsViewFax() const {
    return QFileInfo::exists(Marker(kViewFaxMarker));
}

QString FXClientRequests::Marker(const QString& name) const {
    return QDir(mUserDataFolder).filePath(name);
}

void FXClientRequests::RemoveMarker(const QString& name) const {
    // Removing a marker that is not there does nothing, so the refusals need not check first.
    QFile::remove(Marker(name));
}
