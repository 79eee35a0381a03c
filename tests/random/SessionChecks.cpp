#include "RandomSessionDetail.h"
#include "WindowInvariants.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <filesystem>
#include <sstream>
#include <string_view>

using namespace vcl;
namespace fs = std::filesystem;

namespace random_input {

namespace {

constexpr std::size_t kTrailLength = 12;
// Qt's test input passes the event loop after every pointer event, and with the timers at test
// period 0 a running slide steps on every pass; a slide that stands this long has stopped.
constexpr int kMostEventsWithoutASlideStep = 20;

// What the real file dialog prints of its own, whatever the program asks of it: it watches the
// folders it shows, and one the user may not read cannot be watched; its in-place rename (F2) of
// an entry, ended with Return on a name it refuses, leaves the editor up, whose commit, queued
// when it loses the focus, comes after the view has let the editor go; and the Rename of its
// context menu renames the current entry, not the one under the pointer, and fails when there is
// no current entry.
std::optional<std::string> QtOwnWarningOfARealDialog(const std::string& warning) {
    if (warning.starts_with("inotify_add_watch(") &&
        warning.ends_with("failed: (Permission denied)")) {
        return "inotify_add_watch(<folder>) failed: (Permission denied)";
    }
    for (const char* own :
         {"QAbstractItemView::commitData called with an editor that does not belong to this view",
          "QAbstractItemView::closeEditor called with an editor that does not belong to this "
          "view",
          "edit: index was invalid", "edit: editing failed"}) {
        if (warning == own) {
            return warning;
        }
    }
    return std::nullopt;
}

// What Qt's X11 back end prints of its own on a real X server: a window shown again before the
// server has told it that the window's hiding took effect still counts as mapped there, and Qt
// names the state it sets for showing an internal error. It is a race of the back end with the
// server (Qt's own tests skip on it), harmless to the window, which shows as asked.
std::optional<std::string> QtOwnWarningOfARealDisplay(const std::string& warning) {
    constexpr std::string_view own =
        "internal error:  void QXcbWindow::setNetWmStateOnUnmappedWindow() called on mapped window";
    if (warning == own && QGuiApplication::platformName() == QStringLiteral("xcb")) {
        return warning;
    }
    return std::nullopt;
}

} // namespace

void TRandomSession::Observe(const std::string& event) {
    ++events_;
    trail_.push_back(std::string("#").append(std::to_string(events_)).append(" ").append(event));
    if (trail_.size() > kTrailLength) {
        trail_.pop_front();
    }
    for (auto [card, shown] : {std::pair<TForm*, bool*>(information_.get(), &informationShown_),
                               std::pair<TForm*, bool*>(author_.get(), &authorShown_)}) {
        tally_.CardShows += card->Visible() && !*shown ? 1 : 0;
        *shown = card->Visible();
    }
    const TFinding breach = FindBreach();
    if (!breach) {
        return;
    }
    std::ostringstream details;
    details << "seed " << seed_ << ", event #" << events_ << ": " << breach->Rule << ": "
            << breach->Detail << "\n  the events up to it:";
    for (const std::string& step : trail_) {
        details << "\n    " << step;
    }
    failure_ = TSessionFailure{breach->Rule, details.str()};
}

TFinding TRandomSession::FindBreach() {
    for (TFinding (TRandomSession::*check)() :
         {&TRandomSession::CheckQt, &TRandomSession::CheckCounter,
          &TRandomSession::CheckFilesAndList, &TRandomSession::CheckOption,
          &TRandomSession::CheckCard, &TRandomSession::CheckFocus}) {
        if (TFinding found = (this->*check)()) {
            return found;
        }
    }
    if (TBreach breach = CheckLayout(*main_, startHeight_)) {
        return TBreachFound{"main window layout", *breach};
    }
    if (TBreach breach = CheckToolbar(*main_)) {
        return TBreachFound{"toolbar picture off its places", *breach};
    }
    return std::nullopt;
}

TFinding TRandomSession::CheckQt() {
    for (const std::string& warning : warnings_.Take()) {
        if (const std::optional<std::string> kind = QtOwnWarningOfARealDialog(warning);
            kind && dialogs_.Real()) {
            ++tally_.QtOwnWarnings[*kind];
            continue;
        }
        if (const std::optional<std::string> kind = QtOwnWarningOfARealDisplay(warning)) {
            ++tally_.QtOwnWarnings[*kind];
            continue;
        }
        // Real dialogs print several kinds; the rule names each by its first words.
        const std::string kind =
            dialogs_.Real() ? ": " + warning.substr(0, std::min<std::size_t>(70, warning.find('(')))
                            : "";
        return TBreachFound{"Qt printed a warning" + kind, warning};
    }
    if (drags_.Started) {
        auto* source = qobject_cast<QWidget*>(drags_.Source.data());
        std::string from = source != nullptr ? source->metaObject()->className() : "unknown";
        if (source != nullptr && WidgetOf(*main_->Memo1).isAncestorOf(source)) {
            from = "the list";
        } else if (source != nullptr && WidgetOf(*information_->Memo1).isAncestorOf(source)) {
            from = "the disclaimer";
        }
        return TBreachFound{"a drag started", "from " + from};
    }
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window != &WidgetOf(*main_) &&
            window != &WidgetOf(*information_) && window != &WidgetOf(*author_)) {
            return TBreachFound{"a window besides the program's three is up",
                                std::string(window->metaObject()->className()) + " \"" +
                                    window->windowTitle().toStdString() + "\""};
        }
    }
    return std::nullopt;
}

