/*
 * Drives a read-only memo through its string list and checks what its Qt text view shows, selects
 * and copies. Text goes in as Windows-1251 bytes with CR LF line ends and is read back two ways:
 * as bytes from the list, and as Unicode with plain LF from the view or the clipboard. The longer
 * tests compare a list grown by appending with the same list set whole, then paste a selection
 * after the list has changed or its window has gone.
 */
#include "support/UnicodeText.h"
#include "support/WindowTesting.h"
#include "vcl/Design.h"
#include "vcl/core/Exceptions.h"
#include "vcl/qt/MemoDisplay.h"

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QProcess>
#include <QScrollBar>
#include <QTextBlock>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <utility>

using namespace vcl;

namespace {

class TListForm : public TForm {
public:
    TListForm();
    TMemo* Memo1 = nullptr;
};

// The tests lean on these values: ReadOnly makes typed keys leave the text alone, and the small
// height with a large font makes 200 lines overflow, so that the vertical bar has a range to
// scroll.
const TComponentDesign<TListForm> kListComponents[] = {
    TMemoDesign{.Field = &TListForm::Memo1,
                .Name = "Memo1",
                .Control = {.Bounds = {0, 0, 200, 100}},
                .Font = TFont{"Arial"_ansi, -24, fsBold, clRed},
                .Color = clDefault,
                .Options = {.ScrollBars = ssVertical,
                            .BorderStyle = bsNone,
                            .ReadOnly = true,
                            .WordWrap = true},
                .TabOrder = 0},
};
const TFormDesign<TListForm> kListForm{.Caption = "List"_ansi,
                                       .ClientWidth = 200,
                                       .ClientHeight = 100,
                                       .Color = clBtnText,
                                       .Components = kListComponents};

TListForm::TListForm() {
    // Memo1 is null until this call, which stores the memo through the design's Field pointer; the
    // tests use it without a null check.
    LoadDesign(*this, kListForm);
}

class MemoTest : public testing::Test {
protected:
    // GoogleTest builds a fresh fixture for each test, so a body starts with a new memo in a
    // window already shown.
    void SetUp() override { testing_support::ShowAndWait(form); }
    // The cast is unchecked: it holds as long as the memo's widget is a QPlainTextEdit.
    QPlainTextEdit& View() { return static_cast<QPlainTextEdit&>(WidgetOf(*form.Memo1)); }
    TListForm form;
};

} // namespace

TEST(Memo, TextGivenWhileTheWindowIsHiddenIsShownWithTheWindow) {
    TListForm hidden;
    // Both calls come before the window is shown, so the view has to have the joined text when it
    // appears; the third line then covers appending to a view on screen.
    hidden.Memo1->Lines().SetText(AnsiString::FromBytes("first\r\n"));
    hidden.Memo1->Lines().AppendText("second\r\n");
    testing_support::ShowAndWait(hidden);
    auto& view = static_cast<QPlainTextEdit&>(WidgetOf(*hidden.Memo1));
    EXPECT_EQ(view.toPlainText(), "first\nsecond\n");
    hidden.Memo1->Lines().AppendText("third\r\n");
    EXPECT_EQ(view.toPlainText(), "first\nsecond\nthird\n");
}

TEST_F(MemoTest, ShowsTheWindows1251TextAndKeepsItsBytes) {
    // 0xD1 0xB8 0xF0 0xEE are С, ё, р, о in Windows-1251. 0x98 has no character there, so the view
    // shows U+FFFD (EF BF BD in UTF-8), from which the byte could not be recovered; the list must
    // still give back 0x98.
    form.Memo1->Lines().SetText(AnsiString::FromBytes("\xD1\xB8\xF0\xEE\r\n\x98\r\n"));
    EXPECT_EQ(View().toPlainText(), QString::fromUtf8("Сёро\n\xEF\xBF\xBD\n"));
    EXPECT_EQ(form.Memo1->Lines().Text().View(), "\xD1\xB8\xF0\xEE\r\n\x98\r\n");
}

