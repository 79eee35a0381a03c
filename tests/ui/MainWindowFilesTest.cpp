/*
 * Clicks the open and save pictures of the main window and checks the result in the memo, the
 * window height, the bytes on disk and the recorded dialogs and messages. A test queues its dialog
 * answers before it clicks, because a click takes the front answer and an empty queue counts as
 * cancel. Assigning Answers replaces the queue, while Offered, Shown and Informed keep growing
 * until the test ends, so their indexes and sizes count from its start. Files go into a folder
 * made for the running test.
 */
#include "MainWindowFixture.h"
#include "support/Toolbar.h"
#include "windows/Unit1Layout.h"

#include <fstream>
#include <iterator>

using namespace vcl;

namespace {

// Window coordinates, in the form ClickAt takes, worked out at compile time from the form's own
// picture members.
constexpr QPoint kExpandPicture = OnToolbar(&TForm1::Image5);
constexpr QPoint kOpenPicture = OnToolbar(&TForm1::Image6);
constexpr QPoint kSavePicture = OnToolbar(&TForm1::Image3);

// Binary mode and the stream buffer iterator keep CR, LF and spaces as they are on disk. A file
// that cannot be opened reads as an empty string.
std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
    // The temporary stream is closed at the end of this statement, so the bytes are on disk before
    // the next click. A failed write goes unreported, so the folder must exist beforehand.
    std::ofstream(path, std::ios::binary) << bytes;
}

class MainWindowFilesTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // The process id separates test programs running side by side, and the test name separates
        // tests within one process.
        folder = std::filesystem::temp_directory_path() /
                 ("smekhotvor-ui-" + std::to_string(::getpid()) + "-" +
                  testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        std::filesystem::remove_all(folder);
        MainWindowTest::TearDown();
    }
    std::filesystem::path folder;
};

} // namespace

TEST_F(MainWindowFilesTest, SavingAppendsTheExtensionAlwaysAndProposesTheExtendedName) {
    Generate();
    // The first answer lacks the extension and is saved as list.fam; the second already has it and
    // still gains another, giving list.fam.fam.
    dialogs.Answers = {folder / "list", folder / "list.fam"};
    ClickAt(kSavePicture.x(), kSavePicture.y());
    ClickAt(kSavePicture.x(), kSavePicture.y());
    ASSERT_EQ(dialogs.Offered.size(), 2u);
    EXPECT_EQ(dialogs.Offered[0].Kind, TFileDialogKind::Save);
    EXPECT_EQ(ToUtf8(dialogs.Offered[0].Filter.View()), "Фамилии|*.fam");
    EXPECT_TRUE(dialogs.Offered[0].FileName.empty());
    EXPECT_EQ(dialogs.Offered[1].FileName, folder / "list.fam");
    EXPECT_EQ(ReadBytes(folder / "list.fam"), "\xD1\xB8\xF0\xEE\xF2\xF0\xE0\xF5\xEE\xE2\xE0\r\n");
    EXPECT_TRUE(std::filesystem::exists(folder / "list.fam.fam"));
    EXPECT_EQ(form->Height(), startHeight) << "saving never changes the height";
    EXPECT_TRUE(errors.Shown.empty());
}

TEST_F(MainWindowFilesTest, OpeningWhileCollapsedReplacesTheListAndExpands) {
    // The bare LF in this file shows up as CR LF in the memo text expected below.
    WriteBytes(folder / "old.fam", "a\nb");
    Generate();
    dialogs.Answers = {folder / "old.fam"};
    ClickAt(kOpenPicture.x(), kOpenPicture.y());
    EXPECT_EQ(dialogs.Offered.at(0).Kind, TFileDialogKind::Open);
    EXPECT_EQ(form->Memo1->Lines().Text().View(), "a\r\nb");
    EXPECT_EQ(form->Height(), kExpandedHeight);
    EXPECT_TRUE(form->Image1->Visible());
    // The second generated line goes after the two opened ones, so the memo holds three lines
    // while the counter, which stood at 1 before the open, reads 2.
    Generate();
    EXPECT_EQ(form->Memo1->Lines().Text().View(),
              "a\r\nb\r\n\xD1\xB8\xF0\xEE\xF2\xF0\xE0\xF5\xEE\xE2\xE0");
    EXPECT_EQ(ToUtf8(form->Label3->Caption().View()), "2") << "opening does not touch the counter";
}

TEST_F(MainWindowFilesTest, CancellingEitherDialogChangesNothing) {
    Generate();
    const AnsiString before = form->Memo1->Lines().Text();
    dialogs.Answers = {std::nullopt, std::nullopt};
    ClickAt(kOpenPicture.x(), kOpenPicture.y());
    ClickAt(kSavePicture.x(), kSavePicture.y());
    EXPECT_EQ(dialogs.Offered.size(), 2u);
    EXPECT_EQ(form->Memo1->Lines().Text(), before);
    EXPECT_EQ(form->Height(), startHeight);
    EXPECT_TRUE(std::filesystem::is_empty(folder));
    EXPECT_TRUE(errors.Shown.empty());
}

