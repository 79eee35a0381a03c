#pragma once

// One row of the benchmark table, printed as a tab-separated line that bench/run gathers from
// every benchmark into one table: the measure, the program's figure, its reference's figure, the
// ratio and the goal with whether it is met.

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
    // For a ratio: the middle half of the ratios single rounds gave. The verdict is taken only
    // when all of it lies on one side of the limit, and is "unsettled" otherwise, so that it holds
    // from run to run however noisy the rounds.
    std::pair<double, double> RoundRatios = {};
};

inline Goal RatioAtMost(double limit, std::pair<double, double> roundRatios) {
    return {Goal::Kind::Ratio, limit, "", roundRatios};
}
inline Goal DifferenceAtMost(double limit) {
    return {Goal::Kind::Difference, limit};
}
inline Goal Informative(std::string note = "") {
    return {Goal::Kind::None, 0, std::move(note)};
}

// Figures are rounded once, to three significant digits at least, and the ratio is taken from the
// rounded figures, so that the table's own numbers give its ratios.
void PrintRow(const std::string& measure, double program, const std::string& reference,
              double referenceFigure, Unit unit, const Goal& goal);

} // namespace bench
