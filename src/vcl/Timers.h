#pragma once

// Timers that tick on the user-interface thread between other events, at the rate of the system
// the program was designed for: its timer service rounds every interval up to whole ticks of
// 15.625 ms, so a requested 1 ms ticks about 64 times a second. Ticks missed while the program
// could not take them (stopped, or busy) are lost, as that system's are, not made up for later.

#include "Classes.h"

#include <memory>
#include <optional>

namespace vcl {

class TForm;

class TTimer : public TComponent {
public:
    explicit TTimer(TForm& owner);
    ~TTimer() override;

    bool Enabled() const { return enabled_; }
    // Enabling raises EOutOfResources "Not enough timers available" when the timer service
    // refuses; the timer then stays disabled.
    void SetEnabled(bool enabled);
    unsigned Interval() const { return interval_; }
    void SetInterval(unsigned milliseconds);

    // An error it raises is shown by the application's error display, and not again while that
    // message is still up; the timer goes on ticking.
    TNotifyEvent OnTimer;

    // The period a requested interval ticks at, in milliseconds, on average.
    static double EffectivePeriod(unsigned interval);

    // Seams for tests: a fixed period for every timer (0 runs as fast as the loop allows), and a
    // timer service that refuses.
    static void SetTestPeriod(std::optional<int> milliseconds);
    static void SetServiceRefuses(bool refuses);

private:
    void Restart();
    void Tick();

    class TTicker;
    std::unique_ptr<TTicker> ticker_;
    bool enabled_ = true;
    unsigned interval_ = 1000;
    // While the message box of a fault of the handler is up.
    bool faultShown_ = false;
};

} // namespace vcl
