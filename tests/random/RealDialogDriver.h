#pragma once

// A user at random in the real file dialog: clicks and double clicks on any of its parts, keys
// and typing into whatever has the focus, the same in any window the dialog brings up (a context
// menu, a question); then Escape until the dialog is gone. Only clicks: a press that moves would
// start a drag, and no test input could ever end that drag's loop.

#include <QObject>
#include <random>

class TRealDialogDriver : public QObject {
public:
    // Starts acting once the dialog is up; `events` is how many events it sends before it closes
    // the dialog. Ends with the object.
    TRealDialogDriver(std::mt19937_64& random, int events);

    int EventsSent() const { return sent_; }

private:
    void Step();
    void ActOn(QWidget& window);
    int Roll(int below) { return std::uniform_int_distribution(0, below - 1)(random_); }

    std::mt19937_64& random_;
    int left_;
    int sent_ = 0;
};
