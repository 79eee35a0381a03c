/*
 * Checks the wording of errors: the full stop added for display, the filling of %s, and the text
 * drawn from whatever exception is being handled. Results are compared as Windows-1251 bytes.
 */
#include "vcl/core/Exceptions.h"

#include <gtest/gtest.h>
#include <new>
#include <stdexcept>
#include <string>

using namespace vcl;

// Only the last byte decides, against the full stop's 0x2E: "/" is 0x2F and gets one, while "-"
// (0x2D), ")" (0x29) and the space (0x20) do not. Cyrillic "о" is 0xEE and gets one too, so bytes
// must compare as unsigned; as a signed char it would be negative. Empty text stays empty.
TEST(ErrorDisplayText, AddsAFullStopOnlyAfterBytesThatSortAfterTheFullStop) {
    struct Case {
        std::string message;
        std::string shown;
    };
    const Case cases[] = {
        {"Cannot open file /home/u/a.fam", "Cannot open file /home/u/a.fam."},
        {"Cannot open file /home/u/2", "Cannot open file /home/u/2."},
        {"Cannot open file /home/u/(1)", "Cannot open file /home/u/(1)"},
        {"Cannot open file /home/u/a-", "Cannot open file /home/u/a-"},
        {"Stream write error.", "Stream write error."},
        {"ends in slash/", "ends in slash/."},
        {"ends in space ", "ends in space "},
        {"\xD1\xEE", "\xD1\xEE."},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ErrorDisplayText(AnsiString::FromBytes(c.message)).View(), c.shown) << c.message;
    }
}

TEST(Format, ReplacesThePlaceholder) {
    EXPECT_EQ(Format("'%s' is not a valid integer value"_ansi, AnsiString::FromBytes("x1")).View(),
              "'x1' is not a valid integer value");
    // Without a placeholder the argument is left out.
    EXPECT_EQ(Format("Stream write error"_ansi, AnsiString()).View(), "Stream write error");
}

TEST(Exception, CarriesItsMessageThroughTheBaseClass) {
    try {
        throw EFCreateError(Format("Cannot create file %s"_ansi, AnsiString::FromBytes("/x")));
    } catch (const Exception& error) {
        EXPECT_EQ(error.Message().View(), "Cannot create file /x");
    }
}

// The error display and the start-up report word every exception the same way.
TEST(MessageOfCurrentException, WordsEveryKindOfException) {
    const auto messageOf = [](auto thrower) {
        try {
            thrower();
        } catch (...) {
            // The call takes no argument, so it has to be made inside the handler, while the
            // exception is still current.
            return std::string(MessageOfCurrentException().View());
        }
        return std::string("nothing thrown");
    };
    EXPECT_EQ(messageOf([] { throw EFOpenError("Cannot open file /x"_ansi); }),
              "Cannot open file /x");
    EXPECT_EQ(messageOf([] { throw std::bad_alloc(); }), "Out of memory");
    EXPECT_EQ(messageOf([] { throw std::runtime_error("нет"); }), "\xED\xE5\xF2")
        << "UTF-8 text becomes the program's own";
    EXPECT_EQ(messageOf([] { throw 7; }), "Unknown error");
}
