/*
 * Checks that the main window's keyboard shortcuts do what clicks on its pictures do, and that
 * Escape hides a card. The tests act by key and by pointer and compare the counter, the list, the
 * window height, the file dialogs offered and the visible cards. State builds up within a test, so
 * expected counts and dialog indexes depend on the steps before them. The last test keeps a modal
 * window up and checks that keys and accessible presses then change nothing.
 */
#include "AccessibilityFixture.h"
#include "windows/Unit1Layout.h"

#include <QDialog>

using namespace vcl;
using session::test::ReadBytes;
using session::test::WriteBytes;

namespace {

// One point serves both pictures, since they replace each other in the same place: Image5 shows
// while the list is collapsed and Image1 while it is expanded.
constexpr QPoint kExpandOrCollapsePicture{20, 20};
constexpr QPoint kOpenPicture{70, 20};
constexpr QPoint kSavePicture{130, 20};

} // namespace

TEST_F(AccessibilityTest, ReturnAndCtrlGGenerateAsAClickOnTheGeneratePictureDoes) {
    // The keys start from a focused check box, so the test also proves that it neither swallows
    // Return nor is toggled by it.
    ASSERT_TRUE(main->CheckBox4->Focused());
    Key(*main, Qt::Key_Return);
    EXPECT_EQ(Utf8(main->Label3->Caption()), "1");
    const AnsiString surname = main->Label1->Caption();
    EXPECT_NE(Utf8(surname), "Смехотворченко");
    Key(*main, Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(Utf8(main->Label3->Caption()), "2");
    testing_support::GenerateByPointer(WidgetOf(*main));
    EXPECT_EQ(Utf8(main->Label3->Caption()), "3");
    // The clock stands still, so each way gives the same surname.
    const std::string line = Utf8(surname) + "\r\n";
    EXPECT_EQ(Utf8(main->Memo1->Lines().Text()), line + line + line);
    EXPECT_TRUE(main->CheckBox4->Focused()) << "the keys move no focus";
    EXPECT_FALSE(main->CheckBox4->Checked());

    // From the list too, which is read-only and leaves Return to the window.
    Key(*main, Qt::Key_Tab);
    ASSERT_TRUE(main->Memo1->Focused());
    Key(*main, Qt::Key_Return);
    EXPECT_EQ(Utf8(main->Label3->Caption()), "4");
    // Exactly four lines: Return pressed inside the list generated a surname and put no line break
    // of its own into the text.
    EXPECT_EQ(Utf8(main->Memo1->Lines().Text()), line + line + line + line);
    EXPECT_TRUE(errors.Shown.empty());
}

TEST_F(AccessibilityTest, CtrlSSavesAndCtrlOOpensAsTheirPicturesDo) {
    testing_support::GenerateByPointer(WidgetOf(*main));
    // Kept to show that saving, unlike opening, leaves the window height alone.
    const int height = main->Height();
    // One answer for each save, used in this order: first the key, then the pointer.
    dialogs.Answers = {folder / "by-key", folder / "by-pointer"};
    Key(*main, Qt::Key_S, Qt::ControlModifier);
    ClickMainWindow(kSavePicture);
    ASSERT_EQ(dialogs.Offered.size(), 2u);
    for (const TFileDialogRequest& offered : dialogs.Offered) {
        EXPECT_EQ(offered.Kind, TFileDialogKind::Save);
        EXPECT_EQ(Utf8(offered.Filter), "Фамилии|*.fam");
    }
    EXPECT_EQ(ReadBytes(folder / "by-key.fam"), main->Memo1->Lines().Text().Bytes());
    EXPECT_EQ(ReadBytes(folder / "by-pointer.fam"), ReadBytes(folder / "by-key.fam"));
    EXPECT_EQ(main->Height(), height);

    // Bare line feed and no final break: the list must turn "a\nb" into "a\r\nb" without adding a
    // break at the end.
    WriteBytes(folder / "old.fam", "a\nb");
    dialogs.Answers = {folder / "old.fam", folder / "old.fam"};
    Key(*main, Qt::Key_O, Qt::ControlModifier);
    // Indexes 0 and 1 are the two saves above, so the opens are 2 and 3.
    EXPECT_EQ(dialogs.Offered.at(2).Kind, TFileDialogKind::Open);
    EXPECT_EQ(main->Memo1->Lines().Text().View(), "a\r\nb");
    EXPECT_EQ(main->Height(), kExpandedHeight) << "opening expands, by key as by pointer";
    EXPECT_TRUE(main->Image1->Visible());
    // Collapses the list again, so that the expansion by the second open can be seen.
    ClickMainWindow(kExpandOrCollapsePicture);
    ASSERT_EQ(main->Height(), kCollapsedHeight);
    ClickMainWindow(kOpenPicture);
    EXPECT_EQ(dialogs.Offered.at(3).Kind, TFileDialogKind::Open);
    EXPECT_EQ(main->Memo1->Lines().Text().View(), "a\r\nb");
    EXPECT_EQ(main->Height(), kExpandedHeight);
    EXPECT_TRUE(errors.Shown.empty());
}

TEST_F(AccessibilityTest, F1ShowsTheInformationCardAsItsPictureDoes) {
    Key(*main, Qt::Key_F1);
    EXPECT_TRUE(information->Visible());
    EXPECT_TRUE(SlideRuns(*information));
    EXPECT_FALSE(author->Visible());
    WaitUntilShown(*information);
    // The card has to be hidden before the picture is tried, or its being visible would prove
    // nothing about the click.
    ClickOk(*information);
    ASSERT_FALSE(information->Visible());
    ClickInformationPicture();
    EXPECT_TRUE(information->Visible());
    EXPECT_TRUE(SlideRuns(*information));
}

TEST_F(AccessibilityTest, CtrlLExpandsAndCollapsesAsTheListPicturesDo) {
    // Key and pointer each expand once and collapse once: the key expands, the pointer collapses
    // and expands, and the key collapses.
    Key(*main, Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(main->Height(), kExpandedHeight);
    EXPECT_TRUE(main->Image1->Visible());
    ClickMainWindow(kExpandOrCollapsePicture);
    EXPECT_EQ(main->Height(), kCollapsedHeight);
    ClickMainWindow(kExpandOrCollapsePicture);
    ASSERT_EQ(main->Height(), kExpandedHeight);
    Key(*main, Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(main->Height(), kCollapsedHeight);
    EXPECT_TRUE(main->Image5->Visible());
    EXPECT_FALSE(main->Image1->Visible());
}

TEST_F(AccessibilityTest, ShiftF1ShowsTheAuthorCardAsItsPictureDoes) {
    Key(*main, Qt::Key_F1, Qt::ShiftModifier);
    EXPECT_TRUE(author->Visible());
    // Shift+F1 must not also fire the plain F1 shortcut.
    EXPECT_FALSE(information->Visible());
    WaitUntilShown(*author);
    ClickOk(*author);
    ASSERT_FALSE(author->Visible());
    ClickAuthorPicture();
    EXPECT_TRUE(author->Visible());
}

TEST_F(AccessibilityTest, EscapeHidesACardAsACloseRequestDoes) {
    ClickInformationPicture();
    WaitUntilShown(*information);
    // Lets the titles come together, a state that differs from their start and so shows whether
    // hiding resets them.
    RunSlide(*information);
    // Escape has to work even while the card's memo holds the focus.
    ASSERT_TRUE(information->Memo1->Focused());
    Key(*information, Qt::Key_Escape);
    EXPECT_FALSE(information->Visible());
    EXPECT_EQ(PlacesOf(*information), kTitlesTogether) << "unlike the OK label, no reset";

    ClickInformationPicture();
    WaitUntilShown(*information);
    RunSlide(*information);
    WidgetOf(*information).close();
    EXPECT_FALSE(information->Visible());
    EXPECT_EQ(PlacesOf(*information), kTitlesTogether);

    ClickAuthorPicture();
    WaitUntilShown(*author);
    Key(*author, Qt::Key_Escape);
    EXPECT_FALSE(author->Visible());
    EXPECT_TRUE(main->Visible());

    // The main window must be active again, or the missing effect of Escape could come from the
    // key not reaching it.
    ASSERT_TRUE(Activate(*main));
    Key(*main, Qt::Key_Escape);
    EXPECT_TRUE(main->Visible()) << "the main window has no such key";
}

TEST_F(AccessibilityTest, NeitherKeysNorPressesActWhileAModalWindowIsUp) {
    const int height = main->Height();
    // Shown with show() and not exec(), so the test keeps control while application modality is in
    // force.
    QDialog modal(&WidgetOf(*main));
    modal.setWindowModality(Qt::ApplicationModal);
    modal.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&modal));
    for (const auto& [key, modifiers] :
         {std::pair(Qt::Key_Return, Qt::NoModifier), std::pair(Qt::Key_G, Qt::ControlModifier),
          std::pair(Qt::Key_S, Qt::ControlModifier), std::pair(Qt::Key_O, Qt::ControlModifier),
          std::pair(Qt::Key_L, Qt::ControlModifier), std::pair(Qt::Key_F1, Qt::NoModifier),
          std::pair(Qt::Key_F1, Qt::ShiftModifier)}) {
        // Sent straight to the check box, because the modal window is now the active one.
        QTest::keyClick(&WidgetOf(*main->CheckBox4), key, modifiers);
    }
    Press(*main, "Сгенерить");
    Press(*main, "Сохранить…");
    EXPECT_EQ(Utf8(main->Label3->Caption()), "00");
    EXPECT_TRUE(dialogs.Offered.empty());
    EXPECT_FALSE(information->Visible());
    EXPECT_FALSE(author->Visible());
    EXPECT_EQ(main->Height(), height);

    modal.hide();
    ASSERT_TRUE(Activate(*main));
    // The same key works once the modal window is gone, so it was the modal window that held it
    // back.
    Key(*main, Qt::Key_Return);
    EXPECT_EQ(Utf8(main->Label3->Caption()), "1");
}
