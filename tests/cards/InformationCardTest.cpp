/*
 * Checks the information card: its initial look, its read-only disclaimer, its position, and the
 * slide that moves its three titles sideways and then upwards. A test usually clicks the toolbar
 * picture, lets RunSlide count the steps until the slide ends or a given condition holds, and
 * compares the titles' places with the expected ones. The click itself runs no event loop, so the
 * count starts at the first step. A new slide needs a hidden card, which is why tests hide it
 * before expecting a replay.
 */
#include "CardsFixture.h"
#include "TitleSlide.h"
#include "vcl/core/Cp1251.h"

#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>

using namespace vcl;

namespace {

// Expects one complete slide: 56 steps sideways, then 16 rises of Label2 and 32 of Label3. The
// card is passed by reference and its places are read in here, so they are the final ones even
// when RunSlide is called in the same argument list. It suits only a slide counted from its start;
// a resumed one has fewer sideways steps.
void ExpectDesignedSlide(const SlideCount& slide, const TForm2& card) {
    EXPECT_EQ(slide.Sideways, 56);
    EXPECT_EQ(slide.Label2Rises, 16);
    EXPECT_EQ(slide.Label3Rises, 32);
    EXPECT_TRUE(slide.Faults.empty()) << testing::PrintToString(slide.Faults);
    EXPECT_EQ(PlacesOf(card), kTitlesTogether);
    EXPECT_FALSE(SlideRuns(card));
}

enum class HideBy { OkLabel, CloseRequest };
// The point the slide has reached when the card is hidden. AfterTheSlide sets no stopping point,
// so the slide runs to its end.
enum class Moment { AfterTheSlide, Sideways, Rising };

} // namespace

TEST_F(CardsTest, InformationCardIsCreatedHiddenAsDesigned) {
    EXPECT_FALSE(information->Visible());
    EXPECT_FALSE(SlideRuns(*information));
    EXPECT_EQ(PlacesOf(*information), kTitlesAtStart);
    EXPECT_EQ(std::pair(information->ClientWidth(), information->ClientHeight()),
              std::pair(323, 338));
    const Qt::WindowFlags flags = WidgetOf(*information).windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));
    for (TLabel* title : {information->Label1, information->Label2, information->Label3}) {
        EXPECT_EQ(Utf8(title->Caption()), "СМЕХОТВОР v. 2.1");
        // The flag is true only when bold is the sole style set, so a title that is bold and
        // italic would fail too.
        EXPECT_EQ(FontOf(*title), std::tuple("Arial", -27, true, clLime));
    }
    EXPECT_EQ(Utf8(information->Label8->Caption()), "О'кей");
    EXPECT_EQ(FontOf(*information->Label8), std::tuple("Arial", -32, true, clRed));
    // Left, top, width and height: the memo ends at 8 + 305 = 313 across and 104 + 177 = 281 down,
    // inside the 323 by 338 card.
    EXPECT_EQ(information->Memo1->BoundsRect(), (TRect{8, 104, 305, 177}));
}

