/*
 * Checks Windows-1251 text from end to end: literals encoded by the compiler, conversion to UTF-16
 * and UTF-8 and back, and joining and comparing. Byte 0x98 is treated apart throughout, as it has
 * no character: it stays in the text but is shown as U+FFFD.
 */
#include "vcl/core/AnsiString.h"

#include "support/UnicodeText.h"
#include "vcl/core/Cp1251.h"

#include <gtest/gtest.h>
#include <iconv.h>
#include <string>

using namespace vcl;

namespace {

// glibc's own converter, as an independent witness for the table.
std::u16string IconvToUtf16(unsigned char byte) {
    // Naming the byte order keeps iconv from writing a byte order mark, which would otherwise be
    // the first unit of the result.
    iconv_t cd = iconv_open("UTF-16LE", "CP1251");
    char in[1] = {static_cast<char>(byte)};
    char16_t out[2] = {};
    char* inPtr = in;
    char* outPtr = reinterpret_cast<char*>(out);
    size_t inLeft = 1, outLeft = sizeof(out);
    const size_t rc = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    // A byte iconv cannot convert gives an empty string; any other gives one UTF-16 unit.
    return rc == static_cast<size_t>(-1) ? std::u16string() : std::u16string(out, 1);
}

} // namespace

TEST(AnsiLiteral, EncodesCyrillicAndPunctuationToWindows1251Bytes) {
    EXPECT_EQ("Сёро"_ansi.View(), "\xD1\xB8\xF0\xEE");
    EXPECT_EQ("Ёё №"_ansi.View(), "\xA8\xB8\x20\xB9");
    EXPECT_EQ("О'кей"_ansi.View(), "\xCE\x27\xEA\xE5\xE9");
    EXPECT_EQ("«—»"_ansi.View(), "\xAB\x97\xBB");
    EXPECT_EQ(""_ansi.Length(), 0u);
}

TEST(AnsiLiteral, IsAConstantExpression) {
    constexpr auto literal = "Хуе"_ansi;
    static_assert(literal.Length() == 3);
    static_assert(literal.View()[0] == '\xD5');
}

TEST(Cp1251, EveryByteShowsAsGlibcShowsItExceptTheUndefinedOne) {
    for (int byte = 1; byte < 256; ++byte) {
        const std::u16string shown = ToUtf16(std::string(1, static_cast<char>(byte)));
        // Must hold before shown[0] is read.
        ASSERT_EQ(shown.size(), 1u);
        if (byte == 0x98) {
            EXPECT_EQ(shown[0], u'\uFFFD');
        } else {
            EXPECT_EQ(shown, IconvToUtf16(static_cast<unsigned char>(byte))) << "byte " << byte;
        }
    }
}

TEST(Cp1251, UndefinedByteIsKeptInTheText) {
    const AnsiString text = AnsiString::FromBytes("a\x98z");
    EXPECT_EQ(text.Length(), 3u);
    EXPECT_EQ(ToUtf16(text.View()), u"a\uFFFDz");
    EXPECT_EQ(ToUtf8(text.View()), "a\xEF\xBF\xBDz");
}

TEST(Cp1251, EveryDefinedByteRoundTripsThroughUtf8) {
    for (int byte = 1; byte < 256; ++byte) {
        // It would become U+FFFD in UTF-8, which has no Windows-1251 byte to return to.
        if (byte == 0x98) {
            continue;
        }
        const std::string one(1, static_cast<char>(byte));
        EXPECT_EQ(FromUtf8Lossy(ToUtf8(one)).View(), one) << "byte " << byte;
    }
}

TEST(Cp1251, ForeignAndMalformedUtf8BecomeQuestionMarks) {
    EXPECT_EQ(FromUtf8Lossy("/tmp/中文/файл").View(), "/tmp/?"
                                                      "?/\xF4\xE0\xE9\xEB");
    // Split after \xFF, or the letter b would be read as another hex digit. The final D0 starts a
    // two-byte character that never ends.
    EXPECT_EQ(FromUtf8Lossy("a\xFF"
                            "b\xD0")
                  .View(),
              "a?b?");
    EXPECT_EQ(FromUtf8Lossy("\xF0\x9F\x98\x80!").View(), "?!");
}

TEST(AnsiString, ConcatenatesAndComparesBytes) {
    AnsiString text = "Голо"_ansi;
    text += "жоп"_ansi;
    EXPECT_EQ(text + "ов"_ansi, AnsiString("Голожопов"_ansi));
    EXPECT_NE(text, AnsiString("голожоп"_ansi));
}
