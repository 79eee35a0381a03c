#include "FormAccessible.h"

#include "Announcer.h"
#include "FormWindow.h"
#include "NativeControl.h"
#include "QtConversions.h"
#include "vcl/Accessibility.h"
#include "vcl/ActnList.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"
#include "vcl/core/ZOrder.h"

#include <QAccessibleWidget>
#include <QEvent>
#include <QTimer>
#include <algorithm>
#include <unordered_map>
#include <vector>

namespace vcl {

namespace qt {

namespace {

bool Clickable(const TGraphicControl& control) {
    return control.Action() != nullptr;
}

// Labels are read unless hidden; a picture is met only when it can be clicked or has a name;
// frames are decoration.
bool Exposed(const TGraphicControl& control) {
    if (control.AccessibleHidden()) {
        return false;
    }
    if (dynamic_cast<const TLabel*>(&control) != nullptr) {
        return true;
    }
    if (dynamic_cast<const TImage*>(&control) != nullptr) {
        return Clickable(control) || !control.AccessibleName().IsEmpty();
    }
    return false;
}

QRect ToQRect(const TRect& r) {
    return {r.Left, r.Top, r.Width, r.Height};
}

// A press does what a click on the control does, and only where a click could reach it: not on a
// hidden control or window. Its command keeps it from running while a modal window is up.
void Press(TGraphicControl& control) {
    if (control.Visible() && control.Parent().Visible()) {
        control.Click();
    }
}

// One painted control. It lives as long as its form's interface, which lives as long as the form.
class TGraphicAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    explicit TGraphicAccessible(TGraphicControl& control) : control_(control) {}

    bool isValid() const override { return true; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return Window().windowHandle(); }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(&Window());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text kind) const override {
        if (kind != QAccessible::Name) {
            return {};
        }
        const AnsiString& name = control_.AccessibleName();
        if (name.IsEmpty()) {
            return ToQString(control_.Caption());
        }
        // A label that shows a value, such as a count, is heard as what it shows and the value.
        if (role() == QAccessible::StaticText && !control_.Caption().IsEmpty()) {
            return ToQString(name) + QStringLiteral(": ") + ToQString(control_.Caption());
        }
        return ToQString(name);
    }
    void setText(QAccessible::Text, const QString&) override {}

    // A label that the window's description reads when the window opens labels the window, so
    // that it is not read a second time as a loose text of the window.
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override {
        if (!(match & QAccessible::Labelled) || role() != QAccessible::StaticText ||
            !Window().accessibleDescription().split(u'\n').contains(text(QAccessible::Name))) {
            return {};
        }
        return {{parent(), QAccessible::Labelled}};
    }

    // On the screen, as every interface gives its place.
    QRect rect() const override {
        const QRect local = ToQRect(control_.BoundsRect());
        return {Window().mapToGlobal(local.topLeft()), local.size()};
    }

    QAccessible::Role role() const override {
        if (Clickable(control_)) {
            return QAccessible::Button;
        }
        if (dynamic_cast<const TImage*>(&control_) != nullptr) {
            return QAccessible::Graphic;
        }
        return QAccessible::StaticText;
    }

    // Painted controls never take the keyboard focus.
    QAccessible::State state() const override {
        QAccessible::State state;
        const QWidget& window = Window();
        state.invisible = !control_.Visible() || !window.isVisible();
        state.offscreen =
            state.invisible || !window.rect().intersects(ToQRect(control_.BoundsRect()));
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ActionInterface && Clickable(control_)) {
            return static_cast<QAccessibleActionInterface*>(this);
        }
        return nullptr;
    }

    QStringList actionNames() const override {
        return Clickable(control_) ? QStringList{pressAction()} : QStringList{};
    }
    // The keys of the command the control runs, as the desktop writes them, in the place of a
    // shortcut: the third of the three key bindings that the accessibility bus knows (the key of a
    // control in view, the keys that reach it through menus, a shortcut). Screen readers say it
    // where they meet the control without pressing it.
    QStringList keyBindingsForAction(const QString& name) const override {
        if (name != pressAction() || control_.Action() == nullptr ||
            control_.Action()->ShortCuts().empty()) {
            return {};
        }
        QStringList keys;
        for (const TShortCut& key : control_.Action()->ShortCuts()) {
            keys.push_back(QString::fromStdString(ShortCutToText(key)));
        }
        return {QString(), QString(), keys.join(QStringLiteral(", "))};
    }

