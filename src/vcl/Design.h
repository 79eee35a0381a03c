#pragma once

// Design data: a window's layout as one constant table beside its unit, read when the window is
// created. Each entry names the form's field that receives the component (its kind follows from the
// field's type) and the form's member functions its events call, so a missing control or handler
// does not compile; a field that the entry's kind does not use fails to compile in a constant
// layout (EveryFieldIsUsed), and fails at start-up like a missing picture or a key named twice.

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

template <class Form>
using TComponentField =
    std::variant<TBevel * Form::*, TLabel * Form::*, TImage * Form::*, TCheckBox * Form::*,
                 TMemo * Form::*, TOpenDialog * Form::*, TSaveDialog * Form::*, TTimer * Form::*>;

// One row for every kind; a field that the kind does not use (a picture on a label) is an error:
// when the layout is compiled for a constant layout that says so (EveryFieldIsUsed), and when the
// window is made for every layout.
template <class Form> struct TComponentDesign {
    TComponentField<Form> Field;
    std::string_view Name;
    TRect Bounds{};
    AnsiLiteral Caption{};
    // Empty: the form's font and colour.
    std::optional<TFont> Font{};
    std::optional<TColor> Color{};
    TCursor Cursor = crDefault;
    std::string_view Picture{};
    TBevelShape Shape = bsBox;
    TBevelStyle Style = bsLowered;
    bool Checked = false;
    TMemoOptions Memo{};
    std::span<const AnsiLiteral> Lines{};
    int TabOrder = -1;
    bool Enabled = true;
    unsigned Interval = 1000;
    AnsiLiteral Filter{};
    TNotifyHandler<Form> OnClick = nullptr;
    TMouseMoveHandler<Form> OnMouseMove = nullptr;
    TNotifyHandler<Form> OnTimer = nullptr;
    // What a screen reader calls the control; empty for a label or check box: its caption. A
    // label that is no button and has both is heard as «name: caption».
    AnsiLiteral AccessibleName{};
    // Passed over by screen readers, such as a copy of a text they read elsewhere.
    bool AccessibleHidden = false;
    AnsiLiteral AccessibleDescription{};
};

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

// Whether a row binds a handler. The compiler cannot tell a bound member function from none in a
// constant expression in every build (not with the null-pointer sanitizer), so the check of a
// constant layout leaves handlers to the one when the window is made.
template <class Handler> constexpr bool Binds(Handler handler) {
    return !std::is_constant_evaluated() && handler != nullptr;
}

// The first field of `d` that a component of kind T does not use but the row sets, or empty.
template <class Form, class T>
constexpr std::string_view FieldTheKindIgnores(const TComponentDesign<Form>& d) {
    constexpr bool control = std::is_base_of_v<TControl, T>;
    constexpr bool painted = std::is_base_of_v<TGraphicControl, T>;
    constexpr bool windowed = std::is_base_of_v<TWinControl, T>;
    constexpr bool captioned = std::is_same_v<T, TLabel> || std::is_same_v<T, TCheckBox>;
    constexpr bool image = std::is_same_v<T, TImage>;
    constexpr bool bevel = std::is_same_v<T, TBevel>;
    constexpr bool checkBox = std::is_same_v<T, TCheckBox>;
    constexpr bool memo = std::is_same_v<T, TMemo>;
    constexpr bool dialog = std::is_base_of_v<TOpenDialog, T>;
    constexpr bool timer = std::is_same_v<T, TTimer>;
    constexpr TComponentDesign<Form> unset{};
    const struct {
        std::string_view Name;
        bool Used;
        bool Set;
    } fields[] = {
        {"Bounds", control, d.Bounds != unset.Bounds},
        {"Caption", captioned, d.Caption.Length() > 0},
        {"Font", control, d.Font.has_value()},
        {"Color", control, d.Color.has_value()},
        {"Cursor", control, d.Cursor != unset.Cursor},
        {"Picture", image, !d.Picture.empty()},
        {"Shape", bevel, d.Shape != unset.Shape},
        {"Style", bevel, d.Style != unset.Style},
        {"Checked", checkBox, d.Checked != unset.Checked},
        {"Memo", memo, d.Memo != unset.Memo},
        {"Lines", memo, !d.Lines.empty()},
        {"TabOrder", windowed, d.TabOrder != unset.TabOrder},
        {"Enabled", timer, d.Enabled != unset.Enabled},
        {"Interval", timer, d.Interval != unset.Interval},
        {"Filter", dialog, d.Filter.Length() > 0},
        {"OnClick", checkBox, Binds(d.OnClick)},
        {"OnMouseMove", control, Binds(d.OnMouseMove)},
        {"OnTimer", timer, Binds(d.OnTimer)},
        {"AccessibleName", control, d.AccessibleName.Length() > 0},
        {"AccessibleHidden", painted, d.AccessibleHidden != unset.AccessibleHidden},
        {"AccessibleDescription", painted, d.AccessibleDescription.Length() > 0},
    };
    for (const auto& field : fields) {
        if (field.Set && !field.Used) {
            return field.Name;
        }
    }
    return {};
}

