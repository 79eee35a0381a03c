// What a user is told of copies of old text that interrupted saves left: the message built from
// the copies found (which copy is whole, where it lies, whether the file can be trusted, how to
// put the old text back), and the box as the user meets it on opening a file.

#include "session/commands/OldTextCopyNotice.h"

#include "MainWindowFixture.h"
#include "support/TemporaryFolder.h"
#include "support/Toolbar.h"
#include "windows/Unit1Layout.h"

#include <algorithm>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using files::TextBesideCopies;
using testing_support::WriteBytes;

constexpr QPoint kOpenPicture = OnToolbar(&TForm1::Image6);
constexpr QPoint kSavePicture = OnToolbar(&TForm1::Image3);

std::string CopyName(int number) {
    std::string name = "list (копия до сохранения";
    if (number > 1) {
        name += ' ';
        name += std::to_string(number);
    }
    name += ").fam";
    return name;
}

std::vector<fs::path> CopiesIn(const fs::path& folder, int count) {
    std::vector<fs::path> copies;
    for (int number = 1; number <= count; ++number) {
        copies.push_back(folder / CopyName(number));
    }
    return copies;
}

std::string Notice(const TOldTextCopies& found) {
    return vcl::ToUtf8(OldTextCopyNotice(found).View());
}

const fs::path kFolder = "/home/user/Документы";
const fs::path kFile = kFolder / "list.fam";

