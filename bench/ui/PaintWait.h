#pragma once

// Waiting, in the event loop, until a widget has been painted again: the end of "handler plus
// repaint" for the timings of this folder.

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QWidget>

namespace bench {

class PaintWait : public QObject {
public:
    explicit PaintWait(QWidget& widget) : widget_(widget) { widget_.installEventFilter(this); }
    ~PaintWait() override { widget_.removeEventFilter(this); }

    // Call before the change; Wait() then runs the loop until the paint that follows it has been
    // handed to the display (the loop returns once the whole paint pass is done). Gives up after a
    // few seconds, so that a change that paints nothing cannot hang a benchmark.
    void Arm() { painted_ = false; }
    void Wait() {
        QElapsedTimer waited;
        waited.start();
        while (!painted_ && waited.elapsed() < 5000) {
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        }
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            painted_ = true;
        }
        return false;
    }

private:
    QWidget& widget_;
    bool painted_ = true;
};

} // namespace bench
