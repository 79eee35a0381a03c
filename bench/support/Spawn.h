#pragma once

// Measuring programs from outside: a child started with a pipe on its descriptor 3 writes one
// report line into it, stamped with the monotonic clock, at the moment that is being timed.

#include <string>
#include <vector>

namespace bench {

inline constexpr int kReportDescriptor = 3;

// In the child: writes "<monotonic nanoseconds> <text>" as one line to descriptor 3, if the
// program was started with one.
void WriteReport(const std::string& text);

struct Report {
    double Milliseconds = 0; // from just before the fork to the child's stamp
    std::string Text;        // what the child wrote after its stamp
};

// Starts `command` (a path and its arguments), waits for its report line and then for its end.
// Throws std::runtime_error when the child ends without a report or fails.
Report SpawnAndWaitForReport(const std::vector<std::string>& command);

} // namespace bench