TEST_F(CardsTest, DisclaimerIsTheThirteenLinesAsWrittenAndCannotBeEdited) {
    // The trailing spaces belong to the text and are compared, so an editor that strips them
    // breaks the test.
    const std::string lines[] = {
        "Данная программа представляет собой генератор ",
        "смешных фамилий.",
        "Фамилии создаются случайным образом и не ",
        "связаны с ",
        "какими бы то ни было людьми.",
        "Д, кстати, фамилии могут содержать в себе ",
        "матерные ",
        "части, так-что будьте осторожны в ",
        "использовании. ",
        "Разработчик (т.е. я ) не отвечает за ущерб ",
        "причиненный данным программным продуктом ",
        "компьютеру и/или программному ",
        "обеспечению пользователя.",
    };
    std::string stored;
    std::string shown;
    for (const std::string& line : lines) {
        // The memo's own text ends each line, the last included, with a carriage return and line
        // feed, while the Qt view reports a bare line feed. One list of lines therefore builds
        // both expected strings.
        stored += line + "\r\n";
        shown += line + "\n";
    }
    const AnsiString text = information->Memo1->Lines().Text();
    EXPECT_EQ(Utf8(text), stored);
    EXPECT_EQ(text, FromUtf8Lossy(stored)) << "every character is in the code page";

    ClickInformationPicture();
    // Focus is given only to an active window, so the focus check below has to wait for
    // activation.
    WaitUntilShown(*information);
    auto& view = dynamic_cast<QPlainTextEdit&>(WidgetOf(*information->Memo1));
    EXPECT_EQ(view.toPlainText().toStdString(), shown);
    EXPECT_TRUE(information->Memo1->Focused()) << "the disclaimer takes the focus";
    // Typing, deleting in both directions and pasting are tried in turn. The memo's text and the
    // view's text are both compared afterwards, since a change might reach just one of them.
    QTest::keyClicks(&view, "abc");
    QTest::keyClick(&view, Qt::Key_Backspace);
    QTest::keyClick(&view, Qt::Key_Delete);
    QTest::keyClick(&view, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(information->Memo1->Lines().Text(), text);
    EXPECT_EQ(view.toPlainText().toStdString(), shown);
}

TEST_F(CardsTest, InformationPictureShowsTheCardAndTheTitlesSlideTogether) {
    ClickInformationPicture();
    ASSERT_TRUE(information->Visible());
    EXPECT_TRUE(main->Visible()) << "the card is not modal";
    // No timer has ticked yet, because the click does not run the event loop; the titles must
    // still be at their start.
    EXPECT_EQ(PlacesOf(*information), kTitlesAtStart);
    ExpectDesignedSlide(RunSlide(*information), *information);
    EXPECT_FALSE(TitlesMoveOn(*information));
}

// Every show of the hidden card plays the whole slide again from the start, however the card was
// hidden and whatever point its slide had reached; a hidden card does not animate.
TEST_F(CardsTest, EveryShowAfterHidingReplaysTheSlide) {
    struct Case {
        const char* Name;
        HideBy Hide;
        Moment When;
    };
    const Case cases[] = {
        {"OK after the slide", HideBy::OkLabel, Moment::AfterTheSlide},
        {"Alt+F4 after the slide", HideBy::CloseRequest, Moment::AfterTheSlide},
        {"OK while sliding sideways", HideBy::OkLabel, Moment::Sideways},
        {"Alt+F4 while sliding sideways", HideBy::CloseRequest, Moment::Sideways},
        {"OK while rising", HideBy::OkLabel, Moment::Rising},
        {"Alt+F4 while rising", HideBy::CloseRequest, Moment::Rising},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ClickInformationPicture();
        ASSERT_TRUE(information->Visible());
        // The condition is checked against the running counts: 20 of 56 sideways steps, or 10 of
        // Label3's 32 rises. For AfterTheSlide it stays false, and RunSlide returns when the slide
        // is over.
        RunSlide(*information, [&](const SlideCount& slide) {
            return (c.When == Moment::Sideways && slide.Sideways == 20) ||
                   (c.When == Moment::Rising && slide.Label3Rises == 10);
        });
        // Taken before hiding, because a close request must leave the titles exactly here. With OK
        // this value is not used.
        const TitlePlaces left = PlacesOf(*information);

        if (c.Hide == HideBy::OkLabel) {
            ClickOk(*information);
        } else {
            WidgetOf(*information).close();
        }
        EXPECT_FALSE(information->Visible());
        EXPECT_TRUE(main->Visible());
        EXPECT_FALSE(SlideRuns(*information));
        // Gives a timer that wrongly kept running the chance to move a title, so the places
        // compared next are settled ones.
        EXPECT_FALSE(TitlesMoveOn(*information));
        EXPECT_EQ(PlacesOf(*information), c.Hide == HideBy::OkLabel ? kTitlesAtStart : left)
            << "OK puts the titles back; a close request leaves them";

        ClickInformationPicture();
        // After a close request the titles were still where the slide left them, so it is this
        // show that puts them back.
        EXPECT_EQ(PlacesOf(*information), kTitlesAtStart);
        ExpectDesignedSlide(RunSlide(*information), *information);
        // Leaves the card hidden for the next case, whose first click would otherwise find it
        // visible and start no slide.
        ClickOk(*information);
    }
}

TEST_F(CardsTest, ShowingTheVisibleCardNeitherRestartsNorResetsTheSlide) {
    ClickInformationPicture();
    const SlideCount first =
        RunSlide(*information, [](const SlideCount& slide) { return slide.Sideways == 10; });
    const TitlePlaces partWay = PlacesOf(*information);
    ClickInformationPicture();
    EXPECT_EQ(PlacesOf(*information), partWay);
    const SlideCount rest = RunSlide(*information);
    // With the first part stopped at 10, the rest must count 46. A restarted slide would count 56
    // again and bring the sum to 66.
    EXPECT_EQ(first.Sideways + rest.Sideways, 56);
    // The first part ended in the sideways phase, so all of Label3's rises fall into the second.
    EXPECT_EQ(rest.Label3Rises, 32);
    EXPECT_EQ(PlacesOf(*information), kTitlesTogether);

    ClickInformationPicture();
    EXPECT_FALSE(SlideRuns(*information)) << "no new show after the slide ended";
    EXPECT_FALSE(TitlesMoveOn(*information));
    EXPECT_TRUE(information->Visible());
}

TEST_F(CardsTest, InformationCardIsCentredOnTheFirstShowAndStaysThere) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    ClickInformationPicture();
    const std::pair centred(screen.left() + (screen.width() - 323) / 2,
                            screen.top() + (screen.height() - 338) / 2);
    EXPECT_EQ(std::pair(information->Left(), information->Top()), centred);
    ClickOk(*information);
    ClickInformationPicture();
    // Hiding and showing again must neither shift the card nor lose its place.
    EXPECT_EQ(std::pair(information->Left(), information->Top()), centred);
}

