#pragma once

// Commands as an action list keeps them: a form owns one action per command, which knows its keys,
// the painted controls that show it with the handler each runs, what a screen reader hears once it
// has run, and whether it is the form's close request. A click on one of its controls, its key and
// a screen reader's press all run it, through the one guard every command passes: nothing runs
// while a modal window of the program is up or while another command is still running, and an
// error ends the command at the application's error display.

#include "Classes.h"
#include "vcl/core/AnsiString.h"
#include "vcl/core/ShortCut.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vcl {

class TForm;
class TGraphicControl;

// What a command tells a screen reader once it has run; an empty text tells nothing.
using TReportEvent = std::function<AnsiString()>;

class TAction {
public:
    // For messages and tests: "Generate".
    const std::string& Name() const { return name_; }
    TForm& Form() const { return form_; }
    // Answered while the form is the active window (see TForm::FindShortCut).
    const std::vector<TShortCut>& ShortCuts() const { return shortCuts_; }
    // The controls that show the command, in the order of its design.
    const std::vector<TGraphicControl*>& Controls() const { return controls_; }
    // False while a modal window of the program is up or a command runs.
    bool Enabled() const;

    // What its key does: the form's close request for a close command, else the handler of the
    // first visible control that shows it, with that control as sender, else OnExecute.
    void Execute();
    // What a command that no control shows runs, with its form as sender.
    TNotifyEvent OnExecute;
    // What a click on `control` (or a press of it) does: that control's handler.
    void ExecuteFrom(TGraphicControl& control);

private:
    friend class TActionList;
    TAction(TForm& form, std::string_view name, std::vector<TShortCut> shortCuts,
            TReportEvent report, bool close);
    template <class Body> void Run(Body&& body);

    TForm& form_;
    std::string name_;
    std::vector<TShortCut> shortCuts_;
    TReportEvent report_;
    bool close_;
    std::vector<TGraphicControl*> controls_;
    std::vector<TNotifyEvent> handlers_;
};

// A form's actions. Two actions of one form never share a key.
class TActionList {
public:
    explicit TActionList(TForm& form) : form_(form) {}

    // Adds a command; a key that another action of the form has already is an error
    // (std::logic_error), since the key could run only one of them.
    TAction& Add(std::string_view name, std::vector<TShortCut> shortCuts, TReportEvent report,
                 bool close);
    // Makes `control` show `action`, its click running `handler`; a control shows one action.
    void Link(TAction& action, TGraphicControl& control, TNotifyEvent handler);

    // The action that answers `key`, or null.
    TAction* Find(const TShortCut& key) const;
    // The action of that name, or null.
    TAction* Find(std::string_view name) const;
    const std::vector<std::unique_ptr<TAction>>& Actions() const { return actions_; }

private:
    TForm& form_;
    std::vector<std::unique_ptr<TAction>> actions_;
};

} // namespace vcl
