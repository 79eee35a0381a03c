/*
 * Turns a clock reading into a seed and steps it once per draw; until the first reseed, draws run
 * on from seed 0.
 */
#include "RandomSource.h"

#include <cassert>
#include <utility>

TRandomSource::TRandomSource(TClock clock) : clock_(std::move(clock)) {}

void TRandomSource::ReseedFromClock() {
    const TTimeOfDay now = clock_();
    seed_ = ((static_cast<std::uint32_t>(now.Hour) * 60 + now.Minute) * 60 + now.Second) * 1000 +
            now.Millisecond;
}

std::int32_t TRandomSource::NextBelow(std::int32_t n) {
    assert(n >= 1);
    seed_ = seed_ * 134775813u + 1u;
    // With a new seed of 2^31 and n = 10, the product's high half is 5.
    return static_cast<std::int32_t>(
        (static_cast<std::uint64_t>(seed_) * static_cast<std::uint32_t>(n)) >> 32);
}

void TRandomSource::SetClock(TClock clock) {
    clock_ = std::move(clock);
}

TRandomSource& ProcessRandomSource() {
    static TRandomSource source;
    return source;
}
