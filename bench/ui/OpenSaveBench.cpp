// Opening and saving surname lists of 1,000 to 1,000,000 typical lines and one line of 16 MiB.
// Every open runs in a process of its own with a fresh window, so that its peak memory is its own:
// the open command into the main window beside reading the file into a plain QPlainTextEdit with
// setPlainText. The saves of one list run in turns in one process, as a user saving again and
// again meets them: the save command to a new name beside a durable new file written as a careful
// program writes one (an unnamed file in the folder, pwrite, fsync, linkat to its name, fsync of
// the folder). Each time row judges its goal by the middle half of the ratios single rounds gave,
// so its verdict is firm.
//
// Last, the memory a list of 1,000,000 lines holds when it was generated line by line, beside the
// same list opened.
//
// With --listening it times the opens of 1,000 to 1,000,000 lines alone, while a screen reader
// listens (bench/run starts a listener on the accessibility bus and says a screen reader runs):
// both sides with Qt's accessibility bridge on, which hands the shown text to the bus, and the
// program also saying what it opened.
//
// Without a sample's arguments it is the driver: it writes the files and starts itself once per
// sample as
//   open_save_bench sample <open|hold> <program|reference> <file> [listening]
// or once per list for its saves as
//   open_save_bench saves <file> <rounds>

#include "AccessibilityBridge.h"
#include "LineListView.h"
#include "Memory.h"
#include "PackedText.h"
#include "PaintWait.h"
#include "Rounds.h"
#include "Spawn.h"
#include "Table.h"
#include "TypicalText.h"
#include "resources/Pictures.h"
#include "session/SessionList.h"
#include "support/QtAccess.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"
#include "windows/Unit1.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

using namespace vcl;
namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return std::move(bytes).str();
}

// Answers the program's file dialogs with one path, as a user picking that file would.
class ChosenFile : public TFileDialogService {
public:
    explicit ChosenFile(fs::path path) : path_(std::move(path)) { SetFileDialogService(this); }
    ~ChosenFile() { SetFileDialogService(nullptr); }
    std::optional<fs::path> Ask(const TFileDialogRequest&) override { return path_; }

private:
    fs::path path_;
};

struct Sample {
    double Milliseconds = 0;
    double PeakMiB = 0; // the peak resident size the step added
    // What the list shows afterwards, to check that both sides did the same work: its lines and a
    // hash of its text.
    qsizetype Lines = 0;
    std::size_t TextHash = 0;
};

void Report(const Sample& sample) {
    char text[128];
    std::snprintf(text, sizeof text, "%.3f %.3f %lld %zu", sample.Milliseconds, sample.PeakMiB,
                  static_cast<long long>(sample.Lines), sample.TextHash);
    bench::WriteReport(text);
}

Sample WithShownText(Sample sample, const QPlainTextEdit& view) {
    const QString text = view.toPlainText();
    sample.Lines = text.count(u'\n') + 1;
    sample.TextHash = qHash(text);
    return sample;
}

// Times `step` from a settled, shown window, with the peak memory counted from there.
template <class Step> Sample Measure(Step&& step) {
    QApplication::processEvents();
    bench::ResetPeakResident();
    const double before = bench::ResidentMiB();
    const Clock::time_point start = Clock::now();
    step();
    const double elapsed = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    return {elapsed, bench::PeakResidentMiB() - before};
}

void ShowAndWait(QWidget& window) {
    window.show();
    (void)QTest::qWaitForWindowExposed(&window);
}

// The open command on the toolbar with the file chosen, to the end of the list's paint. The window
// is expanded first, as the reference's view is shown at its full size from the start.
Sample ProgramOpen(const fs::path& file) {
    TForm1 form;
    QWidget& window = WidgetOf(form);
    ShowAndWait(window);
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(20, 20));
    ChosenFile chosen(file);
    const auto& view = static_cast<QPlainTextEdit&>(WidgetOf(*form.Memo1));
    bench::PaintWait paint(*view.viewport());
    return WithShownText(Measure([&] {
                             paint.Arm();
                             QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(75, 20));
                             paint.Wait();
                         }),
                         view);
}