template <class Form>
void ApplyControl(Form& form, TControl& control, const TComponentDesign<Form>& d) {
    // The font first: a label measures itself on every change, and measuring in the form's font
    // would load a font that nothing shows.
    if (d.Font) {
        control.SetFont(*d.Font);
    }
    control.SetBounds(d.Bounds);
    control.SetCursor(d.Cursor);
    if (d.Color) {
        control.SetColor(*d.Color);
    }
    control.SetCaption(d.Caption);
    control.SetAccessibleName(d.AccessibleName);
    control.SetAccessibleHidden(d.AccessibleHidden);
    control.SetAccessibleDescription(d.AccessibleDescription);
    control.OnMouseMove = Bind(form, d.OnMouseMove);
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
    if (d.Close ? controls || keys.empty() : !controls) {
        throw std::logic_error("the command " + std::string(d.Name) +
                               " needs controls with handlers, or keys for the close request");
    }
    TAction& action = form.Actions().Add(d.Name, std::move(keys), BindReport(form, d), d.Close);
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

template <class Form, class T>
void ApplyKind(Form& form, T& component, const TComponentDesign<Form>& d) {
    if (const std::string_view ignored = FieldTheKindIgnores<Form, T>(d); !ignored.empty()) {
        throw std::logic_error("the component " + std::string(d.Name) + " sets " +
                               std::string(ignored) + ", which its kind does not use");
    }
    if constexpr (std::is_base_of_v<TControl, T>) {
        ApplyControl(form, component, d);
    }
    if constexpr (std::is_same_v<T, TImage>) {
        component.SetPicture(LoadPicture(d.Picture));
    } else if constexpr (std::is_same_v<T, TBevel>) {
        component.SetShape(d.Shape, d.Style);
    } else if constexpr (std::is_same_v<T, TCheckBox>) {
        component.SetChecked(d.Checked);
        component.SetTabOrder(d.TabOrder);
        component.OnClick = Bind(form, d.OnClick);
    } else if constexpr (std::is_same_v<T, TMemo>) {
        component.SetOptions(d.Memo);
        component.SetTabOrder(d.TabOrder);
        std::string text;
        for (const AnsiLiteral& line : d.Lines) {
            text.append(line.View()).append("\r\n");
        }
        component.Lines().SetText(AnsiString::FromBytes(std::move(text)));
    } else if constexpr (std::is_base_of_v<TOpenDialog, T>) {
        component.SetFilter(d.Filter);
    } else if constexpr (std::is_same_v<T, TTimer>) {
        component.SetInterval(d.Interval);
        component.OnTimer = Bind(form, d.OnTimer);
        component.SetEnabled(d.Enabled);
    }
}

template <class Form>
constexpr std::string_view FieldTheRowsKindIgnores(const TComponentDesign<Form>& d) {
    return std::visit(
        [&](auto field) {
            using T = std::remove_pointer_t<
                std::remove_reference_t<decltype(std::declval<Form&>().*field)>>;
            return FieldTheKindIgnores<Form, T>(d);
        },
        d.Field);
}

} // namespace detail

// Whether every row leaves alone the fields its kind does not use, for a layout that is constant
// to check when it is compiled: static_assert(EveryFieldIsUsed(kComponents)). LoadDesign checks
// every layout again when the window is made, handlers included.
template <class Form, std::size_t N>
consteval bool EveryFieldIsUsed(const TComponentDesign<Form> (&rows)[N]) {
    for (const TComponentDesign<Form>& row : rows) {
        if (!detail::FieldTheRowsKindIgnores(row).empty()) {
            return false;
        }
    }
    return true;
}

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

    for (const TComponentDesign<Form>& d : design.Components) {
        std::visit(
            [&](auto field) {
                using T = std::remove_pointer_t<std::remove_reference_t<decltype(form.*field)>>;
                T* component = form.template Create<T>();
                component->SetName(d.Name);
                form.*field = component;
                detail::ApplyKind(form, *component, d);
            },
            d.Field);
    }
    form.SetAccessibleDialog(design.AccessibleDialog);
    SetAccessibleDescription(form, design.AccessibleDescription);
    for (const TActionDesign<Form>& d : design.Actions) {
        detail::AddAction(form, d);
    }
    detail::CheckCommandControlsAreNamed(form);
}

} // namespace vcl
