#include "Clock.h"

#include <chrono>

TTimeOfDay SystemTimeOfDayUtc() {
    using namespace std::chrono;
    // The system clock counts UTC time since its epoch, which began at midnight.
    const auto now = floor<milliseconds>(system_clock::now());
    const hh_mm_ss sinceMidnight(now - floor<days>(now));
    return {static_cast<int>(sinceMidnight.hours().count()),
            static_cast<int>(sinceMidnight.minutes().count()),
            static_cast<int>(sinceMidnight.seconds().count()),
            static_cast<int>(sinceMidnight.subseconds().count())};
}