TEST_F(CardsTest, RefusedTimerIsReportedAndTheCardShowsWithoutTheSlide) {
    // Set before the click, so the slide's first timer is refused as the card is shown.
    TTimer::SetServiceRefuses(true);
    ClickInformationPicture();
    ASSERT_EQ(errors.Shown.size(), 1u);
    EXPECT_EQ(errors.Shown[0].Caption, "Смехотвор");
    EXPECT_EQ(errors.Shown[0].Text, "Not enough timers available.");
    EXPECT_TRUE(information->Visible());
    EXPECT_FALSE(SlideRuns(*information));
    EXPECT_FALSE(TitlesMoveOn(*information));
    EXPECT_EQ(PlacesOf(*information), kTitlesAtStart);

    TTimer::SetServiceRefuses(false);
    // Restoring the timers does not start a slide on the visible card; it has to be hidden and
    // shown again.
    ClickOk(*information);
    ClickInformationPicture();
    ExpectDesignedSlide(RunSlide(*information), *information);
    // Still the one error from the refused show: the replay must add none.
    EXPECT_EQ(errors.Shown.size(), 1u);
}

TEST_F(CardsTest, RefusedRisingTimerEndsTheSlideAfterTheSidewaysPhase) {
    ClickInformationPicture();
    // Stops one step short of the 56. The sideways timer is already running and can finish, while
    // the rising timers are not yet started and will meet the refusal. Stopping after step 56
    // would be too late.
    RunSlide(*information, [](const SlideCount& slide) { return slide.Sideways == 55; });
    TTimer::SetServiceRefuses(true);
    RunSlide(*information);
    // Two timers are due to start here, yet one error is expected: the first refusal ends the
    // attempt.
    ASSERT_EQ(errors.Shown.size(), 1u);
    EXPECT_EQ(errors.Shown[0].Text, "Not enough timers available.");
    EXPECT_FALSE(SlideRuns(*information)) << "the other rising timer is not started either";
    EXPECT_EQ(PlacesOf(*information), (TitlePlaces{32, 8, 32, 40, 32, 72}));
}
