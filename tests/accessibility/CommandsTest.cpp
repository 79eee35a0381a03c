// The windows' commands: each runs the same from its control's click, each of its keys and a
// screen reader's press, tells its keys with the press, and says its result without moving the
// focus. One table of commands, each run every way its design row gives it: the click and the
// press of its control, each key, the keypad's Enter where Return is a key, and each key of the
// main window from a card that leaves it to the main window.

#include "AccessibilityFixture.h"
#include "support/Toolbar.h"
#include "windows/Unit1Layout.h"
#include "windows/Unit2Layout.h"
#include "windows/Unit3Layout.h"

#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <cctype>
#include <fstream>
#include <functional>
#include <map>
#include <ostream>
#include <set>
#include <sstream>

using namespace vcl;
using testing_support::ReadBytes;
using testing_support::WriteBytes;

namespace {

// Says which window's design holds a command. CommandTest::Window turns it into the fixture's form
// and KeysOf into the matching layout, so a new window needs a case in both.
enum class On { Main, Information, Author };

// What a case reaches: the windows, the dialog script, the error recorder, the folder, and the card
// a main window's key came from (null for every other way).
struct Program {
    TForm1& Main;
    TForm2& Information;
    TForm3& Author;
    testing_support::ScriptedFileDialogs& Dialogs;
    testing_support::RecordingErrorDisplay& Errors;
    const testing_support::TemporaryFolder& Folder;
    const TForm* FromCard;
    // The main window's outer height before the command ran.
    int Height;
};

// One row of the table. EveryRun multiplies it into runs, so Before and Expect must hold for each
// way of starting the command and may not assume a particular one.
struct CommandCase {
    const char* Case;
    On Window;
    // The command's name in its window's design.
    std::string_view Command;
    // What a screen reader calls the control that is clicked and pressed; null: keys only.
    const char* Control;
    // Shows the card the command is on, or readies what it works on.
    std::function<void(Program&)> Before;
    // Called straight after the command. An ASSERT that fails in it leaves just this function; the
    // test body goes on to compare the announcements.
    std::function<void(Program&)> Expect;
    // What a screen reader hears once it has run.
    std::vector<std::string> Announced;
    // Left false, the test itself requires that no error was shown. A row that sets it has to
    // check the error in its own Expect.
    bool ShowsAnError = false;
};

// Waits for the card to be shown, so that what follows, such as a key sent to it or a check of the
// active window, does not run ahead of it.
void ShowCard(TForm& card) {
    card.Show();
    WaitUntilShown(card);
}

const CommandCase kCommands[] = {
    {"Generate",
     On::Main,
     "Generate",
     "Сгенерить",
     {},
     [](Program& p) {
         // A fresh window shows "00" here, so "1" means exactly one generation: a key that ran the
         // command twice would fail.
         EXPECT_EQ(Utf8(p.Main.Label3->Caption()), "1");
         EXPECT_NE(Utf8(p.Main.Label1->Caption()), "Смехотворченко");
         EXPECT_EQ(Utf8(p.Main.Memo1->Lines().Text()), Utf8(p.Main.Label1->Caption()) + "\r\n");
         // When the key was pressed on a card, that card was the active window, so the main
         // window's focus is checked for the other ways alone.
         if (p.FromCard == nullptr) {
             EXPECT_TRUE(p.Main.CheckBox4->Focused()) << "a command moves no focus";
         }
         // With the box unchecked the label holds a surname alone, which is what the "<surname>"
         // entry below is compared with.
         EXPECT_FALSE(p.Main.CheckBox4->Checked());
     },
     {"<surname>"}},
    {"Save",
     On::Main,
     "Save",
     "Сохранить…",
     [](Program& p) {
         // Puts one line in the list, hence "строк: 1" in the announcement. What this press itself
         // announces is thrown away before the command under test runs.
         Press(p.Main, "Сгенерить");
         // The answer has no extension, while the file looked for afterwards is list.fam: the row
         // also covers the extension being added.
         p.Dialogs.Answers = {p.Folder / "list"};
     },
     [](Program& p) {
         // Guards the [0] below: with no dialog offered, the index would reach past the end of an
         // empty vector.
         ASSERT_EQ(p.Dialogs.Offered.size(), 1u);
         EXPECT_EQ(p.Dialogs.Offered[0].Kind, TFileDialogKind::Save);
         EXPECT_EQ(Utf8(p.Dialogs.Offered[0].Filter), "Фамилии|*.fam");
         // Compares raw bytes, so a changed encoding or line break in the saved file would show.
         EXPECT_EQ(ReadBytes(p.Folder / "list.fam"), p.Main.Memo1->Lines().Text().Bytes());
         EXPECT_EQ(p.Main.Height(), p.Height) << "saving leaves the window as it was";
     },
     {"Сохранён файл list.fam, строк: 1"}},
    {"FailedSave",
     On::Main,
     "Save",
     "Сохранить…",
     [](Program& p) { p.Dialogs.Answers = {p.Folder / "no-such-folder" / "list"}; },
     [](Program& p) {
         // Saving into a folder that does not exist fails. The row announces nothing and sets
         // ShowsAnError, so the error box is the one report of it.
         ASSERT_EQ(p.Errors.Shown.size(), 1u);
         EXPECT_EQ(p.Errors.Shown[0].Caption, "Смехотвор");
     },
     {},
     true},
    {"Open",
     On::Main,
     "Open",
     "Открыть…",
     [](Program& p) {
         // There is no line break after the "b", yet two lines are announced, and the list must
         // give back the same text without a break added at its end.
         WriteBytes(p.Folder / "old.fam", "a\r\nb");
         p.Dialogs.Answers = {p.Folder / "old.fam"};
     },
     [](Program& p) {
         ASSERT_EQ(p.Dialogs.Offered.size(), 1u);
         EXPECT_EQ(p.Dialogs.Offered[0].Kind, TFileDialogKind::Open);
         EXPECT_EQ(p.Main.Memo1->Lines().Text().View(), "a\r\nb");
         EXPECT_EQ(p.Main.Height(), kExpandedHeight) << "opening expands";
         EXPECT_TRUE(p.Main.Image1->Visible());
     },
     {"Открыт файл old.fam, строк: 2"}},
    {"ShowList",
     On::Main,
     "ShowOrHideList",
     "Развернуть список",
     {},
     [](Program& p) {
         EXPECT_EQ(p.Main.Height(), kExpandedHeight);
         // Image1 and Image5 take turns: Image1 shows while the list is expanded, Image5 while it
         // is collapsed. Both belong to the one ShowOrHideList command.
         EXPECT_TRUE(p.Main.Image1->Visible());
         EXPECT_FALSE(p.Main.Image5->Visible());
     },
     {"Список показан"}},
    {"HideList",
     On::Main,
     "ShowOrHideList",
     "Свернуть список",
     [](Program& p) { Press(p.Main, "Развернуть список"); },
     [](Program& p) {
         // The same command as in the row above, run from the other state: Before has expanded the
         // window, so this run must collapse it.
         EXPECT_EQ(p.Main.Height(), kCollapsedHeight);
         EXPECT_TRUE(p.Main.Image5->Visible());
         EXPECT_FALSE(p.Main.Image1->Visible());
     },
     {"Список скрыт"}},
    {"InformationCard",
     On::Main,
     "InformationCard",
     "О программе",
     {},
     [](Program& p) {
         EXPECT_TRUE(p.Information.Visible());
         EXPECT_TRUE(SlideRuns(p.Information));
         // The two sides agree in every way of running: with the key pressed on the author card,
         // FromCard is that card and it must still be visible; otherwise FromCard is null or
         // another window and the author card must be hidden.
         EXPECT_EQ(p.Author.Visible(), p.FromCard == &p.Author) << "the other card stays as it was";
     },
     {}},
    {"AuthorCard",
     On::Main,
     "AuthorCard",
     "Об авторе",
     {},
     [](Program& p) {
         EXPECT_TRUE(p.Author.Visible());
         // The mirror of the check above: for this command the key comes from the information
         // card, which has to stay open.
         EXPECT_EQ(p.Information.Visible(), p.FromCard == &p.Information)
             << "the other card stays as it was";
     },
     {}},
    {"CopySurname",
     On::Main,
     "CopySurname",
     nullptr,
     [](Program& p) {
         QGuiApplication::clipboard()->setText(QStringLiteral("before"));
         p.Main.CheckBox4->SetChecked(true);
         Press(p.Main, "Сгенерить");
     },
     [](Program& p) {
         const std::string shown = Utf8(p.Main.Label1->Caption());
         EXPECT_NE(shown.find(' '), std::string::npos) << "with its first name: " << shown;
         EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), shown);
     },
     {"Фамилия скопирована"}},
    {"InformationOk",
     On::Information,
     "Ok",
     "О'кей",
     [](Program& p) {
         ShowCard(p.Information);
         // Brings the titles together first. Without it they would still be at their start, and
         // the check that the OK label puts them back would pass with nothing done.
         RunSlide(p.Information);
     },
     [](Program& p) {
         EXPECT_FALSE(p.Information.Visible());
         EXPECT_EQ(PlacesOf(p.Information), kTitlesAtStart) << "the OK label puts the titles back";
         EXPECT_TRUE(p.Main.Visible());
     },
     {}},
    {"AuthorOk",
     On::Author,
     "Ok",
     "О'кей",
     [](Program& p) { ShowCard(p.Author); },
     [](Program& p) {
         EXPECT_FALSE(p.Author.Visible());
         EXPECT_TRUE(p.Main.Visible());
     },
     {}},
    {"InformationClose",
     On::Information,
     "Close",
     nullptr,
     [](Program& p) {
         ShowCard(p.Information);
         RunSlide(p.Information);
         // The disclaimer has the focus when the card opens, so the key must close the card from
         // inside a text control.
         ASSERT_TRUE(p.Information.Memo1->Focused());
     },
     [](Program& p) {
         EXPECT_FALSE(p.Information.Visible());
         EXPECT_EQ(PlacesOf(p.Information), kTitlesTogether) << "unlike the OK label, no reset";
     },
     {}},
    {"AuthorClose",
     On::Author,
     "Close",
     nullptr,
     [](Program& p) { ShowCard(p.Author); },
     [](Program& p) {
         EXPECT_FALSE(p.Author.Visible());
         EXPECT_TRUE(p.Main.Visible());
     },
     {}},
};

