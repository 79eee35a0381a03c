// The windows' commands: each runs the same way from its picture, its key and a screen reader's
// press, tells its keys with the press, and says its result without moving the focus.

#include "AccessibilityFixture.h"
#include "windows/Unit1Layout.h"
#include "windows/Unit2Layout.h"
#include "windows/Unit3Layout.h"

#include <QKeySequence>
#include <fstream>
#include <functional>
#include <map>
#include <ostream>
#include <set>
#include <sstream>

using namespace vcl;
using session::test::WriteBytes;

namespace {

enum class Way { Click, Key, Press };

std::string WayName(Way way) {
    return way == Way::Click ? "Click" : way == Way::Key ? "Key" : "Press";
}

struct CommandCase {
    const char* Command;
    // Shows the card the command is on, or readies what it works on.
    std::function<void(AccessibilityTest&)> Before;
    std::function<void(AccessibilityTest&, Way)> Run;
    std::function<void(AccessibilityTest&)> Expect;
    // What a screen reader says once it has run.
    std::function<std::vector<std::string>(AccessibilityTest&)> Announced;
};

// So that ctest's list names the case instead of dumping its bytes.
void PrintTo(const CommandCase& command, std::ostream* out) {
    *out << command.Command;
}
void PrintTo(Way way, std::ostream* out) {
    *out << WayName(way);
}

// What each way does on `form`: a click at `at`, the key, the press of the control named `name`.
void Do(const TForm& form, Way way, QPoint at, QKeyCombination key, const std::string& name) {
    switch (way) {
    case Way::Click:
        testing_support::ClickAt(WidgetOf(form), at.x(), at.y());
        break;
    case Way::Key:
        Key(form, key.key(), key.keyboardModifiers());
        break;
    case Way::Press:
        Press(form, name);
        break;
    }
}

std::vector<std::string> Nothing(AccessibilityTest&) {
    return {};
}

void ShowInformation(AccessibilityTest& t);
void ShowAuthor(AccessibilityTest& t);

} // namespace

// The fixture with a listening screen reader, for one command run one way.
class CommandTest : public AccessibilityTest,
                    public testing::WithParamInterface<std::tuple<CommandCase, Way>> {
public:
    TForm1& Main() { return *main; }
    TForm2& Information() { return *information; }
    TForm3& Author() { return *author; }
    testing_support::ScriptedFileDialogs& Dialogs() { return dialogs; }
    const session::test::TemporaryFolder& Folder() { return folder; }
    ListeningScreenReader& Reader() { return *reader; }

protected:
    void SetUp() override {
        AccessibilityTest::SetUp();
        reader.emplace();
    }
    void TearDown() override {
        reader.reset();
        AccessibilityTest::TearDown();
    }
    std::optional<ListeningScreenReader> reader;
};

