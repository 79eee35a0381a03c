#include "support/WindowTesting.h"
#include "vcl/Design.h"
#include "vcl/core/Exceptions.h"

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <gtest/gtest.h>

using namespace vcl;

namespace {

class TListForm : public TForm {
public:
    TListForm();
    TMemo* Memo1 = nullptr;
};

const TComponentDesign<TListForm> kListComponents[] = {
    {.Field = &TListForm::Memo1,
     .Name = "Memo1",
     .Bounds = {0, 0, 200, 100},
     .Font = TFont{"Arial"_ansi, -24, fsBold, clRed, RUSSIAN_CHARSET},
     .Color = clDefault,
     .Memo = {.ScrollBars = ssVertical, .BorderStyle = bsNone, .ReadOnly = true, .WordWrap = true},
     .TabOrder = 0},
};
const TFormDesign<TListForm> kListForm{.Caption = "List"_ansi,
                                       .ClientWidth = 200,
                                       .ClientHeight = 100,
                                       .Color = clBtnText,
                                       .Components = kListComponents};

TListForm::TListForm() {
    LoadDesign(*this, kListForm);
}

class MemoTest : public testing::Test {
protected:
    void SetUp() override { testing_support::ShowAndWait(form); }
    QPlainTextEdit& View() { return static_cast<QPlainTextEdit&>(WidgetOf(*form.Memo1)); }
    TListForm form;
};

} // namespace

TEST(Memo, TextGivenWhileTheWindowIsHiddenIsShownWithTheWindow) {
    TListForm hidden;
    hidden.Memo1->Lines().SetText(AnsiString::FromBytes("first\r\n"));
    hidden.Memo1->Lines().AppendText("second\r\n");
    testing_support::ShowAndWait(hidden);
    auto& view = static_cast<QPlainTextEdit&>(WidgetOf(*hidden.Memo1));
    EXPECT_EQ(view.toPlainText(), "first\nsecond\n");
    hidden.Memo1->Lines().AppendText("third\r\n");
    EXPECT_EQ(view.toPlainText(), "first\nsecond\nthird\n");
}

TEST_F(MemoTest, ShowsTheWindows1251TextAndKeepsItsBytes) {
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
    QString expected = QString(10000, u'a') + u'\n';
    for (int i = 0; i < 200; ++i) {
        text.append("\xE6").append(std::to_string(i)).append("\r\n");
        expected += QString::fromUtf8("ж") + QString::number(i) + u'\n';
    }
    form.Memo1->Lines().SetText(AnsiString::FromBytes(text));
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
    EXPECT_EQ(form.Memo1->Lines().Text().View(), "abc");
    EXPECT_EQ(View().toPlainText(), "abc");
}

TEST_F(MemoTest, AppendingScrollsToTheEndAndSettingShowsTheBeginning) {
    std::string many;
    for (int i = 0; i < 200; ++i) {
        many += "line\r\n";
    }
    form.Memo1->Lines().SetText(AnsiString::FromBytes(many));
    QApplication::processEvents();
    QScrollBar& bar = *View().verticalScrollBar();
    EXPECT_EQ(bar.value(), 0);
    EXPECT_GT(bar.maximum(), 0);
    form.Memo1->Lines().AppendText("last\r\n");
    QApplication::processEvents();
    EXPECT_EQ(bar.value(), bar.maximum());
    EXPECT_EQ(View().textCursor().position(), View().document()->characterCount() - 2)
        << "on the last line, before its line break";
}

TEST_F(MemoTest, RefusesTextBeyondItsCapacityAndKeepsWhatItHad) {
    form.Memo1->Lines().SetText(AnsiString::FromBytes("kept\r\n"));
    const std::string tooLarge(TMemoStrings::kCapacity + 1, 'x');
    EXPECT_THROW(form.Memo1->Lines().SetText(AnsiString::FromBytes(tooLarge)), EInvalidOperation);
    EXPECT_EQ(form.Memo1->Lines().Text().View(), "kept\r\n");
    EXPECT_EQ(View().toPlainText(), "kept\n");
}