// The keys of a command as its window's design writes them.
template <class Form>
std::vector<std::string> KeysIn(const TFormDesign<Form>& design, std::string_view command) {
    // Finds the command by its exact name and copies its keys, skipping the empty places a row may
    // have. The order of the design is kept, and EveryPressTellsTheKeysOfItsCommand relies on it
    // when it joins the keys.
    for (const TActionDesign<Form>& action : design.Actions) {
        if (action.Name == command) {
            std::vector<std::string> keys;
            for (std::string_view key : action.Keys) {
                if (!key.empty()) {
                    keys.emplace_back(key);
                }
            }
            return keys;
        }
    }
    ADD_FAILURE() << "no command " << command;
    // The failure is already recorded; an empty list lets the caller go on, and EveryRun then adds
    // no key runs for that row.
    return {};
}

// Each layout is a TFormDesign of a different form type, so the choice of window has to be made in
// code, with KeysIn instantiated for each. Main leaves the switch and shares the last return,
// which gives every path a value.
std::vector<std::string> KeysOf(const CommandCase& c) {
    switch (c.Window) {
    case On::Information:
        return KeysIn(Form2Layout(), c.Command);
    case On::Author:
        return KeysIn(Form3Layout(), c.Command);
    case On::Main:
        break;
    }
    return KeysIn(Form1Layout(), c.Command);
}

