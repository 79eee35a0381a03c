#pragma once

// Forms and the application object. A form owns one top-level window and every component created
// on it; it paints its graphic controls, routes pointer events to the topmost control under the
// pointer and runs every handler inside the application's error guard.

#include "ActnList.h"
#include "Classes.h"
#include "Controls.h"
#include "Graphics.h"
#include "vcl/core/AnsiString.h"

#include <memory>
#include <string_view>
#include <vector>

namespace vcl {

class TGraphicControl;
class TWinControl;

struct TBorderIcons {
    bool SystemMenu = true;
};
inline constexpr TBorderIcons biSystemMenu{true};
inline constexpr TBorderIcons biNone{false};

enum class TFormStyle { fsNormal, fsStayOnTop };
using enum TFormStyle;
enum class TPosition { poDesigned, poScreenCenter };
using enum TPosition;

// Title bar and borders of a single-border window on the system the layouts were designed for: a
// form's outer height while the window manager has not told the real frame, and the frame that
// layouts add to a client height to get an outer one.
inline constexpr int kDesignFrameHeight = 30;

class TForm : public TComponent {
public:
    TForm();
    ~TForm() override;

    const AnsiString& Caption() const { return caption_; }
    void SetCaption(const AnsiString& caption);

    // The outer position (frame included) on the screen.
    int Left() const;
    int Top() const;
    void SetPlacement(TPosition position, int left, int top);

    int ClientWidth() const { return clientWidth_; }
    int ClientHeight() const { return clientHeight_; }
    void SetClientSize(int width, int height);
    // The outer height: client area plus title bar and borders.
    int Height() const;
    void SetHeight(int height);

    void SetBorder(TBorderStyle style, TBorderIcons icons);
    void SetFormStyle(TFormStyle style);
    // The window icon: the program's icon of that resource name, in every size it carries.
    void SetIcon(std::string_view iconName);

    TColor Color() const { return color_; }
    void SetColor(TColor color);
    const TFont& Font() const { return font_; }
    void SetFont(const TFont& font);

    bool Visible() const;
    void Show();
    void Hide();
    // What the window's close button does: hides a secondary form, ends the program for the main
    // form.
    void Close();

    // The form's commands.
    TActionList& Actions() { return actions_; }
    const TActionList& Actions() const { return actions_; }
    // The command that `key` runs while this form is the active window: its own, else that of the
    // main form it belongs to, so that the main window's keys work from a card that does not use
    // them.
    TAction* FindShortCut(const TShortCut& key) const;

    TNotifyEvent OnShow;
    // Runs when a visible form is hidden, by the program or by a close request to a secondary form.
    TNotifyEvent OnHide;
    TMouseMoveEvent OnMouseMove;

    // Components are owned by the form and live as long as it does; creation order is painting
    // order for graphic controls.
    template <class T> T* Create() {
        auto component = std::make_unique<T>(*this);
        T* created = component.get();
        Adopt(std::move(component));
        return created;
    }

    // The topmost visible graphic control at a client point, or null over the bare background.
    TGraphicControl* GraphicControlAt(int x, int y) const;
    const std::vector<TGraphicControl*>& GraphicControls() const { return graphicControls_; }
    const std::vector<TWinControl*>& WindowedControls() const { return windowedControls_; }
    // A form that screen readers meet as a dialog, whose description they read when it opens.
    bool AccessibleDialog() const { return accessibleDialog_; }
    void SetAccessibleDialog(bool dialog) { accessibleDialog_ = dialog; }

    // For controls: their look or bounds changed.
    void InvalidateRect(const TRect& area);
    void ControlChanged(TControl& control);

    class TWindow;
    TWindow& Window() const { return *window_; }

    // A secondary form belongs to the main form: it has no taskbar entry of its own, stays above
    // the main form and leaves it the keys it has no command for. The application makes every
    // form after the first belong to the first.
    void BelongTo(TForm& mainForm);

private:
    void Adopt(std::unique_ptr<TComponent> component);
    void UpdateWindowFlags();

    std::unique_ptr<TWindow> window_;
    TForm* mainForm_ = nullptr;
    TActionList actions_{*this};
    std::vector<std::unique_ptr<TComponent>> components_;
    std::vector<TGraphicControl*> graphicControls_;
    std::vector<TWinControl*> windowedControls_;
    AnsiString caption_;
    int clientWidth_ = 0;
    int clientHeight_ = 0;
    TBorderStyle borderStyle_ = bsSingle;
    TBorderIcons borderIcons_{};
    TFormStyle formStyle_ = fsNormal;
    TPosition position_ = poDesigned;
    bool placed_ = false;
    TColor color_ = clBtnFace;
    TFont font_{};
    bool accessibleDialog_ = false;
};

// Where the application shows its error messages (a message box with the error icon) and its
// messages of information (the information icon), unless a test puts a recorder in.
class TErrorDisplay {
public:
    virtual void ShowMessage(const AnsiString& caption, const AnsiString& text) = 0;
    // A display that records only errors passes these over.
    virtual void ShowInformation(const AnsiString& /*caption*/, const AnsiString& /*text*/) {}

protected:
    ~TErrorDisplay() = default;
};

class TApplication : public TComponent {
public:
    TApplication();
    ~TApplication() override;

    void Initialize();

    const AnsiString& Title() const { return title_; }
    void SetTitle(const AnsiString& title);

    // Creates a form owned by the application; the first one created becomes the main form.
    template <class F> void CreateForm(F*& reference) {
        auto form = std::make_unique<F>();
        reference = form.get();
        AdoptForm(std::move(form));
    }
    TForm* MainForm() const { return mainForm_; }

    // Shows the main form and runs the event loop until the main form is closed.
    int Run();
    void Terminate();

    // Runs `handler`; an error it raises ends it and is shown by the error display.
    template <class Handler> void Guard(Handler&& handler) noexcept {
        try {
            handler();
        } catch (...) {
            HandleException();
        }
    }
    void HandleException() noexcept;

    // Tells the user `text` in a message box of information captioned with the title, and returns
    // once it is closed.
    void ShowInformation(const AnsiString& text);

    void SetErrorDisplay(TErrorDisplay* display) { errorDisplay_ = display; }

private:
    void AdoptForm(std::unique_ptr<TForm> form);

    AnsiString title_;
    std::vector<std::unique_ptr<TForm>> forms_;
    TForm* mainForm_ = nullptr;
    TErrorDisplay* errorDisplay_ = nullptr;
};

// The one application object of the process.
extern TApplication* const Application;

} // namespace vcl
