#pragma once

// One row of the benchmark table, printed as a tab-separated line that bench/run gathers from
// every benchmark into one table: the measure, the program's figure, its reference's figure, the
// ratio and the goal with whether it is met.

#include "Rounds.h"

#include <string>
#include <utility>

namespace bench {

enum class Unit { Milliseconds, Microseconds, MiB };

// A goal on the ratio program / reference (at most `limit`), or on the difference program −
// reference in the row's unit (at most `limit`), or none. A note is printed after the verdict.
struct Goal {
    enum class Kind { None, Ratio, Difference } Kind = Kind::None;
    double Limit = 0;
    std::string Note = {};
    // For a ratio: the ratios single rounds gave, whose median is the row's ratio. The verdict is
    // taken only when all of their middle half lies on one side of the limit, and is "unsettled"
    // otherwise, so that it holds from run to run however noisy the rounds.
    bench::RoundRatios RoundRatios = {};
};

inline Goal RatioAtMost(double limit, RoundRatios roundRatios) {
    return {Goal::Kind::Ratio, limit, "", roundRatios};
}
inline Goal DifferenceAtMost(double limit) {
    return {Goal::Kind::Difference, limit};
}
inline Goal Informative(std::string note = "") {
    return {Goal::Kind::None, 0, std::move(note)};
}
// No goal, the ratio and its middle half from the rounds.
inline Goal Informative(std::string note, RoundRatios roundRatios) {
    return {Goal::Kind::None, 0, std::move(note), roundRatios};
}

// Figures are rounded once, to three significant digits at least. A row given the rounds' ratios
// prints their median, from the same rounds as the middle half it names; any other row the ratio
// of its rounded figures, so that the table's own numbers give it.
void PrintRow(const std::string& measure, double program, const std::string& reference,
              double referenceFigure, Unit unit, const Goal& goal);

} // namespace bench
