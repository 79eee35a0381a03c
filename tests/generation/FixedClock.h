#pragma once

#include "generation/Clock.h"

// A clock that always reads the same instant.
inline TClock FixedClock(TTimeOfDay reading) {
    return [reading] { return reading; };
}
