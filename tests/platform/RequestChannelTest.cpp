/*
 * Exercises the request channel over real local sockets, with a sender on another thread standing
 * in for a second process. An outcome has three values throughout: true or false is what the
 * listener's handler returned, and an empty optional means that no answer came back. The tests go
 * from a plain exchange to a second listener, refused frames, a hanging listener, a removed socket
 * file and crowds of silent peers. Each test uses a socket name of its own, so that what one
 * leaves behind cannot meet the next. The test thread has to stay in a wait while a channel
 * serves, which is why blocking calls are moved aside.
 */
#include "platform/RequestChannel.h"

#include "platform/PlatformExceptions.h"
#include "platform/UiThread.h"
#include "platform/WorkerThread.h"

#include "support/EventWait.h"

#include <QDataStream>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include <dirent.h>
#include <sys/resource.h>
#include <unistd.h>

using platform::ClientRequest;
using platform::RequestChannel;

namespace {

// Sends from another thread, as a second process would, while this thread serves the channel.
std::optional<bool> SendAside(const QString& name, const ClientRequest& request) {
    // Set last by the sender, after the answer is stored. The answer itself is no atomic, so it is
    // read only after the join.
    std::atomic<bool> done = false;
    std::optional<bool> answer;
    std::thread sender([&] {
        answer = RequestChannel::Send(name, request, 10000);
        done = true;
    });
    // Twice the 10000 ms given to the send, so the send's own deadline comes first and a failure
    // here means that it was not kept.
    const bool ended = WaitFor([&] { return done.load(); }, 20000);
    // Joined even when the wait failed: the thread holds references to these locals, and
    // destroying a joinable std::thread ends the process.
    sender.join();
    EXPECT_TRUE(ended) << "the sender waited past its deadline";
    return answer;
}

// A request by event, with parameters and an empty item list. The command line request in the
// first test is the reverse: only its items are filled.
ClientRequest ViewFax() {
    return {
        QStringLiteral("NVFX"),
        QStringLiteral("vfax"),
        {{QStringLiteral("acnt"), QStringLiteral("demo")}, {QStringLiteral("fxid"), QStringLiteral("42")}},
        {}};
}

} // namespace

TEST(RequestChannelTest, ARequestArrivesWholeAndItsAnswerGoesBack) {
    RequestChannel channel;
    QList<ClientRequest> received;
    // The handler accepts only "vfax", so the two requests below get different answers. That shows
    // its result travelling back, rather than a fixed reply.
    ASSERT_TRUE(channel.Listen(QStringLiteral("requests-a"), [&](const ClientRequest& request) {
        received << request;
        return request.eventID == QStringLiteral("vfax");
    }));
    EXPECT_FALSE(QFileInfo(RequestChannel::SocketPath(QStringLiteral("requests-a"))).permissions() &
                 (QFile::ReadOther | QFile::WriteOther))
        << "only the user may open the socket";

    EXPECT_EQ(SendAside(QStringLiteral("requests-a"), ViewFax()), true);
    const ClientRequest line{{}, {}, {}, {QStringLiteral("norvane-client"), QStringLiteral("My Fax.pdf")}};
    EXPECT_EQ(SendAside(QStringLiteral("requests-a"), line), false);
    // Stops the test here on a wrong count, since the lines below index both entries.
    ASSERT_EQ(received.size(), 2);
    EXPECT_EQ(received[0].parameters.value(QStringLiteral("fxid")), QStringLiteral("42"));
    EXPECT_TRUE(received[1].IsCommandLine());
    EXPECT_EQ(received[1].items, line.items);
}

TEST(RequestChannelTest, ASecondListenerHandsOverAndAStaleSocketIsReplaced) {
    {
        RequestChannel first;
        ASSERT_TRUE(first.Listen(QStringLiteral("requests-b"), [](const ClientRequest&) { return true; }));
        RequestChannel second;
        std::atomic<bool> done = false;
        // Starts as true so that the expectation below fails unless the probe really reported
        // false.
        bool listened = true;
        // The probe of the second waits for the first to accept, so it runs aside too.
        std::thread probe([&] {
            listened = second.Listen(QStringLiteral("requests-b"), [](const ClientRequest&) { return true; });
            done = true;
        });
        EXPECT_TRUE(WaitFor([&] { return done.load(); }, 20000));
        probe.join();
        EXPECT_FALSE(listened) << "a running client keeps serving";
    }
    // The first went away without a word: its socket file may still lie there.
    RequestChannel next;
    // Listens on this thread, unlike the probe above: the first channel is gone, so nobody here
    // has to accept meanwhile.
    EXPECT_TRUE(next.Listen(QStringLiteral("requests-b"), [](const ClientRequest&) { return true; }));
    EXPECT_EQ(SendAside(QStringLiteral("requests-b"), ViewFax()), true);
}