    void doAction(const QString& name) override {
        if (name != pressAction()) {
            return;
        }
        // The click runs once the screen reader has its answer: it may open a modal dialog, and
        // the reader would wait for the answer as long as the dialog is up.
        TGraphicControl* control = &control_;
        QTimer::singleShot(0, &Window(), [control] { Press(*control); });
    }

private:
    QWidget& Window() const { return control_.Parent().Window(); }

    TGraphicControl& control_;
};

// Whether a window is still being introduced: from when it is shown until it first loses the
// keyboard. Screen readers read a window's description each time the window gets the keyboard;
// coming back to a window is not opening it, and a description read again in full there would
// bury what the user came back for.
class TIntroduction final : public QObject {
public:
    TIntroduction(QWidget& window, QAccessibleInterface& accessible)
        : window_(window), accessible_(accessible) {
        window.installEventFilter(this);
    }
    bool Introducing() const { return introducing_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &window_) {
            return false;
        }
        if (event->type() == QEvent::Show) {
            Set(true);
        } else if (event->type() == QEvent::WindowDeactivate) {
            Set(false);
        }
        return false;
    }

private:
    // Told, so that a screen reader that keeps what it read does not read the old description.
    void Set(bool introducing) {
        const bool changed = introducing != introducing_;
        introducing_ = introducing;
        if (changed && QAccessible::isActive() && !window_.accessibleDescription().isEmpty()) {
            QAccessibleEvent event(&accessible_, QAccessible::DescriptionChanged);
            QAccessible::updateAccessibility(&event);
        }
    }

    QWidget& window_;
    QAccessibleInterface& accessible_;
    bool introducing_ = true;
};

// A form's window: its painted controls in creation order, then its windowed controls. Its
// description introduces it (see TIntroduction). It says what its commands report through its
// announcer.
class TFormAccessible final : public QAccessibleWidget {
public:
    explicit TFormAccessible(TForm::TWindow& window)
        : QAccessibleWidget(&window, QAccessible::Window), form_(window.Form()),
          introduction_(window, *this), announcer_(window) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Description && !introduction_.Introducing()) {
            return {};
        }
        return QAccessibleWidget::text(kind);
    }

    // Its name and description, as it reads when it opens.
    QString Introduction() const {
        return (QAccessibleWidget::text(QAccessible::Name) + QStringLiteral(". ") +
                widget()->accessibleDescription())
            .simplified();
    }

    // Qt deletes this when the window goes, after the form's controls.
    ~TFormAccessible() override {
        for (const auto& [control, id] : ids_) {
            QAccessible::deleteAccessibleInterface(id);
        }
    }

    QAccessible::Role role() const override {
        return form_.AccessibleDialog() ? QAccessible::Dialog : QAccessible::Window;
    }

    int childCount() const override { return static_cast<int>(Children().size()); }

    QAccessibleInterface* child(int index) const override {
        const std::vector<QAccessibleInterface*> children = Children();
        return index >= 0 && index < static_cast<int>(children.size()) ? children[index] : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        const std::vector<QAccessibleInterface*> children = Children();
        const auto found = std::find(children.begin(), children.end(), child);
        return found == children.end() ? -1 : static_cast<int>(found - children.begin());
    }

    // Windowed controls lie above the painted ones; among those the topmost that a screen reader
    // meets, so the generate button is found under the picture that covers it.
    QAccessibleInterface* childAt(int x, int y) const override {
        const QPoint at = widget()->mapFromGlobal(QPoint(x, y));
        if (TWinControl* windowed = TopmostAt(form_.WindowedControls(), at.x(), at.y())) {
            return QAccessible::queryAccessibleInterface(&windowed->Native().Widget());
        }
        TGraphicControl* painted = TopmostAt(form_.GraphicControls(), at.x(), at.y(),
                                             [](const TGraphicControl& c) { return Exposed(c); });
        return painted != nullptr ? Interface(*painted) : nullptr;
    }

    void Announce(const QString& text) { announcer_.Say(text); }

    QAccessibleInterface* Interface(TGraphicControl& control) const {
        auto [entry, added] = ids_.try_emplace(&control, 0);
        if (added) {
            entry->second =
                QAccessible::registerAccessibleInterface(new TGraphicAccessible(control));
        }
        return QAccessible::accessibleInterface(entry->second);
    }

