#include "vcl/core/ZOrder.h"

#include <gtest/gtest.h>
#include <string>

using vcl::TopmostAt;

namespace {

struct Rect {
    int Left, Top, Width, Height;
    bool Contains(int x, int y) const {
        return x >= Left && y >= Top && x < Left + Width && y < Top + Height;
    }
};

struct Control {
    std::string Name;
    Rect Bounds;
    bool Shown = true;
    bool Named = true;
    bool Visible() const { return Shown; }
    const Rect& BoundsRect() const { return Bounds; }
};

// In creation order: a frame, a button, a picture over the button, a hidden picture over both,
// an unnamed picture beside them.
Control frame{"frame", {0, 0, 100, 50}};
Control button{"button", {10, 10, 40, 20}};
Control cover{"cover", {10, 10, 40, 20}};
Control hidden{"hidden", {0, 0, 30, 30}, false};
Control unnamed{"unnamed", {60, 10, 20, 20}, true, false};
const std::vector<Control*> kStack{&frame, &button, &cover, &hidden, &unnamed};

struct PointCase {
    int X, Y;
    const char* Anything; // what takes the pointer
    const char* Named;    // what a screen reader finds, passing over unnamed ones
};

const PointCase kPoints[] = {
    {5, 5, "frame", "frame"},                                  // the hidden picture takes nothing
    {10, 10, "cover", "cover"},                                // the top-left corner is inside
    {49, 29, "cover", "cover"},                                // the far corner too
    {50, 29, "frame", "frame"},                                // one past the right edge
    {70, 20, "unnamed", "frame"},                              // the last created lies on top
    {99, 49, "frame", "frame"},   {100, 49, nullptr, nullptr}, // the bare background
    {-1, 0, nullptr, nullptr},
};

std::string NameOf(const Control* control) {
    return control != nullptr ? control->Name : "nothing";
}

} // namespace

TEST(ZOrder, TheLaterVisibleControlAtAPointIsOnTop) {
    for (const PointCase& c : kPoints) {
        SCOPED_TRACE(std::to_string(c.X) + "," + std::to_string(c.Y));
        EXPECT_EQ(NameOf(TopmostAt(kStack, c.X, c.Y)), c.Anything ? c.Anything : "nothing");
        EXPECT_EQ(NameOf(TopmostAt(kStack, c.X, c.Y, [](const Control& k) { return k.Named; })),
                  c.Named ? c.Named : "nothing");
    }
}

TEST(ZOrder, AControlTheFilterPassesOverUncoversTheOneBelow) {
    cover.Named = false;
    EXPECT_EQ(NameOf(TopmostAt(kStack, 20, 20, [](const Control& k) { return k.Named; })),
              "button");
    cover.Named = true;
    cover.Shown = false;
    EXPECT_EQ(NameOf(TopmostAt(kStack, 20, 20)), "button");
    cover.Shown = true;
}
