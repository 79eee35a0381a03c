/*
 * Checks what a screen reader finds in each of the three windows by turning the window's
 * accessible children into text lines and comparing them with the expected list. TreeOf produces
 * the actual lines and Expected the wanted ones, both through Line, so the two sides share one
 * format and a mismatch prints readably. The comparison covers order as well as content, so a
 * control created in another place fails it too. The tests then change a window by clicks, wait
 * for it to show and compare again.
 */
#include "AccessibilityFixture.h"
#include "support/Toolbar.h"

#include <gmock/gmock.h>
#include <vector>

using namespace vcl;

namespace {

// A role without a word here comes out as its number, so an unexpected role still shows in the
// failure message instead of passing for a known one.
std::string RoleName(QAccessible::Role role) {
    switch (role) {
    case QAccessible::Button:
        return "button";
    case QAccessible::StaticText:
        return "text";
    case QAccessible::Graphic:
        return "graphic";
    case QAccessible::CheckBox:
        return "check box";
    case QAccessible::EditableText:
        return "editable text";
    case QAccessible::Notification:
        return "notification";
    default:
        return "role " + std::to_string(role);
    }
}

// The states that matter here; painted controls have none of them while they are in view.
struct States {
    bool invisible = false;
    bool offscreen = false;
    bool focusable = false;
    bool readOnly = false;
};

// One child as a line: role, name, place and size in the window, and its states.
std::string Line(QAccessible::Role role, const std::string& name, const QRect& place,
                 States state) {
    // For example, the check box of the main window gives "check box «Подставлять имя» 8,48 129x25
    // focusable". The lines are compared as whole strings, so the marks below must keep their
    // order.
    std::string line = RoleName(role) + " «" + name + "» " + std::to_string(place.x()) + "," +
                       std::to_string(place.y()) + " " + std::to_string(place.width()) + "x" +
                       std::to_string(place.height());
    if (state.invisible) {
        line += " invisible";
    }
    if (state.offscreen) {
        line += " offscreen";
    }
    if (state.focusable) {
        line += " focusable";
    }
    if (state.readOnly) {
        line += " read-only";
    }
    return line;
}

// Lists the direct children in index order, without going deeper. The window must exist, but it
// need not be shown: a hidden card still gives its lines.
std::vector<std::string> TreeOf(const TForm& form) {
    QWidget& window = WidgetOf(form);
    QAccessibleInterface& accessible = AccessibleOf(form);
    std::vector<std::string> lines;
    for (int i = 0; i < accessible.childCount(); ++i) {
        QAccessibleInterface* child = accessible.child(i);
        // A missing child becomes a line of its own, so the comparison reports it at its index and
        // the loop goes on without dereferencing null.
        if (child == nullptr) {
            lines.push_back("null child");
            continue;
        }
        // Navigation must agree in both directions: the child leads back to this window, and the
        // window finds the child at the index it came from.
        EXPECT_EQ(child->parent(), &accessible);
        EXPECT_EQ(accessible.indexOfChild(child), i);
        // Qt gives a windowed control the area that takes its clicks, which lies inside the
        // control; the line shows the control's bounds when it does.
        QRect place(window.mapFromGlobal(child->rect().topLeft()), child->rect().size());
        if (auto* widget = qobject_cast<QWidget*>(child->object());
            widget != nullptr && widget->geometry().contains(place)) {
            // An accessible rectangle reaching outside the control is not replaced, so the wrong
            // place stays in the line and the comparison fails.
            place = widget->geometry();
        }
        // Only these four states enter the line. Whether a control has the focus at the moment is
        // left out, so moving the focus does not change the expected tree.
        const QAccessible::State state = child->state();
        lines.push_back(Line(child->role(), NameOf(*child), place,
                             {.invisible = bool(state.invisible),
                              .offscreen = bool(state.offscreen),
                              .focusable = bool(state.focusable),
                              .readOnly = bool(state.readOnly)}));
    }
    return lines;
}

// The line a painted control should have: its designed place and its size (labels fit their
// text).
std::string Expected(QAccessible::Role role, const std::string& name, const TControl& control,
                     QPoint designed, States state = {}) {
    // The size is read from the control at the moment of the call, so a line must be built while
    // the control has the caption it is compared with. The place is given by the test and does not
    // follow the control.
    return Line(role, name, QRect(designed, QSize(control.Width(), control.Height())), state);
}

// For a control below the visible part of an open window: the list's heading starts at 128, while
// the collapsed client area is 127 high.
constexpr States kOffscreen{.offscreen = true};
// For the controls of a card that is not shown, which carry both marks.
constexpr States kHidden{.invisible = true, .offscreen = true};
constexpr States kFocusable{.focusable = true};
constexpr States kFocusableReadOnly{.focusable = true, .readOnly = true};

constexpr QAccessible::Role kButton = QAccessible::Button;
constexpr QAccessible::Role kText = QAccessible::StaticText;

} // namespace