TEST(RequestChannelTest, AnotherUserAnOversizedOrUnreadableFrameIsRefusedUnread) {
    RequestChannel channel;
    // The handler counts its calls and returns true for each, so a "not handled" answer below
    // cannot have come from it.
    int handled = 0;
    ASSERT_TRUE(
        channel.Listen(QStringLiteral("requests-c"), [&](const ClientRequest&) { return ++handled > 0; }));

    // The sender runs as this process's own user, so expecting the next user number makes it a
    // stranger without needing a second account.
    channel.SetPeerUser(geteuid() + 1);
    EXPECT_EQ(SendAside(QStringLiteral("requests-c"), ViewFax()), std::nullopt);
    // Put back before the bad frames, which would otherwise be refused for their user and not for
    // their content.
    channel.SetPeerUser(geteuid());

    ClientRequest huge = ViewFax();
    // The text alone has MaximumFrame characters; the event and the parameters come on top of it.
    huge.items << QString(RequestChannel::MaximumFrame, QLatin1Char('x'));
    // Called on this thread, which cannot serve the channel meanwhile: the size has to be settled
    // before any exchange.
    EXPECT_EQ(RequestChannel::Send(QStringLiteral("requests-c"), huge, 1000), std::nullopt)
        << "not even sent";

    // Writes the bytes as given, past the checks of Send, and returns what came back. Empty means
    // that the connection ended or stayed silent without an answer.
    const auto raw = [](const QByteArray& frame) {
        std::atomic<bool> done = false;
        QByteArray answer;
        std::thread sender([&] {
            QLocalSocket socket;
            socket.connectToServer(RequestChannel::SocketPath(QStringLiteral("requests-c")));
            if (socket.waitForConnected(10000)) {
                socket.write(frame);
                socket.waitForBytesWritten(10000);
                // Ends on the first bytes, on a disconnect or after 10 seconds without news.
                // Reading afterwards still gets an answer that arrived just before the disconnect.
                while (socket.state() == QLocalSocket::ConnectedState && socket.bytesAvailable() == 0 &&
                       socket.waitForReadyRead(10000)) {
                }
                answer = socket.readAll();
            }
            // Outside the branch, so that a failed connect ends the wait below as well.
            done = true;
        });
        EXPECT_TRUE(WaitFor([&] { return done.load(); }, 20000));
        sender.join();
        return answer;
    };
    QByteArray oversized;
    // A frame starts with its length as a big-endian quint32, the default order of QDataStream.
    // Only this length is sent here, one above the limit, and no body follows.
    QDataStream(&oversized, QIODevice::WriteOnly) << quint32(RequestChannel::MaximumFrame + 1);
    EXPECT_TRUE(raw(oversized).isEmpty()) << "the length alone ends the exchange";
    QByteArray garbage;
    QDataStream(&garbage, QIODevice::WriteOnly) << quint32(3);
    // Appended and not streamed, because QDataStream would put another length before the bytes.
    // The frame is 00 00 00 03 61 62 63: complete, but no request.
    garbage.append("abc");
    EXPECT_EQ(raw(garbage), QByteArray(1, '\0')) << "an unreadable request is answered as not handled";
    // Version, two null texts, no parameters and a list of 0xFFFFFFFF items in 17 bytes.
    const QByteArray countBeyond = QByteArray::fromHex("01ffffffffffffffff00000000ffffffff");
    QByteArray counted;
    // The length of 17 is true, so the frame arrives as complete and only the item count inside it
    // is false.
    QDataStream(&counted, QIODevice::WriteOnly) << quint32(countBeyond.size());
    EXPECT_EQ(raw(counted + countBeyond), QByteArray(1, '\0')) << "a count beyond the frame is not trusted";
    // Covers all five attempts above: the stranger, the huge request and the three raw frames.
    EXPECT_EQ(handled, 0);
}