// The oldest copy is the one named whole, with its folder; the file is called possibly
// incomplete only when it may be; the way back uses this program's save, which adds ".fam".
TEST(OldTextCopyNotice, NamesTheWholeCopyItsFolderAndTheWayBack) {
    struct Row {
        const char* name;
        TOldTextCopies found;
        const char* notice;
    };
    const std::vector<Row> rows = {
        {"one killed save",
         {kFile, kFile, CopiesIn(kFolder, 1), TextBesideCopies::kMayBeIncomplete},
         "Сохранение файла «list.fam» было прервано (программу закрыли или компьютер выключился), "
         "и файл может быть неполным. Прежний текст лежит в копии «list (копия до сохранения).fam» "
         "в папке /home/user/Документы.\n\n"
         "Чтобы вернуть прежний текст, откройте копию «list (копия до сохранения).fam» в этой "
         "программе и сохраните её под именем «list» в той же папке («.fam» программа добавит "
         "сама). Копию программа не удаляет: когда она станет не нужна, удалите её сами."},
        {"three killed saves",
         {kFile, kFile, CopiesIn(kFolder, 3), TextBesideCopies::kMayBeIncomplete},
         "Сохранение файла «list.fam» прерывалось 3 раза (программу закрывали или компьютер "
         "выключался), и файл может быть неполным. Текст, который был в файле до этих сохранений, "
         "лежит в первой копии, «list (копия до сохранения).fam», в папке /home/user/Документы. "
         "Копии «list (копия до сохранения 2).fam», «list (копия до сохранения 3).fam» сделаны во "
         "время прерванных сохранений и могут быть неполными.\n\n"
         "Чтобы вернуть прежний текст, откройте копию «list (копия до сохранения).fam» в этой "
         "программе и сохраните её под именем «list» в той же папке («.fam» программа добавит "
         "сама). Копии программа не удаляет: когда они станут не нужны, удалите их сами."},
        {"killed after the new text was written",
         {kFile, kFile, CopiesIn(kFolder, 1), TextBesideCopies::kWhole},
         "Сохранение файла «list.fam» было прервано (программу закрыли или компьютер выключился), "
         "но уже после того, как новый текст был записан целиком: файл цел. Прежний текст лежит в "
         "копии «list (копия до сохранения).fam» в папке /home/user/Документы.\n\n"
         "Если нужен прежний текст, откройте копию «list (копия до сохранения).fam» в этой "
         "программе и сохраните её под именем «list» в той же папке («.fam» программа добавит "
         "сама). Копию программа не удаляет: когда она станет не нужна, удалите её сами."},
        {"three killed saves, the last while syncing its whole new text",
         {kFile, kFile, CopiesIn(kFolder, 3), TextBesideCopies::kWritten},
         "Сохранение файла «list.fam» прерывалось 3 раза, в последний раз, когда новый текст был "
         "уже записан целиком. Если программу просто закрыли, файл цел; если выключился "
         "компьютер, файл может быть неполным. Текст, который был в файле до этих сохранений, "
         "лежит в первой копии, «list (копия до сохранения).fam», в папке /home/user/Документы. "
         "Копии «list (копия до сохранения 2).fam», «list (копия до сохранения 3).fam» сделаны во "
         "время прерванных сохранений и могут быть неполными.\n\n"
         "Чтобы вернуть прежний текст, откройте копию «list (копия до сохранения).fam» в этой "
         "программе и сохраните её под именем «list» в той же папке («.fam» программа добавит "
         "сама). Копии программа не удаляет: когда они станут не нужны, удалите их сами."},
        {"killed before writing, or put back",
         {kFile, kFile, CopiesIn(kFolder, 2), TextBesideCopies::kSameAsOldestCopy},
         "Сохранение файла «list.fam» прерывалось 2 раза (программу закрывали или компьютер "
         "выключался), но в файле тот же текст, что был до этих сохранений: ничего не потеряно. "
         "Текст, который был в файле до этих сохранений, лежит в первой копии, «list (копия до "
         "сохранения).fam», в папке /home/user/Документы. Копия «list (копия до сохранения "
         "2).fam» сделана во время прерванного сохранения и может быть неполной.\n\n"
         "Копии больше не нужны; программа их не удаляет, удалите их сами."},
        {"opened through a link from another folder",
         {"/home/user/mine.fam", kFile, CopiesIn(kFolder, 1), TextBesideCopies::kMayBeIncomplete},
         "«mine.fam» — ссылка на файл «list.fam». Сохранение файла «list.fam» было прервано "
         "(программу закрыли или компьютер выключился), и файл может быть неполным. Прежний текст "
         "лежит в копии «list (копия до сохранения).fam» в папке /home/user/Документы.\n\n"
         "Чтобы вернуть прежний текст, откройте копию «list (копия до сохранения).fam» в этой "
         "программе и сохраните её под именем «list» в той же папке («.fam» программа добавит "
         "сама). Копию программа не удаляет: когда она станет не нужна, удалите её сами."},
        {"the file removed since",
         {kFile, kFile, CopiesIn(kFolder, 1), TextBesideCopies::kGone},
         "Сохранение файла «list.fam» было прервано (программу закрыли или компьютер выключился), "
         "а теперь самого файла нет. Прежний текст лежит в копии «list (копия до сохранения).fam» "
         "в папке /home/user/Документы.\n\n"
         "Чтобы вернуть прежний текст, откройте копию «list (копия до сохранения).fam» в этой "
         "программе и сохраните её под именем «list» в той же папке («.fam» программа добавит "
         "сама). Копию программа не удаляет: когда она станет не нужна, удалите её сами."},
        {"a file this program cannot save under its own name",
         {"/home/user/notes.txt",
          "/home/user/notes.txt",
          {"/home/user/notes.txt (копия до сохранения).fam"},
          TextBesideCopies::kMayBeIncomplete},
         "Сохранение файла «notes.txt» было прервано (программу закрыли или компьютер "
         "выключился), и файл может быть неполным. Прежний текст лежит в копии «notes.txt (копия "
         "до сохранения).fam» в папке /home/user.\n\n"
         "Чтобы вернуть прежний текст, откройте копию «notes.txt (копия до сохранения).fam» в "
         "этой программе и сохраните её под новым именем. Копию программа не удаляет: когда она "
         "станет не нужна, удалите её сами."},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(Notice(row.found), row.notice) << row.name;
    }
}

// However many copies there are, the message names the whole one and counts the others, so that
// its box fits the screen.
TEST(OldTextCopyNotice, StaysShortWhateverTheNumberOfCopies) {
    for (const int count : {5, 1000}) {
        const std::string notice =
            Notice({kFile, kFile, CopiesIn(kFolder, count), TextBesideCopies::kMayBeIncomplete});
        EXPECT_NE(notice.find("в первой копии, «list (копия до сохранения).fam»"),
                  std::string::npos);
        EXPECT_NE(notice.find("(их " + std::to_string(count - 1) + ")"), std::string::npos);
        EXPECT_EQ(notice.find(CopyName(count)), std::string::npos) << "later copies are listed";
        EXPECT_LT(notice.size(), 1200u);
        EXPECT_EQ(std::count(notice.begin(), notice.end(), '\n'), 2);
    }
}

class OldTextCopyNoticeTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        fs::permissions(scene.Path(), fs::perms(0755));
    }

    // Opens `file` with the open picture and returns what the user was told.
    std::vector<testing_support::ShownMessage> Open(const fs::path& file) {
        dialogs.Answers = {file};
        ClickAt(kOpenPicture.x(), kOpenPicture.y());
        EXPECT_TRUE(errors.Shown.empty()) << "the open failed";
        return errors.Informed;
    }

    testing_support::TemporaryFolder scene;
    // The folder as a person finds it, without the links of the temporary folder's path.
    const fs::path real = fs::canonical(scene.Path());
};

// Three saves killed one after another leave three copies, the first with the text from before;
// the box names that one and where it lies, in a few lines.
TEST_F(OldTextCopyNoticeTest, AfterThreeKilledSavesTheOpenNamesTheFirstCopy) {
    WriteBytes(scene / "list.fam", "new 3, half written");
    WriteBytes(scene / CopyName(1), "the list\r\nfrom before\r\n");
    WriteBytes(scene / CopyName(2), "new 1, half written");
    WriteBytes(scene / CopyName(3), "new 2, half written");
    const auto told = Open(scene / "list.fam");
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].Caption, "Смехотвор");
    EXPECT_NE(told[0].Text.find("прерывалось 3 раза"), std::string::npos);
    EXPECT_NE(told[0].Text.find("в первой копии, «" + CopyName(1) + "», в папке " + real.string()),
              std::string::npos);
    EXPECT_NE(told[0].Text.find("файл может быть неполным"), std::string::npos);
}

// A file opened through a symbolic link has its copies beside the file the link leads to, in
// another folder: that is the folder the box names.
TEST_F(OldTextCopyNoticeTest, ThroughALinkTheBoxNamesTheRealFolder) {
    fs::create_directory(scene / "elsewhere");
    WriteBytes(scene / "elsewhere" / "list.fam", "half written");
    WriteBytes(scene / "elsewhere" / CopyName(1), "the list from before");
    fs::create_symlink("elsewhere/list.fam", scene / "mine.fam");
    const auto told = Open(scene / "mine.fam");
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].Text.find("«mine.fam» — ссылка на файл «list.fam»"), std::string::npos);
    EXPECT_NE(
        told[0].Text.find("«" + CopyName(1) + "» в папке " + (real / "elsewhere").string() + "."),
        std::string::npos);
}

// A file whose text is the oldest copy's (the user put it back) is not called incomplete.
TEST_F(OldTextCopyNoticeTest, AFilePutBackFromItsCopyIsNotCalledIncomplete) {
    WriteBytes(scene / "list.fam", "the list\r\nfrom before\r\n");
    WriteBytes(scene / CopyName(1), "the list\r\nfrom before\r\n");
    const auto told = Open(scene / "list.fam");
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].Text.find("ничего не потеряно"), std::string::npos);
    EXPECT_EQ(told[0].Text.find("неполным"), std::string::npos);
}

// Saving to a file that was removed since its save was interrupted: the copy is told of, the file
// is not called incomplete, and the save goes on.
TEST_F(OldTextCopyNoticeTest, SavingWhereTheFileIsGoneTellsOfItsCopy) {
    WriteBytes(scene / CopyName(1), "the list from before");
    dialogs.Answers = {scene / "list"};
    ClickAt(kSavePicture.x(), kSavePicture.y());
    ASSERT_EQ(errors.Informed.size(), 1u);
    EXPECT_NE(errors.Informed[0].Text.find("а теперь самого файла нет"), std::string::npos);
    EXPECT_NE(errors.Informed[0].Text.find("в папке " + real.string() + "."), std::string::npos);
    EXPECT_TRUE(errors.Shown.empty());
    EXPECT_TRUE(fs::exists(scene / "list.fam")) << "the save went on";
}

// Names planted at every copy name by another user are neither the user's copies nor told of.
TEST_F(OldTextCopyNoticeTest, FilesOfAnotherUserAtTheCopyNamesAreNotTold) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root, to make another user's files";
    }
    WriteBytes(scene / "list.fam", "the list\r\n");
    for (const fs::path& planted : CopiesIn(scene.Path(), 1000)) {
        WriteBytes(planted, "theirs");
        ASSERT_EQ(::chown(planted.c_str(), 42424, 42424), 0);
    }
    EXPECT_TRUE(Open(scene / "list.fam").empty());
    EXPECT_EQ(form->Memo1->Lines().Text().View(), "the list\r\n") << "the open went on";
}

} // namespace
