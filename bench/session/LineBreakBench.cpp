// The line-break conversion of a load, at the sizes a load meets (the typical files of 1,000 to
// 1,000,000 lines, and the capacity), beside a copy of the same bytes, the floor of any
// conversion. Both write into warm memory, the allocator handing each call the block the call
// before gave back, so the rows time the work and not the page faults of fresh memory (which
// differ between the two as soon as the system backs one of them with huge pages).

#include "Rounds.h"
#include "Table.h"
#include "session/LineBreaks.h"
#include "vcl/core/MemoStrings.h"

#include <chrono>
#include <malloc.h>
#include <string>
#include <string_view>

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
    // Freed blocks of any size the table meets stay with the allocator for the next call, instead
    // of going back to the system and coming back as fresh pages.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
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
        const auto convert = [&] {
            return MicrosecondsPerCall(calls, [&] { return session::NormaliseLineBreaks(text); });
        };
        const std::string measure = std::string("line breaks in warm memory, ") + size.Name;
        const bench::Pair toCopy = bench::Alternate(
            convert, [&] { return MicrosecondsPerCall(calls, [&] { return std::string(text); }); },
            15);
        bench::PrintRow(measure, toCopy.Program, "copy in warm memory", toCopy.Reference,
                        bench::Unit::Microseconds, bench::Informative("the floor"));
    }
    // A file the program wrote, handed over as a load reads it: only CR LF breaks, so the bytes
    // come back as they are once checked. Each call copies them first, and the reference is that
    // copy alone.
    std::string ownFile;
    while (ownFile.size() < vcl::TMemoStrings::kCapacity - 16) {
        ownFile += "\xC3\xEE\xEB\xEE\xE6\xEE\xEF\xEE\xE2\r\n";
    }
    const std::size_t calls = 4;
    const bench::Pair ownToCopy = bench::Alternate(
        [&] {
            return MicrosecondsPerCall(
                calls, [&] { return session::NormaliseLineBreaks(std::string(ownFile)); });
        },
        [&] { return MicrosecondsPerCall(calls, [&] { return std::string(ownFile); }); }, 15);
    bench::PrintRow("line breaks of the program's own file, 16 MiB, handed over", ownToCopy.Program,
                    "copy in warm memory", ownToCopy.Reference, bench::Unit::Microseconds,
                    bench::Informative("the copy is the floor"));
}
