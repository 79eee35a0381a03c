// Linked into the start-up probes, never into the program: reports through descriptor 3 the moment
// the first window has finished its first paint, with the peak memory at that moment, and ends the
// process at once. It hooks in when the Qt application object is made, so the program's own main()
// runs unchanged.

#include "Memory.h"
#include "Spawn.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <unistd.h>

namespace {

class FirstPaintWatch : public QObject {
protected:
    bool eventFilter(QObject* target, QEvent* event) override {
        if (event->type() == QEvent::Paint && !seen_ && target->isWidgetType() &&
            static_cast<QWidget*>(target)->isWindow()) {
            seen_ = true;
            // The paint pass ends with the window's picture handed to the display; the loop's next
            // turn comes after that.
            QTimer::singleShot(0, [] {
                char peak[32];
                std::snprintf(peak, sizeof peak, "%.2f", bench::PeakResidentMiB());
                bench::WriteReport(peak);
                _exit(0);
            });
        }
        return false;
    }

private:
    bool seen_ = false;
};

void WatchForFirstPaint() {
    QCoreApplication::instance()->installEventFilter(new FirstPaintWatch);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(WatchForFirstPaint)
