/*
 * Checks the reading and writing of shortcut texts and the lookup of a key by its place on the
 * keyboard, mostly from tables of cases. Reading accepts several spellings and gives nothing for a
 * text it cannot read; writing gives one fixed spelling, so a text already in that spelling comes
 * back unchanged.
 */
#include "vcl/core/ShortCut.h"

#include <gtest/gtest.h>

using namespace vcl;

TEST(TextToShortCut, ReadsEverySpellingOfAKeyAsOneValue) {
    // A letter key has the value of the capital letter, so "ctrl+g" must be read as 'G' to match.
    const TShortCut ctrlG{.Key = static_cast<TVirtualKey>('G'), .Ctrl = true};
    const TShortCut shiftF1{.Key = vkF1, .Shift = true};
    const TShortCut ret{.Key = vkReturn};
    const struct {
        const char* Text;
        TShortCut Key;
    } cases[] = {
        {"Ctrl+G", ctrlG},
        {"ctrl+g", ctrlG},
        {"CONTROL+G", ctrlG},
        {"Shift+F1", shiftF1},
        {"shift+f1", shiftF1},
        {"Return", ret},
        {"Enter", ret},
        {"return", ret},
        {"Esc", {.Key = vkEscape}},
        {"Space", {.Key = vkSpace}},
        {"F12", {.Key = static_cast<TVirtualKey>(static_cast<int>(vkF1) + 11)}},
        {"Ctrl+Alt+Shift+1",
         {.Key = static_cast<TVirtualKey>('1'), .Shift = true, .Ctrl = true, .Alt = true}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextToShortCut(c.Text), c.Key) << c.Text;
    }
}

TEST(TextToShortCut, ReadsNothingFromATextThatNamesNoKey) {
    // Covers a missing key, an unknown key or modifier, a modifier given twice, and function keys
    // outside F1 to F12 or with a leading zero. The answer is an empty optional, not an exception.
    for (const char* text :
         {"", "Ctrl+Nothing", "Ctrl+", "Ctrl+Ctrl+G", "Hyper+G", "F0", "F13", "F01", "GG", "+"}) {
        EXPECT_EQ(TextToShortCut(text), std::nullopt) << '"' << text << '"';
    }
}

TEST(ShortCutToText, WritesTheKeyAsTheManualPageDoes) {
    for (const char* text : {"Return", "Ctrl+G", "Shift+F1", "F1", "Escape", "Space", "Ctrl+L",
                             "Ctrl+Alt+Shift+S", "F12", "Tab", "7"}) {
        const auto key = TextToShortCut(text);
        // Stops the test when nothing was read, because the next line dereferences the result.
        ASSERT_TRUE(key) << text;
        EXPECT_EQ(ShortCutToText(*key), text);
    }
    // Modifiers come out in the order Ctrl, Alt, Shift however they were typed, and Enter, a
    // second name for Return, is written as Return.
    EXPECT_EQ(ShortCutToText(*TextToShortCut("shift+ctrl+g")), "Ctrl+Shift+G");
    EXPECT_EQ(ShortCutToText(*TextToShortCut("Enter")), "Return");
}

// The places as the X server numbers a PC keyboard's keys: the ends of the rows, their neighbours
// and keys that are no letter or digit.
TEST(KeyAtPlace, GivesTheUsKeyboardsLetterOrDigitThere) {
    // Codes run on along a row: A is 38, so G, four places further, is 42.
    const struct {
        unsigned Keycode;
        const char* Key; // empty: none
    } cases[] = {
        {9, ""},                                              // Escape
        {10, "1"}, {19, "0"}, {20, ""},                       // minus
        {23, ""},                                             // Tab
        {24, "Q"}, {32, "O"}, {33, "P"}, {34, ""},            // bracket
        {38, "A"}, {39, "S"}, {42, "G"}, {46, "L"}, {47, ""}, // semicolon
        {52, "Z"}, {58, "M"}, {59, ""},                       // comma
        {36, ""},                                             // Return
        {65, ""},                                             // space
        {90, ""},                                             // the keypad's 0
        {0, ""},
    };
    for (const auto& c : cases) {
        // An empty Key starts with its terminating zero and expects nothing; otherwise the
        // character's own value is the expected key.
        const std::optional<TVirtualKey> expected =
            *c.Key != 0 ? std::optional(static_cast<TVirtualKey>(*c.Key)) : std::nullopt;
        EXPECT_EQ(KeyAtPlace(c.Keycode), expected) << c.Keycode;
    }
}