// Covers both layouts of the main window. A picture that is out of its turn, such as collapse
// while the list is hidden, has no line at all, unlike the controls of a hidden card, which stay
// in the tree with marks.
TEST_F(AccessibilityTest, MainWindowShowsEveryControlByNameAndOneGenerateButton) {
    EXPECT_EQ(AccessibleOf(*main).role(), QAccessible::Window);
    EXPECT_EQ(NameOf(AccessibleOf(*main)), "Смехотвор");
    // Names both the heading label and the list itself, so it appears in two lines with different
    // roles.
    const std::string list = "За этот сеанс ты получил такие фамилии";
    const std::vector<std::string> collapsed{
        Expected(kText, "Смехотворченко", *main->Label1, {16, 88}),
        Expected(kText, list, *main->Label2, {56, 128}, kOffscreen),
        Expected(kButton, "Сгенерить", *main->Button1, {152, 48}),
        Expected(kButton, "Сохранить…", *main->Image3, {112, 0}),
        Expected(kButton, "О программе", *main->Image4, {168, 0}),
        Expected(kButton, "Развернуть список", *main->Image5, {8, 0}),
        Expected(kButton, "Открыть…", *main->Image6, {56, 0}),
        Expected(kButton, "Об авторе", *main->Image7, {216, 0}),
        Expected(kText, "Получено фамилий: 00", *main->Label3, {312, 0}),
        Line(QAccessible::CheckBox, "Подставлять имя", {8, 48, 129, 25}, kFocusable),
        Line(QAccessible::EditableText, list, {0, 152, 409, 284}, kFocusableReadOnly),
    };
    EXPECT_EQ(TreeOf(*main), collapsed);

    // The magenta picture over the generate button is decoration: the point finds the button.
    const QPoint onGenerate = WidgetOf(*main).mapToGlobal(QPoint(200, 60));
    // The picture has to be in view, or finding the button at this point would prove nothing about
    // what lies over it.
    ASSERT_TRUE(main->Image2->Visible());
    QAccessibleInterface* found = AccessibleOf(*main).childAt(onGenerate.x(), onGenerate.y());
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(NameOf(*found), "Сгенерить");

    // Expanding changes two of the eleven lines. The heading at index 1 loses its offscreen mark,
    // and at index 5 the collapse picture replaces the expand picture at the same place. The other
    // nine must stay as they were.
    ClickMainWindow(OnToolbar(&TForm1::Image5));
    std::vector<std::string> expanded = collapsed;
    expanded[1] = Expected(kText, list, *main->Label2, {56, 128});
    expanded[5] = Expected(kButton, "Свернуть список", *main->Image1, {8, 0});
    EXPECT_EQ(TreeOf(*main), expanded);
}

// Of the three title labels only Label2 may appear, since the layout hides the other two from
// screen readers.
TEST_F(AccessibilityTest, InformationCardReadsItsTitleOnceTheOkButtonAndTheDisclaimer) {
    EXPECT_EQ(NameOf(AccessibleOf(*information)), "О программе");
    EXPECT_EQ(AccessibleOf(*information).role(), QAccessible::Dialog);
    // Read before the card is opened. The middle matcher checks that the disclaimer's lines stay
    // separated by line breaks, the last that the closing hint follows the disclaimer directly.
    EXPECT_THAT(AccessibleOf(*information).text(QAccessible::Description).toStdString(),
                testing::AllOf(testing::StartsWith("Данная программа"),
                               testing::HasSubstr("\nсмешных фамилий.\n"),
                               testing::EndsWith("обеспечению пользователя.\n"
                                                 "Закрыть: Escape, Return или Space.")))
        << "the disclaimer and how to close the card, read when it opens";
    ClickInformationPicture();
    WaitUntilShown(*information);
    RunSlide(*information);
    // The tree is compared only after the slide has ended: Label2 is designed at top 40 and
    // reaches the expected 8 by rising. Earlier, its line would hold a place in between.
    ASSERT_EQ(PlacesOf(*information), kTitlesTogether);
    EXPECT_EQ(TreeOf(*information),
              (std::vector<std::string>{
                  Expected(kText, "СМЕХОТВОР v. 2.1", *information->Label2, {32, 8}),
                  Expected(kButton, "О'кей", *information->Label8, {120, 296}),
                  Line(QAccessible::EditableText, "Предупреждение", {8, 104, 305, 177},
                       kFocusableReadOnly),
              }));
}

TEST_F(AccessibilityTest, AuthorCardReadsThePortraitTheTextsAndTheOkButton) {
    EXPECT_EQ(NameOf(AccessibleOf(*author)), "Об авторе");
    EXPECT_EQ(AccessibleOf(*author).role(), QAccessible::Dialog);
    // The description joins the three text labels with line breaks and adds the closing hint. The
    // caption of Label3, the OK button, is no part of it.
    EXPECT_EQ(AccessibleOf(*author).text(QAccessible::Description).toStdString(),
              Utf8(author->Label1->Caption()) + "\n" + Utf8(author->Label2->Caption()) + "\n" +
                  Utf8(author->Label4->Caption()) + "\nЗакрыть: Escape, Return или Space.")
        << "the name, e-mail and web page and how to close the card, read when it opens";
    // Builds the same five lines for either state of the card, measuring the labels anew on each
    // call. The web page label at 272 comes after the button at 296, because the lines follow the
    // order of creation and not the height on the card.
    const auto lines = [&](States state) {
        return std::vector<std::string>{
            Expected(QAccessible::Graphic, "Портрет автора", *author->Image1, {88, 8}, state),
            Expected(kText, Utf8(author->Label1->Caption()), *author->Label1, {56, 224}, state),
            Expected(kText, Utf8(author->Label2->Caption()), *author->Label2, {80, 248}, state),
            Expected(kButton, "О'кей", *author->Label3, {120, 296}, state),
            Expected(kText, Utf8(author->Label4->Caption()), *author->Label4, {56, 272}, state),
        };
    };
    EXPECT_EQ(TreeOf(*author), lines(kHidden)) << "a hidden card shows nothing";
    // Child 0 is the portrait, the first component of the card. It is an image like the toolbar
    // pictures, but those are expected as buttons and this one must offer no press action.
    EXPECT_EQ(AccessibleOf(*author).child(0)->actionInterface(), nullptr)
        << "the portrait is no button";
    ClickAuthorPicture();
    WaitUntilShown(*author);
    // Default states mean no marks: once the card is shown, the same lines must lose both
    // invisible and offscreen.
    EXPECT_EQ(TreeOf(*author), lines({}));
}