Sample ReferenceOpen(const fs::path& file) {
    QPlainTextEdit edit;
    edit.setFont(bench::ListFont());
    edit.setReadOnly(true);
    edit.resize(409, 284);
    ShowAndWait(edit);
    bench::PaintWait paint(*edit.viewport());
    return WithShownText(Measure([&] {
                             paint.Arm();
                             edit.setPlainText(bench::PackedText(ReadAll(file)));
                             paint.Wait();
                         }),
                         edit);
}

// The strongest plain reference: a list that keeps the bytes and decodes and draws only the lines
// in sight (LineListView.h), at the list's size and in its font.
Sample StrongOpen(const fs::path& file) {
    bench::LineListView view;
    view.setFont(bench::ListFont());
    view.resize(409, 284);
    ShowAndWait(view);
    bench::PaintWait paint(*view.viewport());
    Sample sample = Measure([&] {
        paint.Arm();
        view.SetBytes(ReadAll(file));
        paint.Wait();
    });
    const QString text = view.Text();
    sample.Lines = text.count(u'\n') + 1;
    sample.TextHash = qHash(text);
    return sample;
}

// A durable new file of `bytes` at `target`: written unnamed in its folder, synced, then named and
// the name synced, so that no one ever sees it half written and it survives a power cut.
void WriteDurableNewFile(const std::string& bytes, const fs::path& target) {
    const int folder = ::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const int fd = ::open(target.parent_path().c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0644);
    if (folder < 0 || fd < 0) {
        std::abort();
    }
    for (std::size_t written = 0; written < bytes.size();) {
        const ssize_t n = ::pwrite(fd, bytes.data() + written, bytes.size() - written,
                                   static_cast<off_t>(written));
        if (n <= 0) {
            std::abort();
        }
        written += static_cast<std::size_t>(n);
    }
    const std::string unnamed = "/proc/self/fd/" + std::to_string(fd);
    if (::fsync(fd) != 0 ||
        ::linkat(AT_FDCWD, unnamed.c_str(), folder, target.filename().c_str(), AT_SYMLINK_FOLLOW) !=
            0 ||
        ::fsync(folder) != 0 || ::close(fd) != 0 || ::close(folder) != 0) {
        std::abort();
    }
}

// The saves of the list in `file`, program and reference in turns, `rounds` of each after one
// untimed of each; each writes a new name and checks it holds the list. Reports the times, program
// first in every pair.
int RunSaves(const fs::path& file, int rounds) {
    RegisterPictures(resources::ProgramPictures());
    Application->Initialize();
    Application->SetTitle("Смехотвор"_ansi);
    TForm1 form;
    QWidget& window = WidgetOf(form);
    ShowAndWait(window);
    const std::string bytes = ReadAll(file);
    form.Memo1->Lines().SetText(AnsiString::FromBytes(bytes));
    const auto check = [&](const fs::path& saved) {
        if (ReadAll(saved) != bytes) {
            std::fprintf(stderr, "%s does not hold the list\n", saved.c_str());
            std::abort();
        }
        fs::remove(saved);
    };
    int turn = 0;
    const auto program = [&] {
        // The command adds ".fam".
        const fs::path target = file.parent_path() / ("saved-" + std::to_string(++turn));
        ChosenFile chosen(target);
        const Sample sample =
            Measure([&] { QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(130, 20)); });
        check(target.string() + ".fam");
        return sample.Milliseconds;
    };
    const auto reference = [&] {
        const fs::path target = file.parent_path() / ("written-" + std::to_string(++turn) + ".fam");
        const Sample sample = Measure([&] { WriteDurableNewFile(bytes, target); });
        check(target);
        return sample.Milliseconds;
    };
    program();
    reference();
    std::string times;
    for (const auto& [programTime, referenceTime] :
         bench::AlternateSamples<double>(program, reference, rounds)) {
        times += std::to_string(programTime) + " " + std::to_string(referenceTime) + " ";
    }
    bench::WriteReport(times);
    std::fflush(stdout);
    _exit(0);
}

