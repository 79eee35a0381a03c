// The line-break conversion of a load, at the sizes a load meets (the typical files of 1,000 to
// 1,000,000 lines, and the capacity), beside copying the same bytes. From 64 KiB up both write into
// fresh memory, as a load does; below that both reuse the allocator's memory alike.

#include "Rounds.h"
#include "Table.h"
#include "session/LineBreaks.h"
#include "vcl/core/MemoStrings.h"

#include <chrono>
#include <malloc.h>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

// Surname lines with CR LF, and here and there a lone LF or a lone CR as other programs write them.
std::string MixedText(std::size_t size) {
    static const char* const kSurnames[] = {"\xC3\xEE\xEB\xEE\xE6\xEE\xEF\xEE\xE2",
                                            "\xC7\xE0\xE4\xF0\xFB\xF9\xE5\xED\xEA\xEE",
                                            "\xCF\xE5\xF0\xE4\xFE\xEA\xE5\xE2\xE8\xF7"};
    std::string out;
    out.reserve(size + 16);
    for (std::size_t line = 0; out.size() < size; ++line) {
        out += kSurnames[line % 3];
        out += line % 50 == 0 ? "\n" : line % 97 == 0 ? "\r" : "\r\n";
    }
    out.resize(size);
    return out;
}

// Microseconds per call of `make`, over enough calls to take a few milliseconds.
template <class Make> double MicrosecondsPerCall(std::size_t calls, Make&& make) {
    const Clock::time_point start = Clock::now();
    for (std::size_t i = 0; i < calls; ++i) {
        std::string result = make();
        asm volatile("" : : "r"(result.data()) : "memory");
    }
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count() /
           static_cast<double>(calls);
}

} // namespace

int main() {
    // Every block of 64 KiB or more comes from the system and goes back to it, so each conversion
    // and each copy faults in fresh pages, as the first load of a run does; without this, the
    // allocator would hand back the pages of the previous round.
    mallopt(M_MMAP_THRESHOLD, 64 * 1024);
    mallopt(M_TRIM_THRESHOLD, 64 * 1024);
    struct Size {
        const char* Name;
        std::size_t Bytes;
    };
    const Size sizes[] = {{"12 KiB (1,000 lines)", 12'000},
                          {"117 KiB (10,000 lines)", 120'000},
                          {"1.1 MiB (100,000 lines)", 1'200'000},
                          {"11 MiB (1,000,000 lines)", 12'000'000},
                          {"16 MiB (the capacity)", vcl::TMemoStrings::kCapacity}};
    for (const Size& size : sizes) {
        const std::string text = MixedText(size.Bytes);
        const std::size_t calls = std::max<std::size_t>(1, (64u << 20) / size.Bytes);
        const bench::Pair figures = bench::Alternate(
            [&] {
                return MicrosecondsPerCall(calls,
                                           [&] { return session::NormaliseLineBreaks(text); });
            },
            [&] { return MicrosecondsPerCall(calls, [&] { return std::string(text); }); }, 15);
        bench::PrintRow(std::string("line breaks, ") + size.Name, figures.Program,
                        "copy into fresh memory", figures.Reference, bench::Unit::Microseconds,
                        bench::RatioAtMost(2.0));
    }
}