namespace {

void ShowInformation(AccessibilityTest& t) {
    auto& c = static_cast<CommandTest&>(t);
    c.Information().Show();
    WaitUntilShown(c.Information());
    RunSlide(c.Information());
}

void ShowAuthor(AccessibilityTest& t) {
    auto& c = static_cast<CommandTest&>(t);
    c.Author().Show();
    WaitUntilShown(c.Author());
}

CommandTest& Of(AccessibilityTest& t) {
    return static_cast<CommandTest&>(t);
}

const CommandCase kCommands[] = {
    {"Generate",
     {},
     [](AccessibilityTest& t, Way way) {
         if (way == Way::Click) {
             testing_support::GenerateByPointer(WidgetOf(Of(t).Main()));
         } else {
             Do(Of(t).Main(), way, {}, Qt::Key_Return, "Сгенерить");
         }
     },
     [](AccessibilityTest& t) { EXPECT_EQ(Utf8(Of(t).Main().Label3->Caption()), "1"); },
     [](AccessibilityTest& t) { return std::vector{Utf8(Of(t).Main().Label1->Caption())}; }},
    {"Save",
     [](AccessibilityTest& t) {
         Key(Of(t).Main(), Qt::Key_Return);
         Of(t).Dialogs().Answers = {Of(t).Folder() / "list"};
     },
     [](AccessibilityTest& t, Way way) {
         Do(Of(t).Main(), way, {130, 20}, Qt::ControlModifier | Qt::Key_S, "Сохранить…");
     },
     [](AccessibilityTest& t) {
         ASSERT_EQ(Of(t).Dialogs().Offered.size(), 1u);
         EXPECT_EQ(Of(t).Dialogs().Offered[0].Kind, TFileDialogKind::Save);
         EXPECT_TRUE(std::filesystem::exists(Of(t).Folder() / "list.fam"));
     },
     [](AccessibilityTest&) {
         return std::vector<std::string>{"Сохранён файл list.fam, строк: 1"};
     }},
    {"Open",
     [](AccessibilityTest& t) {
         WriteBytes(Of(t).Folder() / "old.fam", "a\r\nb");
         Of(t).Dialogs().Answers = {Of(t).Folder() / "old.fam"};
     },
     [](AccessibilityTest& t, Way way) {
         Do(Of(t).Main(), way, {70, 20}, Qt::ControlModifier | Qt::Key_O, "Открыть…");
     },
     [](AccessibilityTest& t) {
         EXPECT_EQ(Of(t).Main().Memo1->Lines().Text().View(), "a\r\nb");
         EXPECT_EQ(Of(t).Main().Height(), kExpandedHeight);
     },
     [](AccessibilityTest&) { return std::vector<std::string>{"Открыт файл old.fam, строк: 2"}; }},
    {"ShowOrHideList",
     {},
     [](AccessibilityTest& t, Way way) {
         Do(Of(t).Main(), way, {20, 20}, Qt::ControlModifier | Qt::Key_L, "Развернуть список");
     },
     [](AccessibilityTest& t) {
         EXPECT_EQ(Of(t).Main().Height(), kExpandedHeight);
         EXPECT_TRUE(Of(t).Main().Image1->Visible());
     },
     [](AccessibilityTest&) { return std::vector<std::string>{"Список показан"}; }},
    {"InformationCard",
     {},
     [](AccessibilityTest& t, Way way) {
         Do(Of(t).Main(), way, {185, 20}, Qt::Key_F1, "О программе");
     },
     [](AccessibilityTest& t) {
         EXPECT_TRUE(Of(t).Information().Visible());
         EXPECT_TRUE(SlideRuns(Of(t).Information()));
     },
     Nothing},
    {"AuthorCard",
     {},
     [](AccessibilityTest& t, Way way) {
         Do(Of(t).Main(), way, {233, 20}, Qt::ShiftModifier | Qt::Key_F1, "Об авторе");
     },
     [](AccessibilityTest& t) { EXPECT_TRUE(Of(t).Author().Visible()); },
     Nothing},
    {"InformationOk", ShowInformation,
     [](AccessibilityTest& t, Way way) {
         Do(Of(t).Information(), way, Inside(*Of(t).Information().Label8), Qt::Key_Return, "О'кей");
     },
     [](AccessibilityTest& t) {
         EXPECT_FALSE(Of(t).Information().Visible());
         EXPECT_EQ(PlacesOf(Of(t).Information()), kTitlesAtStart);
     },
     Nothing},
    {"AuthorOk", ShowAuthor,
     [](AccessibilityTest& t, Way way) {
         Do(Of(t).Author(), way, Inside(*Of(t).Author().Label3), Qt::Key_Space, "О'кей");
     },
     [](AccessibilityTest& t) { EXPECT_FALSE(Of(t).Author().Visible()); }, Nothing},
};

} // namespace

TEST_P(CommandTest, RunsTheSameFromItsPictureItsKeyAndAScreenReadersPress) {
    const auto& [command, way] = GetParam();
    if (command.Before) {
        command.Before(*this);
    }
    (void)reader->Announced();
    command.Run(*this, way);
    command.Expect(*this);
    EXPECT_EQ(reader->Announced(), command.Announced(*this)) << "once, whichever way";
    EXPECT_TRUE(errors.Shown.empty());
}

INSTANTIATE_TEST_SUITE_P(EveryCommand, CommandTest,
                         testing::Combine(testing::ValuesIn(kCommands),
                                          testing::Values(Way::Click, Way::Key, Way::Press)),
                         [](const testing::TestParamInfo<std::tuple<CommandCase, Way>>& info) {
                             return std::string(std::get<0>(info.param).Command) + "By" +
                                    WayName(std::get<1>(info.param));
                         });

TEST_F(AccessibilityTest, EveryPressTellsTheKeysOfItsCommand) {
    // In the place of a shortcut, the last of the three bindings the accessibility bus knows.
    const auto shortcut = [](const char* keys) { return QStringList{"", "", keys}; };
    const std::map<std::string, QStringList> expected{
        {"Сгенерить", shortcut("Return, Ctrl+G")}, {"Сохранить…", shortcut("Ctrl+S")},
        {"Открыть…", shortcut("Ctrl+O")},          {"Развернуть список", shortcut("Ctrl+L")},
        {"Свернуть список", shortcut("Ctrl+L")},   {"О программе", shortcut("F1")},
        {"Об авторе", shortcut("Shift+F1")},
    };
    std::set<std::string> told;
    const auto tell = [&](const TForm& form) {
        QAccessibleInterface& window = AccessibleOf(form);
        for (int i = 0; i < window.childCount(); ++i) {
            // The painted buttons; the check box and the list keep Qt's own actions.
            QAccessibleActionInterface* action = window.child(i)->actionInterface();
            if (window.child(i)->role() != QAccessible::Button) {
                continue;
            }
            ASSERT_NE(action, nullptr);
            const std::string name = NameOf(*window.child(i));
            const QStringList keys =
                action->keyBindingsForAction(QAccessibleActionInterface::pressAction());
            if (&form == main.get()) {
                ASSERT_TRUE(expected.contains(name)) << name;
                EXPECT_EQ(keys, expected.at(name)) << name;
            } else {
                EXPECT_EQ(keys, shortcut("Return, Space")) << "a card's " << name;
            }
            told.insert(NameOf(AccessibleOf(form)) + ": " + name);
        }
    };
    tell(*main);
    Key(*main, Qt::Key_L, Qt::ControlModifier);
    tell(*main);
    tell(*information);
    tell(*author);
    EXPECT_EQ(told, (std::set<std::string>{"Смехотвор: Сгенерить", "Смехотвор: Сохранить…",
                                           "Смехотвор: Открыть…", "Смехотвор: Развернуть список",
                                           "Смехотвор: Свернуть список", "Смехотвор: О программе",
                                           "Смехотвор: Об авторе", "О программе: О'кей",
                                           "Об авторе: О'кей"}));
}

