/*
 * Presses the buttons of three windows by their accessible names and checks that each press does
 * the work of a click. Each table row gives an optional preparation, the window and name to press,
 * and the expectations; one parameterised body runs a row against its own fixture, which the row's
 * callbacks reach through a struct of references. Two separate tests then check when a press takes
 * effect and which events a screen reader receives.
 */
#include "AccessibilityFixture.h"
#include "windows/Unit1Layout.h"

#include <fstream>
#include <functional>
#include <iterator>
#include <utility>
#include <vector>

using namespace vcl;
using session::test::ReadBytes;
using session::test::WriteBytes;

namespace {

// What a case can reach: the windows, the dialog script, the error recorder and the folder.
struct Program {
    // References into the running fixture, so a Program must not outlive the test body that made
    // it.
    TForm1& Main;
    TForm2& Information;
    TForm3& Author;
    testing_support::ScriptedFileDialogs& Dialogs;
    testing_support::RecordingErrorDisplay& Errors;
    const session::test::TemporaryFolder& Folder;
};

// Names a window without pointing at it, because the table is built before any fixture has created
// its windows.
enum class On { Main, Information, Author };

struct PressCase {
    const char* Case;
    On Window;
    const char* Button;
    // May be left empty, as the test body checks it before the call. Expect is called unchecked,
    // so a row without it would throw std::bad_function_call.
    std::function<void(Program&)> Before;
    std::function<void(Program&)> Expect;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PressCase. Without it a failing row would be printed as raw bytes.
void PrintTo(const PressCase& c, std::ostream* out) {
    *out << c.Case;
}

void ShowCard(TForm& card) {
    card.Show();
    WaitUntilShown(card);
}

const PressCase kPressCases[] = {
    {"Generate",
     On::Main,
     "Сгенерить",
     {},
     [](Program& p) {
         EXPECT_EQ(Utf8(p.Main.Label3->Caption()), "1");
         EXPECT_EQ(Utf8(p.Main.Memo1->Lines().Text()), Utf8(p.Main.Label1->Caption()) + "\r\n");
         EXPECT_NE(Utf8(p.Main.Label1->Caption()), "Смехотворченко");
     }},
    {"Expand",
     On::Main,
     "Развернуть список",
     {},
     [](Program& p) {
         EXPECT_EQ(p.Main.Height(), kExpandedHeight);
         EXPECT_TRUE(p.Main.Image1->Visible());
         EXPECT_FALSE(p.Main.Image5->Visible());
     }},
    {"Collapse", On::Main, "Свернуть список",
     [](Program& p) { Press(p.Main, "Развернуть список"); },
     [](Program& p) {
         // The preparation expands the list first, because the picture with this name appears only
         // on expanding.
         EXPECT_EQ(p.Main.Height(), kCollapsedHeight);
         EXPECT_TRUE(p.Main.Image5->Visible());
     }},
    {"Save", On::Main, "Сохранить…",
     [](Program& p) {
         Press(p.Main, "Сгенерить");
         // The answer has no extension while the expectation reads list.fam, so this row also
         // covers the added ".fam".
         p.Dialogs.Answers = {p.Folder / "list"};
     },
     [](Program& p) {
         // A failed ASSERT returns from this lambda only. That is enough to keep Offered[0] from
         // reading an empty vector, and the test body then carries on with its own check.
         ASSERT_EQ(p.Dialogs.Offered.size(), 1u);
         EXPECT_EQ(p.Dialogs.Offered[0].Kind, TFileDialogKind::Save);
         EXPECT_EQ(ReadBytes(p.Folder / "list.fam"), p.Main.Memo1->Lines().Text().Bytes());
     }},
    {"FailedSaveIsShown", On::Main, "Сохранить…",
     [](Program& p) { p.Dialogs.Answers = {p.Folder / "no-such-folder" / "list"}; },
     [](Program& p) {
         ASSERT_EQ(p.Errors.Shown.size(), 1u);
         EXPECT_EQ(p.Errors.Shown[0].Caption, "Смехотвор");
     }},
    {"Open", On::Main, "Открыть…",
     [](Program& p) {
         WriteBytes(p.Folder / "old.fam", "a\r\nb\r\n");
         p.Dialogs.Answers = {p.Folder / "old.fam"};
     },
     [](Program& p) {
         EXPECT_EQ(p.Dialogs.Offered.at(0).Kind, TFileDialogKind::Open);
         EXPECT_EQ(p.Main.Memo1->Lines().Text().View(), "a\r\nb\r\n");
         EXPECT_EQ(p.Main.Height(), kExpandedHeight);
     }},
    {"InformationCard",
     On::Main,
     "О программе",
     {},
     [](Program& p) {
         EXPECT_TRUE(p.Information.Visible());
         EXPECT_TRUE(SlideRuns(p.Information));
     }},
    {"AuthorCard", On::Main, "Об авторе", {}, [](Program& p) { EXPECT_TRUE(p.Author.Visible()); }},
    {"InformationOk", On::Information, "О'кей",
     [](Program& p) {
         ShowCard(p.Information);
         // Running the slide moves the titles away from their start; otherwise the check that OK
         // puts them back would pass without any reset.
         RunSlide(p.Information);
     },
     [](Program& p) {
         EXPECT_FALSE(p.Information.Visible());
         EXPECT_EQ(PlacesOf(p.Information), kTitlesAtStart) << "the OK click puts the titles back";
         EXPECT_TRUE(p.Main.Visible());
     }},
    {"AuthorOk", On::Author, "О'кей", [](Program& p) { ShowCard(p.Author); },
     [](Program& p) {
         EXPECT_FALSE(p.Author.Visible());
         EXPECT_TRUE(p.Main.Visible());
     }},
};

class PressActionTest : public AccessibilityTest, public testing::WithParamInterface<PressCase> {
protected:
    Program Reach() { return {*main, *information, *author, dialogs, errors, folder}; }
    TForm& Window(On on) {
        switch (on) {
        case On::Information:
            return *information;
        case On::Author:
            return *author;
        // Leaves the switch for the return below it, so every path returns a window and no default
        // hides an enumerator added later.
        case On::Main:
            break;
        }
        return *main;
    }
};

} // namespace

TEST_P(PressActionTest, PressRunsWhatAClickRuns) {
    const PressCase& c = GetParam();
    Program program = Reach();
    if (c.Before) {
        c.Before(program);
    }
    Press(Window(c.Window), c.Button);
    c.Expect(program);
    // One row expects an error and is picked out by its name, so renaming it means changing this
    // too. The std::string makes this compare text, not two pointers.
    if (std::string(c.Case) != "FailedSaveIsShown") {
        EXPECT_TRUE(errors.Shown.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(EveryButton, PressActionTest, testing::ValuesIn(kPressCases),
                         [](const testing::TestParamInfo<PressCase>& info) {
                             // The case name becomes part of the test name, so it must be unique
                             // and hold no spaces or punctuation.
                             return std::string(info.param.Case);
                         });

TEST_F(AccessibilityTest, ThePressRunsAfterTheScreenReaderHasItsAnswer) {
    QAccessibleInterface* generate = ChildNamed(*main, "Сгенерить");
    ASSERT_NE(generate, nullptr);
    // Calls the action directly and checks at once, before the event loop runs: the counter must
    // still read "00".
    generate->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(Utf8(main->Label3->Caption()), "00")
        << "a click that opens a modal dialog would keep the reader waiting";
    // Delivers the pending click, after which the counter reads "1".
    QApplication::processEvents();
    EXPECT_EQ(Utf8(main->Label3->Caption()), "1");
}

TEST_F(AccessibilityTest, ScreenReadersHearTheCounterAndThePicturesThatComeAndGo) {
    const ListeningScreenReader reader;
    testing_support::GenerateByPointer(WidgetOf(*main));
    ClickMainWindow({20, 20});
    EXPECT_TRUE(reader.Heard(QAccessible::NameChanged, "Получено фамилий: 1")) << "the counter";
    EXPECT_TRUE(reader.Heard(QAccessible::NameChanged, Utf8(main->Label1->Caption())))
        << "the surname";
    EXPECT_TRUE(reader.Heard(QAccessible::ObjectDestroyed, "Развернуть список"));
    EXPECT_TRUE(reader.Heard(QAccessible::ObjectCreated, "Свернуть список"));
    EXPECT_FALSE(reader.Heard(QAccessible::ObjectDestroyed, "Сгенерить"))
        << "the picture that uncovers the button is not announced";
}
