#include "support/WindowTesting.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTranslator>
#include <QTreeView>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <string>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

using namespace vcl;
namespace fs = std::filesystem;

namespace {

struct Shown {
    std::string folder;
    std::string name;
};

// Runs the real save dialog on `proposal` and, once it is up, accepts what it shows with Return.
std::optional<fs::path> AcceptProposal(const fs::path& proposal, Shown& shown) {
    TForm form;
    TSaveDialog dialog(form);
    dialog.SetFilter("Surname lists|*.fam"_ansi);
    dialog.SetFileName(proposal);
    QTimer::singleShot(0, [&] {
        auto* up = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        auto* edit = up != nullptr ? up->findChild<QLineEdit*>("fileNameEdit") : nullptr;
        if (edit == nullptr) {
            return;
        }
        shown = {up->directory().absolutePath().toStdString(), edit->text().toStdString()};
        QTest::keyClick(edit, Qt::Key_Return);
    });
    if (!dialog.Execute()) {
        return std::nullopt;
    }
    return dialog.FileName();
}

// What a save proposes after one that failed: a file in a folder that may not exist. Accepting it
// as it stands must name that very path, so that the save writes there or fails naming it.
TEST(FileDialogTest, AcceptedProposalIsThePathProposedAlsoInAMissingFolder) {
    char pattern[] = "/tmp/dialog-test-XXXXXX";
    const fs::path root = ::mkdtemp(pattern);
    fs::create_directory(root / "lists");
    struct Case {
        fs::path proposal;
        fs::path folderShown;
    } const cases[] = {
        {root / "lists" / "a.fam", root / "lists"},
        {root / "nowhere" / "a.fam", root},
        {root / "lists" / "not" / "here" / "b.fam", root / "lists"},
        {"/nowhere-at-all/a.fam", "/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.proposal);
        Shown shown;
        EXPECT_EQ(AcceptProposal(c.proposal, shown), c.proposal);
        EXPECT_EQ(shown.folder, c.folderShown.string());
        EXPECT_EQ(fs::path(shown.folder) / shown.name, c.proposal);
    }
    fs::remove_all(root);
}

// Runs the real save dialog in `folder`, does `act` in it once it is up, then closes it.
void WorkTheDialog(const fs::path& folder, const std::function<void(QFileDialog&)>& act) {
    TForm form;
    TSaveDialog dialog(form);
    dialog.SetFilter("Surname lists|*.fam"_ansi);
    dialog.SetFileName(folder / "list.fam");
    QTimer::singleShot(0, [&] {
        auto* up = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (up == nullptr) {
            return;
        }
        act(*up);
        up->reject();
    });
    dialog.Execute();
}

// A screen reader reads a dialog's name as it opens: a dialog that opens elsewhere than where the
// user left the last one (as after a failed save) names its folder there, and only then (and the
// first of a run, which this process may have shown already); the title on screen stays the
// system's.
TEST(FileDialogTest, DialogOpeningInAnotherFolderThanTheLastNamesItToScreenReaders) {
    char pattern[] = "/tmp/dialog-test-XXXXXX";
    const fs::path root = ::mkdtemp(pattern);
    fs::create_directory(root / "lists");
    std::string title;
    const auto name = [&](const fs::path& folder) {
        std::string heard;
        WorkTheDialog(folder, [&](QFileDialog& up) {
            title = up.windowTitle().toStdString();
            heard =
                QAccessible::queryAccessibleInterface(&up)->text(QAccessible::Name).toStdString();
        });
        return heard;
    };
    name(root);
    const std::string plain = name(root);
    EXPECT_EQ(plain, title) << "where the user was";
    EXPECT_EQ(name(root / "lists"), plain + " — " + (root / "lists").string());
    EXPECT_EQ(title, plain) << "the title on screen";
    EXPECT_EQ(name(root / "lists"), plain);
    EXPECT_EQ(name(root), plain + " — " + root.string());
    fs::remove_all(root);
}

// Qt's model forgets, without freeing it, the entry it still lists under a name that is made
// again: a leak of Qt's own in the very steps the test takes. What is allocated meanwhile on this
// thread, and all it points to, is not reported as leaked.
class TQtModelLeakIgnored {
public:
#if defined(__SANITIZE_ADDRESS__)
    TQtModelLeakIgnored() {
        __lsan_disable();
    }
    ~TQtModelLeakIgnored() {
        __lsan_enable();
    }
#endif
};

// How many entries named `name` the dialog's list shows.
int EntriesNamed(QAbstractItemView& view, const QString& name) {
    const QModelIndex folder = view.rootIndex();
    int entries = 0;
    for (int row = 0; row < view.model()->rowCount(folder); ++row) {
        entries += view.model()->index(row, 0, folder).data().toString() == name ? 1 : 0;
    }
    return entries;
}

void ClickEntry(QAbstractItemView& view, const QString& name) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return EntriesNamed(view, name) > 0; }));
    const QModelIndex folder = view.rootIndex();
    for (int row = 0; row < view.model()->rowCount(folder); ++row) {
        const QModelIndex entry = view.model()->index(row, 0, folder);
        if (entry.data().toString() == name) {
            QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(entry).center());
            return;
        }
    }
}

// Deletes the entry named `name` with the Delete key, answering the dialog's question with Yes.
void DeleteEntry(QAbstractItemView& view, const QString& name) {
    ClickEntry(view, name);
    QTimer::singleShot(0, [] {
        if (auto* question = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            QTest::mouseClick(question->button(QMessageBox::Yes), Qt::LeftButton);
        }
    });
    QTest::keyClick(&view, Qt::Key_Delete);
}

