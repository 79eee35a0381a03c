#include "Timers.h"

#include "Forms.h"
#include "vcl/core/Exceptions.h"

#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace vcl {

namespace {
// The tick of the timer service the program was designed for.
constexpr double kSystemTickMs = 15.625;

std::optional<int> testPeriod;
bool serviceRefuses = false;
} // namespace

// Qt's timers count whole milliseconds, and the period is a fraction of one: each tick is set
// for the next point of the period's own timeline since the start, so the ticks come 15 or 16 ms
// apart and keep the designed rate on average instead of drifting to 16 ms.
class TTimer::TTicker : public QTimer {
public:
    TTicker() {
        setTimerType(Qt::PreciseTimer);
        setSingleShot(true);
    }

    void StartTicking(double period) {
        period_ = period;
        ticks_ = 0;
        clock_.start();
        ScheduleNextTick();
    }

    // Before the tick's handler runs, so that the next tick comes even while the handler waits
    // in a message box; the handler may still stop or restart the timer.
    void TickDue() {
        ++ticks_;
        // A tick that comes after the next point of the timeline (the program was stopped or
        // busy) stands for every point it missed, as on the designed platform, whose timer
        // messages do not pile up: the missed points are dropped instead of coming in a burst.
        if (period_ > 0) {
            const auto passed = static_cast<long long>(clock_.nsecsElapsed() / 1e6 / period_);
            ticks_ = std::max(ticks_, passed);
        }
        ScheduleNextTick();
    }

private:
    void ScheduleNextTick() {
        const double due = (ticks_ + 1) * period_;
        start(static_cast<int>(std::max(0.0, std::round(due - clock_.nsecsElapsed() / 1e6))));
    }

    double period_ = 0;
    long long ticks_ = 0;
    QElapsedTimer clock_;
};

TTimer::TTimer(TForm&) : ticker_(std::make_unique<TTicker>()) {
    QObject::connect(ticker_.get(), &QTimer::timeout, [this] { Tick(); });
}

// The ticks go on while the message box of a fault is up, as they do under a message box on the
// designed platform, and so does the handler; a fault it raises meanwhile is the one in front of
// the user already and is not stacked on it in another box. Once the box is closed, the next fault
// is shown again.
void TTimer::Tick() {
    ticker_->TickDue();
    if (!OnTimer) {
        return;
    }
    try {
        OnTimer(this);
    } catch (...) {
        if (!faultShown_) {
            faultShown_ = true;
            Application->HandleException();
            faultShown_ = false;
        }
    }
}

TTimer::~TTimer() = default;

double TTimer::EffectivePeriod(unsigned interval) {
    if (testPeriod) {
        return *testPeriod;
    }
    return std::ceil(std::max(1u, interval) / kSystemTickMs) * kSystemTickMs;
}

void TTimer::SetEnabled(bool enabled) {
    enabled_ = enabled;
    Restart();
}

void TTimer::SetInterval(unsigned milliseconds) {
    interval_ = milliseconds;
    Restart();
}

void TTimer::Restart() {
    ticker_->stop();
    if (!enabled_ || interval_ == 0 || !OnTimer) {
        return;
    }
    if (serviceRefuses) {
        enabled_ = false;
        throw EOutOfResources("Not enough timers available"_ansi);
    }
    ticker_->StartTicking(EffectivePeriod(interval_));
}

void TTimer::SetTestPeriod(std::optional<int> milliseconds) {
    testPeriod = milliseconds;
}
void TTimer::SetServiceRefuses(bool refuses) {
    serviceRefuses = refuses;
}

} // namespace vcl
