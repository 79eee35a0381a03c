/*
 * Puts both cards up at once and hides each in turn, by OK and by a close request, checking that
 * the other one stays.
 */
#include "CardsFixture.h"

using namespace vcl;

TEST_F(CardsTest, BothCardsShowTogetherAndEachHidesOnlyItself) {
    ClickInformationPicture();
    ClickAuthorPicture();
    EXPECT_TRUE(information->Visible());
    EXPECT_TRUE(author->Visible());

    ClickOk(*author);
    EXPECT_FALSE(author->Visible());
    EXPECT_TRUE(information->Visible());

    // Both cards must be up again before the other OK is tried.
    ClickAuthorPicture();
    ClickOk(*information);
    EXPECT_FALSE(information->Visible());
    EXPECT_TRUE(author->Visible());

    ClickInformationPicture();
    WidgetOf(*information).close();
    EXPECT_FALSE(information->Visible());
    EXPECT_TRUE(author->Visible());
    WidgetOf(*author).close();
    EXPECT_FALSE(author->Visible());
    EXPECT_TRUE(main->Visible());
}
