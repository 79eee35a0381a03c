#include "vcl/Forms.h"
#include "vcl/Timers.h"
#include "vcl/core/Exceptions.h"

#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <gtest/gtest.h>
#include <string>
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

// A handler that fails at every tick, its message box up for several ticks, as a user reads it: one
// box, not one stacked on it per tick; closed, the timer goes on and the next fault is shown again.
TEST(TimerTest, AFaultAtEveryTickIsShownOnceWhileItsBoxIsUp) {
    constexpr int kTicksUnderTheBox = 5;
    class TBoxThatStaysUp : public TErrorDisplay {
    public:
        explicit TBoxThatStaysUp(const int& calls) : calls_(calls) {
            Application->SetErrorDisplay(this);
        }
        ~TBoxThatStaysUp() { Application->SetErrorDisplay(nullptr); }
        void ShowMessage(const AnsiString&, const AnsiString& text) override {
            Shown.push_back(std::string(text.View()));
            CallsWhenShown.push_back(calls_);
            if (Shown.size() == 1) {
                // The box's own loop, which dispatches the ticks meanwhile.
                const int until = calls_ + kTicksUnderTheBox;
                (void)QTest::qWaitFor([&] { return calls_ >= until; });
                CallsWhenClosed = calls_;
            }
        }
        std::vector<std::string> Shown;
        std::vector<int> CallsWhenShown;
        int CallsWhenClosed = 0;

    private:
        const int& calls_;
    };

    TTimer::SetTestPeriod(0);
    int calls = 0;
    TBoxThatStaysUp box(calls);
    {
        TForm form;
        TTimer timer(form);
        timer.OnTimer = [&](TObject*) {
            ++calls;
            throw EInvalidOperation("Out of paper"_ansi);
        };
        timer.SetInterval(1);
        EXPECT_TRUE(QTest::qWaitFor([&] { return box.Shown.size() >= 2; }));
        timer.SetEnabled(false);
    }
    TTimer::SetTestPeriod(std::nullopt);

    ASSERT_GE(box.Shown.size(), 2u);
    EXPECT_EQ(box.Shown[0], "Out of paper.");
    EXPECT_GE(box.CallsWhenClosed, box.CallsWhenShown[0] + kTicksUnderTheBox)
        << "the timer stopped under the box";
    EXPECT_GT(box.CallsWhenShown[1], box.CallsWhenClosed)
        << "a fault raised while the box was up was shown";
}