// The counter counts the clicks on the red picture, each of which lists one surname; an open
// puts the file's lines in the list's place.
TFinding TRandomSession::CheckCounter() {
    const std::string counter = Utf8(main_->Label3->Caption());
    const std::string expected = generateClicks_ == 0 ? "00" : std::to_string(generateClicks_);
    if (counter != expected) {
        return TBreachFound{"counter differs from the clicks on the generate picture",
                            "counter " + counter + ", clicks " + expected};
    }
    const int count = generateClicks_;
    generatedNow_ = count != counterSeen_;
    generationsSinceOpen_ += count - counterSeen_;
    counterSeen_ = count;
    return std::nullopt;
}

// Saves write the list as it is; opens show the file as it was; a path that must fail gives one
// message box each, and nothing else does.
TFinding TRandomSession::CheckFilesAndList() {
    const std::string_view list = main_->Memo1->Lines().Text().View();
    int failingPaths = 0;
    const TDialogAnswer* opened = nullptr;
    for (; answersSeen_ < dialogs_.Given.size(); ++answersSeen_) {
        const TDialogAnswer& answer = dialogs_.Given[answersSeen_];
        if (!answer.Path) {
            continue;
        }
        bool fails = answer.Fails;
        if (answer.MessagesBefore) {
            const std::size_t next = answersSeen_ + 1;
            const std::size_t until = next < dialogs_.Given.size()
                                          ? dialogs_.Given[next].MessagesBefore.value_or(0)
                                          : errors_.Shown.size();
            fails = until > *answer.MessagesBefore;
        }
        if (fails) {
            ++failingPaths;
            ++tally_.FailingPaths;
        } else if (answer.Kind == TFileDialogKind::Save) {
            ++tally_.Saves;
            fs::path written = *answer.Path;
            written += ".fam";
            if (testing_support::ReadBytes(written) != list) {
                return TBreachFound{"a save did not write the list", written.string()};
            }
        } else {
            ++tally_.Opens;
            opened = &answer;
        }
    }
    // Of several opens in one event the list shows the last.
    if (opened != nullptr) {
        if (list != opened->OpenedBytes) {
            return TBreachFound{"an open did not show the file", opened->Path->string()};
        }
        linesAtLastOpen_ = CountLines(opened->OpenedBytes);
        generationsSinceOpen_ = 0;
    }
    const std::size_t messages = errors_.Shown.size() - messagesSeen_;
    if (messages != static_cast<std::size_t>(failingPaths)) {
        std::string shown;
        for (std::size_t i = messagesSeen_; i < errors_.Shown.size(); ++i) {
            shown += " \"" + errors_.Shown[i].Text + "\"";
        }
        return TBreachFound{"message boxes differ from the failing paths",
                            std::to_string(messages) + " message(s) for " +
                                std::to_string(failingPaths) + " failing path(s):" + shown};
    }
    for (; messagesSeen_ < errors_.Shown.size(); ++messagesSeen_) {
        const testing_support::ShownMessage& message = errors_.Shown[messagesSeen_];
        // A real dialog may name a path anywhere.
        if (message.Caption != "Смехотвор" ||
            (!dialogs_.Real() && message.Text.find(folder_.Path().string()) == std::string::npos)) {
            return TBreachFound{"a message box does not name the failing path",
                                message.Caption + ": " + message.Text};
        }
    }
    if (opened != nullptr && !main_->Image1->Visible()) {
        return TBreachFound{"an open left the window collapsed", std::to_string(main_->Height())};
    }
    const int lines = CountLines(list);
    if (lines != linesAtLastOpen_ + generationsSinceOpen_) {
        return TBreachFound{"list lines differ from the generations since the last open",
                            std::to_string(lines) + " lines, " + std::to_string(linesAtLastOpen_) +
                                " opened and " + std::to_string(generationsSinceOpen_) +
                                " generated"};
    }
    if (generatedNow_) {
        const std::string_view listed = LastLine(list);
        const std::string_view shown = main_->Label1->Caption().View();
        if (!shown.starts_with(listed) || (shown == listed) == optionAtLastGenerate_) {
            return TBreachFound{"the surname shown and the one listed disagree",
                                "shown \"" + ToUtf8(shown) + "\", listed \"" + ToUtf8(listed) +
                                    "\", first-name option " +
                                    (optionAtLastGenerate_ ? "on" : "off")};
        }
    }
    return std::nullopt;
}