TEST_F(AccessibilityTest, TheSurnameIsHeardWithItsFirstNameAndAListThatGoesIsHeardGoing) {
    ListeningScreenReader reader;
    main->CheckBox4->SetChecked(true);
    Key(*main, Qt::Key_G, Qt::ControlModifier);
    const std::string shown = Utf8(main->Label1->Caption());
    EXPECT_NE(shown.find(' '), std::string::npos) << "a first name, then the surname: " << shown;
    EXPECT_EQ(reader.Announced(), std::vector{shown});

    Key(*main, Qt::Key_L, Qt::ControlModifier);
    Key(*main, Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(reader.Announced(), (std::vector<std::string>{"Список показан", "Список скрыт"}));

    dialogs.Answers = {std::nullopt};
    Key(*main, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(dialogs.Offered.size(), 1u);
    EXPECT_TRUE(reader.Announced().empty()) << "a cancelled open changes nothing to tell";

    // The same file twice, unchanged, is still news each time it is opened.
    WriteBytes(folder / "again.fam", "a\r\nb");
    dialogs.Answers = {folder / "again.fam", folder / "again.fam"};
    Key(*main, Qt::Key_O, Qt::ControlModifier);
    Key(*main, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(reader.Announced(), std::vector<std::string>(2, "Открыт файл again.fam, строк: 2"));
    EXPECT_TRUE(main->CheckBox4->Focused()) << "nothing said moves the focus";
}

TEST_F(AccessibilityTest, ACardThatGoesGivesTheKeyboardBackToTheMainWindowsControl) {
    Key(*main, Qt::Key_Tab);
    ASSERT_TRUE(main->Memo1->Focused());
    // Space reaches the information card's command past its disclaimer, which has the focus.
    for (const auto& [card, opener, closer] :
         {std::tuple<TForm*, Qt::KeyboardModifier, Qt::Key>{information.get(), Qt::NoModifier,
                                                            Qt::Key_Space},
          std::tuple<TForm*, Qt::KeyboardModifier, Qt::Key>{author.get(), Qt::ShiftModifier,
                                                            Qt::Key_Return}}) {
        Key(*main, Qt::Key_F1, opener);
        WaitUntilShown(*card);
        ASSERT_EQ(QApplication::activeWindow(), &WidgetOf(*card));
        ASSERT_EQ(card == information.get(), information->Memo1->Focused());
        Key(*card, closer);
        EXPECT_FALSE(card->Visible());
        EXPECT_EQ(QApplication::activeWindow(), &WidgetOf(*main));
        EXPECT_TRUE(main->Memo1->Focused());
    }
}

// The manual page lists the keys the windows answer: every key of a command, and nothing else.
TEST(ManualPage, ListsEveryKeyOfTheCommandsAndNoOther) {
    std::ifstream page(SMEKHOTVOR_MANUAL_PAGE);
    ASSERT_TRUE(page) << SMEKHOTVOR_MANUAL_PAGE;
    std::set<std::string> listed;
    bool inKeys = false;
    for (std::string line; std::getline(page, line);) {
        if (line.starts_with(".SH")) {
            inKeys = line == ".SH KEYS";
        } else if (inKeys && (line.starts_with(".B ") || line.starts_with(".BR "))) {
            // Words between quotes join the keys (" or "); the rest are keys.
            std::string unquoted;
            bool quoted = false;
            for (char c : line.substr(line.find(' ') + 1)) {
                quoted = c == '"' ? !quoted : quoted;
                unquoted += quoted || c == '"' ? ' ' : c;
            }
            std::istringstream words(unquoted);
            for (std::string word; words >> word;) {
                listed.insert(word);
            }
        }
    }
    std::set<std::string> commands;
    const auto add = [&commands](const auto& design) {
        for (const auto& action : design.Actions) {
            for (std::string_view key : action.Keys) {
                if (!key.empty()) {
                    commands.emplace(key);
                }
            }
        }
    };
    add(Form1Layout());
    add(Form2Layout());
    add(Form3Layout());
    EXPECT_EQ(listed, commands);
}
