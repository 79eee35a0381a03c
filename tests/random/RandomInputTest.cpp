#include "RandomSession.h"

#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

// Events per session: long enough to reach deep states (big lists, many files, both cards up),
// short enough that a failing seed replays in a moment.
constexpr int kSessionEvents = 2000;
constexpr long kDefaultEvents = 20000;
// A failing run shows this many failures in full; the rest only count.
constexpr std::size_t kFailuresShown = 5;

std::uint64_t FromEnvironment(const char* name, std::uint64_t fallback) {
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::strtoull(text, nullptr, 10) : fallback;
}

} // namespace

// Random pointer and keyboard input over the three windows, in sessions of fresh windows, each
// with its own seed. SMEKHOTVOR_RANDOM_EVENTS sets the total, SMEKHOTVOR_RANDOM_SEED the first
// seed; a failure names its seed, and that seed with SMEKHOTVOR_RANDOM_EVENTS=2000 replays it.
TEST(RandomInput, EveryWindowKeepsItsRulesUnderRandomPointerAndKeyboardInput) {
    const std::uint64_t total = FromEnvironment("SMEKHOTVOR_RANDOM_EVENTS", kDefaultEvents);
    const std::uint64_t firstSeed =
        FromEnvironment("SMEKHOTVOR_RANDOM_SEED", std::random_device{}() % 1000000000u);
    std::cout << "random input: " << total << " events in sessions of " << kSessionEvents
              << " from seed " << firstSeed << std::endl;

    const auto start = std::chrono::steady_clock::now();
    std::vector<TSessionFailure> failures;
    std::map<std::string, int> failuresByRule;
    std::uint64_t planned = 0;
    std::uint64_t run = 0;
    TSessionTally tally;
    int sessions = 0;
    for (std::uint64_t seed = firstSeed; planned < total; ++seed, ++sessions) {
        const int events =
            static_cast<int>(std::min<std::uint64_t>(kSessionEvents, total - planned));
        planned += events;
        const TSessionResult result = RunRandomSession(seed, events);
        run += result.Events;
        tally += result.Tally;
        if (result.Failure) {
            ++failuresByRule[result.Failure->Breach];
            failures.push_back(*result.Failure);
        }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::cout << "random input: " << run << " events in " << sessions << " sessions, " << seconds
              << " s, " << failures.size() << " failing session(s); " << tally.Generations
              << " generations, " << tally.OptionToggles << " option toggles, " << tally.Saves
              << " saves, " << tally.Opens << " opens, " << tally.FailingPaths << " failing paths, "
              << tally.CardShows << " card shows, " << tally.CloseRequests << " close requests, "
              << tally.RealDialogEvents << " events in real file dialogs" << std::endl;
    for (const auto& [warning, count] : tally.QtOwnWarnings) {
        std::cout << "random input: Qt's own warning, " << count << " x " << warning << std::endl;
    }

    std::string report;
    for (const auto& [rule, count] : failuresByRule) {
        report += "\n  " + std::to_string(count) + " x " + rule;
    }
    for (std::size_t i = 0; i < failures.size() && i < kFailuresShown; ++i) {
        report += "\n" + failures[i].Details;
    }
    EXPECT_TRUE(failures.empty()) << failures.size() << " of " << sessions
                                  << " sessions failed, by rule:" << report
                                  << "\nreplay one with SMEKHOTVOR_RANDOM_SEED=<seed> "
                                     "SMEKHOTVOR_RANDOM_EVENTS="
                                  << kSessionEvents;
}
