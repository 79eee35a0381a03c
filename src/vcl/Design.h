#pragma once

// Design data: a window's layout as one constant table beside its unit, read when the window is
// created. Each row names the form's field that receives the component and the form's member
// functions its events call, so a missing control or handler does not compile, nor does a property
// the row's kind does not have; a missing picture or a key named twice fails at start-up.

#include "Accessibility.h"
#include "Dialogs.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "Timers.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace vcl {

template <class Form> using TNotifyHandler = void (Form::*)(TObject* Sender);
template <class Form>
using TMouseMoveHandler = void (Form::*)(TObject* Sender, TShiftState Shift, int X, int Y);

// What every control's row has, whatever its kind.
template <class Form> struct TControlDesign {
    TRect Bounds{};
    TCursor Cursor = crDefault;
    TMouseMoveHandler<Form> OnMouseMove = nullptr;
};

// One row type per kind of component, as a form file's object names its class: a row holds only
// what its kind has, so a picture on a label, or a font on a picture, does not compile. Each names
// the form's field that receives the component and the form's member functions its events call.
// Of the rows that show text, an empty Font or Color is the form's. AccessibleName is what a screen
// reader calls the control; empty for a label or check box: its caption. A label that is no button
// and has both is heard as «name: caption».

template <class Form> struct TLabelDesign {
    TLabel* Form::*Field;
    std::string_view Name;
    TControlDesign<Form> Control{};
    AnsiLiteral Caption{};
    std::optional<TFont> Font{};
    std::optional<TColor> Color{};
    AnsiLiteral AccessibleName{};
    // Passed over by screen readers, such as a copy of a text they read elsewhere.
    bool AccessibleHidden = false;
};

template <class Form> struct TImageDesign {
    TImage* Form::*Field;
    std::string_view Name;
    TControlDesign<Form> Control{};
    std::string_view Picture{};
    AnsiLiteral AccessibleName{};
};

template <class Form> struct TBevelDesign {
    TBevel* Form::*Field;
    std::string_view Name;
    TControlDesign<Form> Control{};
    TBevelShape Shape = bsBox;
    TBevelStyle Style = bsLowered;
};

template <class Form> struct TCheckBoxDesign {
    TCheckBox* Form::*Field;
    std::string_view Name;
    TControlDesign<Form> Control{};
    AnsiLiteral Caption{};
    std::optional<TFont> Font{};
    std::optional<TColor> Color{};
    bool Checked = false;
    int TabOrder = -1;
    TNotifyHandler<Form> OnClick = nullptr;
    AnsiLiteral AccessibleName{};
};

template <class Form> struct TMemoDesign {
    TMemo* Form::*Field;
    std::string_view Name;
    TControlDesign<Form> Control{};
    std::optional<TFont> Font{};
    std::optional<TColor> Color{};
    TMemoOptions Options{};
    std::span<const AnsiLiteral> Lines{};
    int TabOrder = -1;
    AnsiLiteral AccessibleName{};
};

// An open or a save dialog, as its field says.
template <class Form, class Dialog> struct TFileDialogDesign {
    Dialog* Form::*Field;
    std::string_view Name;
    AnsiLiteral Filter{};
};

template <class Form> struct TTimerDesign {
    TTimer* Form::*Field;
    std::string_view Name;
    bool Enabled = true;
    unsigned Interval = 1000;
    TNotifyHandler<Form> OnTimer = nullptr;
};

// A row of any kind; a layout lists them in creation order.
template <class Form>
using TComponentDesign =
    std::variant<TLabelDesign<Form>, TImageDesign<Form>, TBevelDesign<Form>, TCheckBoxDesign<Form>,
                 TMemoDesign<Form>, TFileDialogDesign<Form, TOpenDialog>,
                 TFileDialogDesign<Form, TSaveDialog>, TTimerDesign<Form>>;

// What a command says to a screen reader after every run, such as the result it produced (the
// same text twice is still news); empty: nothing, as after a cancelled dialog.
template <class Form> using TReportHandler = AnsiString (Form::*)() const;

// A painted control that runs a command: its click and a screen reader's press of it run the
// command with `OnExecute`.
template <class Form> struct TActionControl {
    std::variant<TImage * Form::*, TLabel * Form::*> Control{};
    TNotifyHandler<Form> OnExecute = nullptr;
    // What a screen reader calls the control; empty: its caption.
    AnsiLiteral AccessibleName{};
};

