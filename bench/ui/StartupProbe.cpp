// Prints the time from main() to the first paint of the main window, as the program starts:
// application, title, windows, then the event loop until the first paint has happened.
// Run: build/bench/ui/startup_probe (on X11, or with QT_QPA_PLATFORM=offscreen)

#include "vcl/Forms.h"
#include "vcl/QtAccess.h"
#include "windows/Unit1.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <chrono>
#include <cstdio>

using namespace vcl;

namespace {

using Clock = std::chrono::steady_clock;

class FirstPaintWatch : public QObject {
public:
    explicit FirstPaintWatch(Clock::time_point start) : start_(start) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            // Report once the paint itself has finished.
            QTimer::singleShot(0, [this] {
                const auto elapsed =
                    std::chrono::duration<double, std::milli>(Clock::now() - start_);
                std::printf("main() to first paint of the main window: %.1f ms\n", elapsed.count());
                std::fflush(stdout);
                QApplication::quit();
            });
        }
        return false;
    }

private:
    Clock::time_point start_;
    bool seen_ = false;
};

} // namespace

int main() {
    const Clock::time_point start = Clock::now();
    Application->Initialize();
    Application->SetTitle("Смехотвор"_ansi);
    Application->CreateForm(Form1);
    FirstPaintWatch watch(start);
    WidgetOf(*Form1).installEventFilter(&watch);
    return Application->Run();
}
