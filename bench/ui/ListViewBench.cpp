// Run on the offscreen platform: QT_QPA_PLATFORM=offscreen build/bench/ui/list_view_bench
// The memory figure is the peak resident size of the whole process after the benchmark ran; run a
// single benchmark (--benchmark_filter) to read it for that one alone.

#include "session/SessionList.h"
#include "vcl/QtAccess.h"
#include "windows/Unit1.h"

#include <QApplication>
#include <QTest>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <sys/resource.h>
#include <unistd.h>

using namespace vcl;

namespace {

// Lines of typical surnames filling at most `bytes`.
std::string TypicalLines(std::size_t bytes) {
    // One byte per character, 9, 12 and 11 bytes long; with the line ending, a cycle of three
    // lines takes 38 bytes.
    static const char* const kSurnames[] = {"\xC3\xEE\xEB\xEE\xE6\xEE\xEF\xEE\xE2",
                                            "\xD2\xF3\xEF\xEE\xF1\xF0\xE0\xED\xE5\xED\xEA\xEE",
                                            "\xD7\xE5\xF0\xED\xEE\xE7\xE0\xE4\xE8\xED\xE0"};
    std::string text;
    text.reserve(bytes + 32);
    for (std::size_t i = 0;; ++i) {
        const std::string_view line = kSurnames[i % 3];
        // The two-byte line ending counts towards the limit, so the text holds whole lines and may
        // fall short of it. For 1 << 20 bytes, 27,594 cycles of 38 make 1,048,572; the next line
        // needs 11 more, and only 4 are left.
        if (text.size() + line.size() + 2 > bytes) {
            return text;
        }
        text.append(line).append("\r\n");
    }
    return text;
}

double PeakResidentMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in KiB: 204,800 becomes 200 MiB.
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// The form and its list are set up once, outside the timed loop. The list is not reset between
// iterations, so each click adds to what the earlier ones left.
void BM_GenerateClickWithLongList(benchmark::State& state) {
    TForm1 form;
    form.Show();
    QWidget& window = WidgetOf(form);
    (void)QTest::qWaitForWindowExposed(&window);
    form.Image5Click(nullptr);
    std::string lines;
    for (int i = 0; i < state.range(0); ++i) {
        lines.append("\xC3\xEE\xEB\xEE\xE6\xEE\xEF\xEE\xE2\r\n");
    }
    form.Memo1->Lines().SetText(AnsiString::FromBytes(lines));
    // Runs what filling the list posted now, so that the first timed click does not pay for it.
    QApplication::processEvents();
    // From the background onto the generate picture, which uncovers the red one.
    QTest::mouseMove(&window, QPoint(280, 20));
    QTest::mouseMove(&window, QPoint(200, 60));
    QApplication::processEvents();
    for (auto _ : state) {
        QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(200, 60));
        // Inside the loop on purpose: the events a click posts count towards its time.
        QApplication::processEvents();
    }
    // The length at the start, without the lines the clicks added.
    state.counters["lines"] = static_cast<double>(state.range(0));
    // The caption has to begin with a number, or std::stod throws.
    state.counters["generated"] = std::stod(form.Label3->Caption().Bytes());
}
BENCHMARK(BM_GenerateClickWithLongList)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Building, showing and destroying the form happen inside the loop too, so the time covers a whole
// window's life and not the text alone.
void OpenInListView(benchmark::State& state, const AnsiString& text) {
    for (auto _ : state) {
        TForm1 form;
        form.Show();
        QWidget& window = WidgetOf(form);
        (void)QTest::qWaitForWindowExposed(&window);
        form.Image5Click(nullptr);
        form.Memo1->Lines().SetText(text);
        // repaint() paints before it returns, whereas update() would only schedule it.
        window.repaint();
        QApplication::processEvents();
    }
    state.counters["MiB"] = static_cast<double>(text.Length()) / (1 << 20);
    state.counters["peak_rss_MiB"] = PeakResidentMiB();
}

void BM_OpenListAtCapacity(benchmark::State& state) {
    OpenInListView(state, AnsiString::FromBytes(TypicalLines(state.range(0))));
}
// The smaller size comes first because the process's peak never falls: in the other order both
// rows would show the larger list's peak.
BENCHMARK(BM_OpenListAtCapacity)
    ->Arg(1 << 20)
    ->Arg(TMemoStrings::kCapacity)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The whole open path: a surname file at capacity read, converted and shown.
void BM_OpenFileAtCapacity(benchmark::State& state) {
    // The process id keeps runs going on at the same time from sharing a file.
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("smekhotvor-bench-" + std::to_string(::getpid()) + ".fam");
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // loop reads it.
    std::ofstream(path, std::ios::binary) << TypicalLines(TMemoStrings::kCapacity);
    for (auto _ : state) {
        TForm1 form;
        form.Show();
        QWidget& window = WidgetOf(form);
        (void)QTest::qWaitForWindowExposed(&window);
        session::TSessionList(form.Memo1->Lines()).LoadFrom(path);
        form.Image5Click(nullptr);
        window.repaint();
        QApplication::processEvents();
    }
    std::filesystem::remove(path);
    state.counters["peak_rss_MiB"] = PeakResidentMiB();
}
BENCHMARK(BM_OpenFileAtCapacity)->Iterations(1)->Unit(benchmark::kMillisecond);

// The worst case for the view's layout: the whole capacity in one line of short words.
void BM_OpenOneLongLineAtCapacity(benchmark::State& state) {
    std::string line(TMemoStrings::kCapacity, '\xE6');
    // Spaces at 7, 15, 23 and so on leave words of seven letters, with no line ending anywhere.
    for (std::size_t i = 7; i < line.size(); i += 8) {
        line[i] = ' ';
    }
    OpenInListView(state, AnsiString::FromBytes(std::move(line)));
}
BENCHMARK(BM_OpenOneLongLineAtCapacity)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Must precede QApplication, whose constructor picks the platform; it also replaces a value
    // set in the environment.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    Application->Initialize();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
