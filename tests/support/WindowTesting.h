#pragma once

// Helpers for tests that drive the program's windows as a user does: pointer movements and clicks
// at window coordinates through Qt's own event routing, colours read from what the window painted,
// and recorders in place of message boxes and file dialogs.

#include "support/QtAccess.h"
#include "support/UnicodeText.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <deque>
#include <filesystem>
#include <optional>
#include <vector>

namespace testing_support {

struct ShownMessage {
    std::string Caption; // UTF-8, for readable expectations
    std::string Text;
};

class RecordingErrorDisplay : public vcl::TErrorDisplay {
public:
    RecordingErrorDisplay() { vcl::Application->SetErrorDisplay(this); }
    ~RecordingErrorDisplay() { vcl::Application->SetErrorDisplay(nullptr); }
    void ShowMessage(const vcl::AnsiString& caption, const vcl::AnsiString& text) override {
        Shown.push_back({vcl::ToUtf8(caption.View()), vcl::ToUtf8(text.View())});
    }
    void ShowInformation(const vcl::AnsiString& caption, const vcl::AnsiString& text) override {
        Informed.push_back({vcl::ToUtf8(caption.View()), vcl::ToUtf8(text.View())});
    }
    std::vector<ShownMessage> Shown;    // errors
    std::vector<ShownMessage> Informed; // messages of information
};

// Answers each dialog with the next scripted answer (a path, or nullopt for cancel).
class ScriptedFileDialogs : public vcl::TFileDialogService {
public:
    ScriptedFileDialogs() { vcl::SetFileDialogService(this); }
    ~ScriptedFileDialogs() { vcl::SetFileDialogService(nullptr); }
    std::optional<std::filesystem::path> Ask(const vcl::TFileDialogRequest& request) override {
        Offered.push_back(request);
        if (Answers.empty()) {
            return std::nullopt;
        }
        auto answer = Answers.front();
        Answers.pop_front();
        return answer;
    }
    std::deque<std::optional<std::filesystem::path>> Answers;
    std::vector<vcl::TFileDialogRequest> Offered;
};

// Qt drops a pointer movement to where the pointer already is; a test that starts with the pointer
// away from every window sees its first movement arrive.
inline void ParkPointer() {
    QCursor::setPos(QGuiApplication::primaryScreen()->geometry().topRight());
    QApplication::processEvents();
}

inline void MoveTo(QWidget& window, int x, int y) {
    QTest::mouseMove(&window, QPoint(x, y));
    QApplication::processEvents();
}

inline void ClickAt(QWidget& window, int x, int y) {
    QTest::mouseMove(&window, QPoint(x, y));
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(x, y));
    QApplication::processEvents();
}

// On the main window: comes from the background onto the generate picture, uncovering the red one,
// and clicks it.
inline void GenerateByPointer(QWidget& mainWindow) {
    MoveTo(mainWindow, 280, 20);
    MoveTo(mainWindow, 200, 60);
    ClickAt(mainWindow, 200, 60);
}

inline QColor ColorAt(QWidget& window, int x, int y) {
    return window.grab().toImage().pixelColor(x, y);
}

inline void ShowAndWait(vcl::TForm& form) {
    form.Show();
    QWidget& window = vcl::WidgetOf(form);
    (void)QTest::qWaitForWindowExposed(&window);
    QApplication::processEvents();
}

} // namespace testing_support