// One command of a form, which becomes one action of the form's action list (ActnList.h): its keys,
// the controls that show it with their handlers, and what a screen reader hears once it has run. A
// key runs the handler of the first visible control, so two pictures that share one place and show
// in turn (expand, collapse) are one command. A control that shows a command needs a name for
// screen readers, its own or its caption.
template <class Form> struct TActionDesign {
    // For messages and tests: "Generate".
    std::string_view Name;
    // Keys with their modifiers, in English ("Return", "Ctrl+G", "F1", "Escape"; see
    // TextToShortCut), answered while the form is the active window.
    std::array<std::string_view, 2> Keys{};
    std::array<TActionControl<Form>, 2> Controls{};
    // A command that no control shows: what its keys run.
    TNotifyHandler<Form> OnExecute = nullptr;
    TReportHandler<Form> Report = nullptr;
    // The row runs the form's close request instead of a handler, as the window's close button
    // does.
    bool Close = false;
};

template <class Form> struct TFormDesign {
    AnsiLiteral Caption;
    TPosition Position = poDesigned;
    int Left = 0;
    int Top = 0;
    int ClientWidth = 0;
    int ClientHeight = 0;
    TBorderStyle BorderStyle = bsSingle;
    TBorderIcons BorderIcons = biSystemMenu;
    TFormStyle FormStyle = fsNormal;
    TColor Color = clBtnFace;
    TFont Font{};
    std::string_view Icon{};
    TNotifyHandler<Form> OnShow = nullptr;
    TNotifyHandler<Form> OnHide = nullptr;
    TMouseMoveHandler<Form> OnMouseMove = nullptr;
    std::span<const TComponentDesign<Form>> Components;
    // Empty: the caption, for a window whose caption is seen.
    AnsiLiteral AccessibleName{};
    // Met by screen readers as a dialog, whose description they read when it opens: for a window
    // whose content no control with the focus reads.
    bool AccessibleDialog = false;
    std::span<const AnsiLiteral> AccessibleDescription{};
    std::span<const TActionDesign<Form>> Actions{};
};

