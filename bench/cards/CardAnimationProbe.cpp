// Prints the time from showing the information card to the last tick of its title slide, at the
// timer rate the program runs with, for a few shows in a row, and their median.
// Run: build/bench/cards/card_animation_probe

#include "vcl/Forms.h"
#include "windows/Unit1.h"
#include "windows/Unit2.h"

#include <QApplication>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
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
    int Moves;
};

// Shows the card, waits for the loop's events until the slide has stopped, and times the last
// movement of a title.
Run TimeOneShow(TForm2& card) {
    const Clock::time_point shown = Clock::now();
    card.Show();
    Clock::time_point lastMove = shown;
    int moves = 0;
    while (SlideRuns(card)) {
        const Places before = PlacesOf(card);
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (PlacesOf(card) != before) {
            lastMove = Clock::now();
            ++moves;
        }
    }
    card.Hide();
    return {std::chrono::duration<double, std::milli>(lastMove - shown).count(), moves};
}

// Times the shows once the loop runs, then ends the program as closing the main window does.
void TimeShows() {
    constexpr int kShows = 5;
    std::vector<double> times;
    for (int show = 0; show < kShows; ++show) {
        const Run run = TimeOneShow(*Form2);
        std::printf("show %d: %.1f ms from show to last tick (%d ticks with movement)\n", show + 1,
                    run.Milliseconds, run.Moves);
        times.push_back(run.Milliseconds);
    }
    std::sort(times.begin(), times.end());
    std::printf("median: %.1f ms\n", times[kShows / 2]);
    std::fflush(stdout);
    Application->Terminate();
}

} // namespace

int main() {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    Application->Initialize();
    Application->SetTitle("Смехотвор"_ansi);
    Application->CreateForm(Form1);
    Application->CreateForm(Form2);
    QTimer::singleShot(0, TimeShows);
    return Application->Run();
}
