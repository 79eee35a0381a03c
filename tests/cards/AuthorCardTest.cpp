/*
 * Checks the author card first as it is created, reading its properties without showing it, and
 * then through a show, a hide and a second show driven by simulated clicks. Each test gets a fresh
 * hidden card from the fixture, so neither depends on what the other left behind.
 */
#include "CardsFixture.h"
#include "vcl/qt/Picture.h"

#include <QGuiApplication>
#include <QScreen>

using namespace vcl;

TEST_F(CardsTest, AuthorCardIsCreatedHiddenAsDesigned) {
    EXPECT_FALSE(author->Visible());
    EXPECT_EQ(std::pair(author->ClientWidth(), author->ClientHeight()), std::pair(321, 341));
    const Qt::WindowFlags flags = WidgetOf(*author).windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));

    std::vector<std::string> order;
    for (const TGraphicControl* control : author->GraphicControls()) {
        order.push_back(control->Name());
    }
    // The whole list is compared, so an added, missing or reordered control fails. The list order
    // is not the layout order: Label4 comes last here, yet it sits above Label3.
    EXPECT_EQ(order, (std::vector<std::string>{"Image1", "Label1", "Label2", "Label3", "Label4"}));

    // Left, top, width and height: 88 + 145 + 88 = 321, so the picture is centred in the card's
    // width.
    EXPECT_EQ(author->Image1->BoundsRect(), (TRect{88, 8, 145, 209}));
    ASSERT_NE(author->Image1->Picture(), nullptr);
    EXPECT_EQ(author->Image1->Picture()->Image().size(), QSize(147, 207));

    const auto details = std::tuple("MS Sans Serif", -11, true, clSilver);
    EXPECT_FALSE(author->Label1->Caption().IsEmpty());
    EXPECT_TRUE(Utf8(author->Label2->Caption()).starts_with("E-mail: "));
    // The prefix is 8 characters long, so a greater length proves that something follows it.
    EXPECT_GT(author->Label2->Caption().Length(), 8u);
    EXPECT_TRUE(Utf8(author->Label4->Caption()).starts_with("Web page  "));
    EXPECT_GT(author->Label4->Caption().Length(), 10u);
    for (TLabel* line : {author->Label1, author->Label2, author->Label4}) {
        EXPECT_EQ(FontOf(*line), details) << line->Name();
    }
    EXPECT_LT(author->Label1->Top(), author->Label2->Top());
    EXPECT_LT(author->Label2->Top(), author->Label4->Top());
    EXPECT_LT(author->Label4->Top(), author->Label3->Top());

    EXPECT_EQ(Utf8(author->Label3->Caption()), "О'кей");
    EXPECT_EQ(FontOf(*author->Label3), std::tuple("MS Sans Serif", -32, true, clRed));
}

TEST_F(CardsTest, AuthorPictureShowsTheCardCentredAndOkHidesIt) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // The halves are whole numbers: on a screen 800 wide, (800 - 321) / 2 gives 239.
    const std::pair centred(screen.left() + (screen.width() - 321) / 2,
                            screen.top() + (screen.height() - 341) / 2);
    ClickAuthorPicture();
    ASSERT_TRUE(author->Visible());
    EXPECT_TRUE(main->Visible()) << "the card is not modal";
    EXPECT_EQ(std::pair(author->Left(), author->Top()), centred);

    ClickOk(*author);
    EXPECT_FALSE(author->Visible());
    ClickAuthorPicture();
    EXPECT_EQ(std::pair(author->Left(), author->Top()), centred);
    WidgetOf(*author).close();
    EXPECT_FALSE(author->Visible()) << "a close request hides it";
    EXPECT_TRUE(main->Visible());
}
