#include "CardsFixture.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QFontInfo>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <filesystem>
#include <vector>

using namespace vcl;

namespace {

bool StaysOnTop(const QWidget& window) {
    return window.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

// What a modal window of the program looked like while it was up, seen from inside its loop.
struct ModalSeen {
    bool Up = false;
    bool AboveTheCards = false;
    bool CardsLowered = false;
    bool BelongsToTheProgram = false;
    bool ProportionalFace = false;
    QString Title;
};

// Looks at the modal window once its loop runs, then answers it as a user does: `answer` gets it.
template <class Window, class Answer>
void WhenModalIsUp(ModalSeen& seen, std::vector<const TForm*> cards, Answer answer) {
    QTimer::singleShot(0, [&seen, cards, answer] {
        auto* modal = qobject_cast<Window*>(QApplication::activeModalWidget());
        if (modal == nullptr) {
            if (QWidget* other = QApplication::activeModalWidget()) {
                other->close();
            }
            return;
        }
        seen.Up = true;
        seen.AboveTheCards = StaysOnTop(*modal);
        seen.CardsLowered = true;
        for (const TForm* card : cards) {
            seen.CardsLowered &= !StaysOnTop(WidgetOf(*card));
        }
        seen.BelongsToTheProgram = modal->parentWidget() != nullptr;
        seen.ProportionalFace = !QFontInfo(modal->font()).fixedPitch();
        seen.Title = modal->windowTitle();
        answer(*modal);
    });
}

} // namespace

// The real message box, not the recorder: raised by a failed open while both cards are up.
TEST_F(CardsTest, MessageBoxComesUpAboveTheVisibleCardsWhichAreOnTopAgainAfterwards) {
    ClickInformationPicture();
    ClickAuthorPicture();
    testing_support::ScriptedFileDialogs dialogs;
    dialogs.Answers = {std::filesystem::path("/nonexistent-folder/list.fam")};
    Application->SetErrorDisplay(nullptr);

    ModalSeen seen;
    bool errorIcon = false;
    WhenModalIsUp<QMessageBox>(seen, {information.get(), author.get()},
                               [&errorIcon](QMessageBox& box) {
                                   errorIcon = box.icon() == QMessageBox::Critical;
                                   QAbstractButton* ok = box.button(QMessageBox::Ok);
                                   QTest::mouseClick(ok, Qt::LeftButton, {}, ok->rect().center());
                               });
    ClickMainWindow({75, 20});

    EXPECT_TRUE(seen.Up);
    EXPECT_TRUE(seen.AboveTheCards);
    EXPECT_TRUE(seen.CardsLowered);
    EXPECT_TRUE(seen.BelongsToTheProgram);
    EXPECT_TRUE(seen.ProportionalFace);
    EXPECT_EQ(seen.Title.toStdString(), "Смехотвор");
    EXPECT_TRUE(errorIcon);
    for (const TForm* card :
         {static_cast<TForm*>(information.get()), static_cast<TForm*>(author.get())}) {
        EXPECT_TRUE(card->Visible());
        EXPECT_TRUE(StaysOnTop(WidgetOf(*card)));
    }
}

// The real file dialog: above the card while it is up, with Qt's own title, and nothing of it is
// kept in the user's settings for the next run.
TEST_F(CardsTest, FileDialogComesUpAboveTheCardAndKeepsNothingInTheUsersSettings) {
    QTemporaryDir config;
    ASSERT_TRUE(config.isValid());
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    ClickInformationPicture();

    ModalSeen seen;
    WhenModalIsUp<QFileDialog>(seen, {information.get()}, [](QFileDialog& dialog) {
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    ClickMainWindow(OnToolbar(&TForm1::Image3));

    EXPECT_TRUE(seen.Up);
    EXPECT_TRUE(seen.AboveTheCards);
    EXPECT_TRUE(seen.CardsLowered);
    EXPECT_TRUE(seen.BelongsToTheProgram);
    EXPECT_FALSE(seen.Title.contains(QStringLiteral("Смехотвор"))) << seen.Title.toStdString();
    EXPECT_TRUE(StaysOnTop(WidgetOf(*information)));
    EXPECT_TRUE(
        QDir(config.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
    qunsetenv("XDG_CONFIG_HOME");
}
