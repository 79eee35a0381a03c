#pragma once

#include "generation/RandomSource.h"
#include "support/WindowTesting.h"
#include "windows/Unit1.h"

#include <gtest/gtest.h>
#include <memory>

// A fresh main window, shown, with the clock stopped at 12:34:56.789 UTC and no real message box or
// file dialog.
class MainWindowTest : public testing::Test {
protected:
    void SetUp() override {
        ProcessRandomSource().SetClock([] { return TTimeOfDay{12, 34, 56, 789}; });
        form = std::make_unique<TForm1>();
        testing_support::ShowAndWait(*form);
        startHeight = form->Height();
        testing_support::ParkPointer();
    }
    void TearDown() override { ProcessRandomSource().SetClock(SystemTimeOfDayUtc); }

    QWidget& Window() { return vcl::WidgetOf(*form); }
    void MoveTo(int x, int y) { testing_support::MoveTo(Window(), x, y); }
    void ClickAt(int x, int y) { testing_support::ClickAt(Window(), x, y); }
    void Generate() { testing_support::GenerateByPointer(Window()); }
    std::string Utf8(const vcl::AnsiString& text) { return vcl::ToUtf8(text.View()); }

    testing_support::RecordingErrorDisplay errors;
    testing_support::ScriptedFileDialogs dialogs;
    std::unique_ptr<TForm1> form;
    // The outer height at start: client area plus this platform's frame.
    int startHeight = 0;
};
