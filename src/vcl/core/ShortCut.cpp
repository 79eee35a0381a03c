/*
 * Converts between written key combinations and TShortCut values, and finds the letter or digit at
 * a keyboard place. Reading peels modifiers off the front up to each plus sign, then looks up what
 * remains as a key; writing puts the modifiers back in a fixed order before the key's name. Both
 * directions share the name table and the function key limit, so a change to either affects what
 * is read and what is written.
 */
#include "ShortCut.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace vcl {

namespace {

constexpr int kFunctionKeys = 12;

struct TKeyName {
    std::string_view Name;
    TVirtualKey Key;
};
// The first name of a key is the one it is written with.
constexpr std::array<TKeyName, 6> kNamedKeys{{
    {"Return", vkReturn},
    {"Enter", vkReturn},
    {"Escape", vkEscape},
    {"Esc", vkEscape},
    {"Space", vkSpace},
    {"Tab", vkTab},
}};

// The rows of letters and digits by their first keycode, left to right.
struct TKeyRow {
    unsigned FirstKeycode;
    std::string_view Keys;
};
constexpr std::array<TKeyRow, 4> kKeyRows{{
    {10, "1234567890"},
    {24, "QWERTYUIOP"},
    {38, "ASDFGHJKL"},
    {52, "ZXCVBNM"},
}};

// The casts matter because std::tolower is undefined for a negative char, which a byte above 0x7F
// can be.
bool SameLetters(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

std::optional<TVirtualKey> KeyNamed(std::string_view name) {
    for (const TKeyName& named : kNamedKeys) {
        if (SameLetters(name, named.Name)) {
            return named.Key;
        }
    }
    // Upper-casing makes "g" and "G" one value and keeps letters apart from function keys: a
    // lower-case "p" is 0x70, the code of vkF1.
    if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0]))) {
        return static_cast<TVirtualKey>(std::toupper(static_cast<unsigned char>(name[0])));
    }
    if (name.size() >= 2 && name.size() <= 3 && (name[0] == 'F' || name[0] == 'f')) {
        int number = 0;
        for (const char digit : name.substr(1)) {
            if (!std::isdigit(static_cast<unsigned char>(digit))) {
                return std::nullopt;
            }
            number = number * 10 + (digit - '0');
        }
        // "F12" gives 0x70 + 12 - 1 = 0x7B. "F13" fails the range and "F01" the leading zero test;
        // a lone "F" was already taken as the letter.
        if (number >= 1 && number <= kFunctionKeys && name[1] != '0') {
            return static_cast<TVirtualKey>(static_cast<int>(vkF1) + number - 1);
        }
    }
    return std::nullopt;
}

// Returns a pointer into `shortCut`, so the caller can both test and set the flag; null means no
// such modifier.
bool* ModifierNamed(TShortCut& shortCut, std::string_view name) {
    if (SameLetters(name, "Ctrl") || SameLetters(name, "Control")) {
        return &shortCut.Ctrl;
    }
    if (SameLetters(name, "Shift")) {
        return &shortCut.Shift;
    }
    if (SameLetters(name, "Alt")) {
        return &shortCut.Alt;
    }
    return nullptr;
}

} // namespace

std::optional<TVirtualKey> KeyAtPlace(unsigned keycode) {
    for (const TKeyRow& row : kKeyRows) {
        // Keycode 26 is offset 2 in the row from 24, so "E"; 34 lies past that row's ten keys and
        // before 38, so it gives nothing.
        if (keycode >= row.FirstKeycode && keycode - row.FirstKeycode < row.Keys.size()) {
            return static_cast<TVirtualKey>(row.Keys[keycode - row.FirstKeycode]);
        }
    }
    return std::nullopt;
}

std::optional<TShortCut> TextToShortCut(std::string_view text) {
    TShortCut shortCut;
    // A plus sign at the very end does not separate: "Ctrl+" goes whole to KeyNamed, which rejects
    // it.
    for (std::size_t plus = text.find('+');
         plus != std::string_view::npos && plus + 1 < text.size(); plus = text.find('+')) {
        bool* flag = ModifierNamed(shortCut, text.substr(0, plus));
        // A repeated modifier is refused too, even under its other name, as in "Ctrl+Control+G".
        if (flag == nullptr || *flag) {
            return std::nullopt;
        }
        *flag = true;
        text.remove_prefix(plus + 1);
    }
    const std::optional<TVirtualKey> key = KeyNamed(text);
    if (!key) {
        return std::nullopt;
    }
    shortCut.Key = *key;
    return shortCut;
}

std::string ShortCutToText(const TShortCut& shortCut) {
    std::string text;
    if (shortCut.Ctrl) {
        text += "Ctrl+";
    }
    if (shortCut.Alt) {
        text += "Alt+";
    }
    if (shortCut.Shift) {
        text += "Shift+";
    }
    const auto code = static_cast<int>(shortCut.Key);
    const auto named = std::ranges::find(kNamedKeys, shortCut.Key, &TKeyName::Key);
    if (named != kNamedKeys.end()) {
        text += named->Name;
    } else if (code >= static_cast<int>(vkF1) && code < static_cast<int>(vkF1) + kFunctionKeys) {
        text += 'F';
        text += std::to_string(code - static_cast<int>(vkF1) + 1);
    } else {
        text += static_cast<char>(code);
    }
    return text;
}

} // namespace vcl