// The resident memory a list adds to the shown, expanded main window: its lines added one by one
// as generate clicks add them, the window painting as it goes (program), or the same list opened
// (reference). The report carries the list's text as the view shows it, to check both hold the
// same.
Sample HeldList(const fs::path& file, bool generated) {
    TForm1 form;
    QWidget& window = WidgetOf(form);
    ShowAndWait(window);
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(20, 20));
    QApplication::processEvents();
    const std::string text = ReadAll(file);
    const double before = bench::ResidentMiB();
    const Clock::time_point start = Clock::now();
    if (generated) {
        session::TSessionList list(form.Memo1->Lines());
        std::size_t lines = 0;
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t end = text.find("\r\n", at);
            list.Append(AnsiString::FromBytes(text.substr(at, end - at)));
            at = end + 2;
            if (++lines % 64 == 0) {
                QApplication::processEvents();
            }
        }
    } else {
        ChosenFile chosen(file);
        QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(75, 20));
    }
    QApplication::processEvents();
    const double elapsed = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    const Sample sample{elapsed, bench::ResidentMiB() - before};
    if (form.Memo1->Lines().Text().View() != text) {
        std::fprintf(stderr, "the list does not hold the file's text\n");
        std::abort();
    }
    return sample;
}

int RunSample(const std::string& action, const std::string& side, const fs::path& file,
              bool listening) {
    RegisterPictures(resources::ProgramPictures());
    Application->Initialize();
    Application->SetTitle("Смехотвор"_ansi);
    if (listening && !bench::WaitForAccessibilityBridge("open_save_bench")) {
        _exit(EXIT_FAILURE);
    }
    const bool program = side == "program";
    if (action == "hold") {
        Report(HeldList(file, program));
    } else {
        Report(program                    ? ProgramOpen(file)
               : side == "lines in sight" ? StrongOpen(file)
                                          : ReferenceOpen(file));
    }
    std::fflush(stdout);
    _exit(0);
}

struct Case {
    std::string Name;
    std::string Bytes;
};

