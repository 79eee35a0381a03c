// What a screen reader hears without moving the focus, and what it reads where the focus lands:
// every announcement a notification of its own, the save's report, the list's line and the cards'
// texts each once.

#include "AccessibilityFixture.h"
#include "vcl/Accessibility.h"
#include "windows/Unit1Layout.h"
#include "windows/Unit2Layout.h"
#include "windows/Unit3Layout.h"

#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>
#include <filesystem>
#include <gmock/gmock.h>
#include <set>
#include <string>
#include <vector>

using namespace vcl;

namespace {

// The form's windowed text control, as screen readers read it.
QAccessibleInterface& TextOf(const TForm& form) {
    QAccessibleInterface& window = AccessibleOf(form);
    for (int i = 0; i < window.childCount(); ++i) {
        if (window.child(i)->role() == QAccessible::EditableText) {
            return *window.child(i);
        }
    }
    throw std::logic_error("the window has no text control");
}

// The line a screen reader reads at the caret: its text and where it starts.
std::pair<std::string, int> LineAtCaret(QAccessibleInterface& text) {
    QAccessibleTextInterface& reading = *text.textInterface();
    int start = 0;
    int end = 0;
    const QString line =
        reading.textAtOffset(reading.cursorPosition(), QAccessible::LineBoundary, &start, &end);
    return {line.trimmed().toStdString(), start};
}

QScrollBar& ScrollBarOf(QAccessibleInterface& text) {
    return *qobject_cast<QPlainTextEdit*>(text.object())->verticalScrollBar();
}

} // namespace

// A screen reader reads a notification when it comes to handle its showing, which may be after the
// next command: an announcement that took over another's object would be read in its place, and
// its own showing taken for a repeat and dropped.
TEST_F(AccessibilityTest, EveryAnnouncementIsANotificationOfItsOwnThatKeepsItsText) {
    ListeningScreenReader reader;
    Key(*main, Qt::Key_Return);
    const std::string surname = Utf8(main->Label1->Caption());
    Key(*main, Qt::Key_L, Qt::ControlModifier);
    Key(*main, Qt::Key_Return);
    Key(*main, Qt::Key_L, Qt::ControlModifier);
    const std::vector<std::string> said{surname, "Список показан", surname, "Список скрыт"};
    EXPECT_EQ(reader.Announced(), said);
    // Read now, as a reader that is late reads them.
    std::vector<std::string> readLate;
    std::set<QAccessibleInterface*> distinct;
    for (QAccessibleInterface* notification : reader.Notifications()) {
        readLate.push_back(ReadOf(*notification));
        distinct.insert(notification);
        EXPECT_EQ(notification->parent(), &AccessibleOf(*main)) << "it speaks for its window";
    }
    EXPECT_EQ(readLate, said) << "each unchanged";
    EXPECT_EQ(distinct.size(), said.size()) << "none taken for a repeat of another";
}

TEST_F(AccessibilityTest, SaveTellsTheFileAndItsLinesAndACancelOrAFailureNothing) {
    ListeningScreenReader reader;
    Key(*main, Qt::Key_Return);
    Key(*main, Qt::Key_Return);
    (void)reader.Announced();

    dialogs.Answers = {std::nullopt};
    Key(*main, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(reader.Announced().empty()) << "a cancelled save";

    dialogs.Answers = {folder / "missing" / "list"};
    Key(*main, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(errors.Shown.size(), 1u) << "the error box tells of a failed save";
    EXPECT_TRUE(reader.Announced().empty()) << "and nothing else does";

    // The same file twice is still news each time, and the second time it is written over.
    dialogs.Answers = {folder / "list", folder / "list"};
    Key(*main, Qt::Key_S, Qt::ControlModifier);
    Key(*main, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(reader.Announced(),
              (std::vector<std::string>{"Сохранён файл list.fam, строк: 2",
                                        "Перезаписан файл list.fam, строк: 2"}));
    EXPECT_TRUE(main->CheckBox4->Focused());
}

// A screen reader reads the line at the caret when the list gets the focus: the last surname, not
// the empty line after its line break; the list still shows its end.
TEST_F(AccessibilityTest, TheListGivesTheFocusItsLastSurnameAndStillShowsItsEnd) {
    Key(*main, Qt::Key_L, Qt::ControlModifier);
    for (int i = 0; i < 30; ++i) {
        Key(*main, Qt::Key_Return);
    }
    const std::string surname = Utf8(main->Label1->Caption());
    Key(*main, Qt::Key_Tab);
    ASSERT_TRUE(main->Memo1->Focused());
    QAccessibleInterface& list = TextOf(*main);
    const int characters = list.textInterface()->characterCount();
    const auto length = static_cast<int>(QString::fromStdString(surname).size());
    EXPECT_EQ(LineAtCaret(list), std::pair(surname, characters - length - 1));
    auto& view = *qobject_cast<QPlainTextEdit*>(list.object());
    QTextCursor end(view.document());
    end.movePosition(QTextCursor::End);
    EXPECT_GT(view.verticalScrollBar()->value(), 0);
    EXPECT_TRUE(view.viewport()->rect().contains(view.cursorRect(end))) << "the end in view";
    std::string expected;
    for (int i = 0; i < 30; ++i) {
        expected += Utf8(main->Label1->Caption()) + "\r\n";
    }
    EXPECT_EQ(Utf8(main->Memo1->Lines().Text()), expected) << "the text as it was";
}

// The information card reads its disclaimer when it opens; the focus on the disclaimer then reads
// no line of it again. The author card's texts label the card, so that they are read once, with
// the card, and not a second time as loose texts of it.
TEST_F(AccessibilityTest, EachCardReadsEachOfItsTextsOnceWhenItOpens) {
    Key(*main, Qt::Key_F1);
    WaitUntilShown(*information);
    ASSERT_TRUE(information->Memo1->Focused());
    QAccessibleInterface& disclaimer = TextOf(*information);
    EXPECT_EQ(LineAtCaret(disclaimer).first, "");
    EXPECT_EQ(ScrollBarOf(disclaimer).value(), 0) << "its beginning in view";

    QAccessibleInterface& card = AccessibleOf(*author);
    for (const TLabel* text : {author->Label1, author->Label2, author->Label4}) {
        QAccessibleInterface* label = ChildNamed(*author, Utf8(text->Caption()));
        ASSERT_NE(label, nullptr);
        const auto relations = label->relations(QAccessible::Labelled);
        ASSERT_EQ(relations.size(), 1) << Utf8(text->Caption());
        EXPECT_EQ(relations[0].first, &card);
    }
    EXPECT_TRUE(ChildNamed(*author, "О'кей")->relations().isEmpty());
    EXPECT_TRUE(ChildNamed(*information, "СМЕХОТВОР v. 2.1")->relations().isEmpty())
        << "the title is no part of the disclaimer";
}

// A screen reader drops what it has not read of a dialog that goes, and what it says of the window
// that comes back would cut an announcement short: what is said while a modal window is up, or
// while it goes, is said once the focus is back.
TEST_F(AccessibilityTest, WhatIsSaidWhileADialogIsUpIsSaidOnceTheFocusIsBack) {
    ListeningScreenReader reader;
    QMessageBox box(QMessageBox::Information, "Смехотвор", "?", QMessageBox::Ok, &WidgetOf(*main));
    box.setWindowModality(Qt::ApplicationModal);
    box.open();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    Announce(*main, "первое"_ansi);
    Announce(*main, "второе"_ansi);
    EXPECT_TRUE(reader.Announced().empty());
    box.accept();
    ASSERT_TRUE(Activate(*main));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !reader.Notifications().empty(); }));
    EXPECT_EQ(reader.Announced(), (std::vector<std::string>{"первое", "второе"})) << "in order";
    Announce(*main, "третье"_ansi);
    EXPECT_EQ(reader.Announced(), std::vector<std::string>{"третье"}) << "at once again";
}

