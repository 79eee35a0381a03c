#include "Timers.h"

#include "Forms.h"
#include "vcl/core/Exceptions.h"

#include <QTimer>
#include <cmath>

namespace vcl {

namespace {
// The tick of the timer service the program was designed for.
constexpr double kSystemTickMs = 15.625;

std::optional<int> testPeriod;
bool serviceRefuses = false;
} // namespace

class TTimer::TNative : public QTimer {};

TTimer::TTimer(TForm&) : native_(new TNative) {
    native_->setTimerType(Qt::PreciseTimer);
    QObject::connect(native_, &QTimer::timeout, [this] {
        if (OnTimer) {
            Application->Guard([&] { OnTimer(this); });
        }
    });
}

TTimer::~TTimer() {
    delete native_;
}

int TTimer::EffectivePeriod(unsigned interval) {
    if (testPeriod) {
        return *testPeriod;
    }
    const double ticks = std::ceil(std::max(1u, interval) / kSystemTickMs);
    return static_cast<int>(std::lround(ticks * kSystemTickMs));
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
    native_->stop();
    if (!enabled_ || interval_ == 0 || !OnTimer) {
        return;
    }
    if (serviceRefuses) {
        enabled_ = false;
        throw EOutOfResources("Not enough timers available"_ansi);
    }
    native_->start(EffectivePeriod(interval_));
}

void TTimer::SetTestPeriod(std::optional<int> milliseconds) {
    testPeriod = milliseconds;
}
void TTimer::SetServiceRefuses(bool refuses) {
    serviceRefuses = refuses;
}

} // namespace vcl