std::vector<Case> Cases() {
    std::string line(TMemoStrings::kCapacity, '\xE6');
    for (std::size_t i = 7; i < line.size(); i += 8) {
        line[i] = ' ';
    }
    return {{"1,000 lines", bench::TypicalLines(1'000)},
            {"10,000 lines", bench::TypicalLines(10'000)},
            {"100,000 lines", bench::TypicalLines(100'000)},
            {"1,000,000 lines", bench::TypicalLines(1'000'000)},
            {"one 16 MiB line", std::move(line)}};
}

class Folder {
public:
    Folder() {
        std::string pattern = (fs::temp_directory_path() / "smekhotvor-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        path_ = pattern;
    }
    ~Folder() { fs::remove_all(path_); }
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

Sample SpawnSample(const std::string& self, const std::string& action, const std::string& side,
                   const fs::path& file, bool listening = false) {
    std::vector<std::string> command = {self, "sample", action, side, file.string()};
    if (listening) {
        command.push_back("listening");
    }
    const bench::Report report = bench::SpawnAndWaitForReport(command);
    Sample sample;
    std::istringstream(report.Text) >> sample.Milliseconds >> sample.PeakMiB >> sample.Lines >>
        sample.TextHash;
    return sample;
}

// The opens of one list, the program's beside `reference`'s ("reference", the packed
// setPlainText, or "lines in sight", the strongest plain list), with the peak memory of each.
void CompareOpens(const std::string& self, const Case& c, const fs::path& file, int rounds,
                  const std::string& reference, bool listening = false) {
    const auto samples = bench::AlternateSamples<Sample>(
        [&] { return SpawnSample(self, "open", "program", file, listening); },
        [&] { return SpawnSample(self, "open", reference, file, listening); }, rounds);
    std::vector<double> programTimes, referenceTimes, programPeaks, referencePeaks;
    for (const auto& [program, other] : samples) {
        if (program.Lines != other.Lines || program.TextHash != other.TextHash) {
            std::fprintf(stderr, "open %s: the program has %lld lines, the reference %lld%s\n",
                         c.Name.c_str(), static_cast<long long>(program.Lines),
                         static_cast<long long>(other.Lines),
                         program.Lines == other.Lines ? ", with other bytes" : "");
            std::exit(EXIT_FAILURE);
        }
        programTimes.push_back(program.Milliseconds);
        referenceTimes.push_back(other.Milliseconds);
        programPeaks.push_back(program.PeakMiB);
        referencePeaks.push_back(other.PeakMiB);
    }
    const bool strong = reference == "lines in sight";
    const std::string name = strong ? "list of the lines in sight" : "packed setPlainText";
    // The strongest reference shows where the program stands; it has no goal to meet.
    const auto goal = [&](const std::vector<double>& programs,
                          const std::vector<double>& references) {
        return strong ? bench::Informative("", bench::RatioSpread(programs, references))
                      : bench::RatioAtMost(1.0, bench::RatioSpread(programs, references));
    };
    bench::PrintRow("open " + c.Name + (listening ? ", screen reader listening" : ""),
                    bench::Median(programTimes), name, bench::Median(referenceTimes),
                    bench::Unit::Milliseconds, goal(programTimes, referenceTimes));
    // A listener changes times, not what the list holds.
    if (!listening) {
        bench::PrintRow("open " + c.Name + ": peak memory", bench::Median(programPeaks), name,
                        bench::Median(referencePeaks), bench::Unit::MiB,
                        goal(programPeaks, referencePeaks));
    }
}

// A save adds nothing to the peak beyond the page or two its file takes: no memory row.
void CompareSaves(const std::string& self, const Case& c, const fs::path& file, int rounds) {
    const bench::Report report =
        bench::SpawnAndWaitForReport({self, "saves", file.string(), std::to_string(rounds)});
    std::istringstream times(report.Text);
    std::vector<double> programTimes, referenceTimes;
    for (double programTime, referenceTime; times >> programTime >> referenceTime;) {
        programTimes.push_back(programTime);
        referenceTimes.push_back(referenceTime);
    }
    bench::PrintRow("save " + c.Name + ", in turns", bench::Median(programTimes),
                    "durable new file", bench::Median(referenceTimes), bench::Unit::Milliseconds,
                    bench::RatioAtMost(2.0, bench::RatioSpread(programTimes, referenceTimes)));
}

// Generating a million lines takes most of a minute; one sample each, the list's memory does not
// swing from run to run as times do.
void CompareHeldLists(const std::string& self, const fs::path& file) {
    std::ofstream(file, std::ios::binary) << bench::TypicalLines(1'000'000);
    const Sample generated = SpawnSample(self, "hold", "program", file);
    const Sample opened = SpawnSample(self, "hold", "reference", file);
    fs::remove(file);
    bench::PrintRow(
        "list of 1,000,000 lines: resident memory, generated", generated.PeakMiB,
        "the same list opened", opened.PeakMiB, bench::Unit::MiB,
        bench::RatioAtMost(1.2, bench::RatioSpread({generated.PeakMiB}, {opened.PeakMiB})));
}

} // namespace

int main(int argc, char** argv) {
    if ((argc == 5 || argc == 6) && std::string(argv[1]) == "sample") {
        return RunSample(argv[2], argv[3], argv[4], argc == 6);
    }
    if (argc == 4 && std::string(argv[1]) == "saves") {
        return RunSaves(argv[2], std::atoi(argv[3]));
    }
    const std::string self = fs::canonical("/proc/self/exe").string();
    const bool listening = argc > 1 && std::string(argv[argc - 1]) == "--listening";
    const int rounds = argc > (listening ? 2 : 1) ? std::atoi(argv[1]) : bench::kRounds;
    Folder folder;
    if (listening) {
        for (const Case& c : Cases()) {
            if (c.Name.ends_with("lines")) {
                const fs::path file = folder.Path() / "list.fam";
                std::ofstream(file, std::ios::binary) << c.Bytes;
                // The bus's traffic swings from sample to sample more than the open does: twice
                // the rounds keep the middle half narrow.
                CompareOpens(self, c, file, 2 * rounds, "reference", true);
                fs::remove(file);
            }
        }
        return 0;
    }
    for (const Case& c : Cases()) {
        const fs::path file = folder.Path() / "list.fam";
        std::ofstream(file, std::ios::binary) << c.Bytes;
        CompareOpens(self, c, file, rounds, "reference");
        // The plain list shows short lines only, one a row.
        if (c.Name.ends_with("lines")) {
            CompareOpens(self, c, file, rounds, "lines in sight");
        }
        // A save's few milliseconds are mostly the disk's flush, whose time swings with whatever
        // else the disk does; three times the rounds keep the medians' verdict from run to run.
        CompareSaves(self, c, file, 3 * rounds);
        fs::remove(file);
    }
    CompareHeldLists(self, folder.Path() / "list.fam");
}