enum class Way { Click, Press, Key, KeypadEnter, KeyFromACard, KeyOnTheRussianLayout };

// Small enough to be copied freely as a test parameter. The pointer refers to a row of kCommands,
// which no run changes.
struct CommandRun {
    const CommandCase* Command;
    Way By;
    // For Key and KeyFromACard: the key as the design writes it.
    std::string Key;
};

std::string RunName(const CommandRun& run) {
    static const std::map<Way, std::string> ways{
        {Way::Click, "Click"},
        {Way::Press, "Press"},
        {Way::Key, "Key"},
        {Way::KeypadEnter, "KeypadEnter"},
        {Way::KeyFromACard, "KeyFromACard"},
        {Way::KeyOnTheRussianLayout, "KeyOnTheRussianLayout"}};
    std::string name = std::string(run.Command->Case) + "By" + ways.at(run.By);
    for (const char c : run.Key) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            name += c;
        }
    }
    return name;
}

// So that ctest's list names the run instead of dumping its bytes.
void PrintTo(const CommandRun& run, std::ostream* out) {
    *out << RunName(run);
}

// Every way each command can run: its control clicked and pressed, each key, a letter key also with
// a layout that has no Latin letters, the keypad's Enter for Return, and the main window's keys
// that a card leaves to it (all but Return, Space and Escape, which the cards use), pressed on a
// card.
std::vector<CommandRun> EveryRun() {
    std::vector<CommandRun> runs;
    for (const CommandCase& c : kCommands) {
        if (c.Control != nullptr) {
            runs.push_back({&c, Way::Click, {}});
            runs.push_back({&c, Way::Press, {}});
        }
        for (const std::string& key : KeysOf(c)) {
            runs.push_back({&c, Way::Key, key});
            const auto code = static_cast<int>(TextToShortCut(key).value_or(TShortCut{}).Key);
            if (code >= 'A' && code <= 'Z') {
                runs.push_back({&c, Way::KeyOnTheRussianLayout, key});
            }
            if (key == "Return") {
                runs.push_back({&c, Way::KeypadEnter, {}});
            } else if (c.Window == On::Main && key != "Space" && key != "Escape") {
                runs.push_back({&c, Way::KeyFromACard, key});
            }
        }
    }
    return runs;
}

