/*
 * Exercises the shown main window with pointer and key events and checks its pictures, captions,
 * list and heights. The pictures react to movement, so what a move does depends on where earlier
 * moves left them: going over a toolbar picture presses it, going over the generate picture hides
 * Image2, and the background undoes both. Tests therefore pass through kBackground to reset that
 * state and through kGeneratePicture to uncover the click target. With the fixture's clock
 * stopped, the tests expect the same surname from each click, so literals can be exact.
 */
#include "MainWindowFixture.h"
#include "support/QtAccess.h"
#include "support/Toolbar.h"
#include "windows/Unit1Layout.h"

#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTimer>

using namespace vcl;

namespace {
// Points of the collapsed window, in client coordinates.
constexpr QPoint kBackground{280, 20};
constexpr QPoint kGeneratePicture{200, 60};
constexpr QPoint kFrameOnly{390, 115};
constexpr QPoint kCounter{320, 10};
constexpr QPoint kExpandPicture = OnToolbar(&TForm1::Image5);
constexpr QPoint kSavePicture = OnToolbar(&TForm1::Image3);

using TPlace = std::pair<int, int>;

TPlace PlaceOf(const TImage& picture) {
    return {picture.Left(), picture.Top()};
}

// Read from the layout table, not from the picture, so the result holds even while the picture is
// pressed.
TPlace HomeOf(TImage* TForm1::*picture) {
    const TRect home = ToolbarPicture(picture).Home;
    return {home.Left, home.Top};
}

TPlace PressedPlaceOf(TImage* TForm1::*picture) {
    const auto [left, top] = HomeOf(picture);
    return {left + kPressShift, top + kPressShift};
}
} // namespace

TEST_F(MainWindowTest, StartsAsDesigned) {
    EXPECT_EQ(Window().windowTitle().toStdString(), "Смехотвор");
    EXPECT_EQ(form->ClientWidth(), 409);
    EXPECT_EQ(form->ClientHeight(), 127);
    EXPECT_EQ(form->Left(), 332);
    EXPECT_EQ(form->Top(), 114);
    EXPECT_TRUE(form->Image5->Visible());
    EXPECT_FALSE(form->Image1->Visible());
    EXPECT_GE(form->Label2->Top(), form->ClientHeight());
    EXPECT_GE(form->Memo1->Top(), form->ClientHeight());
    // Generating reads this caption back as an integer: 00 counts as zero, and the first click
    // makes it 1.
    EXPECT_EQ(Utf8(form->Label3->Caption()), "00");
    EXPECT_EQ(Utf8(form->Label1->Caption()), "Смехотворченко");
    EXPECT_FALSE(form->CheckBox4->Checked());
    EXPECT_TRUE(form->CheckBox4->Focused());
}

TEST_F(MainWindowTest, KeyboardTogglesTheOptionAndTabReachesTheList) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_TRUE(form->CheckBox4->Checked());
    // focusWidget is fetched again for each key because Tab moves the focus. The list passes Tab
    // on instead of typing it, and the order wraps after two stops.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(form->Memo1->Focused());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(form->CheckBox4->Focused());
}

TEST_F(MainWindowTest, GeneratePictureTurnsRedUnderThePointerAndMagentaOverTheBackground) {
    EXPECT_EQ(testing_support::ColorAt(Window(), 152, 48).name(), "#000000");
    MoveTo(kGeneratePicture.x(), kGeneratePicture.y());
    EXPECT_FALSE(form->Image2->Visible());
    EXPECT_EQ(Window().cursor().shape(), Qt::PointingHandCursor);
    MoveTo(kBackground.x(), kBackground.y());
    EXPECT_TRUE(form->Image2->Visible());
    EXPECT_EQ(Window().cursor().shape(), Qt::ArrowCursor);
}

TEST_F(MainWindowTest, SurnameLabelCheckBoxAndHeadingBringTheMagentaBack) {
    const QPoint onLabel1(form->Label1->Left() + 5, form->Label1->Top() + 5);
    const QPoint onCheckBox(form->CheckBox4->Left() + 5, form->CheckBox4->Top() + 5);
    // Each round starts again from the generate picture and asserts that Image2 is hidden;
    // otherwise a visible Image2 would prove nothing about the place.
    for (const QPoint& place : {onLabel1, onCheckBox}) {
        MoveTo(kGeneratePicture.x(), kGeneratePicture.y());
        ASSERT_FALSE(form->Image2->Visible());
        MoveTo(place.x(), place.y());
        EXPECT_TRUE(form->Image2->Visible()) << place.x() << "," << place.y();
    }
}

