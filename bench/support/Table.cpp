#include "Table.h"

#include <cstdio>

namespace bench {

namespace {

std::string Figure(double value, Unit unit) {
    char text[64];
    switch (unit) {
    case Unit::Milliseconds:
        std::snprintf(text, sizeof text, "%.2f ms", value);
        break;
    case Unit::Microseconds:
        std::snprintf(text, sizeof text, "%.1f µs", value);
        break;
    case Unit::MiB:
        std::snprintf(text, sizeof text, "%.1f MiB", value);
        break;
    }
    return text;
}

std::string GoalText(const Goal& goal, double ratio, double difference, Unit unit) {
    char text[128];
    switch (goal.Kind) {
    case Goal::Kind::None:
        return goal.Note.empty() ? "-" : goal.Note;
    case Goal::Kind::Ratio:
        if (goal.RoundRatios) {
            const auto [low, high] = *goal.RoundRatios;
            std::snprintf(text, sizeof text, "<= %.2fx: %s (middle half of rounds %.2fx-%.2fx)",
                          goal.Limit,
                          high <= goal.Limit ? "met"
                          : low > goal.Limit ? "MISSED"
                                             : "unsettled",
                          low, high);
        } else {
            std::snprintf(text, sizeof text, "<= %.2fx: %s", goal.Limit,
                          ratio <= goal.Limit ? "met" : "MISSED");
        }
        break;
    case Goal::Kind::Difference:
        std::snprintf(text, sizeof text, "<= +%s: %s (+%s)", Figure(goal.Limit, unit).c_str(),
                      difference <= goal.Limit ? "met" : "MISSED",
                      Figure(difference, unit).c_str());
        break;
    }
    return goal.Note.empty() ? std::string(text) : text + (", " + goal.Note);
}

} // namespace

void PrintRow(const std::string& measure, double program, const std::string& reference,
              double referenceFigure, Unit unit, const Goal& goal) {
    // A reference that rounds to nothing in the row's unit gives no ratio worth reading.
    const bool comparable = referenceFigure >= 0.05;
    const double ratio = comparable ? program / referenceFigure : 0;
    char ratioText[32] = "-";
    if (comparable) {
        std::snprintf(ratioText, sizeof ratioText, "%.2fx", ratio);
    }
    std::printf("row\t%s\t%s\t%s: %s\t%s\t%s\n", measure.c_str(), Figure(program, unit).c_str(),
                reference.c_str(), Figure(referenceFigure, unit).c_str(), ratioText,
                GoalText(goal, ratio, program - referenceFigure, unit).c_str());
    std::fflush(stdout);
}

} // namespace bench
