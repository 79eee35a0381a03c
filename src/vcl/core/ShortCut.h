#pragma once

// Keys with their modifiers as values, written in English as the manual page writes them:
// "Return", "Ctrl+G", "Shift+F1". Two spellings of one key ("Ctrl+G", "ctrl+g") are one value.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vcl {

// The design platform's key codes: letters and digits are their upper-case characters.
enum class TVirtualKey : std::uint16_t {
    vkNone = 0,
    vkTab = 0x09,
    vkReturn = 0x0D,
    vkEscape = 0x1B,
    vkSpace = 0x20,
    vkF1 = 0x70,
};
using enum TVirtualKey;

struct TShortCut {
    TVirtualKey Key = vkNone;
    bool Shift = false;
    bool Ctrl = false;
    bool Alt = false;

    friend bool operator==(const TShortCut&, const TShortCut&) = default;
};

// The key that `text` names, or nothing for a text that names none. Names and modifiers are read
// without regard to case; "Enter" is "Return" and "Esc" is "Escape".
std::optional<TShortCut> TextToShortCut(std::string_view text);

// The key as the manual page and screen readers say it: modifiers Ctrl, Alt, Shift in that order,
// then the key's name ("Shift+F1").
std::string ShortCutToText(const TShortCut& shortCut);

// The letter or digit key at a place of the keyboard, named by the key's X keycode: the kernel's
// key code plus 8, the same for a key under every layout, on X servers and Wayland compositors
// alike. It is what a US keyboard has there, as the design platform's virtual keys are under a
// layout whose letters are not Latin; nothing for a place that holds no letter or digit there.
std::optional<TVirtualKey> KeyAtPlace(unsigned keycode);

} // namespace vcl
