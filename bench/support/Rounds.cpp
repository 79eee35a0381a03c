/*
 * Condenses the samples of alternating rounds into medians and a spread of per-round ratios,
 * pairing samples by index.
 */
#include "Rounds.h"

namespace bench {

double Median(std::vector<double> values) {
    if (values.empty()) {
        return 0;
    }
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    if (values.size() % 2 == 1) {
        return *middle;
    }
    // The values before middle are unsorted but none exceeds it, so their largest is the other
    // middle value: 4, 1, 3, 2 gives (3 + 2) / 2 = 2.5.
    return (*middle + *std::max_element(values.begin(), middle)) / 2;
}

RoundRatios RatioSpread(const std::vector<double>& programs,
                        const std::vector<double>& references) {
    std::vector<double> ratios;
    for (std::size_t i = 0; i < programs.size() && i < references.size(); ++i) {
        if (references[i] > 0) {
            ratios.push_back(programs[i] / references[i]);
        }
    }
    if (ratios.empty()) {
        return {};
    }
    std::sort(ratios.begin(), ratios.end());
    const std::size_t last = ratios.size() - 1;
    // With 9 ratios last is 8, giving sorted indexes 2 and 6; with fewer than 5, the bounds are
    // the smallest and largest.
    return {Median(ratios), ratios[last / 4], ratios[last - last / 4]};
}

Pair Alternate(const std::function<double()>& program, const std::function<double()>& reference,
               int rounds) {
    std::vector<double> programs;
    std::vector<double> references;
    for (const auto& [first, second] : AlternateSamples<double>(program, reference, rounds)) {
        programs.push_back(first);
        references.push_back(second);
    }
    return {Median(programs), Median(references), RatioSpread(programs, references)};
}

} // namespace bench