private:
    std::vector<QAccessibleInterface*> Children() const {
        std::vector<QAccessibleInterface*> children;
        for (TGraphicControl* control : form_.GraphicControls()) {
            if (control->Visible() && Exposed(*control)) {
                children.push_back(Interface(*control));
            }
        }
        for (TWinControl* windowed : form_.WindowedControls()) {
            if (QAccessibleInterface* accessible =
                    QAccessible::queryAccessibleInterface(&windowed->Native().Widget())) {
                children.push_back(accessible);
            }
        }
        return children;
    }

    TForm& form_;
    mutable std::unordered_map<const TGraphicControl*, QAccessible::Id> ids_;
    TIntroduction introduction_;
    TAnnouncer announcer_;
};

QAccessibleInterface* FormInterfaceFactory(const QString&, QObject* object) {
    if (auto* window = dynamic_cast<TForm::TWindow*>(object)) {
        return new TFormAccessible(*window);
    }
    return nullptr;
}

// The interface of an exposed painted control, or null for any other control and while no screen
// reader listens.
QAccessibleInterface* ExposedInterface(TControl& control) {
    auto* graphic = dynamic_cast<TGraphicControl*>(&control);
    if (!QAccessible::isActive() || graphic == nullptr || !Exposed(*graphic)) {
        return nullptr;
    }
    auto* form = dynamic_cast<TFormAccessible*>(
        QAccessible::queryAccessibleInterface(&control.Parent().Window()));
    return form != nullptr ? form->Interface(*graphic) : nullptr;
}

} // namespace

void InstallFormAccessibility() {
    // Qt keeps each factory once, and forgets them all when its application object goes.
    QAccessible::installFactory(FormInterfaceFactory);
}

void AccessibleNameChanged(TControl& control) {
    if (!control.Visible()) {
        return;
    }
    if (QAccessibleInterface* accessible = ExposedInterface(control)) {
        QAccessibleEvent event(accessible, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

// A painted control that comes or goes is a child added to or removed from its window.
void AccessibleVisibilityChanged(TControl& control) {
    if (QAccessibleInterface* accessible = ExposedInterface(control)) {
        QAccessibleEvent event(accessible, control.Visible() ? QAccessible::ObjectCreated
                                                             : QAccessible::ObjectDestroyed);
        QAccessible::updateAccessibility(&event);
    }
}

} // namespace qt

void SetAccessibleName(TForm& form, const AnsiString& name) {
    form.Window().setAccessibleName(qt::ToQString(name));
}

void SetAccessibleDescription(TForm& form, std::span<const AnsiLiteral> lines) {
    QString description;
    for (const AnsiLiteral& line : lines) {
        description += qt::ToQString(line.View());
        description += u'\n';
    }
    form.Window().setAccessibleDescription(description.trimmed());
}

namespace {

// The form's interface while a screen reader listens, or null.
qt::TFormAccessible* ListenedTo(TForm& form) {
    if (!QAccessible::isActive()) {
        return nullptr;
    }
    return dynamic_cast<qt::TFormAccessible*>(
        QAccessible::queryAccessibleInterface(&form.Window()));
}

} // namespace

void Announce(TForm& form, const AnsiString& text) {
    if (qt::TFormAccessible* window = ListenedTo(form)) {
        window->Announce(qt::ToQString(text));
    }
}

void IntroduceAgain(TForm& form) {
    qt::TFormAccessible* window = ListenedTo(form);
    if (window != nullptr && form.Window().isActiveWindow()) {
        window->Announce(window->Introduction());
    }
}

} // namespace vcl