// Turns a key as the design writes it into what QTest can send. It goes through TextToShortCut, so
// a key text that function cannot read fails the test instead of being skipped.
QKeyCombination QtKeyOf(std::string_view text) {
    const std::optional<TShortCut> key = TextToShortCut(text);
    if (!key) {
        ADD_FAILURE() << "unreadable key " << text;
        return {};
    }
    const auto code = static_cast<int>(key->Key);
    const int f1 = static_cast<int>(vkF1);
    // Windows key codes for letters and digits equal Qt's, S being 0x53 in both, so the last
    // branch is a plain cast. Function keys differ and are moved by their distance from F1: F3 is
    // 2 past vkF1 and becomes Key_F1 + 2. Another special key in a design would need a branch of
    // its own here.
    Qt::Key qtKey = key->Key == vkReturn           ? Qt::Key_Return
                    : key->Key == vkEscape         ? Qt::Key_Escape
                    : key->Key == vkSpace          ? Qt::Key_Space
                    : code >= f1 && code < f1 + 12 ? static_cast<Qt::Key>(Qt::Key_F1 + (code - f1))
                                                   : static_cast<Qt::Key>(code);
    Qt::KeyboardModifiers modifiers;
    modifiers.setFlag(Qt::ShiftModifier, key->Shift);
    modifiers.setFlag(Qt::ControlModifier, key->Ctrl);
    modifiers.setFlag(Qt::AltModifier, key->Alt);
    return QKeyCombination(modifiers, qtKey);
}

// The Russian layout's letters at the places of a US keyboard's, the X server's keycode of each
// row's first place: Qt names such a key by its Cyrillic letter.
struct RussianRow {
    quint32 FirstKeycode;
    std::string_view Latin;
    std::u16string_view Cyrillic;
};
constexpr RussianRow kRussianRows[] = {
    {24, "QWERTYUIOP", u"ЙЦУКЕНГШЩЗ"},
    {38, "ASDFGHJKL", u"ФЫВАПРОЛД"},
    {52, "ZXCVBNM", u"ЯЧСМИТЬ"},
};

// A letter key pressed and released where the keyboard is, as the server and Qt deliver it with
// the Russian layout active: Qt's key is the Cyrillic letter, the keycode its place.
void KeyOnTheRussianLayout(const TForm& form, std::string_view text) {
    const QKeyCombination latin = QtKeyOf(text);
    for (const RussianRow& row : kRussianRows) {
        const std::size_t place = row.Latin.find(static_cast<char>(latin.key()));
        if (place != std::string_view::npos) {
            QWidget& window = WidgetOf(form);
            QWidget* focused = window.focusWidget();
            for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
                QKeyEvent event(type, row.Cyrillic[place], latin.keyboardModifiers(),
                                row.FirstKeycode + static_cast<quint32>(place), 0, 0, {});
                QApplication::sendEvent(focused != nullptr ? focused : &window, &event);
            }
            QApplication::processEvents();
            return;
        }
    }
    ADD_FAILURE() << "no letter key " << text;
}

} // namespace

