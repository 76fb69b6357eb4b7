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
#include <future>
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

// Documents that render at once share one budget: no more processes draw them at once than it
// has slots, and each is capped at the budget's share.
TEST(FaxRenderer, TheDocumentsBeingRenderedDrawWithinOneBudget) {
    platform::DrawingBudget budget(2 * platform::DrawingBudget::LeastCap, 16);
    ASSERT_EQ(budget.Slots(), 2);
    const QString first = MakeStripsPdf(6);
    const QString second = InHome(QStringLiteral("second.pdf"));
    ASSERT_TRUE(QFile::copy(first, second));
    std::atomic<bool> rendered = false;
    std::future<int> most = std::async(std::launch::async, [&] {
        int drawers = 0;
        while (!rendered)
            drawers = std::max(drawers, DrawersAtOnce({first, second}));
        return drawers;
    });
    const FaxRenderer renderer(FaxRenderer::DefaultPageLengthInches, FaxRenderer::DefaultPageTimeBudget,
                               FaxRenderer::DefaultDrawingProgram(), budget);
    const auto render = [&](const QString& document, const QString& job) {
        return std::async(std::launch::async,
                          [&renderer, document, job] { return renderer.Render(document, job); });
    };
    std::future<int> firstPages = render(first, InHome(QStringLiteral("first.tif")));
    std::future<int> secondPages = render(second, InHome(QStringLiteral("second.tif")));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    const auto pages = [&](std::future<int>& rendering) {
        if (rendering.wait_until(deadline) != std::future_status::ready) {
            ADD_FAILURE() << "still rendering";
            return 0;
        }
        try {
            return rendering.get();
        } catch (const UnsupportedFormatException& error) {
            ADD_FAILURE() << error.Message().toStdString();
        }
        return 0;
    };
    EXPECT_EQ(pages(firstPages), 6);
    EXPECT_EQ(pages(secondPages), 6);
    rendered = true;
    EXPECT_LE(most.get(), 2);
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

// A document started beside a long one that holds every slot gets a drawing process within
// about a page's time of the long one's, whatever its length: the short one ends while the long
// one is far from its end.
TEST(FaxRenderer, ADocumentStartedBesideALongOneEndsLongBeforeIt) {
    platform::DrawingBudget budget(2 * platform::DrawingBudget::LeastCap, 16);
    ASSERT_EQ(budget.Slots(), 2);
    // Far more pages than its drawing processes draw in the test's time.
    const QString longer = MakeStripsPdf(5000);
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
    std::future<int> longRendering = render(longer, InHome(QStringLiteral("long.tif")), longCancel);
    // Whatever fails, the long one ends before the test waits for the short one's end.
    std::future<int> shortRendering;
    const auto cancel = qScopeGuard([&] { longCancel.Cancel(); });
    ASSERT_TRUE(WaitFor([&] { return DrawersAtOnce({longer}) == 2; }, 8000));
    shortRendering = render(shorter, InHome(QStringLiteral("short.tif")), platform::CancelToken());
    ASSERT_EQ(shortRendering.wait_for(std::chrono::seconds(12)), std::future_status::ready);
    EXPECT_EQ(shortRendering.get(), 1);
    EXPECT_EQ(longRendering.wait_for(std::chrono::seconds(0)), std::future_status::timeout);
    longCancel.Cancel();
    ASSERT_EQ(longRendering.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    EXPECT_THROW(longRendering.get(), CancelledException);
}

} // namespace
