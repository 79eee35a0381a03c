#pragma once

// Controls: the base with bounds, visibility, cursor, font, colour and the pointer's moves, and its
// two kinds. Graphic controls have no native window: their form paints them in creation order
// and hit-tests them in reverse. Windowed controls own a native widget that lies above every
// graphic control of the form.

#include "Classes.h"
#include "Graphics.h"
#include "vcl/core/AnsiString.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vcl {

class TForm;
class TCanvas;
class TAction;

enum class TBorderStyle { bsNone, bsSingle };
using enum TBorderStyle;

struct TRect {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;

    bool Contains(int x, int y) const {
        return x >= Left && y >= Top && x < Left + Width && y < Top + Height;
    }
    friend bool operator==(const TRect&, const TRect&) = default;
};

class TControl : public TComponent {
public:
    explicit TControl(TForm& parent);

    TForm& Parent() const { return parent_; }

    // A control that fits itself to its content keeps its place: only the size waits for fitting.
    int Left() const { return bounds_.Left; }
    int Top() const { return bounds_.Top; }
    int Width() const { return BoundsRect().Width; }
    int Height() const { return BoundsRect().Height; }
    const TRect& BoundsRect() const {
        if (fitPending_) {
            FitNow();
        }
        return bounds_;
    }
    void SetLeft(int left) {
        const TRect& r = BoundsRect();
        SetBounds({left, r.Top, r.Width, r.Height});
    }
    void SetTop(int top) {
        const TRect& r = BoundsRect();
        SetBounds({r.Left, top, r.Width, r.Height});
    }
    void SetBounds(TRect bounds);

    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }

    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor cursor);

    // The control's own font, or its form's when it sets none.
    const TFont& Font() const;
    void SetFont(const TFont& font);
    void SetFontColor(TColor color);
    // The form's font changed: a control without a font of its own shows the new one.
    void ParentFontChanged();

    // The control's own colour, or its form's when it sets none.
    TColor Color() const;
    void SetColor(TColor color);

    const AnsiString& Caption() const { return caption_; }
    void SetCaption(const AnsiString& caption);

    // What a screen reader calls the control; empty: its caption. A hidden control is one the
    // screen reader passes over, such as a copy of a text it reads elsewhere.
    const AnsiString& AccessibleName() const { return accessibleName_; }
    void SetAccessibleName(const AnsiString& name);
    bool AccessibleHidden() const { return accessibleHidden_; }
    void SetAccessibleHidden(bool hidden) { accessibleHidden_ = hidden; }
    TMouseMoveEvent OnMouseMove;

protected:
    // Called after a property changed, so the control can resize or repaint.
    virtual void Changed() = 0;

    // For a control that takes the size of its content (a label): the size is worked out when the
    // bounds are next asked for, by Fitted(), so that a window nobody has seen yet measures
    // nothing while it is built.
    void FitLater() { fitPending_ = true; }
    virtual TRect Fitted() const { return bounds_; }

private:
    void FitNow() const {
        fitPending_ = false;
        bounds_ = Fitted();
    }

    TForm& parent_;
    mutable TRect bounds_;
    mutable bool fitPending_ = false;
    bool visible_ = true;
    TCursor cursor_ = crDefault;
    std::optional<TFont> font_;
    std::optional<TColor> color_;
    AnsiString caption_;
    AnsiString accessibleName_;
    bool accessibleHidden_ = false;
};

class TGraphicControl : public TControl {
public:
    explicit TGraphicControl(TForm& parent);
    virtual void Paint(TCanvas& canvas) const = 0;

    // The command the control shows, which its click and a screen reader's press of it run; null
    // for a control that only shows something. Set by the form's action list.
    TAction* Action() const { return action_; }
    void SetAction(TAction* action) { action_ = action; }
    // What a click on the control does: runs its command, if it has one.
    void Click();

protected:
    void Changed() override;

private:
    TAction* action_ = nullptr;
};

class TWinControl : public TControl {
public:
    explicit TWinControl(TForm& parent);
    ~TWinControl() override;

    int TabOrder() const { return tabOrder_; }
    void SetTabOrder(int order);
    bool Focused() const;
    void SetFocus();

    // The native widget; for the layer, and for tests and benchmarks that drive it.
    class TNativeWidget;
    TNativeWidget& Native() const { return *native_; }

protected:
    void Changed() override;
    void AttachNative(std::unique_ptr<TNativeWidget> native);

private:
    std::unique_ptr<TNativeWidget> native_;
    int tabOrder_ = -1;
};

} // namespace vcl
