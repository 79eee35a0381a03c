/*
 * Formats one benchmark row as tab-separated text on standard output. The number of decimals is
 * chosen from the raw figures, then both figures are rounded to it, and the difference that is
 * judged and printed comes from those rounded values. A ratio goal is judged on the unrounded
 * bounds of the rounds instead.
 */
#include "Table.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace bench {

namespace {

// Decimals enough for three significant digits (two at least).
int Decimals(double value) {
    const double size = value < 0 ? -value : value;
    // The unrounded size picks the decimals, so 9.996 gets two and prints as 10.00.
    return size < 1 ? 3 : size < 10 ? 2 : size < 100 ? 1 : 0;
}

double Rounded(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

std::string Figure(double value, Unit unit, int decimals) {
    // Indexed by the enum's value, so the order must match the declaration of Unit.
    static const char* const kUnits[] = {"ms", "µs", "MiB"};
    char text[64];
    std::snprintf(text, sizeof text, "%.*f %s", decimals, value, kUnits[static_cast<int>(unit)]);
    return text;
}

std::string GoalText(const Goal& goal, double difference, Unit unit, int decimals) {
    char text[128];
    switch (goal.Kind) {
    case Goal::Kind::None:
        // A median above zero means that round ratios were supplied; the default is all zeros.
        if (goal.RoundRatios.Median > 0) {
            std::snprintf(text, sizeof text, "%s (middle half of rounds %.2fx-%.2fx)",
                          goal.Note.empty() ? "-" : goal.Note.c_str(), goal.RoundRatios.Low,
                          goal.RoundRatios.High);
            return text;
        }
        return goal.Note.empty() ? "-" : goal.Note;
    case Goal::Kind::Ratio: {
        const double low = goal.RoundRatios.Low;
        const double high = goal.RoundRatios.High;
        // With a limit of 1.02, bounds of 0.98 and 1.01 are met, 1.03 and 1.10 are MISSED, and
        // 1.00 and 1.05 are unsettled.
        std::snprintf(text, sizeof text, "<= %.2fx: %s (middle half of rounds %.2fx-%.2fx)",
                      goal.Limit,
                      high <= goal.Limit ? "met"
                      : low > goal.Limit ? "MISSED"
                                         : "unsettled",
                      low, high);
    } break;
    case Goal::Kind::Difference:
        std::snprintf(text, sizeof text, "<= +%s: %s (+%s)",
                      Figure(goal.Limit, unit, Decimals(goal.Limit)).c_str(),
                      difference <= goal.Limit ? "met" : "MISSED",
                      Figure(difference, unit, decimals).c_str());
        break;
    }
    return goal.Note.empty() ? std::string(text) : text + (", " + goal.Note);
}

} // namespace

void PrintRow(const std::string& measure, double program, const std::string& reference,
              double referenceFigure, Unit unit, const Goal& goal) {
    // Both figures with the same decimals, enough for the smaller one.
    const int decimals = std::max(Decimals(program), Decimals(referenceFigure));
    const double shownProgram = Rounded(program, decimals);
    const double shownReference = Rounded(referenceFigure, decimals);
    char ratioText[32] = "-";
    // Without round ratios the rounded figures are divided, and a reference that rounds to zero
    // leaves the dash.
    if (goal.RoundRatios.Median > 0) {
        std::snprintf(ratioText, sizeof ratioText, "%.2fx", goal.RoundRatios.Median);
    } else if (shownReference > 0) {
        std::snprintf(ratioText, sizeof ratioText, "%.2fx", shownProgram / shownReference);
    }
    std::printf("row\t%s\t%s\t%s: %s\t%s\t%s\n", measure.c_str(),
                Figure(shownProgram, unit, decimals).c_str(), reference.c_str(),
                Figure(shownReference, unit, decimals).c_str(), ratioText,
                GoalText(goal, shownProgram - shownReference, unit, decimals).c_str());
    // Piped output is normally held in a buffer, so flushing hands over each finished row even if
    // the program later ends abnormally.
    std::fflush(stdout);
}

} // namespace bench
