#pragma once

// The three windows as a screen reader or a keyboard-only user meets them: the cards' fixture with
// the clock stopped, so that every generation gives the same surname, the file dialogs answered by
// script and a folder for the files they name.

#include "cards/CardsFixture.h"
#include "cards/TitleSlide.h"
#include "generation/RandomSource.h"
#include "support/TemporaryFolder.h"
#include "vcl/core/Cp1251.h"

#include <QAccessible>
#include <QtGui/private/qguiapplication_p.h>
#include <algorithm>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <string>
#include <vector>

// Makes the form's window the active one, as a click on it does; the offscreen platform has no
// window manager to give it back the keyboard when a card goes.
inline bool Activate(const vcl::TForm& form) {
    QWidget& window = vcl::WidgetOf(form);
    window.activateWindow();
    for (int pass = 0; pass < 100 && QApplication::activeWindow() != &window; ++pass) {
        QTest::qWait(10);
    }
    return QApplication::activeWindow() == &window;
}

class AccessibilityTest : public CardsTest {
protected:
    void SetUp() override {
        ProcessRandomSource().SetClock([] { return TTimeOfDay{12, 34, 56, 789}; });
        CardsTest::SetUp();
        ASSERT_TRUE(Activate(*main));
    }
    void TearDown() override {
        CardsTest::TearDown();
        ProcessRandomSource().SetClock(SystemTimeOfDayUtc);
    }

    testing_support::ScriptedFileDialogs dialogs;
    testing_support::TemporaryFolder folder;
};

// The interface a screen reader gets for a form's window.
inline QAccessibleInterface& AccessibleOf(const vcl::TForm& form) {
    return *QAccessible::queryAccessibleInterface(&vcl::WidgetOf(form));
}

inline std::string NameOf(const QAccessibleInterface& accessible) {
    return accessible.text(QAccessible::Name).toStdString();
}

// What a screen reader reads of it: a notification's text is its one label, which a braille
// display shows and the notification's history keeps; the notification itself has no name.
inline std::string ReadOf(const QAccessibleInterface& accessible) {
    if (accessible.role() == QAccessible::Notification) {
        EXPECT_EQ(NameOf(accessible), "") << "a name that says what the label says hides it";
        EXPECT_EQ(accessible.childCount(), 1);
        if (accessible.childCount() != 1) {
            return {};
        }
        const QAccessibleInterface& label = *accessible.child(0);
        EXPECT_EQ(label.role(), QAccessible::StaticText);
        EXPECT_EQ(label.parent(), &accessible);
        return NameOf(label);
    }
    return NameOf(accessible);
}

// The child of the form's window that a screen reader knows by `name`, or null.
inline QAccessibleInterface* ChildNamed(const vcl::TForm& form, const std::string& name) {
    QAccessibleInterface& window = AccessibleOf(form);
    for (int i = 0; i < window.childCount(); ++i) {
        QAccessibleInterface* child = window.child(i);
        if (child != nullptr && NameOf(*child) == name) {
            return child;
        }
    }
    return nullptr;
}

// Runs the press action of the button named `name` as a screen reader does, then lets the loop run
// what it started.
inline void Press(const vcl::TForm& form, const std::string& name) {
    QAccessibleInterface* button = ChildNamed(form, name);
    ASSERT_NE(button, nullptr) << "no control named " << name;
    QAccessibleActionInterface* action = button->actionInterface();
    ASSERT_NE(action, nullptr) << name << " cannot be pressed";
    EXPECT_EQ(action->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    action->doAction(QAccessibleActionInterface::pressAction());
    QApplication::processEvents();
}

// A key pressed and released where the keyboard is: the focused control of the form's window, or
// the window itself.
inline void Key(const vcl::TForm& form, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QWidget& window = vcl::WidgetOf(form);
    QWidget* focused = window.focusWidget();
    QTest::keyClick(focused != nullptr ? focused : &window, key, modifiers);
    QApplication::processEvents();
}

// Qt passes its accessibility events on only while a screen reader listens; this plays one and
// keeps what it hears: the kind of each event and the name of its source.
class ListeningScreenReader {
public:
    ListeningScreenReader() {
        heard.clear();
        Platform().setActive(true);
        previous_ = QAccessible::installUpdateHandler(&Hear);
    }
    ~ListeningScreenReader() {
        QAccessible::installUpdateHandler(previous_);
        Platform().setActive(false);
    }
    bool Heard(QAccessible::Event kind, const std::string& name) const {
        return std::find_if(heard.begin(), heard.end(), [&](const Event& e) {
                   return e.Kind == kind && e.Name == name;
               }) != heard.end();
    }
    // The notifications that came into view, in order, as a screen reader that reads them later
    // finds them.
    std::vector<QAccessibleInterface*> Notifications() const {
        std::vector<QAccessibleInterface*> shown;
        for (const Event& e : heard) {
            if (e.Kind == QAccessible::ObjectShow && e.Role == QAccessible::Notification) {
                shown.push_back(e.Source);
            }
        }
        return shown;
    }
    // What the windows announced since the last call, in order: the texts of the notifications
    // that came into view, which screen readers speak; with `windows`, also the name of the window
    // each came from.
    std::vector<std::string> Announced(std::vector<std::string>* windows = nullptr) {
        std::vector<std::string> texts;
        for (std::size_t i = announcedUpTo_; i < heard.size(); ++i) {
            if (heard[i].Kind == QAccessible::ObjectShow &&
                heard[i].Role == QAccessible::Notification) {
                texts.push_back(heard[i].Name);
                if (windows != nullptr) {
                    windows->push_back(heard[i].Window);
                }
            }
        }
        announcedUpTo_ = heard.size();
        return texts;
    }

private:
    static QPlatformAccessibility& Platform() {
        return *QGuiApplicationPrivate::platformIntegration()->accessibility();
    }
    static void Hear(QAccessibleEvent* event) {
        if (QAccessibleInterface* source = event->accessibleInterface()) {
            const QAccessibleInterface* window = source->parent();
            heard.push_back({event->type(), source->role(), ReadOf(*source),
                             window != nullptr ? NameOf(*window) : std::string(), source});
        }
    }
    struct Event {
        QAccessible::Event Kind;
        QAccessible::Role Role;
        std::string Name;
        std::string Window;
        QAccessibleInterface* Source;
    };
    static inline std::vector<Event> heard;
    QAccessible::UpdateHandler previous_;
    std::size_t announcedUpTo_ = 0;
};
