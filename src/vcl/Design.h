#pragma once

// Design data: a window's layout as one constant table beside its unit, read when the window is
// created. Each entry names the form's field that receives the component (its kind follows from the
// field's type) and the form's member functions its events call, so a missing control or handler
// does not compile and a missing picture fails at start-up.

#include "Dialogs.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "Timers.h"

#include <optional>
#include <span>
#include <string_view>
#include <variant>

namespace vcl {

template <class Form> using TNotifyHandler = void (Form::*)(TObject* Sender);
template <class Form>
using TMouseMoveHandler = void (Form::*)(TObject* Sender, TShiftState Shift, int X, int Y);

template <class Form>
using TComponentField =
    std::variant<TBevel * Form::*, TLabel * Form::*, TImage * Form::*, TCheckBox * Form::*,
                 TMemo * Form::*, TOpenDialog * Form::*, TSaveDialog * Form::*, TTimer * Form::*>;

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
    control.OnClick = Bind(form, d.OnClick);
    control.OnMouseMove = Bind(form, d.OnMouseMove);
}

template <class Form, class T>
void ApplyKind(Form& form, T& component, const TComponentDesign<Form>& d) {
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
        form.SetIcon(LoadPicture(design.Icon));
    }
    form.SetClientSize(design.ClientWidth, design.ClientHeight);
    form.SetPlacement(design.Position, design.Left, design.Top);
    form.OnShow = detail::Bind(form, design.OnShow);
    form.OnHide = detail::Bind(form, design.OnHide);
    form.OnMouseMove = detail::Bind(form, design.OnMouseMove);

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
}

} // namespace vcl
