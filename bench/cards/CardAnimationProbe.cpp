// The time from showing the information card to the last tick of its title slide, at the timer rate
// the program runs with, over several shows: its median beside the designed time, one system tick
// (15.625 ms) per step of the slide.

#include "Rounds.h"
#include "Table.h"
#include "resources/Pictures.h"
#include "vcl/Forms.h"
#include "windows/Unit1.h"
#include "windows/Unit2.h"

#include <QApplication>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

using namespace vcl;

namespace {

using Clock = std::chrono::steady_clock;

struct Places {
    int Left1, Top2, Left3, Top3;
    friend bool operator==(const Places&, const Places&) = default;
};

Places PlacesOf(const TForm2& card) {
    return {card.Label1->Left(), card.Label2->Top(), card.Label3->Left(), card.Label3->Top()};
}

bool SlideRuns(const TForm2& card) {
    return card.Timer1->Enabled() || card.Timer2->Enabled() || card.Timer3->Enabled();
}

struct Run {
    double Milliseconds;
    // The slide's steps: the side-by-side slide first, then the two rises side by side.
    int Steps;
};

// Shows the card, waits for the loop's events until the slide has stopped, and times the last
// movement of a title.
Run TimeOneShow(TForm2& card) {
    const Clock::time_point shown = Clock::now();
    card.Show();
    Clock::time_point lastMove = shown;
    int slides = 0;
    int rises2 = 0;
    int rises3 = 0;
    while (SlideRuns(card)) {
        const Places before = PlacesOf(card);
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        const Places after = PlacesOf(card);
        if (after != before) {
            lastMove = Clock::now();
            slides += after.Left1 != before.Left1;
            rises2 += after.Top2 != before.Top2;
            rises3 += after.Top3 != before.Top3;
        }
    }
    card.Hide();
    return {std::chrono::duration<double, std::milli>(lastMove - shown).count(),
            slides + std::max(rises2, rises3)};
}

// Times the shows once the loop runs, then ends the program as closing the main window does.
void TimeShows() {
    constexpr double kSystemTickMs = 15.625;
    std::vector<double> times;
    std::vector<double> designed;
    for (int show = 0; show < bench::kRounds; ++show) {
        const Run run = TimeOneShow(*Form2);
        times.push_back(run.Milliseconds);
        designed.push_back(run.Steps * kSystemTickMs);
    }
    bench::PrintRow("title slide of the information card", bench::Median(times), "designed",
                    bench::Median(designed), bench::Unit::Milliseconds,
                    bench::RatioAtMost(1.02, bench::RatioSpread(times, designed)));
    Application->Terminate();
}

} // namespace

int main() {
    RegisterPictures(resources::ProgramPictures());
    Application->Initialize();
    Application->SetTitle("Смехотвор"_ansi);
    Application->CreateForm(Form1);
    Application->CreateForm(Form2);
    QTimer::singleShot(0, TimeShows);
    return Application->Run();
}