TEST_F(MainWindowTest, FrameCounterRedPictureAndListLeaveTheRedPictureUncovered) {
    // The point at y 300 needs the expanded window; the collapsed client area is 127 pixels high.
    ClickAt(kExpandPicture.x(), kExpandPicture.y());
    const QPoint places[] = {kFrameOnly, kCounter, {390, 60}, {200, 300}};
    for (const QPoint& place : places) {
        MoveTo(kGeneratePicture.x(), kGeneratePicture.y());
        MoveTo(place.x(), place.y());
        EXPECT_FALSE(form->Image2->Visible()) << place.x() << "," << place.y();
    }
}

TEST_F(MainWindowTest, ToolbarPicturesPressUnderThePointerAndSpringBackOverTheBackground) {
    const TPlace pressed = PressedPlaceOf(&TForm1::Image3);
    MoveTo(kSavePicture.x(), kSavePicture.y());
    EXPECT_EQ(PlaceOf(*form->Image3), pressed);
    MoveTo(kSavePicture.x() + 4, kSavePicture.y() + 4);
    EXPECT_EQ(PlaceOf(*form->Image3), pressed) << "stays pressed while the pointer moves on it";
    MoveTo(kCounter.x(), kCounter.y());
    EXPECT_EQ(PlaceOf(*form->Image3), pressed) << "the counter has no handler";
    MoveTo(kBackground.x(), kBackground.y());
    EXPECT_EQ(PlaceOf(*form->Image3), HomeOf(&TForm1::Image3));
}

// Collapse shows only once the window is expanded, in the place of expand.
TEST_F(MainWindowTest, EveryToolbarPictureHasItsPressedPlace) {
    for (const TToolbarPicture& entry : kToolbar) {
        // The click leaves the pointer on the spot where Image1 appears, so it goes to the
        // background before the press is tried. Expanding hides Image5, so an entry for Image5 has
        // to come before Image1's in kToolbar or its visibility assertion fails.
        if (entry.Picture == &TForm1::Image1) {
            ClickAt(kExpandPicture.x(), kExpandPicture.y());
            MoveTo(kBackground.x(), kBackground.y());
        }
        const TImage& picture = *(form.get()->*entry.Picture);
        ASSERT_TRUE(picture.Visible()) << picture.Name();
        MoveTo(entry.Home.Left + 12, entry.Home.Top + 20);
        EXPECT_EQ(PlaceOf(picture), PressedPlaceOf(entry.Picture)) << picture.Name();
        MoveTo(kBackground.x(), kBackground.y());
        EXPECT_EQ(PlaceOf(picture), HomeOf(entry.Picture)) << picture.Name();
    }
}

TEST_F(MainWindowTest, HeadingShowsTheMagentaButLeavesPressedPicturesPressed) {
    ClickAt(kExpandPicture.x(), kExpandPicture.y());
    MoveTo(kGeneratePicture.x(), kGeneratePicture.y());
    MoveTo(kSavePicture.x(), kSavePicture.y());
    // Label2 brings back Image2 only, while the background would also spring Image3 back.
    MoveTo(form->Label2->Left() + 10, form->Label2->Top() + 5);
    EXPECT_TRUE(form->Image2->Visible());
    EXPECT_EQ(PlaceOf(*form->Image3), PressedPlaceOf(&TForm1::Image3));
}

TEST_F(MainWindowTest, PointerInTheBandAlongAPictureEdgeAlternatelyPressesAndRestores) {
    const auto [left, top] = HomeOf(&TForm1::Image5);
    // All four points lie within two pixels of the home corner, which a pressed picture has moved
    // away from. Point 1 presses it, point 2 then falls on bare background and restores it, point
    // 3 presses again, point 4 restores. The points differ because Qt drops a movement to the same
    // position.
    const QPoint band[] = {
        {left + 1, top + 1}, {left + 2, top + 2}, {left + 1, top + 2}, {left + 2, top + 1}};
    bool pressed = true;
    for (const QPoint& point : band) {
        MoveTo(point.x(), point.y());
        EXPECT_EQ(PlaceOf(*form->Image5),
                  pressed ? PressedPlaceOf(&TForm1::Image5) : HomeOf(&TForm1::Image5));
        pressed = !pressed;
    }
}