namespace detail {

template <class Form> TNotifyEvent Bind(Form& form, TNotifyHandler<Form> handler) {
    if (handler == nullptr) {
        return {};
    }
    return [&form, handler](TObject* sender) { (form.*handler)(sender); };
}

template <class Form> TMouseMoveEvent Bind(Form& form, TMouseMoveHandler<Form> handler) {
    if (handler == nullptr) {
        return {};
    }
    return [&form, handler](TObject* sender, TShiftState shift, int x, int y) {
        (form.*handler)(sender, shift, x, y);
    };
}

template <class Form>
void ApplyControl(Form& form, TControl& control, const TControlDesign<Form>& d) {
    control.SetBounds(d.Bounds);
    control.SetCursor(d.Cursor);
    control.OnMouseMove = Bind(form, d.OnMouseMove);
}

// Called first for a control that shows text: a label measures itself on every change, and
// measuring in the form's font would load a font that nothing shows.
template <class Row> void ApplyFontAndColor(TControl& control, const Row& d) {
    if (d.Font) {
        control.SetFont(*d.Font);
    }
    if (d.Color) {
        control.SetColor(*d.Color);
    }
}

template <class Form> TReportEvent BindReport(Form& form, const TActionDesign<Form>& d) {
    if (d.Report == nullptr) {
        return {};
    }
    return [&form, report = d.Report] { return (form.*report)(); };
}

template <class Form> void AddAction(Form& form, const TActionDesign<Form>& d) {
    std::vector<TShortCut> keys;
    for (std::string_view key : d.Keys) {
        if (key.empty()) {
            continue;
        }
        const std::optional<TShortCut> shortCut = TextToShortCut(key);
        if (!shortCut) {
            throw std::logic_error("the program cannot read the key " + std::string(key));
        }
        keys.push_back(*shortCut);
    }
    const bool controls = std::ranges::any_of(
        d.Controls, [](const TActionControl<Form>& c) { return c.OnExecute != nullptr; });
    const bool keysRunIt = d.OnExecute != nullptr && !keys.empty();
    if (d.Close ? controls || keys.empty() || d.OnExecute != nullptr : controls == keysRunIt) {
        throw std::logic_error("the command " + std::string(d.Name) +
                               " needs controls with handlers, or keys with a handler or for the "
                               "close request");
    }
    TAction& action = form.Actions().Add(d.Name, std::move(keys), BindReport(form, d), d.Close);
    action.OnExecute = Bind(form, d.OnExecute);
    for (const TActionControl<Form>& c : d.Controls) {
        if (c.OnExecute == nullptr) {
            continue;
        }
        TGraphicControl* control =
            std::visit([&](auto field) -> TGraphicControl* { return form.*field; }, c.Control);
        if (control == nullptr) {
            throw std::logic_error("the command " + std::string(d.Name) +
                                   " names a control the window lacks");
        }
        if (c.AccessibleName.Length() > 0) {
            control->SetAccessibleName(c.AccessibleName);
        }
        form.Actions().Link(action, *control, Bind(form, c.OnExecute));
    }
}

// Screen readers meet a control that shows a command as a button, which needs a name.
inline void CheckCommandControlsAreNamed(const TForm& form) {
    for (const TGraphicControl* control : form.GraphicControls()) {
        if (control->Action() != nullptr && control->AccessibleName().IsEmpty() &&
            control->Caption().IsEmpty()) {
            throw std::logic_error("the clickable control " + control->Name() +
                                   " has no name for screen readers");
        }
    }
}

template <class Form> void Apply(Form& form, TLabel& label, const TLabelDesign<Form>& d) {
    ApplyFontAndColor(label, d);
    ApplyControl(form, label, d.Control);
    label.SetCaption(d.Caption);
    label.SetAccessibleName(d.AccessibleName);
    label.SetAccessibleHidden(d.AccessibleHidden);
}

template <class Form> void Apply(Form& form, TImage& image, const TImageDesign<Form>& d) {
    ApplyControl(form, image, d.Control);
    image.SetPicture(LoadPicture(d.Picture));
    image.SetAccessibleName(d.AccessibleName);
}

template <class Form> void Apply(Form& form, TBevel& bevel, const TBevelDesign<Form>& d) {
    ApplyControl(form, bevel, d.Control);
    bevel.SetShape(d.Shape, d.Style);
}

template <class Form> void Apply(Form& form, TCheckBox& box, const TCheckBoxDesign<Form>& d) {
    ApplyFontAndColor(box, d);
    ApplyControl(form, box, d.Control);
    box.SetCaption(d.Caption);
    box.SetChecked(d.Checked);
    box.SetTabOrder(d.TabOrder);
    box.OnClick = Bind(form, d.OnClick);
    box.SetAccessibleName(d.AccessibleName);
}

template <class Form> void Apply(Form& form, TMemo& memo, const TMemoDesign<Form>& d) {
    ApplyFontAndColor(memo, d);
    ApplyControl(form, memo, d.Control);
    memo.SetOptions(d.Options);
    memo.SetTabOrder(d.TabOrder);
    std::string text;
    for (const AnsiLiteral& line : d.Lines) {
        text.append(line.View()).append("\r\n");
    }
    memo.Lines().SetText(AnsiString::FromBytes(std::move(text)));
    memo.SetAccessibleName(d.AccessibleName);
}

template <class Form, class Dialog>
void Apply(Form&, Dialog& dialog, const TFileDialogDesign<Form, Dialog>& d) {
    dialog.SetFilter(d.Filter);
}

template <class Form> void Apply(Form& form, TTimer& timer, const TTimerDesign<Form>& d) {
    timer.SetInterval(d.Interval);
    timer.OnTimer = Bind(form, d.OnTimer);
    timer.SetEnabled(d.Enabled);
}

// Makes the row's component, stores it in the row's field and gives it the row's properties.
template <class Form, class Row> void Create(Form& form, const Row& row) {
    using T = std::remove_pointer_t<std::remove_reference_t<decltype(form.*row.Field)>>;
    T* component = form.template Create<T>();
    component->SetName(row.Name);
    form.*row.Field = component;
    Apply(form, *component, row);
}

} // namespace detail

// Builds `form` from its design: the window's properties, then every component in creation order,
// each stored in its field with its properties and handler bindings.
template <class Form> void LoadDesign(Form& form, const TFormDesign<Form>& design) {
    form.SetCaption(design.Caption);
    form.SetBorder(design.BorderStyle, design.BorderIcons);
    form.SetFormStyle(design.FormStyle);
    form.SetColor(design.Color);
    form.SetFont(design.Font);
    if (!design.Icon.empty()) {
        form.SetIcon(design.Icon);
    }
    form.SetClientSize(design.ClientWidth, design.ClientHeight);
    form.SetPlacement(design.Position, design.Left, design.Top);
    form.OnShow = detail::Bind(form, design.OnShow);
    form.OnHide = detail::Bind(form, design.OnHide);
    form.OnMouseMove = detail::Bind(form, design.OnMouseMove);
    SetAccessibleName(form, design.AccessibleName);

    for (const TComponentDesign<Form>& row : design.Components) {
        std::visit([&](const auto& kind) { detail::Create(form, kind); }, row);
    }
    form.SetAccessibleDialog(design.AccessibleDialog);
    SetAccessibleDescription(form, design.AccessibleDescription);
    for (const TActionDesign<Form>& d : design.Actions) {
        detail::AddAction(form, d);
    }
    detail::CheckCommandControlsAreNamed(form);
}

} // namespace vcl
