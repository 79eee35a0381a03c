/*
 * Checks the text increment behind the counter, byte for byte. Advance wraps plain bytes in an
 * AnsiString, so one table pairs inputs with exact results and the other lists texts that must
 * raise EConvertError.
 */
#include "generation/SurnameGenerator.h"
#include "vcl/core/Exceptions.h"

#include <gtest/gtest.h>
#include <string>

namespace {

vcl::AnsiString Advance(const std::string& text) {
    return TSurnameGenerator::AdvanceCounter(vcl::AnsiString::FromBytes(text));
}

} // namespace

// Range is judged by value, not by length, so leading zeros are accepted even in front of
// 2147483647. Adding one there wraps to -2147483648 instead of failing.
TEST(AdvanceCounter, AddsOneAndDropsLeadingZeros) {
    const struct {
        std::string text;
        std::string next;
    } cases[] = {
        {"00", "1"},
        {"1", "2"},
        {"007", "8"},
        {"99", "100"},
        {"-1", "0"},
        {"-0", "1"},
        {"-0000000005", "-4"},
        {"2147483646", "2147483647"},
        {"2147483647", "-2147483648"},
        {"0000000000002147483647", "-2147483648"},
        {"-2147483648", "-2147483647"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Advance(c.text).Bytes(), c.next) << "'" << c.text << "'";
    }
}

TEST(AdvanceCounter, RejectsAnythingButADecimal32BitInteger) {
    const std::string bad[] = {
        "",    "-",  "+1",  " 1",       "1 ", "2147483648", "-2147483649", "99999999999",
        "12a", "1-", "--1", "\xD9\xA1", // an Arabic-Indic one in UTF-8
    };
    for (const std::string& text : bad) {
        try {
            // Control passes this call only when no exception was thrown, which is why the failure
            // is recorded right after it.
            Advance(text);
            ADD_FAILURE() << "accepted '" << text << "'";
        } catch (const vcl::EConvertError& error) {
            EXPECT_EQ(error.Message().Bytes(), "'" + text + "' is not a valid integer value");
        }
    }
}
