#include "CardsFixture.h"
#include "TitleSlide.h"

#include <functional>
#include <vector>

using namespace vcl;

// Both cards end with a red "О'кей" label that hides them; it lights under the pointer, and only
// the card's bare background dims it again, so the light outlasts hiding and showing.
TEST_F(CardsTest, OkLabelLightsUnderThePointerOnlyTheBackgroundDimsItAndTheColourOutlastsHiding) {
    struct Card {
        const char* Name;
        TForm& Form;
        TLabel& Ok;
        std::function<void()> Show;
        // Runs once the card is up: the information card's slide has to end before its titles
        // stay where the pointer is sent.
        std::function<void()> Settle;
        Qt::CursorShape CursorOverOk;
        // Controls whose area leaves the label lit.
        std::vector<const TControl*> KeepItLit;
    };
    const Card cards[] = {
        {"information card",
         *information,
         *information->Label8,
         [this] { ClickInformationPicture(); },
         [this] { RunSlide(*information); },
         Qt::PointingHandCursor,
         {information->Memo1, information->Label1}},
        {"author card",
         *author,
         *author->Label3,
         [this] { ClickAuthorPicture(); },
         [] {},
         Qt::ArrowCursor,
         {author->Image1, author->Label1, author->Label2, author->Label4}},
    };
    const QPoint background(20, 310);

    for (const Card& c : cards) {
        SCOPED_TRACE(c.Name);
        c.Show();
        WaitUntilShown(c.Form);
        c.Settle();
        QWidget& card = WidgetOf(c.Form);
        EXPECT_TRUE(Paints(card, c.Ok.BoundsRect(), kRed));

        const QPoint onOk = Inside(c.Ok);
        testing_support::MoveTo(card, onOk.x(), onOk.y());
        EXPECT_EQ(c.Ok.Font().Color, clLime);
        EXPECT_TRUE(Paints(card, c.Ok.BoundsRect(), kLime));
        EXPECT_FALSE(Paints(card, c.Ok.BoundsRect(), kRed));
        EXPECT_EQ(card.cursor().shape(), c.CursorOverOk);

        for (const TControl* control : c.KeepItLit) {
            const QPoint place = Inside(*control);
            testing_support::MoveTo(card, place.x(), place.y());
            EXPECT_EQ(c.Ok.Font().Color, clLime) << control->Name();
        }

        testing_support::MoveTo(card, background.x(), background.y());
        EXPECT_EQ(c.Ok.Font().Color, clRed);
        EXPECT_TRUE(Paints(card, c.Ok.BoundsRect(), kRed));
        EXPECT_EQ(card.cursor().shape(), Qt::ArrowCursor);

        testing_support::MoveTo(card, onOk.x(), onOk.y());
        card.close();
        c.Show();
        EXPECT_EQ(c.Ok.Font().Color, clLime) << "the colour outlasts hiding";

        WaitUntilShown(c.Form);
        testing_support::ClickAt(card, onOk.x(), onOk.y());
        ASSERT_FALSE(c.Form.Visible()) << "the click hides the card";
        c.Show();
        WaitUntilShown(c.Form);
        EXPECT_EQ(c.Ok.Font().Color, clLime) << "the click left it lit";

        testing_support::MoveTo(card, background.x(), background.y());
        card.close();
        c.Show();
        EXPECT_EQ(c.Ok.Font().Color, clRed);
        card.close();
    }
}
