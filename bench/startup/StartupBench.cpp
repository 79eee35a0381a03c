// Start-up as the user waits for it: from fork and exec to the end of the main window's first
// paint, and the peak memory at that moment, of the program with its three windows, beside a bare
// Qt window and a plain Qt program with the same kinds of widgets. Each round starts the three one
// after the other, in an order that changes every round.

#include "Rounds.h"
#include "Spawn.h"
#include "Table.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

namespace {

struct Probe {
    const char* Path;
    std::vector<double> Milliseconds = {};
    std::vector<double> PeakMiB = {};
};

void StartOnce(Probe& probe) {
    const bench::Report report = bench::SpawnAndWaitForReport({probe.Path});
    probe.Milliseconds.push_back(report.Milliseconds);
    probe.PeakMiB.push_back(std::stod(report.Text));
}

} // namespace

// The rounds may be given as the only argument (21 by default).
int main(int argc, char** argv) try {
    const int rounds = argc > 1 ? std::max(bench::kRounds, std::atoi(argv[1])) : 21;
    std::array<Probe, 3> probes{{{PROGRAM_PROBE}, {PLAIN_WIDGETS_PROBE}, {BARE_WINDOW_PROBE}}};
    Probe& program = probes[0];
    Probe& plain = probes[1];
    Probe& bare = probes[2];

    // One start each to bring the files into the page cache; not counted.
    for (Probe& probe : probes) {
        StartOnce(probe);
        probe.Milliseconds.clear();
        probe.PeakMiB.clear();
    }
    constexpr std::array<std::array<int, 3>, 6> kOrders{
        {{0, 1, 2}, {2, 1, 0}, {1, 2, 0}, {0, 2, 1}, {2, 0, 1}, {1, 0, 2}}};
    for (int round = 0; round < rounds; ++round) {
        for (const int index : kOrders[round % kOrders.size()]) {
            StartOnce(probes[index]);
        }
    }

    using bench::Median;
    const double programTime = Median(program.Milliseconds);
    bench::PrintRow(
        "start-up: fork+exec to first paint", programTime, "plain Qt, same widgets",
        Median(plain.Milliseconds), bench::Unit::Milliseconds,
        bench::RatioAtMost(1.0, bench::RatioSpread(program.Milliseconds, plain.Milliseconds)));
    bench::PrintRow("start-up: fork+exec to first paint", programTime, "bare Qt window",
                    Median(bare.Milliseconds), bench::Unit::Milliseconds, bench::Informative());
    const double programPeak = Median(program.PeakMiB);
    // The goal is taken against the same widgets, whose memory the program cannot do without; the
    // bare window shows what the widgets themselves cost.
    bench::PrintRow("start-up: peak memory (VmHWM)", programPeak, "plain Qt, same widgets",
                    Median(plain.PeakMiB), bench::Unit::MiB, bench::DifferenceAtMost(1.0));
    bench::PrintRow("start-up: peak memory (VmHWM)", programPeak, "bare Qt window",
                    Median(bare.PeakMiB), bench::Unit::MiB, bench::Informative());
} catch (const std::exception& error) {
    std::fprintf(stderr, "startup_bench: %s\n", error.what());
    return 1;
}
