#pragma once

// Notices every drag: the program offers nothing to drag, so none may start.

#include <QApplication>
#include <QDrag>
#include <QPointer>

class TDragWatch : public QObject {
public:
    TDragWatch() { qApp->installEventFilter(this); }
    ~TDragWatch() override { qApp->removeEventFilter(this); }

    bool Started = false;
    QPointer<QObject> Source; // what the first drag was started from

protected:
    bool eventFilter(QObject* watched, QEvent*) override {
        if (auto* drag = qobject_cast<QDrag*>(watched); drag != nullptr && !Started) {
            Started = true;
            Source = drag->source();
        }
        return false;
    }
};