TEST(RequestChannelTest, AWorkersCancelEndsTheWaitForAnAnswerThatDoesNotCome) {
    // A listener that takes the connection and never answers, as a client that hangs would.
    QLocalServer silent;
    // A socket file left by an earlier run would make the listen below fail.
    QLocalServer::removeServer(RequestChannel::SocketPath(QStringLiteral("requests-d")));
    ASSERT_TRUE(silent.listen(RequestChannel::SocketPath(QStringLiteral("requests-d"))));
    // The server stays the parent of these sockets, so the list only points at them and they live
    // as long as it does.
    QList<QLocalSocket*> held;
    QObject::connect(&silent, &QLocalServer::newConnection, [&] { held << silent.nextPendingConnection(); });

    // The 60 seconds are far longer than the 10 allowed after the cancel, so a timely end cannot
    // be the send's own timeout.
    platform::WorkerThread sender(
        [] { RequestChannel::Send(QStringLiteral("requests-d"), ViewFax(), 60000); });
    sender.Start();
    // Bytes at the listener show that the sender has connected and written. Cancelling earlier
    // could end it before it waits for an answer.
    ASSERT_TRUE(WaitFor([&] { return !held.isEmpty() && held[0]->bytesAvailable() > 0; }, 20000));
    sender.Cancel();
    EXPECT_TRUE(WaitFor([&] { return sender.IsFinished(); }, 10000)) << "the wait outlasted the cancel";
    sender.WaitForEnd();
    // The worker keeps the exception that left its function; rethrowing it here lets its type be
    // checked.
    EXPECT_THROW(std::rethrow_exception(sender.Failure()), CancelledException);
}

TEST(RequestChannelTest, TheRunningUiThreadMayNotWaitForAnAnswer) {
    platform::UiThread::Attach();
    // Three states: empty while the timer has not fired, a null pointer when the send returned,
    // and an exception when it was refused.
    std::optional<std::exception_ptr> refused;
    // Sent from a timer so that the call is made inside the running event loop, the situation that
    // is to be refused.
    QTimer::singleShot(0, [&] {
        try {
            RequestChannel::Send(QStringLiteral("requests-e"), ViewFax(), 10000);
            refused = nullptr;
        } catch (...) {
            refused = std::current_exception();
        }
    });
    ASSERT_TRUE(WaitFor([&] { return refused.has_value(); }, 20000));
    // Has to come before the rethrow, which needs a pointer that is not null.
    ASSERT_TRUE(*refused) << "the running UI thread sent the request";
    EXPECT_THROW(std::rethrow_exception(*refused), WrongThreadException);
}

TEST(RequestChannelTest, ARemovedSocketFileComesBack) {
    // Keeps the usual time for a first frame but checks the listening every 20 ms, so the missing
    // file is noticed within the wait.
    RequestChannel channel(RequestChannel::kFirstFrameLimit, std::chrono::milliseconds(20));
    ASSERT_TRUE(channel.Listen(QStringLiteral("requests-f"), [](const ClientRequest&) { return true; }));
    const QString path = RequestChannel::SocketPath(QStringLiteral("requests-f"));
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_TRUE(WaitFor([&] { return QFileInfo::exists(path); }, 20000));
    // The file's presence alone would not prove that a listener is behind it.
    EXPECT_EQ(SendAside(QStringLiteral("requests-f"), ViewFax()), true);
}

namespace {

// Lets the process open only so many descriptors more than it holds now, until it goes.
class DescriptorLimit {
public:
    // Lowers only the soft limit and leaves the hard one, so the destructor may raise it again
    // without privileges. With 20 descriptors open and 103 more allowed, the limit becomes 123,
    // unless it was lower already.
    explicit DescriptorLimit(int more) {
        getrlimit(RLIMIT_NOFILE, &mBefore);
        rlimit lowered = mBefore;
        lowered.rlim_cur = std::min<rlim_t>(mBefore.rlim_cur, rlim_t(OpenDescriptors() + more));
        setrlimit(RLIMIT_NOFILE, &lowered);
    }
    ~DescriptorLimit() { setrlimit(RLIMIT_NOFILE, &mBefore); }
    // A copy would put the old limit back at its own end, while the first object still relies on
    // the lowered one.
    DescriptorLimit(const DescriptorLimit&) = delete;
    DescriptorLimit& operator=(const DescriptorLimit&) = delete;

private:
    // Counts the entries of /proc/self/fd without "." and "..". Reading the folder takes a
    // descriptor that shows up in the listing too, hence the one less.
    static int OpenDescriptors() {
        DIR* folder = opendir("/proc/self/fd");
        if (!folder)
            return 0;
        int count = 0;
        while (const dirent* entry = readdir(folder))
            count += entry->d_name[0] != '.';
        closedir(folder);
        // Not the listing's own.
        return count - 1;
    }

