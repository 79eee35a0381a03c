/*
 * Runs a form's commands and looks them up by key or name. Execute picks what a command does
 * without a given control, ExecuteFrom takes the control's own handler, and both go through Run,
 * whose flag is shared by the actions of all forms. Link must have joined a control to its action
 * before ExecuteFrom does anything for it.
 */
#include "ActnList.h"

#include "Accessibility.h"
#include "Controls.h"
#include "Forms.h"

#include <QAccessible>
#include <QApplication>
#include <algorithm>
#include <stdexcept>

namespace vcl {

namespace {
// One command at a time, across every form: a nested event loop inside one (a dialog) must not
// start another.
bool commandRunning = false;
} // namespace

TAction::TAction(TForm& form, std::string_view name, std::vector<TShortCut> shortCuts,
                 TReportEvent report, bool close)
    : form_(form), name_(name), shortCuts_(std::move(shortCuts)), report_(std::move(report)),
      close_(close) {}

bool TAction::Enabled() const {
    return !commandRunning && QApplication::activeModalWidget() == nullptr;
}

template <class Body> void TAction::Run(Body&& body) {
    if (!Enabled()) {
        return;
    }
    commandRunning = true;
    // The report is built inside the same guard as the body, so a body that throws skips its
    // announcement.
    Application->Guard([&] {
        body();
        // Nobody hears a report while no screen reader listens, so none is put together (an
        // open's counts its lines).
        if (report_ && QAccessible::isActive()) {
            if (const AnsiString report = report_(); !report.IsEmpty()) {
                Announce(form_, report);
            }
        }
    });
    // Relies on Guard keeping exceptions in: one that got past it would leave the flag set and
    // every later command refused.
    commandRunning = false;
}

void TAction::Execute() {
    if (close_) {
        Run([&] { form_.Close(); });
        return;
    }
    // With controls linked but all hidden, neither branch below runs: OnExecute serves only an
    // action without controls.
    const auto shown = std::ranges::find_if(controls_, &TGraphicControl::Visible);
    if (shown != controls_.end()) {
        ExecuteFrom(**shown);
    } else if (controls_.empty() && OnExecute) {
        Run([&] { OnExecute(&form_); });
    }
}

void TAction::ExecuteFrom(TGraphicControl& control) {
    const auto found = std::ranges::find(controls_, &control);
    if (found == controls_.end()) {
        return;
    }
    // Link appends to both lists together, so positions match: the third control linked runs
    // handlers_[2].
    const TNotifyEvent& handler = handlers_[static_cast<std::size_t>(found - controls_.begin())];
    Run([&] { handler(&control); });
}

TAction& TActionList::Add(std::string_view name, std::vector<TShortCut> shortCuts,
                          TReportEvent report, bool close) {
    for (const TShortCut& key : shortCuts) {
        if (Find(key) != nullptr) {
            throw std::logic_error("two commands share the key " + ShortCutToText(key));
        }
        // Find sees only actions already added, so a key repeated within this command's own list
        // needs its own check.
        if (std::ranges::count(shortCuts, key) > 1) {
            throw std::logic_error("the command " + std::string(name) + " has the key " +
                                   ShortCutToText(key) + " twice");
        }
    }
    // The constructor is private to this friend class, so make_unique could not call it. Holding
    // actions by pointer keeps the returned reference, and the one Link gives a control, valid
    // while the vector grows.
    actions_.push_back(std::unique_ptr<TAction>(
        new TAction(form_, name, std::move(shortCuts), std::move(report), close)));
    return *actions_.back();
}

void TActionList::Link(TAction& action, TGraphicControl& control, TNotifyEvent handler) {
    if (control.Action() != nullptr) {
        throw std::logic_error("the control " + control.Name() + " runs two commands");
    }
    control.SetAction(&action);
    action.controls_.push_back(&control);
    action.handlers_.push_back(std::move(handler));
}

TAction* TActionList::Find(const TShortCut& key) const {
    for (const auto& action : actions_) {
        if (std::ranges::find(action->ShortCuts(), key) != action->ShortCuts().end()) {
            return action.get();
        }
    }
    return nullptr;
}

TAction* TActionList::Find(std::string_view name) const {
    const auto found = std::ranges::find_if(
        actions_, [name](const auto& action) { return action->Name() == name; });
    return found != actions_.end() ? found->get() : nullptr;
}

} // namespace vcl