// The fixture with a listening screen reader, for one command run one way.
class CommandTest : public AccessibilityTest, public testing::WithParamInterface<CommandRun> {
protected:
    void SetUp() override {
        AccessibilityTest::SetUp();
        // As the application makes them at start-up.
        information->BelongTo(*main);
        author->BelongTo(*main);
        // Made last, after the fixture has set up the windows and the cards belong to the main
        // one. The optional lets it start here and not when the test object is constructed.
        reader.emplace();
    }
    void TearDown() override {
        // The reverse of SetUp: the reader goes before the base class takes down what it was
        // listening to.
        reader.reset();
        AccessibilityTest::TearDown();
    }

    TForm& Window(On on) {
        switch (on) {
        case On::Information:
            return *information;
        case On::Author:
            return *author;
        case On::Main:
            break;
        }
        return *main;
    }

    // A click on the first visible control of the command, where its design puts it.
    void Click(const TForm& form, std::string_view command) {
        // The command is looked up by its design name. ASSERT returns from Click alone, so the
        // caller continues and its Expect fails too.
        TAction* action = form.Actions().Find(command);
        ASSERT_NE(action, nullptr) << command;
        // A command may have several controls that take turns, as the two pictures of
        // ShowOrHideList do, so the click goes to the one that is visible now.
        for (const TGraphicControl* control : action->Controls()) {
            if (control->Visible()) {
                const QPoint at = Inside(*control);
                testing_support::ClickAt(WidgetOf(form), at.x(), at.y());
                return;
            }
        }
        ADD_FAILURE() << "nothing shows " << command;
    }

    std::optional<ListeningScreenReader> reader;
};

TEST_P(CommandTest, RunsTheSameEveryWay) {
    const CommandRun& run = GetParam();
    const CommandCase& command = *run.Command;
    Program program{*main, *information, *author, dialogs, errors, folder, nullptr, 0};
    if (command.Before) {
        command.Before(program);
    }
    program.Height = main->Height();
    TForm& form = Window(command.Window);
    if (run.By == Way::KeyFromACard) {
        // A card the command does not show, and none whose text view has the focus and copies
        // its own selection.
        TForm& card = command.Case == std::string_view("InformationCard") ||
                              command.Command == std::string_view("CopySurname")
                          ? static_cast<TForm&>(*author)
                          : static_cast<TForm&>(*information);
        ShowCard(card);
        ASSERT_EQ(QApplication::activeWindow(), &WidgetOf(card));
        program.FromCard = &card;
    }
    (void)reader->Announced();
    switch (run.By) {
    case Way::Click:
        Click(form, command.Command);
        break;
    case Way::Press:
        Press(form, command.Control);
        break;
    case Way::Key:
        Key(form, QtKeyOf(run.Key).key(), QtKeyOf(run.Key).keyboardModifiers());
        break;
    case Way::KeypadEnter:
        Key(form, Qt::Key_Enter, Qt::KeypadModifier);
        break;
    case Way::KeyFromACard:
        Key(*program.FromCard, QtKeyOf(run.Key).key(), QtKeyOf(run.Key).keyboardModifiers());
        break;
    case Way::KeyOnTheRussianLayout:
        KeyOnTheRussianLayout(form, run.Key);
        break;
    }
    command.Expect(program);

    std::vector<std::string> expected = command.Announced;
    for (std::string& text : expected) {
        if (text == "<surname>") {
            text = Utf8(main->Label1->Caption());
        }
    }
    std::vector<std::string> windows;
    EXPECT_EQ(reader->Announced(&windows), expected) << "once, whichever way";
    for (const std::string& window : windows) {
        EXPECT_EQ(window, NameOf(AccessibleOf(form))) << "heard from the command's own window";
    }
    if (!command.ShowsAnError) {
        EXPECT_TRUE(errors.Shown.empty());
    }
}

// The names come from RunName, as in PrintTo, so the list of tests and the failure messages call a
// run the same.
INSTANTIATE_TEST_SUITE_P(EveryCommand, CommandTest, testing::ValuesIn(EveryRun()),
                         [](const testing::TestParamInfo<CommandRun>& info) {
                             return RunName(info.param);
                         });