TFinding TRandomSession::CheckOption() {
    if (main_->CheckBox4->Checked() != optionChecked_) {
        return TBreachFound{"the first-name option differs from the clicks and spaces it got",
                            std::string("shown ") + (main_->CheckBox4->Checked() ? "on" : "off")};
    }
    return std::nullopt;
}

TFinding TRandomSession::CheckCard() {
    if (TBreach breach = CheckTitles(*information_)) {
        return TBreachFound{"title slide", *breach};
    }
    const TitlePlaces titles = PlacesOf(*information_);
    eventsWithoutASlideStep_ =
        SlideRuns(*information_) && titles == titlesSeen_ ? eventsWithoutASlideStep_ + 1 : 0;
    titlesSeen_ = titles;
    if (eventsWithoutASlideStep_ > kMostEventsWithoutASlideStep) {
        return TBreachFound{"the title slide stands while its timers run",
                            testing::PrintToString(titles)};
    }
    // What the disclaimer shows is read once the card has been on the screen: a card nobody has
    // seen yet need not have laid its text out.
    const auto& shown = dynamic_cast<QPlainTextEdit&>(WidgetOf(*information_->Memo1));
    if (information_->Visible() && !disclaimerShown_) {
        disclaimerShown_ = shown.toPlainText();
    }
    if (information_->Memo1->Lines().Text().View() != disclaimer_ ||
        (information_->Visible() && shown.toPlainText() != *disclaimerShown_)) {
        return TBreachFound{"the disclaimer changed", shown.toPlainText().left(80).toStdString()};
    }
    return std::nullopt;
}

// The active window's keyboard focus lies on a control that takes it: the option or the list in
// the main window, the disclaimer in the information card, nothing in the author card.
TFinding TRandomSession::CheckFocus() {
    const QWindow* active = QGuiApplication::focusWindow();
    const QWidget* focused = QApplication::focusWidget();
    auto holds = [&](const TWinControl& control) { return focused == &WidgetOf(control); };
    bool right = true;
    if (active == HandleOf(*main_)) {
        right = holds(*main_->CheckBox4) || holds(*main_->Memo1);
    } else if (active == HandleOf(*information_) && information_->Visible()) {
        right = holds(*information_->Memo1);
    } else if (active == HandleOf(*author_) && author_->Visible()) {
        right = focused == nullptr || focused == &WidgetOf(*author_);
    }
    if (!right) {
        const QWidget* windowFocus = QApplication::activeWindow() != nullptr
                                         ? QApplication::activeWindow()->focusWidget()
                                         : nullptr;
        return TBreachFound{
            "the focus is off the controls that take it",
            std::string(focused != nullptr ? focused->metaObject()->className() : "nothing") +
                ", the active window's own: " +
                (windowFocus != nullptr ? windowFocus->metaObject()->className() : "nothing") +
                (QApplication::activeWindow() == nullptr ? " (no active window)" : "")};
    }
    return std::nullopt;
}

} // namespace random_input
