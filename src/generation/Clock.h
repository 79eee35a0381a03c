#pragma once

// The time of day that seeds the random source. A clock is a plain function so that tests can
// hand the generator any instant they like.

#include <functional>

struct TTimeOfDay {
    int Hour;
    int Minute;
    int Second;
    int Millisecond;
};

using TClock = std::function<TTimeOfDay()>;

// The current time of day in UTC, to the millisecond; the date plays no part.
TTimeOfDay SystemTimeOfDayUtc();
