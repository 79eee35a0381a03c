#pragma once

// How a form's controls stack, for whatever asks what lies at a point (the pointer, a screen
// reader): a control created later lies above one created earlier, and a hidden control takes
// nothing. Windowed controls lie above every graphic control, so a form asks its windowed
// controls first. Works on anything with Visible() and BoundsRect().Contains(x, y).

#include <vector>

namespace vcl {

struct TTakesAny {
    template <class Control> bool operator()(const Control&) const { return true; }
};

// The topmost of `controls` (in creation order) at the point that is visible and that `takes`
// accepts, or null.
template <class Control, class Takes = TTakesAny>
Control* TopmostAt(const std::vector<Control*>& controls, int x, int y, Takes takes = {}) {
    for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
        if ((*it)->Visible() && (*it)->BoundsRect().Contains(x, y) && takes(**it)) {
            return *it;
        }
    }
    return nullptr;
}

} // namespace vcl