// The dialog deletes at once; its model learns of it only later. An entry made under the deleted
// name in between must be listed once: of two, the model's late news takes one away, and the
// other then points at nothing, which crashes the dialog's next paint.
TEST(FileDialogTest, EntryMadeUnderTheNameOfOneJustDeletedIsListedOnce) {
    char pattern[] = "/tmp/dialog-test-XXXXXX";
    const fs::path folder = ::mkdtemp(pattern);
    struct Case {
        const char* what;
        std::function<void(QAbstractItemView&, QFileDialog&)> act;
        QString name;
    } const cases[] = {
        {"a new folder after deleting the last one",
         [&](QAbstractItemView& view, QFileDialog& up) {
             fs::create_directory(folder / "New Folder");
             DeleteEntry(view, "New Folder");
             QTest::mouseClick(up.findChild<QToolButton*>("newFolderButton"), Qt::LeftButton);
         },
         "New Folder"},
        {"an entry renamed to the name of one deleted",
         [&](QAbstractItemView& view, QFileDialog&) {
             std::ofstream(folder / "a.fam").flush();
             std::ofstream(folder / "b.fam").flush();
             DeleteEntry(view, "b.fam");
             ClickEntry(view, "a.fam");
             QTest::keyClick(&view, Qt::Key_F2);
             auto* editor = view.findChild<QLineEdit*>();
             ASSERT_NE(editor, nullptr);
             QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
             QTest::keyClicks(editor, "b.fam");
             QTest::keyClick(editor, Qt::Key_Return);
             ASSERT_TRUE(QTest::qWaitFor([&] { return !fs::exists(folder / "a.fam"); }));
         },
         "b.fam"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int listed = 0;
        [[maybe_unused]] const TQtModelLeakIgnored qtModelLeak;
        WorkTheDialog(folder, [&](QFileDialog& up) {
            auto* view = up.findChild<QAbstractItemView*>("listView");
            c.act(*view, up);
            listed = EntriesNamed(*view, c.name);
        });
        EXPECT_EQ(listed, 1);
        EXPECT_TRUE(fs::exists(folder / c.name.toStdString()));
    }
    fs::remove_all(folder);
}

// The dialog opens at its first size on every run, as nothing is remembered. In the language it
// speaks (the test runs in English and in Russian), each of its columns shows whole what it lists
// of a folder, a text list and a large list that is not text, and the dialog stands where it
// belongs: centred across the screen, with a third of the free height above it.
TEST(FileDialogTest, FirstSizeShowsEveryColumnWhole) {
    char pattern[] = "/tmp/dialog-test-XXXXXX";
    const fs::path folder = ::mkdtemp(pattern);
    fs::create_directory(folder / "Старые списки");
    std::ofstream(folder / "короткий.fam") << "Голожопов\r\n";
    std::ofstream(folder / "большой.fam") << std::string(2'000'000, '\0');
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(), "qtbase", "_",
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(&qtTexts);
    }
    WorkTheDialog(folder, [](QFileDialog& up) {
        auto* view = up.findChild<QTreeView*>("treeView");
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return view->model()->rowCount(view->rootIndex()) == 3; }));
        QApplication::processEvents();
        const QHeaderView& header = *view->header();
        if (QLocale::system().language() == QLocale::Russian) {
            EXPECT_EQ(view->model()->headerData(0, Qt::Horizontal).toString(), "Имя");
        }
        for (int column = 0; column < header.count(); ++column) {
            const int needed =
                std::max(header.sectionSizeHint(column),
                         static_cast<QAbstractItemView*>(view)->sizeHintForColumn(column));
            EXPECT_GE(header.sectionSize(column), needed)
                << view->model()->headerData(column, Qt::Horizontal).toString().toStdString();
        }
        EXPECT_LE(header.length(), view->viewport()->width());
        const QRect area = up.screen()->availableGeometry();
        const QRect frame = up.frameGeometry();
        EXPECT_TRUE(area.contains(frame));
        EXPECT_NEAR(frame.left() - area.left(), (area.width() - frame.width()) / 2, 1);
        EXPECT_NEAR(frame.top() - area.top(), (area.height() - frame.height()) / 3, 1);
    });
    if (!qtTexts.isEmpty()) {
        QCoreApplication::removeTranslator(&qtTexts);
    }
    fs::remove_all(folder);
}

TEST(FileDialogTest, LongProposalIsCutBetweenWholeCharacters) {
    const std::string a259(259, 'a');
    const char* const emoji = "\xF0\x9F\x98\x80"; // two UTF-16 units
    struct Case {
        std::string name;
        std::string proposed;
    } const cases[] = {
        {std::string(260, 'a'), std::string(260, 'a')},
        {std::string(261, 'a'), std::string(260, 'a')},
        {a259 + emoji, a259},
        {std::string(258, 'a') + emoji + "b", std::string(258, 'a') + emoji},
        {a259 + "ж" + "b", a259 + "ж"},
    };
    testing_support::ScriptedFileDialogs dialogs;
    TForm form;
    TSaveDialog dialog(form);
    for (const Case& c : cases) {
        dialog.SetFileName(c.name);
        dialog.Execute();
        EXPECT_EQ(dialogs.Offered.back().FileName.string(), c.proposed);
    }
}

} // namespace