TEST_F(MemoTest, SelectionCopiesUnicodeToTheClipboard) {
    form.Memo1->Lines().SetText(AnsiString::FromBytes("\xC3\xEE\xEB\xEE\r\n\xB9 1"));
    form.Memo1->SetFocus();
    QTest::keyClick(&View(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&View(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QString::fromUtf8("Голо\n№ 1"));
}

TEST_F(MemoTest, LongLinesAndManyLinesCopyBackAsTheyAre) {
    // Longer than one block of the view, and more lines than one block holds.
    std::string text(10000, 'a');
    text += "\r\n";
    // Built beside the bytes as the clipboard should hold them: 0xE6 becomes ж and each CR LF one
    // LF. A break added inside a long line would show up as a difference.
    QString expected = QString(10000, u'a') + u'\n';
    for (int i = 0; i < 200; ++i) {
        text.append("\xE6").append(std::to_string(i)).append("\r\n");
        expected += QString::fromUtf8("ж") + QString::number(i) + u'\n';
    }
    form.Memo1->Lines().SetText(AnsiString::FromBytes(text));
    // The text so far ends with a line break, so the b's start a line of their own, and that last
    // line has no break after it.
    form.Memo1->Lines().AppendText(std::string(5000, 'b'));
    expected += QString(5000, u'b');
    form.Memo1->SetFocus();
    QTest::keyClick(&View(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&View(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), expected);
}

TEST_F(MemoTest, TypingDoesNotChangeTheReadOnlyText) {
    form.Memo1->Lines().SetText(AnsiString::FromBytes("abc"));
    form.Memo1->SetFocus();
    QTest::keyClicks(&View(), "xyz");
    QTest::keyClick(&View(), Qt::Key_Backspace);
    // The stored bytes and the view are checked apart, since an edit could change one and leave
    // the other.
    EXPECT_EQ(form.Memo1->Lines().Text().View(), "abc");
    EXPECT_EQ(View().toPlainText(), "abc");
}

TEST_F(MemoTest, AppendingScrollsToTheEndAndSettingShowsTheBeginning) {
    std::string many;
    for (int i = 0; i < 200; ++i) {
        many += "line\r\n";
    }
    form.Memo1->Lines().SetText(AnsiString::FromBytes(many));
    // Pending events may still move the bar, so they are run before its value and range are read,
    // here and after the append.
    QApplication::processEvents();
    QScrollBar& bar = *View().verticalScrollBar();
    EXPECT_EQ(bar.value(), 0);
    EXPECT_GT(bar.maximum(), 0);
    form.Memo1->Lines().AppendText("last\r\n");
    QApplication::processEvents();
    EXPECT_EQ(bar.value(), bar.maximum());
    // characterCount includes the document's closing paragraph separator. A text of just "last"
    // and its break counts 4 + 1 + 1 = 6, and 6 - 2 = 4 is the place after the t, before the
    // break.
    EXPECT_EQ(View().textCursor().position(), View().document()->characterCount() - 2)
        << "on the last line, before its line break";
}

TEST_F(MemoTest, RefusesTextBeyondItsCapacityAndKeepsWhatItHad) {
    form.Memo1->Lines().SetText(AnsiString::FromBytes("kept\r\n"));
    // One byte past the capacity. A list that cleared itself before checking the size would lose
    // "kept" and fail the checks below.
    const std::string tooLarge(TMemoStrings::kCapacity + 1, 'x');
    EXPECT_THROW(form.Memo1->Lines().SetText(AnsiString::FromBytes(tooLarge)), EInvalidOperation);
    EXPECT_EQ(form.Memo1->Lines().Text().View(), "kept\r\n");
    EXPECT_EQ(View().toPlainText(), "kept\n");
}

namespace {

// A list that was opened with `opened` and then had `generated` added line by line, beside a list
// given the whole text at once.
struct MixedList {
    const char* Name;
    std::string Opened;
    // Each element is one AppendText call, not always one line: it may start with the break that
    // ends the line before.
    std::vector<std::string> Generated;
};

// Gives numbered lines as one text: Lines(2) is Голо0, CR LF, Голо1, CR LF in Windows-1251. A
// count of 0 gives an empty text.
std::string Lines(int count, const std::string& stem = "\xC3\xEE\xEB\xEE") {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += stem + std::to_string(i) + "\r\n";
    }
    return text;
}

// The same kind of lines, one string each, for appending one at a time; the stem is ж unless
// given.
std::vector<std::string> LineByLine(int count, const std::string& stem = "\xE6") {
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i) {
        lines.push_back(stem + std::to_string(i) + "\r\n");
    }
    return lines;
}

std::vector<MixedList> MixedLists() {
    std::vector<std::string> aroundALongLine = LineByLine(100);
    // Element 40 of 0 to 99 becomes 9000 characters long, so packing meets a long line with short
    // ones on both sides.
    aroundALongLine[40] = std::string(9000, 'b') + "\r\n";
    // The cases differ in where the opened text stops: at nothing, after a break, in the middle of
    // a line, or between a CR and its LF. In the last case "end\r" and "\nnew\r\n" must join into
    // one line break, not leave an empty line between end and new.
    return {
        {"generated only", "", LineByLine(300)},
        {"opened, then generated", Lines(150), LineByLine(200)},
        {"opened without a last line break, then generated", "last", {"\r\nnext", "\r\nthird"}},
        {"a long opened line, then generated", std::string(10000, 'a') + "\r\n", LineByLine(140)},
        {"a long generated line among short ones", Lines(10), aroundALongLine},
        {"an opened CR whose LF comes with the next line", Lines(70) + "end\r", {"\nnew\r\n"}},
    };
}

// Goes through the one shared clipboard, so a call overwrites what was copied before; the text is
// returned by value, which lets two results be compared in one expression.
QString CopyAll(QPlainTextEdit& view) {
    view.setFocus();
    QTest::keyClick(&view, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
    return QApplication::clipboard()->text();
}

} // namespace

// However its lines came, a list shows, selects and copies as the same list set at once, ends with
// the caret on its last line, and is held in blocks packed as an opened list's are: all of them but
// the last few lines.
TEST_F(MemoTest, GeneratedLinesShowCopyAndPackAsTheSameListOpened) {
    // One reference form serves all the lists, since SetText replaces its whole text each time.
    TListForm opened;
    testing_support::ShowAndWait(opened);
    auto& openedView = static_cast<QPlainTextEdit&>(WidgetOf(*opened.Memo1));
    for (const MixedList& list : MixedLists()) {
        SCOPED_TRACE(list.Name);
        form.Memo1->Lines().SetText(AnsiString::FromBytes(list.Opened));
        std::string whole = list.Opened;
        for (const std::string& line : list.Generated) {
            form.Memo1->Lines().AppendText(line);
            whole += line;
            // Lets the view do its pending work after each line, as a program's event loop would,
            // instead of letting the appends pile up into one update.
            QApplication::processEvents();
        }
        opened.Memo1->Lines().SetText(AnsiString::FromBytes(whole));
        // Comparing the views means nothing if the bytes differ, so a mismatch here ends the test.
        ASSERT_EQ(form.Memo1->Lines().Text().View(), whole);
        EXPECT_EQ(View().toPlainText(), openedView.toPlainText());
        // On the last line, before its line break where the text ends with one.
        const bool endsWithBreak = whole.ends_with('\n') || whole.ends_with('\r');
        EXPECT_EQ(View().textCursor().position(),
                  View().document()->characterCount() - (endsWithBreak ? 2 : 1));

        const QTextDocument& packed = *View().document();
        const QTextDocument& reference = *openedView.document();
        // Blocks the grown list has beyond the reference: lines near its end not yet packed. The
        // bound does not grow with the list, so a view that left each line in a block of its own
        // would exceed it on a long enough list.
        const int unpacked = packed.blockCount() - reference.blockCount();
        EXPECT_LE(unpacked, 2 * vcl::qt::kLinesPerBlock);
        // Leaves out the reference's last three blocks, where the grown list may still be
        // unpacked: with 5 blocks, 0 and 1 are compared; with 3 or fewer, none.
        for (int block = 0; block + 3 < reference.blockCount(); ++block) {
            ASSERT_EQ(packed.findBlockByNumber(block).text(),
                      reference.findBlockByNumber(block).text())
                << "block " << block;
            // Equal text is not enough: the integer state kept with the block must agree too.
            ASSERT_EQ(packed.findBlockByNumber(block).userState(),
                      reference.findBlockByNumber(block).userState())
                << "block " << block;
        }
        EXPECT_EQ(CopyAll(View()), CopyAll(openedView));
    }
}

namespace {

// What another program gets when it pastes from the clipboard or from X's primary selection (what
// a middle click pastes). Where X serves them, a program of its own reads them, while this one
// answers; elsewhere the platform keeps the clipboard in this process.
QString PastedElsewhere(QClipboard::Mode mode) {
    if (QGuiApplication::platformName() != u"xcb") {
        return QApplication::clipboard()->text(mode);
    }
    const QString paste = qEnvironmentVariable("SMEKHOTVOR_PASTE_PROGRAM");
    if (paste.isEmpty()) {
        ADD_FAILURE() << "SMEKHOTVOR_PASTE_PROGRAM names no program that pastes";
        return {};
    }
    QProcess reader;
    reader.start(paste, {mode == QClipboard::Selection ? QStringLiteral("primary")
                                                       : QStringLiteral("clipboard")});
    // The wait has to keep this process's event loop running, because the reader's request for the
    // selection is answered from it. A blocking wait on the process would leave both sides waiting
    // for each other.
    EXPECT_TRUE(QTest::qWaitFor([&] { return reader.state() == QProcess::NotRunning; }, 60'000));
    EXPECT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().toStdString();
    return QString::fromUtf8(reader.readAllStandardOutput());
}

} // namespace

// A select-all hands X's primary selection the list's text, and Ctrl+C hands it to the clipboard;
// another program pastes exactly that text, whatever the list did since: grew (which packs the
// lines added before the selection), was replaced by another, or went with its window.
TEST(MemoSelection, AnotherProgramPastesExactlyWhatWasSelected) {
    using TAfterwards = std::function<void(std::optional<TListForm>&)>;
    // Each step takes the optional itself, not the form, so that the last one can destroy the
    // window.
    const std::pair<const char*, TAfterwards> kAfterwards[] = {
        {"nothing more", [](std::optional<TListForm>&) {}},
        {"the list grows",
         [](std::optional<TListForm>& form) {
             for (const std::string& line : LineByLine(300, "\xF1")) {
                 form->Memo1->Lines().AppendText(line);
             }
         }},
        {"another list is set",
         [](std::optional<TListForm>& form) {
             form->Memo1->Lines().SetText(AnsiString::FromBytes("other\r\n"));
         }},
        {"the window goes", [](std::optional<TListForm>& form) { form.reset(); }},
    };
    for (const QClipboard::Mode mode : {QClipboard::Clipboard, QClipboard::Selection}) {
        if (mode == QClipboard::Selection && !QApplication::clipboard()->supportsSelection()) {
            std::printf("The platform %s has no primary selection.\n",
                        qPrintable(QGuiApplication::platformName()));
            continue;
        }
        for (const auto& [name, afterwards] : kAfterwards) {
            SCOPED_TRACE(std::string(mode == QClipboard::Selection ? "select all, " : "copy, ") +
                         name);
            // A new form each time round, because the steps change its text or destroy it.
            std::optional<TListForm> form(std::in_place);
            testing_support::ShowAndWait(*form);
            std::string whole = Lines(100);
            form->Memo1->Lines().SetText(AnsiString::FromBytes(whole));
            for (const std::string& line : LineByLine(150)) {
                form->Memo1->Lines().AppendText(line);
                whole += line;
            }
            // Worked out from the bytes, not read from the view, and fixed before the later step
            // runs, so a change to the list cannot leak into it.
            QString expected = QString::fromStdU16String(ToUtf16(whole));
            expected.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            auto& view = static_cast<QPlainTextEdit&>(WidgetOf(*form->Memo1));
            view.setFocus();
            QTest::keyClick(&view, Qt::Key_A, Qt::ControlModifier);
            // For the primary selection Ctrl+A alone has to be enough.
            if (mode == QClipboard::Clipboard) {
                QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
            }
            // After this the form may be gone and `view` dangling, so nothing below may use
            // either.
            afterwards(form);
            EXPECT_EQ(PastedElsewhere(mode), expected);
        }
    }
}
