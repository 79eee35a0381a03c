#pragma once

// Alternating rounds: each round times the program and its reference back to back, the one that
// goes first changing every round, so that drifts of the machine (frequency, caches, other load)
// fall on both alike. Figures are the medians over the rounds.

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace bench {

inline constexpr int kRounds = 9;

// The ratios program / reference of single rounds: their median, which the table prints as the
// row's ratio, and their middle half, how far a verdict taken from one round may stray from it.
struct RoundRatios {
    double Median = 0;
    double Low = 0;
    double High = 0;
};

struct Pair {
    double Program = 0;
    double Reference = 0;
    bench::RoundRatios RoundRatios = {};
};

// The medians of what `program` and `reference` return, over `rounds` alternating rounds.
Pair Alternate(const std::function<double()>& program, const std::function<double()>& reference,
               int rounds = kRounds);

// The same for samples that give several figures at once (a time and a peak memory, say).
template <class Sample>
std::vector<std::pair<Sample, Sample>> AlternateSamples(const std::function<Sample()>& program,
                                                        const std::function<Sample()>& reference,
                                                        int rounds = kRounds) {
    std::vector<std::pair<Sample, Sample>> samples(rounds);
    for (int round = 0; round < rounds; ++round) {
        if (round % 2 == 0) {
            samples[round].first = program();
            samples[round].second = reference();
        } else {
            samples[round].second = reference();
            samples[round].first = program();
        }
    }
    return samples;
}

double Median(std::vector<double> values);

// The ratios program / reference that single rounds give, round by round.
RoundRatios RatioSpread(const std::vector<double>& programs, const std::vector<double>& references);

} // namespace bench