TEST_F(AccessibilityTest, ReturnGeneratesFromTheListToo) {
    // The list is read-only and leaves Return to the window.
    Key(*main, Qt::Key_Tab);
    // Without the focus in the list the rest would repeat the plain Return run and prove nothing
    // about the list.
    ASSERT_TRUE(main->Memo1->Focused());
    Key(*main, Qt::Key_Return);
    EXPECT_EQ(Utf8(main->Label3->Caption()), "1");
    EXPECT_EQ(Utf8(main->Memo1->Lines().Text()), Utf8(main->Label1->Caption()) + "\r\n");
    EXPECT_TRUE(main->Memo1->Focused());
    EXPECT_TRUE(errors.Shown.empty());
}

TEST_F(AccessibilityTest, CtrlCInTheListCopiesTheListsSelectionNotTheSurname) {
    Press(*main, "Сгенерить");
    Press(*main, "Сгенерить");
    Press(*main, "Развернуть список");
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    Key(*main, Qt::Key_Tab);
    ASSERT_TRUE(main->Memo1->Focused());
    Key(*main, Qt::Key_A, Qt::ControlModifier);
    Key(*main, Qt::Key_C, Qt::ControlModifier);
    const QString list = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(list.contains(u'\n')) << "both lines: " << list.toStdString();
    EXPECT_NE(list.toStdString(), Utf8(main->Label1->Caption()));
    EXPECT_TRUE(errors.Shown.empty());
}

TEST_F(AccessibilityTest, TheCloseButtonHidesACardAsEscapeDoesAndTheMainWindowHasNoEscape) {
    ClickInformationPicture();
    WaitUntilShown(*information);
    // The slide is run first so that the titles have moved: closing must leave them together, as
    // Escape does, and not put them back as the OK label does.
    RunSlide(*information);
    WidgetOf(*information).close();
    EXPECT_FALSE(information->Visible());
    EXPECT_EQ(PlacesOf(*information), kTitlesTogether);

    ASSERT_TRUE(Activate(*main));
    Key(*main, Qt::Key_Escape);
    EXPECT_TRUE(main->Visible()) << "the main window has no such key";
}

TEST_F(AccessibilityTest, NeitherKeysNorPressesActWhileAModalWindowIsUp) {
    // Noted before the dialog opens; the list's command would change it, as the other commands
    // would change the counter, the offered dialogs or the cards' visibility checked below.
    const int height = main->Height();
    QDialog modal(&WidgetOf(*main));
    modal.setWindowModality(Qt::ApplicationModal);
    modal.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&modal));
    for (const TActionDesign<TForm1>& action : Form1Layout().Actions) {
        for (std::string_view text : action.Keys) {
            if (!text.empty()) {
                const QKeyCombination key = QtKeyOf(text);
                // Each key of the main window's design is aimed at the check box's widget although
                // the dialog is the active window. The keys are read from the layout, so a new one
                // is covered without a change here.
                QTest::keyClick(&WidgetOf(*main->CheckBox4), key.key(), key.keyboardModifiers());
            }
        }
    }
    QTest::keyClick(&WidgetOf(*main->CheckBox4), Qt::Key_Enter, Qt::KeypadModifier);
    for (const char* button :
         {"Сгенерить", "Сохранить…", "Открыть…", "Развернуть список", "О программе", "Об авторе"}) {
        Press(*main, button);
    }
    EXPECT_EQ(Utf8(main->Label3->Caption()), "00");
    EXPECT_TRUE(dialogs.Offered.empty());
    EXPECT_FALSE(information->Visible());
    EXPECT_FALSE(author->Visible());
    EXPECT_EQ(main->Height(), height);

    // With the dialog gone the same window must answer again. This shows that the keys were
    // ignored because of the dialog and not because the window had stopped taking them.
    modal.hide();
    ASSERT_TRUE(Activate(*main));
    Key(*main, Qt::Key_Return);
    EXPECT_EQ(Utf8(main->Label3->Caption()), "1");
}