// Each window introduces itself with its description when it opens: the main window with its keys,
// each card with its text and the keys that close it. Every key of a window's commands is named
// there, as the manual page names them.
TEST(Introductions, NameEveryKeyOfTheWindowsCommands) {
    const auto check = [](const auto& design) {
        std::string description;
        for (const AnsiLiteral& line : design.AccessibleDescription) {
            description += Utf8(AnsiString(line)) + "\n";
        }
        for (const auto& action : design.Actions) {
            for (std::string_view key : action.Keys) {
                if (!key.empty()) {
                    EXPECT_THAT(description, testing::HasSubstr(std::string(key)))
                        << Utf8(AnsiString(design.Caption));
                }
            }
        }
    };
    check(Form1Layout());
    check(Form2Layout());
    check(Form3Layout());
}

// Coming back to a window is not opening it: the description is given from the window's show until
// it first loses the keyboard, and a screen reader that kept it is told that it went.
TEST_F(AccessibilityTest, AWindowIsIntroducedWhenItOpensAndNotWhenTheKeyboardComesBack) {
    // As the application makes them at start-up, so that the main window's keys work on the cards.
    information->BelongTo(*main);
    author->BelongTo(*main);
    ListeningScreenReader reader;
    const auto description = [](const TForm& form) {
        return AccessibleOf(form).text(QAccessible::Description).toStdString();
    };
    EXPECT_THAT(description(*main), testing::StartsWith("Клавиши: Return или Ctrl+G"));
    Key(*main, Qt::Key_F1);
    WaitUntilShown(*information);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&WidgetOf(*information)));
    EXPECT_EQ(description(*main), "") << "the main window has lost the keyboard";
    EXPECT_TRUE(reader.Heard(QAccessible::DescriptionChanged, "Смехотвор"));
    EXPECT_THAT(description(*information), testing::StartsWith("Данная программа"));

    Key(*information, Qt::Key_F1, Qt::ShiftModifier);
    WaitUntilShown(*author);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&WidgetOf(*author)));
    EXPECT_THAT(description(*author), testing::EndsWith("Закрыть: Escape, Return или Space."));
    Key(*author, Qt::Key_Return);
    ASSERT_TRUE(Activate(*information));
    EXPECT_EQ(description(*information), "") << "the focus came back to the card";

    Key(*information, Qt::Key_Escape);
    ASSERT_TRUE(Activate(*main));
    EXPECT_EQ(description(*main), "") << "the main window opened once";
    Key(*main, Qt::Key_F1);
    WaitUntilShown(*information);
    EXPECT_THAT(description(*information), testing::StartsWith("Данная программа"))
        << "the card opened again";
}

// F1 on the information card that has the keyboard changes nothing on the screen; the card is read
// again, as when it opened.
TEST_F(AccessibilityTest, F1OnTheOpenInformationCardReadsItAgain) {
    information->BelongTo(*main);
    Key(*main, Qt::Key_F1);
    WaitUntilShown(*information);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&WidgetOf(*information)));
    ListeningScreenReader reader;
    Key(*information, Qt::Key_F1);
    std::vector<std::string> windows;
    const std::vector<std::string> said = reader.Announced(&windows);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_THAT(said[0], testing::AllOf(testing::StartsWith("О программе. Данная программа"),
                                        testing::HasSubstr("генератор смешных фамилий."),
                                        testing::EndsWith("Закрыть: Escape, Return или Space.")));
    EXPECT_EQ(windows, std::vector<std::string>{"О программе"});
    EXPECT_TRUE(information->Memo1->Focused());
}
