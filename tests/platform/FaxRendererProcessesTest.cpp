#include "DrawingProcesses.h"
#include "platform/CancelToken.h"
#include "platform/DrawingBudget.h"
#include "platform/FaxRenderer.h"
#include "platform/PlatformExceptions.h"
#include "support/EventWait.h"
#include "support/TestDocuments.h"

#include <QFile>
#include <QPageSize>
#include <QScopeGuard>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <future>
#include <string>
#include <vector>

#include <sys/prctl.h>
#include <unistd.h>

// The drawing processes of the documents being rendered: the budget they share, and their end.

namespace {

using platform::FaxRenderer;

// A rendering ends its drawing processes in order: none is left to the process that inherits
// orphans, here this one, as a zombie or still running.
TEST(FaxRenderer, ARenderingLeavesNoOrphanedProcess) {
    ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    const auto notReaper = qScopeGuard([] { prctl(PR_SET_CHILD_SUBREAPER, 0); });
    const QString pdf = MakePdf(QStringLiteral("a4.pdf"), QPageSize(QPageSize::A4), QPageLayout::Portrait, 6);
    // The pages end in any order: a few renderings give any order a few chances.
    for (int rendering = 0; rendering < 3; ++rendering)
        ASSERT_EQ(FaxRenderer().Render(pdf, InHome(QStringLiteral("job.tif"))), 6);
    EXPECT_EQ(ChildProcesses(), 0);
}

// A rendering that fails ends every process it started before it raises, the drawing program
// killed at the end of a page's time included: none is left to the process that inherits
// orphans, here this one. Documents beside each other fail so a few times over, one of them
// on pages drawn by forked processes.
TEST(FaxRenderer, AFailedRenderingLeavesNoOrphanedProcess) {
    ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    const auto notReaper = qScopeGuard([] { prctl(PR_SET_CHILD_SUBREAPER, 0); });
    const QString copy = InHome(QStringLiteral("nested-copy.pdf"));
    ASSERT_TRUE(QFile::copy(kNestedForms, copy));
    const QStringList documents = {kNestedForms, copy, NestedFormsAfterABlankPage()};
    // Room for the blank page's drawing; a busy machine stretches a budget's wall-clock time.
    const FaxRenderer renderer(FaxRenderer::DefaultPageLengthInches, std::chrono::milliseconds(500));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(25);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round + 1);
        std::vector<std::future<void>> renderings;
        for (int i = 0; i < documents.size(); ++i)
            renderings.push_back(
                std::async(std::launch::async, [&renderer, document = documents[i],
                                                job = InHome(QStringLiteral("job%1.tif").arg(i))] {
                    renderer.Render(document, job);
                }));
        for (std::future<void>& rendering : renderings) {
            ASSERT_EQ(rendering.wait_until(deadline), std::future_status::ready);
            EXPECT_THROW(rendering.get(), UnsupportedFormatException);
        }
        const QStringList left = ChildProcessList();
        EXPECT_TRUE(left.isEmpty()) << left.join(QStringLiteral(", ")).toStdString();
    }
}

// The memory of n slots, each with room for its fork server; a single slot has none.
constexpr qint64 SlotsOfMemory(int n) {
    return n == 1 ? platform::DrawingBudget::LeastCap
                  : n * (platform::DrawingBudget::LeastCap + platform::DrawingBudget::ForkServerCap);
}

