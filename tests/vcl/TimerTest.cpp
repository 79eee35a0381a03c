#include "vcl/Forms.h"
#include "vcl/Timers.h"

#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

using namespace vcl;
using namespace std::chrono;

namespace {

// The program stopped for 0.7 s (kill -STOP, a long load, a loaded machine) while a timer of the
// designed tick was running: the ticks it missed are lost, and ticking goes on at the designed rate
// rather than making up for them at once, nor stopping.
TEST(TimerTest, TicksMissedInAStallAreDroppedNotSentInABurst) {
    TForm form;
    TTimer timer(form);
    std::vector<steady_clock::time_point> ticks;
    timer.OnTimer = [&](TObject*) { ticks.push_back(steady_clock::now()); };
    timer.SetInterval(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticks.size() >= 3; }));

    std::this_thread::sleep_for(700ms); // the stall itself: nothing runs the event loop
    const auto resumed = steady_clock::now();
    const auto window = 150ms;
    // The loop as the program runs it (a test's wait would sleep between rounds of events), until
    // a tick comes after the window. A loaded machine may be late with it; only a timer that
    // stopped waits out the deadline.
    QEventLoop loop;
    timer.OnTimer = [&](TObject*) {
        ticks.push_back(steady_clock::now());
        if (ticks.back() >= resumed + window) {
            loop.quit();
        }
    };
    QTimer::singleShot(60s, &loop, &QEventLoop::quit);
    loop.exec();
    timer.SetEnabled(false);

    std::size_t inWindow = 0;
    for (const steady_clock::time_point tick : ticks) {
        inWindow += tick >= resumed && tick < resumed + window;
    }
    // One tick for the stall, then one for each point of the timeline the window holds.
    const auto points = static_cast<std::size_t>(duration<double, std::milli>(window).count() /
                                                 TTimer::EffectivePeriod(1));
    EXPECT_LE(inWindow, points + 2) << "the missed ticks came in a burst";
    EXPECT_GE(ticks.back(), resumed + window) << "the timer stopped after the stall";
}

} // namespace
