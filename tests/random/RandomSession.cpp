#include "RandomSessionDetail.h"
#include "generation/RandomSource.h"
#include "vcl/Timers.h"

#include <QPlainTextEdit>
#include <cstdlib>
#include <string_view>

using namespace vcl;

namespace random_input {

namespace {
bool RealDialogsWanted() {
    const char* wanted = std::getenv("SMEKHOTVOR_REAL_DIALOGS");
    return wanted != nullptr && std::string_view(wanted) == "1";
}
} // namespace

TRandomSession::TRandomSession(std::uint64_t seed)
    : seed_(seed), random_(seed),
      dialogs_(random_, folder_.Path(), errors_.Shown, RealDialogsWanted()) {
    // Surnames vary from click to click, and a seed gives the same ones every time.
    ProcessRandomSource().SetClock([this] {
        return TTimeOfDay{Roll(24), Roll(60), Roll(60), Roll(1000)};
    });
    TTimer::SetTestPeriod(0);
    main_ = std::make_unique<TForm1>();
    information_ = std::make_unique<TForm2>();
    author_ = std::make_unique<TForm3>();
    // As the application makes them at start-up: the cards belong to the main window.
    information_->BelongTo(*main_);
    author_->BelongTo(*main_);
    Form1 = main_.get();
    Form2 = information_.get();
    Form3 = author_.get();
    sinceKeyboardMoved_.start();
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, &keyboardWatch_,
                     [this](QWindow* now) {
                         if (keyboardWindow_ == HandleOf(*main_) && now != keyboardWindow_) {
                             ++mainKeyboardLosses_;
                         }
                         keyboardWindow_ = now;
                         sinceKeyboardMoved_.restart();
                     });
    testing_support::ShowAndWait(*main_);
    startHeight_ = main_->Height();
    disclaimer_ = std::string(information_->Memo1->Lines().Text().View());
    titlesSeen_ = PlacesOf(*information_);
    testing_support::WriteBytes(folder_ / "empty.fam", "");
}

TRandomSession::~TRandomSession() {
    if (held_ != nullptr) {
        // Qt's test input remembers the button; the next session starts with it up. Released on
        // the bare background next to the corner, which QTest would take for the centre.
        QTest::mouseRelease(HandleOf(*held_), Qt::LeftButton, {}, QPoint(1, 0));
    }
    Form1 = nullptr;
    Form2 = nullptr;
    Form3 = nullptr;
    author_.reset();
    information_.reset();
    main_.reset();
    TTimer::SetTestPeriod(std::nullopt);
    ProcessRandomSource().SetClock(SystemTimeOfDayUtc);
}

TSessionResult TRandomSession::Run(int events) {
    while (events_ < events && !failure_) {
        Act();
    }
    tally_.Generations = generateClicks_;
    tally_.RealDialogEvents = dialogs_.RealDialogEvents;
    return {events_, tally_, failure_};
}

} // namespace random_input

TSessionTally& TSessionTally::operator+=(const TSessionTally& other) {
    Generations += other.Generations;
    OptionToggles += other.OptionToggles;
    Saves += other.Saves;
    Opens += other.Opens;
    FailingPaths += other.FailingPaths;
    CardShows += other.CardShows;
    CloseRequests += other.CloseRequests;
    RealDialogEvents += other.RealDialogEvents;
    for (const auto& [warning, count] : other.QtOwnWarnings) {
        QtOwnWarnings[warning] += count;
    }
    return *this;
}

TSessionResult RunRandomSession(std::uint64_t seed, int events) {
    random_input::TRandomSession session(seed);
    return session.Run(events);
}
