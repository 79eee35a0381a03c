#include "support/WindowTesting.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <string>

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
