/*
 * Tests a session list over memo strings: appending a line, loading a file, saving one. The list
 * edits the strings it is given and these report to a recording view, so a test can check both the
 * resulting bytes and whether the view heard of an addition or of a replacement. Files go through
 * a folder made for each test.
 */
#include "session/SessionList.h"

#include "support/TemporaryFolder.h"
#include "vcl/core/MemoStrings.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace session {
namespace {

using namespace vcl::literals;
using testing_support::ReadBytes;
using testing_support::WriteBytes;

vcl::AnsiString Bytes(std::string bytes) {
    return vcl::AnsiString::FromBytes(std::move(bytes));
}

// Records what the list view would be told.
class RecordingView : public vcl::TMemoStringsView {
public:
    void TextAppended(std::string_view added) override { appended.emplace_back(added); }
    void TextReplaced() override { ++replacements; }

    std::vector<std::string> appended;
    int replacements = 0;
};

class SessionListTest : public testing::Test {
protected:
    // The body runs once all members are built, so the view exists when its address is handed
    // over.
    SessionListTest() { lines.SetView(&view); }

    void StartWith(std::string text) {
        lines.SetText(Bytes(std::move(text)));
        // Emptied after the text is set, so that the record holds only what the tested call
        // reports. Assigning keeps the object's address, which the strings were given.
        view = RecordingView();
    }

    testing_support::TemporaryFolder folder;
    vcl::TMemoStrings lines;
    RecordingView view;
    TSessionList list{lines};
};

TEST_F(SessionListTest, AppendEndsTheLastLineFirstOrAddsOneEndedLine) {
    const std::string surname(vcl::AnsiString("Голожопов"_ansi).View());
    struct Case {
        const char* what;
        std::string before;
        std::string line;
        // Both the tail expected in the text and the one piece the view must get: "a\r\nb" with
        // "c" adds "\r\nc", so the new last line has no break either.
        std::string added;
    } const cases[] = {
        {"empty list", "", surname, surname + "\r\n"},
        {"last line ended", "a\r\n", "b", "b\r\n"},
        {"loaded last line without a break", "a\r\nb", "c", "\r\nc"},
        {"loaded empty last line kept", "a\r\n\r\n", "b", "b\r\n"},
        {"empty line", "a\r\n", "", "\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartWith(c.before);
        list.Append(Bytes(c.line));
        EXPECT_EQ(list.Text().Bytes(), c.before + c.added);
        EXPECT_EQ(view.appended, std::vector<std::string>{c.added});
        EXPECT_EQ(view.replacements, 0);
    }
}

TEST_F(SessionListTest, LoadMakesEveryBreakCrLfAndDropsEverythingFromAZeroByte) {
    struct Case {
        const char* what;
        // Contents with a zero byte state their length, as the literal would otherwise end there.
        // Of the 4 bytes "a\r\0\n" only "a\r" is kept, and its lone CR becomes CR LF.
        std::string file;
        std::string text;
    } const cases[] = {
        {"CR LF", "Голо\r\nенко\r\n", "Голо\r\nенко\r\n"},
        {"lone CR", "a\rb\r", "a\r\nb\r\n"},
        {"lone LF", "a\nb\n", "a\r\nb\r\n"},
        {"LF CR is two breaks", "a\n\rb", "a\r\n\r\nb"},
        {"CR before CR LF", "a\r\r\nb", "a\r\n\r\nb"},
        {"empty lines kept", "a\r\n\r\n\n", "a\r\n\r\n\r\n"},
        {"last line without a break", "a\r\nb", "a\r\nb"},
        {"zero byte cuts", std::string("a\r\nb\0c\r\n", 8), "a\r\nb"},
        {"CR just before the zero byte", std::string("a\r\0\n", 4), "a\r\n"},
        {"zero byte first", std::string("\0a", 2), ""},
        {"empty file", "", ""},
        {"bytes outside Windows-1251 kept", "\x98\xFF\x01", "\x98\xFF\x01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Differs from every expected text, even the empty one, so each load must report exactly
        // one replacement.
        StartWith("old\r\n");
        WriteBytes(folder / "list.fam", c.file);
        list.LoadFrom(folder / "list.fam");
        EXPECT_EQ(list.Text().Bytes(), c.text);
        EXPECT_EQ(view.replacements, 1);
        EXPECT_TRUE(view.appended.empty());
    }
}

TEST_F(SessionListTest, LoadOfTheSameTextReplacesNothing) {
    StartWith("a\r\nb\r\n");
    // Other bytes than the list holds, but equal to them once the breaks are converted.
    WriteBytes(folder / "list.fam", "a\nb\r");
    list.LoadFrom(folder / "list.fam");
    EXPECT_EQ(list.Text().Bytes(), "a\r\nb\r\n");
    EXPECT_EQ(view.replacements, 0);
}

TEST_F(SessionListTest, EveryByteValueSurvivesSaveAndLoad) {
    std::string text;
    // Starts at 1 because a load cuts the text at a zero byte; bare CR and LF are skipped because
    // a load would turn them into CR LF. The last break follows byte 240, so the text ends without
    // one.
    for (int byte = 1; byte <= 0xFF; ++byte) {
        if (byte != '\r' && byte != '\n') {
            text += static_cast<char>(byte);
        }
        if (byte % 16 == 0) {
            text += "\r\n";
        }
    }
    StartWith(text);
    list.SaveTo(folder / "all.fam");
    EXPECT_EQ(ReadBytes(folder / "all.fam"), text);
    EXPECT_EQ(list.Text().Bytes(), text);

    // A second, empty list shows that the text comes from the file.
    vcl::TMemoStrings otherLines;
    TSessionList other(otherLines);
    other.LoadFrom(folder / "all.fam");
    EXPECT_EQ(other.Text().Bytes(), text);
}

TEST_F(SessionListTest, LoadedLastLineWithoutBreakIsSavedWithoutOne) {
    WriteBytes(folder / "in.fam", "a\nb");
    list.LoadFrom(folder / "in.fam");
    list.Append("c"_ansi);
    list.SaveTo(folder / "out.fam");
    EXPECT_EQ(ReadBytes(folder / "out.fam"), "a\r\nb\r\nc");
}

} // namespace
} // namespace session