// A command that waits for the user (a file dialog runs an event loop of its own) keeps every other
// command from starting meanwhile, by key or by a screen reader's press.
TEST_F(AccessibilityTest, NoCommandStartsWhileAnotherRuns) {
    class TPressingDialogs : public TFileDialogService {
    public:
        // Registers itself as the dialog service, and the destructor clears it, so that no pointer
        // to this local object stays behind when the test ends.
        explicit TPressingDialogs(const TForm1& main) : main_(main) { SetFileDialogService(this); }
        ~TPressingDialogs() { SetFileDialogService(nullptr); }
        std::optional<std::filesystem::path> Ask(const TFileDialogRequest&) override {
            // Ask is called in the middle of Save. If the Ctrl+S below could start a second Save,
            // it would come back in here and the count would pass 1.
            ++Asked;
            Press(main_, "Сгенерить");
            Key(main_, Qt::Key_G, Qt::ControlModifier);
            Key(main_, Qt::Key_S, Qt::ControlModifier);
            // No path means the user cancelled, so Save ends without writing a file, and the
            // counter and the errors can be checked for the other commands alone.
            return std::nullopt;
        }
        int Asked = 0;

    private:
        const TForm1& main_;
    } pressing(*main);
    Key(*main, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(pressing.Asked, 1);
    EXPECT_EQ(Utf8(main->Label3->Caption()), "00");
    // Run after Ask and Save have returned: the block on other commands must end with the command
    // that caused it, even a cancelled one.
    Key(*main, Qt::Key_Return);
    EXPECT_EQ(Utf8(main->Label3->Caption()), "1") << "the next command runs";
    EXPECT_TRUE(errors.Shown.empty());
}

TEST_F(AccessibilityTest, ThePressRunsAfterTheScreenReaderHasItsAnswer) {
    QAccessibleInterface* generate = ChildNamed(*main, "Сгенерить");
    ASSERT_NE(generate, nullptr);
    // Calls the accessible action directly, so that the moment between the answer and the click
    // can be observed. The click waits in the event queue until processEvents below.
    generate->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(Utf8(main->Label3->Caption()), "00")
        << "a click that opens a modal dialog would keep the reader waiting";
    QApplication::processEvents();
    EXPECT_EQ(Utf8(main->Label3->Caption()), "1");
}

TEST_F(AccessibilityTest, ScreenReadersHearTheCounterAndThePicturesThatComeAndGo) {
    const ListeningScreenReader reader;
    testing_support::GenerateByPointer(WidgetOf(*main));
    // Expands the list, which swaps the pictures: the expanding one goes and the collapsing one
    // comes, and a screen reader must be told of both as objects destroyed and created.
    ClickMainWindow(OnToolbar(&TForm1::Image5));
    EXPECT_TRUE(reader.Heard(QAccessible::NameChanged, "Получено фамилий: 1")) << "the counter";
    EXPECT_TRUE(reader.Heard(QAccessible::NameChanged, Utf8(main->Label1->Caption())))
        << "the surname";
    EXPECT_TRUE(reader.Heard(QAccessible::ObjectDestroyed, "Развернуть список"));
    EXPECT_TRUE(reader.Heard(QAccessible::ObjectCreated, "Свернуть список"));
    EXPECT_FALSE(reader.Heard(QAccessible::ObjectDestroyed, "Сгенерить"))
        << "the picture that uncovers the button is not announced";
}

TEST_F(AccessibilityTest, EveryPressTellsTheKeysOfItsCommand) {
    // Each button of the main window with the command it shows; the keys come from its row.
    const std::map<std::string, std::string_view> commands{
        {"Сгенерить", "Generate"},
        {"Сохранить…", "Save"},
        {"Открыть…", "Open"},
        {"Развернуть список", "ShowOrHideList"},
        {"Свернуть список", "ShowOrHideList"},
        {"О программе", "InformationCard"},
        {"Об авторе", "AuthorCard"},
    };
    // In the place of a shortcut, the last of the three bindings the accessibility bus knows.
    const auto asTold = [](const std::vector<std::string>& keys) {
        QStringList told;
        for (const std::string& key : keys) {
            told.push_back(QString::fromStdString(key));
        }
        // Return and Space, for example, are told as {"", "", "Return, Space"}, the very value
        // expected of the cards' buttons below.
        return QStringList{"", "", told.join(", ")};
    };
    std::set<std::string> told;
    const auto tell = [&](const TForm& form) {
        QAccessibleInterface& window = AccessibleOf(form);
        for (int i = 0; i < window.childCount(); ++i) {
            // The painted buttons; the check box and the list keep Qt's own actions.
            QAccessibleActionInterface* action = window.child(i)->actionInterface();
            // The action is fetched before this test but not used until after it, so a child
            // without actions does no harm here.
            if (window.child(i)->role() != QAccessible::Button) {
                continue;
            }
            ASSERT_NE(action, nullptr);
            const std::string name = NameOf(*window.child(i));
            const QStringList keys =
                action->keyBindingsForAction(QAccessibleActionInterface::pressAction());
            if (&form == main.get()) {
                // Checked first because at() on the next line would throw for a button the map
                // does not know. Leaving the lambda early also leaves the name out of told, so the
                // last check fails as well.
                ASSERT_TRUE(commands.contains(name)) << name;
                EXPECT_EQ(keys, asTold(KeysIn(Form1Layout(), commands.at(name)))) << name;
            } else {
                EXPECT_EQ(keys, (QStringList{"", "", "Return, Space"})) << "a card's " << name;
            }
            told.insert(NameOf(AccessibleOf(form)) + ": " + name);
        }
    };
    tell(*main);
    // The main window is read in both states, since the buttons that show and hide the list are
    // not there together. Buttons met twice merge in the set.
    Key(*main, Qt::Key_L, Qt::ControlModifier);
    tell(*main);
    tell(*information);
    tell(*author);
    // Seven buttons of the main window and one of each card. Without this comparison a loop that
    // found no button at all would pass.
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
    // The space is what tells a first name and surname from a surname alone; the announcement must
    // then equal the whole label.
    EXPECT_NE(shown.find(' '), std::string::npos) << "a first name, then the surname: " << shown;
    EXPECT_EQ(reader.Announced(), std::vector{shown});

    Key(*main, Qt::Key_L, Qt::ControlModifier);
    Key(*main, Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(reader.Announced(), (std::vector<std::string>{"Список показан", "Список скрыт"}));

    // No path stands for a cancelled dialog. The dialog must have been offered, so the silence
    // cannot come from a key that did nothing.
    dialogs.Answers = {std::nullopt};
    Key(*main, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(dialogs.Offered.size(), 1u);
    EXPECT_TRUE(reader.Announced().empty()) << "a cancelled open changes nothing to tell";

    // The same file twice, unchanged, is still news each time it is opened.
    WriteBytes(folder / "again.fam", "a\r\nb");
    // One answer for each opening. Both give the same sentence, and it must be heard twice, not
    // dropped as a repeat.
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
        // F1 opens the information card and Shift+F1 the author card. Each is closed by a
        // different key, Space and Return, so both of the OK command's keys are tried.
        Key(*main, Qt::Key_F1, opener);
        WaitUntilShown(*card);
        ASSERT_EQ(QApplication::activeWindow(), &WidgetOf(*card));
        // Compares two truths: the disclaimer must have the focus when the open card is the
        // information card and must not when it is the author card.
        ASSERT_EQ(card == information.get(), information->Memo1->Focused());
        Key(*card, closer);
        EXPECT_FALSE(card->Visible());
        EXPECT_EQ(QApplication::activeWindow(), &WidgetOf(*main));
        // The list had the focus before the card opened, so the keyboard must come back to that
        // control and not to the window's first one.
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
        // Every section heading sets the flag anew, so reading stops at the heading after KEYS,
        // and bold lines in other sections are not taken for keys.
        if (line.starts_with(".SH")) {
            inKeys = line == ".SH KEYS";
        } else if (inKeys && (line.starts_with(".B ") || line.starts_with(".BR "))) {
            // Words between quotes join the keys (" or "); the rest are keys.
            std::string unquoted;
            bool quoted = false;
            // Quotes and what stands between them become spaces. From .BR Ctrl+G " or " Return the
            // part after the first space is read, the quoted "or" is blanked, and the words left
            // are Ctrl+G and Return. The closing quote has already switched quoted off, hence the
            // separate test for the character itself.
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
    // Generic because the three layouts have different types. The set keeps a key once even if
    // several windows use it, as they do Return.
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
    // Equal sets check both directions: a key missing from the page fails, and so does one the
    // page lists without a command. The spelling must match the design's exactly.
    EXPECT_EQ(listed, commands);
}
