// Costs of the session list: the line-break conversion beside a plain memcpy of the same bytes,
// loading and saving lists of typical size, and appending, whose cost per line must not grow with
// the list.

#include "session/LineBreaks.h"
#include "session/SessionList.h"
#include "vcl/core/MemoStrings.h"

#include <benchmark/benchmark.h>
#include <cstring>
#include <filesystem>
#include <stdlib.h>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace vcl::literals;

constexpr vcl::AnsiLiteral kSurnames[] = {"Голожопов"_ansi, "Задрыщенко"_ansi, "Пердюкевич"_ansi,
                                          "Сракомордов"_ansi, "Жопотрясов"_ansi};
constexpr std::size_t kSurnameCount = std::size(kSurnames);

vcl::AnsiString Surname(std::size_t i) {
    return vcl::AnsiString(kSurnames[i % kSurnameCount]);
}

// Surname lines with CR LF, and here and there a lone LF or a lone CR as other programs write them.
const std::string& MixedText() {
    static const std::string text = [] {
        constexpr std::size_t kSize = 200u << 20;
        std::string out;
        out.reserve(kSize + 64);
        for (std::size_t line = 0; out.size() < kSize; ++line) {
            out += kSurnames[line % kSurnameCount].View();
            out += line % 50 == 0 ? "\n" : line % 97 == 0 ? "\r" : "\r\n";
        }
        out.resize(kSize);
        return out;
    }();
    return text;
}

void BM_NormaliseLineBreaks(benchmark::State& state) {
    const std::string& text = MixedText();
    for (auto _ : state) {
        std::string converted = session::NormaliseLineBreaks(text);
        benchmark::DoNotOptimize(converted.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_NormaliseLineBreaks)->Unit(benchmark::kMillisecond);

// The ceiling: copying the same bytes into memory that is already there.
void BM_Memcpy(benchmark::State& state) {
    const std::string& text = MixedText();
    std::string copy(text.size(), '\0');
    for (auto _ : state) {
        std::memcpy(copy.data(), text.data(), text.size());
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond);

// What any conversion that returns a new string pays at least: fresh memory, faulted in page by
// page, and the copy.
void BM_CopyIntoNewString(benchmark::State& state) {
    const std::string& text = MixedText();
    for (auto _ : state) {
        std::string copy(text);
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_CopyIntoNewString)->Unit(benchmark::kMillisecond);

class Folder {
public:
    Folder() {
        std::string pattern = (fs::temp_directory_path() / "session-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        path_ = pattern;
    }
    ~Folder() { fs::remove_all(path_); }
    fs::path File() const { return path_ / "list.fam"; }

private:
    fs::path path_;
};

void FillWithLines(vcl::TMemoStrings& lines, std::int64_t count) {
    session::TSessionList list(lines);
    for (std::int64_t i = 0; i < count; ++i) {
        list.Append(Surname(static_cast<std::size_t>(i)));
    }
}

// Wall time: a save waits for the disk (fsync) before it renames the new file into place.
void BM_SaveTo(benchmark::State& state) {
    Folder folder;
    vcl::TMemoStrings lines;
    FillWithLines(lines, state.range(0));
    const session::TSessionList list(lines);
    for (auto _ : state) {
        list.SaveTo(folder.File());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(list.Text().Length()));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SaveTo)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadFrom(benchmark::State& state) {
    Folder folder;
    vcl::TMemoStrings written;
    FillWithLines(written, state.range(0));
    session::TSessionList(written).SaveTo(folder.File());
    for (auto _ : state) {
        vcl::TMemoStrings lines;
        session::TSessionList(lines).LoadFrom(folder.File());
        benchmark::DoNotOptimize(lines.Text().View().data());
    }
    state.SetBytesProcessed(state.iterations() *
                            static_cast<std::int64_t>(written.Text().Length()));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LoadFrom)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same time per line at every length shows that appending does not copy the list.
void BM_Append(benchmark::State& state) {
    for (auto _ : state) {
        vcl::TMemoStrings lines;
        FillWithLines(lines, state.range(0));
        benchmark::DoNotOptimize(lines.Text().View().data());
    }
    state.counters["per_line"] = benchmark::Counter(static_cast<double>(state.range(0)),
                                                    benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
}
BENCHMARK(BM_Append)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

} // namespace