// Documents that render at once share one budget: no more processes draw them at once than it
// has slots, and each is capped at the budget's share. The documents are far longer than the
// test, so that their processes live on while the sampler looks at them again and again, however
// busy the machine: a process too many would be seen at every look.
TEST(FaxRenderer, TheDocumentsBeingRenderedDrawWithinOneBudget) {
    platform::DrawingBudget budget(SlotsOfMemory(2), 16);
    ASSERT_EQ(budget.Slots(), 2);
    const QString first = MakeStripsPdf(20'000);
    const QString second = InHome(QStringLiteral("second.pdf"));
    ASSERT_TRUE(QFile::copy(first, second));
    const FaxRenderer renderer(FaxRenderer::DefaultPageLengthInches, FaxRenderer::DefaultPageTimeBudget,
                               FaxRenderer::DefaultDrawingProgram(), budget);
    platform::CancelToken cancel;
    const auto render = [&](const QString& document, const QString& job) {
        return std::async(std::launch::async, [&renderer, document, job, cancel] {
            const platform::CancelToken::Scope scope(cancel);
            return renderer.Render(document, job);
        });
    };
    std::future<int> firstPages = render(first, InHome(QStringLiteral("first.tif")));
    std::future<int> secondPages = render(second, InHome(QStringLiteral("second.tif")));
    // Whatever fails, the renderings end before the test does.
    const auto end = qScopeGuard([&] {
        cancel.Cancel();
        for (std::future<int>* rendering : {&firstPages, &secondPages})
            if (rendering->valid())
                rendering->wait_for(std::chrono::seconds(10));
    });
    // Ten looks while both documents draw.
    int most = 0;
    int looks = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (looks < 10 && std::chrono::steady_clock::now() < deadline) {
        most = std::max(most, DrawersAtOnce({first, second}));
        looks += DrawersAtOnce({first}) > 0 && DrawersAtOnce({second}) > 0;
    }
    EXPECT_EQ(looks, 10);
    EXPECT_LE(most, 2);
    for (std::future<int>* rendering : {&firstPages, &secondPages})
        EXPECT_EQ(rendering->wait_for(std::chrono::seconds(0)), std::future_status::timeout) << "ended first";
    cancel.Cancel();
    for (std::future<int>* rendering : {&firstPages, &secondPages}) {
        ASSERT_EQ(rendering->wait_for(std::chrono::seconds(10)), std::future_status::ready);
        EXPECT_THROW(rendering->get(), CancelledException);
    }
    platform::DrawingBudget::Share after(budget);
    EXPECT_TRUE(after.TryAcquire());
    EXPECT_TRUE(after.TryAcquire());
    after.Release();
    after.Release();

    // The program is capped at the share it is given, and the processes it forks with it.
    const QString arguments = InHome(QStringLiteral("arguments"));
    const QString program =
        Executable(QStringLiteral("drawer.py"), "#!/usr/bin/env python3\n"
                                                "import sys\n"
                                                "open('" +
                                                    QFile::encodeName(arguments) +
                                                    "', 'w').write(' '.join(sys.argv[1:]))\n");
    EXPECT_THROW(
        FaxRenderer(FaxRenderer::DefaultPageLengthInches, FaxRenderer::DefaultPageTimeBudget, program)
            .Render(first, InHome(QStringLiteral("job.tif"))),
        UnsupportedFormatException);
    EXPECT_EQ(ReadBytes(arguments), QFile::encodeName(first) + " " + QByteArray::number(::getpid()) + " " +
                                        QByteArray::number(FaxRenderer::SharedDrawingBudget().Cap()));
}

// A document that waits for its budget to free a slot stops waiting at a cancel.
TEST(FaxRenderer, ACancelEndsTheWaitForTheBudget) {
    platform::DrawingBudget budget(platform::DrawingBudget::LeastCap, 1);
    platform::DrawingBudget::Share other(budget);
    ASSERT_TRUE(other.TryAcquire());
    const auto release = qScopeGuard([&] { other.Release(); });
    const QString pdf = MakePdf(QStringLiteral("a4.pdf"), QPageSize(QPageSize::A4), QPageLayout::Portrait, 1);
    platform::CancelToken token;
    std::future<void> rendering = std::async(std::launch::async, [&] {
        const platform::CancelToken::Scope scope(token);
        FaxRenderer(FaxRenderer::DefaultPageLengthInches, FaxRenderer::DefaultPageTimeBudget,
                    FaxRenderer::DefaultDrawingProgram(), budget)
            .Render(pdf, InHome(QStringLiteral("job.tif")));
    });
    const auto cancel = qScopeGuard([&] { token.Cancel(); });
    EXPECT_EQ(rendering.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout);
    EXPECT_EQ(ProcessesDrawing(pdf), 0);
    token.Cancel();
    ASSERT_EQ(rendering.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    EXPECT_THROW(rendering.get(), CancelledException);
}

// A memory limit whose share holds no least cap leaves the budget no slot: a PDF fails at once,
// saying so with the limit, and starts no drawing process.
TEST(FaxRenderer, APdfFailsAtOnceUnderAMemoryLimitThatLeavesNoSlot) {
    constexpr qint64 limit = qint64(300) << 20;
    platform::DrawingBudget budget(platform::DrawingBudget::ShareOfMemory(limit), 16, limit);
    ASSERT_EQ(budget.Slots(), 0);
    const QString pdf = MakePdf(QStringLiteral("a4.pdf"), QPageSize(QPageSize::A4), QPageLayout::Portrait, 1);
    const QString job = WriteBytes(QStringLiteral("job.tif"), "earlier");
    std::future<void> rendering = std::async(std::launch::async, [&] {
        FaxRenderer(FaxRenderer::DefaultPageLengthInches, FaxRenderer::DefaultPageTimeBudget,
                    FaxRenderer::DefaultDrawingProgram(), budget)
            .Render(pdf, job);
    });
    ASSERT_EQ(rendering.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    try {
        rendering.get();
        ADD_FAILURE() << "rendered";
    } catch (const UnsupportedFormatException& error) {
        // Without the program's text table, the text's key and its arguments: the document, the
        // limit, the share and the least a page needs, in MB.
        EXPECT_EQ(error.Message(), QStringLiteral("RenderMemoryLimitMessage a4.pdf 300 150 256"));
    }
    EXPECT_EQ(ReadBytes(job), "earlier");
    EXPECT_EQ(ChildProcesses(), 0);
}

// A drawing program that a signal ends before its page (the kernel's out-of-memory killer, a
// crash, an abort at memory it cannot have) fails the document as a drawing that ended, saying
// at which page and by what, never as a document that cannot be read; no process is left.
TEST(FaxRenderer, ADrawingProgramEndedByASignalIsToldAsSuch) {
    const QString pdf = InHome(QStringLiteral("nested.pdf"));
    ASSERT_TRUE(QFile::copy(kNestedForms, pdf));
    const auto endingItself = [](const QByteArray& signal) {
        return Executable(QString::fromLatin1(signal + ".py"),
                          "#!/usr/bin/env python3\n"
                          "import os, resource, signal, sys\n"
                          "resource.setrlimit(resource.RLIMIT_CORE, (0, 0))\n"
                          "sys.stdin.readline()\n"
                          "os.kill(os.getpid(), signal." +
                              signal + ")\n");
    };
    const struct {
        const char* name;
        // None: the drawing program, killed from outside during the page, which draws without
        // an end.
        QString program;
        const char* reason;
    } cases[] = {
        {"killed during the page", {}, "signal 9 (Killed)"},
        {"crashes", endingItself("SIGSEGV"), "signal 11 (Segmentation fault)"},
        {"aborts", endingItself("SIGABRT"), "signal 6 (Aborted)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FaxRenderer renderer(FaxRenderer::DefaultPageLengthInches, FaxRenderer::DefaultPageTimeBudget,
                                   c.program.isEmpty() ? FaxRenderer::DefaultDrawingProgram() : c.program);
        platform::CancelToken token;
        std::future<void> rendering = std::async(std::launch::async, [&renderer, &pdf, token] {
            const platform::CancelToken::Scope scope(token);
            renderer.Render(pdf, InHome(QStringLiteral("job.tif")));
        });
        // Whatever fails, the rendering ends before the test goes on.
        const auto cancel = qScopeGuard([&] {
            token.Cancel();
            if (rendering.valid())
                rendering.wait_for(std::chrono::seconds(10));
        });
        if (c.program.isEmpty()) {
            // The program is this process's child, the process that forks for it its own.
            pid_t program = -1;
            ASSERT_TRUE(WaitFor(
                [&] {
                    for (const auto& [process, parent] : DrawingProcesses(pdf))
                        if (parent == ::getpid())
                            program = process;
                    return program > 0;
                },
                6000));
            ASSERT_EQ(::kill(program, SIGKILL), 0);
        }
        ASSERT_EQ(rendering.wait_for(std::chrono::seconds(7)), std::future_status::ready);
        try {
            rendering.get();
            ADD_FAILURE() << "rendered";
        } catch (const RuntimeException& error) {
            EXPECT_STREQ(error.KindName(), "DrawingProgramEndedException");
            // Without the program's text table, the text's key and its arguments: the page, the
            // document and the signal.
            EXPECT_EQ(error.Message(),
                      QStringLiteral("RenderDrawingEndedMessage 1 nested.pdf ") + QLatin1String(c.reason));
        }
        EXPECT_EQ(ChildProcesses(), 0);
    }
}

struct BesideLongOnes {
    const char* name;
    int slotCount;
    int longOnes;
};

class ADocumentStartedBesideLongOnes : public testing::TestWithParam<BesideLongOnes> {};

// A document started beside long ones that hold every slot gets a drawing process within about
// a page's time of theirs, however many they are on however many slots, one included: the short
// one ends while the long ones are far from their end. A long one that holds two slots gives
// back a fork; one that holds its last gives way with its program.
TEST_P(ADocumentStartedBesideLongOnes, EndsLongBeforeThem) {
    const BesideLongOnes& c = GetParam();
    platform::DrawingBudget budget(SlotsOfMemory(c.slotCount), 16);
    ASSERT_EQ(budget.Slots(), c.slotCount);
    // Far more pages than their drawing processes draw in the test's time.
    const QString strips = MakeStripsPdf(20'000);
    QStringList longer;
    for (int i = 0; i < c.longOnes; ++i) {
        longer.append(InHome(QStringLiteral("long%1.pdf").arg(i)));
        ASSERT_TRUE(QFile::copy(strips, longer.last()));
    }
    const QString shorter =
        MakePdf(QStringLiteral("a4.pdf"), QPageSize(QPageSize::A4), QPageLayout::Portrait, 1);
    const FaxRenderer renderer(FaxRenderer::DefaultPageLengthInches, FaxRenderer::DefaultPageTimeBudget,
                               FaxRenderer::DefaultDrawingProgram(), budget);
    const auto render = [&renderer](const QString& document, const QString& job,
                                    const platform::CancelToken& token) {
        return std::async(std::launch::async, [&renderer, document, job, token] {
            const platform::CancelToken::Scope scope(token);
            return renderer.Render(document, job);
        });
    };
    platform::CancelToken longCancel;
    std::vector<std::future<int>> longRenderings;
    // Whatever fails, the long ones end before the test goes on.
    const auto cancel = qScopeGuard([&] {
        longCancel.Cancel();
        for (std::future<int>& rendering : longRenderings)
            if (rendering.valid())
                rendering.wait_for(std::chrono::seconds(10));
    });
    for (int i = 0; i < c.longOnes; ++i)
        longRenderings.push_back(render(longer[i], InHome(QStringLiteral("long%1.tif").arg(i)), longCancel));
    ASSERT_TRUE(WaitFor([&] { return DrawersAtOnce(longer) == c.slotCount; }, 8000));
    std::future<int> shortRendering =
        render(shorter, InHome(QStringLiteral("short.tif")), platform::CancelToken());
    ASSERT_EQ(shortRendering.wait_for(std::chrono::seconds(12)), std::future_status::ready);
    EXPECT_EQ(shortRendering.get(), 1);
    for (std::future<int>& rendering : longRenderings)
        EXPECT_EQ(rendering.wait_for(std::chrono::seconds(0)), std::future_status::timeout);
    longCancel.Cancel();
    for (std::future<int>& rendering : longRenderings) {
        ASSERT_EQ(rendering.wait_for(std::chrono::seconds(10)), std::future_status::ready);
        EXPECT_THROW(rendering.get(), CancelledException);
    }
}

INSTANTIATE_TEST_SUITE_P(FaxRenderer, ADocumentStartedBesideLongOnes,
                         testing::Values(BesideLongOnes{"OneOnTwoSlots", 2, 1},
                                         BesideLongOnes{"OneOnOneSlot", 1, 1},
                                         BesideLongOnes{"ThreeOnThreeSlots", 3, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