    rlimit mBefore{};
};

struct FloodCase {
    const char* name;
    // The descriptors the process may open besides the silent peers' own ends.
    int spare;
    // One hour keeps the channel's check out of the test, while 20 ms lets it act several times
    // during it.
    std::chrono::milliseconds listenCheck;
};

// GoogleTest finds this by the argument's type, so it has to stay in the namespace of FloodCase.
// Without it a failing case would be shown as raw bytes.
void PrintTo(const FloodCase& c, std::ostream* out) {
    *out << c.name;
}

const FloodCase kFloodCases[] = {
    // Room for the peers read at once: no accept may fail, and none would be mended in time.
    {"WithinTheDescriptors", RequestChannel::MaximumWaitingPeers + 32, std::chrono::hours(1)},
    // Less room than that: an accept fails, which closes the socket, and the channel listens
    // again.
    {"BeyondTheDescriptors", 3, std::chrono::milliseconds(20)},
};

class RequestChannelFlood : public ::testing::TestWithParam<FloodCase> {};

} // namespace

TEST_P(RequestChannelFlood, SilentPeersAreDroppedAndARequestAfterThemIsServed) {
    const FloodCase& c = GetParam();
    const QString name = QStringLiteral("requests-flood-%1").arg(QLatin1String(c.name));
    // A peer that has sent nothing for 300 ms loses its place.
    RequestChannel channel(std::chrono::milliseconds(300), c.listenCheck);
    ASSERT_TRUE(channel.Listen(name, [](const ClientRequest&) { return true; }));
    constexpr int kSilentPeers = 100;
    // Declared outside the block, so the client ends stay in existence after the limit is lifted.
    std::vector<std::unique_ptr<QLocalSocket>> silent;
    {
        // The client ends use up kSilentPeers, which leaves the spare ones for the accepted ends.
        // In the second case that is 103 in all, so 3 remain for 100 peers. The limit goes with
        // the block, before the real request is sent.
        const DescriptorLimit limit(kSilentPeers + c.spare);
        for (int i = 0; i < kSilentPeers; ++i) {
            silent.push_back(std::make_unique<QLocalSocket>());
            silent.back()->connectToServer(RequestChannel::SocketPath(name));
        }
        ASSERT_TRUE(WaitFor(
            [&] {
                return std::all_of(silent.begin(), silent.end(),
                                   [](const std::unique_ptr<QLocalSocket>& socket) {
                                       return socket->state() == QLocalSocket::UnconnectedState;
                                   });
            },
            20000))
            << "a silent peer kept its place";
    }
    // The channel may still be listening again when the last peer is dropped.
    std::optional<bool> answer;
    // An empty answer in that gap only leads to another try. The deadline is looked at between
    // tries, so the last one may run past it.
    const QDeadlineTimer deadline(20000);
    while (answer != true && !deadline.hasExpired())
        answer = SendAside(name, ViewFax());
    EXPECT_EQ(answer, true);
}

// The names become part of the test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, RequestChannelFlood, ::testing::ValuesIn(kFloodCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A launch hands its request over while a crowd of the user's own connections sends nothing:
// it is answered at once, not after the crowd has had its time.
TEST(RequestChannelTest, SilentPeersDoNotHoldUpTheRequestOfALaunch) {
    RequestChannel channel;
    ASSERT_TRUE(channel.Listen(QStringLiteral("requests-crowd"), [](const ClientRequest&) { return true; }));
    // Far more than the channel reads at once and the system queues for it.
    constexpr int kSilentPeers = 400;
    std::vector<std::unique_ptr<QLocalSocket>> silent;
    int connected = 0;
    for (int i = 0; i < kSilentPeers; ++i) {
        silent.push_back(std::make_unique<QLocalSocket>());
        QObject::connect(silent.back().get(), &QLocalSocket::connected, [&connected] { ++connected; });
        silent.back()->connectToServer(RequestChannel::SocketPath(QStringLiteral("requests-crowd")));
    }
    // Makes sure that the crowd is there first, with at least as many connections as the channel
    // lets wait.
    ASSERT_TRUE(WaitFor([&] { return connected >= RequestChannel::MaximumWaitingPeers; }, 20000));
    QElapsedTimer answered;
    answered.start();
    EXPECT_EQ(SendAside(QStringLiteral("requests-crowd"), ViewFax()), true);
    // The send itself would wait up to 10 seconds, so its success alone does not show that the
    // answer was prompt.
    EXPECT_LT(answered.elapsed(), 3000) << "the request waited for the silent peers";
}
