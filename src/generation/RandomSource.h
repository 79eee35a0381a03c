#pragma once

// The program's only source of chance: a 32-bit linear congruential generator (multiplier
// 134775813, increment 1) reseeded from the time of day. A draw advances the seed first and maps
// the new seed onto the requested range by keeping the high half of a 32x32->64-bit product, so
// the same clock reading always gives the same draws.

#include "Clock.h"

#include <cstdint>

class TRandomSource {
public:
    explicit TRandomSource(TClock clock = SystemTimeOfDayUtc);

    // Seed = milliseconds since midnight of the clock's reading, 0 ... 86,399,999.
    void ReseedFromClock();
    // A number in 0 ... n - 1, for n >= 1. Every draw advances the seed exactly once.
    std::int32_t NextBelow(std::int32_t n);

    std::uint32_t Seed() const { return seed_; }
    void SetClock(TClock clock);

private:
    TClock clock_;
    std::uint32_t seed_ = 0;
};

// The one random source of the process.
TRandomSource& ProcessRandomSource();