TEST_F(MainWindowTest, GeneratingCountsShowsTheSurnameAndListsIt) {
    // The initial caption has 14 letters, the generated surname 11, and the surname with its first
    // name 16 characters, so the label is expected to get narrower and then wider.
    const int startWidth = form->Label1->Width();
    Generate();
    EXPECT_EQ(Utf8(form->Label3->Caption()), "1");
    EXPECT_EQ(Utf8(form->Label1->Caption()), "Сёротрахова");
    EXPECT_LT(form->Label1->Width(), startWidth) << "the label fits its shorter caption";
    EXPECT_EQ(Utf8(form->Memo1->Lines().Text()), "Сёротрахова\r\n");

    form->CheckBox4->SetChecked(true);
    Generate();
    EXPECT_EQ(Utf8(form->Label3->Caption()), "2");
    EXPECT_EQ(Utf8(form->Label1->Caption()), "Сёротрахова Саша");
    EXPECT_GT(form->Label1->Width(), startWidth);
    // The option adds the first name to the label only; the list gets the bare surname.
    EXPECT_EQ(Utf8(form->Memo1->Lines().Text()), "Сёротрахова\r\nСёротрахова\r\n");
}

// A list at its capacity is valid state: the click still counts and shows its surname, and the
// list's refusal is the one thing reported.
TEST_F(MainWindowTest, AClickOnAFullListCountsAndShowsTheSurnameAndReportsTheRefusal) {
    // Surname-sized lines up to a few bytes short of the capacity: no surname fits any more.
    std::string full;
    // Each line is 12 letters plus \r\n, 14 bytes, and a padding of at most 13 letters brings the
    // text to exactly five bytes under the capacity. The surname needs 11 bytes in Windows-1251
    // even without its line break, so adding it must fail.
    while (full.size() + 14 <= TMemoStrings::kCapacity - 5) {
        full += "abcdefghijkl\r\n";
    }
    full.resize(TMemoStrings::kCapacity - 5, 'a');
    form->Memo1->Lines().SetText(AnsiString::FromBytes(full));
    Generate();
    EXPECT_EQ(Utf8(form->Label3->Caption()), "1");
    EXPECT_EQ(Utf8(form->Label1->Caption()), "Сёротрахова");
    EXPECT_EQ(form->Memo1->Lines().Text().View(), full) << "the list took nothing";
    ASSERT_EQ(errors.Shown.size(), 1u);
    EXPECT_EQ(errors.Shown[0].Text, "Text exceeds memo capacity.");
    Generate();
    EXPECT_EQ(Utf8(form->Label3->Caption()), "2") << "the window stays usable";
    EXPECT_EQ(errors.Shown.size(), 2u);
}

TEST_F(MainWindowTest, MagentaPictureItselfDoesNotGenerate) {
    form->Image2->Show();
    // Sent without a movement first: the fixture's ClickAt moves the pointer, which would hide
    // Image2 and let the click reach the picture below.
    QTest::mouseClick(&Window(), Qt::LeftButton, {}, kGeneratePicture);
    EXPECT_EQ(Utf8(form->Label3->Caption()), "00");
}

TEST_F(MainWindowTest, ExpandAndCollapseSetTheOuterHeights) {
    ClickAt(kExpandPicture.x(), kExpandPicture.y());
    EXPECT_EQ(form->Height(), kExpandedHeight);
    EXPECT_FALSE(form->Image5->Visible());
    EXPECT_TRUE(form->Image1->Visible());
    EXPECT_LT(form->Memo1->Top() + form->Memo1->Height(), form->ClientHeight() + 1);
    // The same point now hits Image1, which takes the place of Image5 once expanded. The result is
    // kCollapsedHeight, not startHeight, since the latter includes the platform's own frame.
    ClickAt(kExpandPicture.x(), kExpandPicture.y());
    EXPECT_EQ(form->Height(), kCollapsedHeight);
    EXPECT_TRUE(form->Image5->Visible());
    EXPECT_FALSE(form->Image1->Visible());
}

TEST_F(MainWindowTest, AnErrorInAHandlerIsShownAndTheWindowStaysUsable) {
    // The count is read from this caption, so text that is no number makes the next click fail in
    // the conversion, before anything is listed.
    form->Label3->SetCaption(AnsiString::FromBytes("x"));
    Generate();
    ASSERT_EQ(errors.Shown.size(), 1u);
    EXPECT_EQ(errors.Shown[0].Caption, "Смехотвор");
    EXPECT_EQ(errors.Shown[0].Text, "'x' is not a valid integer value.");
    EXPECT_EQ(form->Memo1->Lines().Text().Length(), 0u) << "the click ended before generating";
    ClickAt(kExpandPicture.x(), kExpandPicture.y());
    EXPECT_EQ(form->Height(), kExpandedHeight);
}

