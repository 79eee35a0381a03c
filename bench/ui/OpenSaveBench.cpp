// Opening and saving surname lists of 1,000 to 1,000,000 typical lines and one line of 16 MiB.
// Every sample runs in a process of its own with a fresh window, so that its peak memory is its
// own: the open command into the main window beside reading the file into a plain QPlainTextEdit
// with setPlainText, and the save command beside write + fsync of the same bytes. Each time row
// judges its goal by the middle half of the ratios single rounds gave, so its verdict is firm.
//
// Without arguments it is the driver: it writes the files and starts itself once per sample as
//   open_save_bench sample <open|save> <program|reference> <file>

#include "Memory.h"
#include "PaintWait.h"
#include "Rounds.h"
#include "Spawn.h"
#include "Table.h"
#include "TypicalText.h"
#include "resources/Pictures.h"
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
};

void Report(const Sample& sample) {
    char text[64];
    std::snprintf(text, sizeof text, "%.3f %.3f", sample.Milliseconds, sample.PeakMiB);
    bench::WriteReport(text);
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
    bench::PaintWait paint(*static_cast<QPlainTextEdit&>(WidgetOf(*form.Memo1)).viewport());
    return Measure([&] {
        paint.Arm();
        QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(75, 20));
        paint.Wait();
    });
}

QFont ListFont() {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(24);
    font.setBold(true);
    return font;
}

Sample ReferenceOpen(const fs::path& file) {
    QPlainTextEdit edit;
    edit.setFont(ListFont());
    edit.setReadOnly(true);
    edit.resize(409, 284);
    ShowAndWait(edit);
    bench::PaintWait paint(*edit.viewport());
    return Measure([&] {
        paint.Arm();
        edit.setPlainText(QString::fromLatin1(ReadAll(file)));
        paint.Wait();
    });
}

// The save command on the toolbar, the list holding the file's text; the command adds ".fam".
Sample ProgramSave(const fs::path& file) {
    TForm1 form;
    QWidget& window = WidgetOf(form);
    ShowAndWait(window);
    form.Memo1->Lines().SetText(AnsiString::FromBytes(ReadAll(file)));
    const fs::path target = file.parent_path() / "saved";
    ChosenFile chosen(target);
    const Sample sample =
        Measure([&] { QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(130, 20)); });
    fs::remove(target.string() + ".fam");
    return sample;
}

Sample ReferenceSave(const fs::path& file) {
    const std::string bytes = ReadAll(file);
    const fs::path target = file.parent_path() / "written.fam";
    const Sample sample = Measure([&] {
        const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        std::size_t written = 0;
        while (fd >= 0 && written < bytes.size()) {
            const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
            if (n <= 0) {
                std::abort();
            }
            written += static_cast<std::size_t>(n);
        }
        if (fd < 0 || ::fsync(fd) != 0 || ::close(fd) != 0) {
            std::abort();
        }
    });
    fs::remove(target);
    return sample;
}

int RunSample(const std::string& action, const std::string& side, const fs::path& file) {
    RegisterPictures(resources::ProgramPictures());
    Application->Initialize();
    Application->SetTitle("Смехотвор"_ansi);
    const bool program = side == "program";
    if (action == "open") {
        Report(program ? ProgramOpen(file) : ReferenceOpen(file));
    } else {
        Report(program ? ProgramSave(file) : ReferenceSave(file));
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
                   const fs::path& file) {
    const bench::Report report =
        bench::SpawnAndWaitForReport({self, "sample", action, side, file.string()});
    Sample sample;
    std::istringstream(report.Text) >> sample.Milliseconds >> sample.PeakMiB;
    return sample;
}

void CompareCase(const std::string& self, const std::string& action, const Case& c,
                 const fs::path& file, int rounds) {
    const auto samples = bench::AlternateSamples<Sample>(
        [&] { return SpawnSample(self, action, "program", file); },
        [&] { return SpawnSample(self, action, "reference", file); }, rounds);
    std::vector<double> programTimes, referenceTimes, programPeaks, referencePeaks;
    for (const auto& [program, reference] : samples) {
        programTimes.push_back(program.Milliseconds);
        referenceTimes.push_back(reference.Milliseconds);
        programPeaks.push_back(program.PeakMiB);
        referencePeaks.push_back(reference.PeakMiB);
    }
    const bool open = action == "open";
    const std::string reference = open ? "setPlainText" : "write + fsync";
    bench::Goal timeGoal = bench::RatioAtMost(open ? 1.0 : 2.0);
    timeGoal.RoundRatios = bench::RatioSpread(programTimes, referenceTimes);
    bench::PrintRow(action + " " + c.Name, bench::Median(programTimes), reference,
                    bench::Median(referenceTimes), bench::Unit::Milliseconds, timeGoal);
    bench::PrintRow(action + " " + c.Name + ": peak memory", bench::Median(programPeaks), reference,
                    bench::Median(referencePeaks), bench::Unit::MiB,
                    open ? bench::RatioAtMost(1.0) : bench::Informative());
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 5 && std::string(argv[1]) == "sample") {
        return RunSample(argv[2], argv[3], argv[4]);
    }
    const std::string self = fs::canonical("/proc/self/exe").string();
    const int rounds = argc > 1 ? std::atoi(argv[1]) : bench::kRounds;
    Folder folder;
    for (const Case& c : Cases()) {
        const fs::path file = folder.Path() / "list.fam";
        std::ofstream(file, std::ios::binary) << c.Bytes;
        CompareCase(self, "open", c, file, rounds);
        // A save's few milliseconds are mostly the disk's flush, whose time swings with whatever
        // else the disk does; three times the rounds keep the medians' verdict from run to run.
        CompareCase(self, "save", c, file, 3 * rounds);
        fs::remove(file);
    }
}