TEST_F(MainWindowFilesTest, AFailedOpenIsReportedAndKeepsTextAndHeight) {
    Generate();
    const AnsiString before = form->Memo1->Lines().Text();
    const std::filesystem::path missing = folder / "missing.fam";
    dialogs.Answers = {missing};
    ClickAt(kOpenPicture.x(), kOpenPicture.y());
    ASSERT_EQ(errors.Shown.size(), 1u);
    EXPECT_EQ(errors.Shown[0].Caption, "Смехотвор");
    EXPECT_EQ(errors.Shown[0].Text, "Cannot open file " + missing.string() + ".");
    EXPECT_EQ(form->Memo1->Lines().Text(), before);
    EXPECT_EQ(form->Height(), startHeight);
}

TEST_F(MainWindowFilesTest, AFailedSaveIsReportedAndStillProposesTheExtendedName) {
    // The parent folder is never created, which makes the save fail. The second answer cancels,
    // since that click is only there to record which name is proposed.
    dialogs.Answers = {folder / "no-such-folder" / "list", std::nullopt};
    ClickAt(kSavePicture.x(), kSavePicture.y());
    ASSERT_EQ(errors.Shown.size(), 1u);
    EXPECT_EQ(errors.Shown[0].Text,
              "Cannot create file " + (folder / "no-such-folder" / "list.fam").string() + ".");
    ClickAt(kSavePicture.x(), kSavePicture.y());
    EXPECT_EQ(dialogs.Offered.at(1).FileName, folder / "no-such-folder" / "list.fam");
}

// A copy of old text that an interrupted save left beside the file is told of, by name, once,
// when the file is opened or saved; the command goes on as before and the copy stays.
TEST_F(MainWindowFilesTest, ACopyLeftByAnInterruptedSaveIsToldOfOnceOnOpenOrSave) {
    const std::filesystem::path copy = folder / "list (копия до сохранения).fam";
    WriteBytes(folder / "list.fam", "half of a new li");
    WriteBytes(copy, "old\r\nlist\r\n");
    // Answers for an open, a save that ends up at list.fam, and a second open, all concerning the
    // same file and the same copy.
    dialogs.Answers = {folder / "list.fam", folder / "list", folder / "list.fam"};
    ClickAt(kOpenPicture.x(), kOpenPicture.y());
    ASSERT_EQ(errors.Informed.size(), 1u);
    EXPECT_EQ(errors.Informed[0].Caption, "Смехотвор");
    EXPECT_NE(errors.Informed[0].Text.find("«list (копия до сохранения).fam» в папке " +
                                           folder.string()),
              std::string::npos);
    EXPECT_EQ(form->Memo1->Lines().Text().View(), "half of a new li") << "the open went on";
    ClickAt(kSavePicture.x(), kSavePicture.y());
    ClickAt(kOpenPicture.x(), kOpenPicture.y());
    EXPECT_EQ(errors.Informed.size(), 1u) << "told once";
    // The opened text had no line break at its end and the saved file has none either, unlike the
    // generated line saved in the first test.
    EXPECT_EQ(ReadBytes(folder / "list.fam"), "half of a new li") << "the save went on";
    EXPECT_EQ(ReadBytes(copy), "old\r\nlist\r\n") << "the copy stays";
    EXPECT_TRUE(errors.Shown.empty());

    // Saving is told too, of a copy this run has not told of.
    const std::filesystem::path other = folder / "other (копия до сохранения 2).fam";
    WriteBytes(other, "older");
    dialogs.Answers = {folder / "other"};
    ClickAt(kSavePicture.x(), kSavePicture.y());
    ASSERT_EQ(errors.Informed.size(), 2u);
    EXPECT_NE(errors.Informed[1].Text.find("«other (копия до сохранения 2).fam»"),
              std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(folder / "other.fam"));
}

TEST_F(MainWindowFilesTest, TheProposedNameIsCutTo260Characters) {
    const std::string longName(300, 'x');
    form->SaveDialog1->SetFileName(folder / longName);
    dialogs.Answers = {std::nullopt};
    ClickAt(kSavePicture.x(), kSavePicture.y());
    // The limit applies to the whole path, folder included: with a folder path of 60 characters,
    // the separator and 199 of the 300 letters remain.
    EXPECT_EQ(dialogs.Offered.at(0).FileName.string().size(), 260u);
    EXPECT_EQ(form->SaveDialog1->FileName(), folder / longName)
        << "the dialog keeps the whole name";
}

TEST_F(MainWindowFilesTest, OpeningWhileExpandedStaysExpanded) {
    WriteBytes(folder / "a.fam", "x\r\n");
    // Expands the window first, which hides the expand picture; the open must leave it hidden and
    // the height as it is.
    ClickAt(kExpandPicture.x(), kExpandPicture.y());
    dialogs.Answers = {folder / "a.fam"};
    ClickAt(kOpenPicture.x(), kOpenPicture.y());
    EXPECT_EQ(form->Height(), kExpandedHeight);
    EXPECT_TRUE(form->Image1->Visible());
    EXPECT_FALSE(form->Image5->Visible());
}
