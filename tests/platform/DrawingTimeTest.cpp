#include "platform/DrawingTime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <vector>

namespace {

using namespace std::chrono_literals;
using platform::DrawingTime;

// A look at the drawing process's output: how much later than the last one it comes, what the
// process spent in between and whether the look found output.
struct Look {
    std::chrono::milliseconds after;
    std::chrono::milliseconds drawing = 0ms;
    bool heard = false;
};

// The verdict after each look, on a page of a 1 s budget.
std::vector<DrawingTime::Spent> Verdicts(const std::vector<Look>& looks) {
    std::chrono::steady_clock::time_point now{};
    std::chrono::nanoseconds spent = 5s;
    DrawingTime time([&] { return spent; }, 1s, [&] { return now; });
    std::vector<DrawingTime::Spent> verdicts;
    for (const Look& look : looks) {
        now += look.after;
        spent += look.drawing;
        verdicts.push_back(time.Judge(look.heard));
    }
    return verdicts;
}

// Looks every tenth of a second for the time given, in which the process draws nothing more and
// says nothing.
std::vector<Look> Silent(std::chrono::milliseconds length) {
    return std::vector<Look>(size_t(length / 100ms), Look{100ms});
}

} // namespace

// A page's time is the processor time its process spends from the start, whatever time passes
// around it: a reader held up for minutes (a stopped client, or the whole group frozen) spends
// none of it, and only a process that neither draws nor answers for ten budgets of the reader's
// own looks fails without spending it.
TEST(DrawingTime, APageSpendsOnlyTheTimeItsProcessDraws) {
    using Spent = DrawingTime::Spent;
    const std::vector<Look> silentPastTheLastResort = Silent(10'100ms);
    std::vector<Look> answeringBeforeIt = Silent(9'000ms);
    answeringBeforeIt.push_back({100ms, 0ms, true});
    answeringBeforeIt.insert(answeringBeforeIt.end(), silentPastTheLastResort.begin(),
                             silentPastTheLastResort.end() - 2);
    std::vector<Look> drawingBeforeIt = Silent(9'000ms);
    drawingBeforeIt.push_back({100ms, 10ms});
    drawingBeforeIt.insert(drawingBeforeIt.end(), silentPastTheLastResort.begin(),
                           silentPastTheLastResort.end() - 2);
    const struct {
        const char* name;
        std::vector<Look> looks;
        Spent last;
    } cases[] = {
        {"a reader held up for 35 s while the page draws", {{35s, 300ms}, {100ms, 0ms, true}}, Spent::No},
        {"a reader held up for ten minutes with the process", {{10min}, {100ms}}, Spent::No},
        {"drawing within the budget", {{500ms, 400ms}, {500ms, 500ms}, {10s, 90ms}}, Spent::No},
        {"drawing past the budget", {{500ms, 400ms}, {500ms, 500ms}, {100ms, 110ms}}, Spent::Drawing},
        {"drawing past the budget over a held-up reader", {{35s, 1'100ms}}, Spent::Drawing},
        {"silent up to the last resort", Silent(9'900ms), Spent::No},
        {"silent past the last resort", silentPastTheLastResort, Spent::Silence},
        {"answering before it", answeringBeforeIt, Spent::No},
        {"drawing before it", drawingBeforeIt, Spent::No},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Spent> verdicts = Verdicts(c.looks);
        EXPECT_EQ(verdicts.back(), c.last);
        // No verdict before the last.
        EXPECT_EQ(std::count(verdicts.begin(), verdicts.end() - 1, Spent::No),
                  std::ptrdiff_t(verdicts.size()) - 1);
    }
}

// Where the process's time cannot be read (a forked process that has yet to say its number),
// the last resort still ends the wait.
TEST(DrawingTime, AProcessWhoseTimeCannotBeReadHasTheLastResort) {
    std::chrono::steady_clock::time_point now{};
    DrawingTime time([] { return std::nullopt; }, 1s, [&] { return now; });
    for (int look = 0; look < 100; ++look) {
        now += 100ms;
        ASSERT_EQ(time.Judge(false), DrawingTime::Spent::No) << look;
    }
    now += 200ms;
    EXPECT_EQ(time.Judge(false), DrawingTime::Spent::Silence);
}