TEST_F(MainWindowTest, CheckBoxTogglesOnAClickAnywhereInItsRectangle) {
    QWidget& box = WidgetOf(*form->CheckBox4);
    const int right = box.width() - 1;
    const int bottom = box.height() - 1;
    // The box with its caption, then the bare parts right of and below the caption.
    const QPoint places[] = {{6, box.height() / 2},
                             {right, box.height() / 2},
                             {right, 0},
                             {2, bottom},
                             {right - 10, bottom}};
    // Checked after every click, the state must go true, false, true, false, true; a spot that
    // ignored its click shows at its own coordinates.
    bool expected = false;
    for (const QPoint& place : places) {
        QTest::mouseMove(&box, place);
        QTest::mouseClick(&box, Qt::LeftButton, {}, place);
        expected = !expected;
        EXPECT_EQ(form->CheckBox4->Checked(), expected) << place.x() << "," << place.y();
    }
}

TEST_F(MainWindowTest, ListSelectsAndCopiesButGivesNoTextAwayByDraggingAndTakesNoneIn) {
    ClickAt(kExpandPicture.x(), kExpandPicture.y());
    for (int i = 0; i < 3; ++i) {
        Generate();
    }
    const std::string text = Utf8(form->Memo1->Lines().Text());
    auto& list = static_cast<QPlainTextEdit&>(WidgetOf(*form->Memo1));
    QWidget& viewport = *list.viewport();
    list.setFocus();
    QTest::keyClick(&list, Qt::Key_A, Qt::ControlModifier);
    // Equal lengths mean everything is selected, so the press below starts inside the selection.
    // selectedText has U+2029 where toPlainText has \n, one character each, so the sizes compare.
    ASSERT_EQ(list.textCursor().selectedText().size(), list.toPlainText().size());

    // A press inside the selection and a movement far beyond the drag distance: a drag would run
    // its own loop inside the movement, so a timer looks for it there and ends it.
    bool dragStarted = false;
    // Without a drag, the timer fires in the qWait(100) further down, while the locals it captures
    // by reference are still alive.
    QTimer::singleShot(50, [&] {
        dragStarted = !list.findChildren<QDrag*>().isEmpty();
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&viewport, &escape);
    });
    const QPoint from(20, 10);
    const QPoint to(150, 45);
    QTest::mousePress(&viewport, Qt::LeftButton, {}, from);
    // Ten steps of 13 pixels across carry the pointer from (20, 10) to (150, 45). The events name
    // the left button as held, because the edit extends a selection only then.
    for (int step = 1; step <= 10; ++step) {
        QMouseEvent move(QEvent::MouseMove, from + (to - from) * step / 10,
                         viewport.mapToGlobal(from + (to - from) * step / 10), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&viewport, &move);
    }
    QTest::mouseRelease(&viewport, Qt::LeftButton, {}, to);
    QTest::qWait(100);
    EXPECT_FALSE(dragStarted);
    const QTextCursor selection = list.textCursor();
    EXPECT_TRUE(selection.hasSelection()) << "the movement selected instead";
    EXPECT_EQ(selection.selectionStart(), list.cursorForPosition(from).position());
    EXPECT_EQ(selection.selectionEnd(), list.cursorForPosition(to).position());
    list.copy();
    EXPECT_EQ(QApplication::clipboard()->text(),
              selection.selectedText().replace(QChar::ParagraphSeparator, u'\n'));

    QMimeData dropped;
    dropped.setText(QStringLiteral("Чужая фамилия"));
    QDragEnterEvent enter(to, Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&viewport, &enter);
    EXPECT_FALSE(enter.isAccepted());
    // A refused enter normally means Qt delivers no drop; sending one directly checks that the
    // list takes no text from it either.
    QDropEvent drop(QPointF(to), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&viewport, &drop);
    EXPECT_EQ(Utf8(form->Memo1->Lines().Text()), text);
}

TEST_F(MainWindowTest, ADoubleClickOnAPictureIsOneClick) {
    MoveTo(kBackground.x(), kBackground.y());
    MoveTo(kGeneratePicture.x(), kGeneratePicture.y());
    // Sent to the QWindow, so the events pass through Qt's window-level routing down to the
    // picture under the pointer.
    QTest::mouseDClick(Window().windowHandle(), Qt::LeftButton, {}, kGeneratePicture);
    QApplication::processEvents();
    EXPECT_EQ(Utf8(form->Label3->Caption()), "1");
    EXPECT_EQ(Utf8(form->Memo1->Lines().Text()), "Сёротрахова\r\n");

    MoveTo(kExpandPicture.x(), kExpandPicture.y());
    // The first click expands the window and puts Image1 under the pointer; the second must not
    // count as a click on it, or the window would collapse again.
    QTest::mouseDClick(Window().windowHandle(), Qt::LeftButton, {}, kExpandPicture);
    QApplication::processEvents();
    EXPECT_EQ(form->Height(), kExpandedHeight) << "expanded, not expanded and collapsed again";
}
