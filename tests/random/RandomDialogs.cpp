/*
 * Answers file dialogs at random and records each answer in Given, with the text an opened file
 * must show. Ask either draws a scripted answer and hands it to the base class through Answers, or
 * lets a random user work the real dialog. The draws come from a generator shared with the caller,
 * so adding, dropping or reordering one changes what a seed replays.
 */
#include "RandomDialogs.h"

#include "RealDialogDriver.h"
#include "session/LineBreaks.h"
#include "support/TemporaryFolder.h"
#include "vcl/core/MemoStrings.h"
#include "windows/Unit1.h"

#include <algorithm>
#include <memory>

namespace fs = std::filesystem;

namespace {
// Names the user types; saving adds the extension. None of them names a path that must fail.
const char* const kTypedNames[] = {"a", "b", "list", "фамилии", "my list"};
// Longer proposals would soon pass the file system's limit on a name, a failure of its own.
constexpr std::size_t kLongestProposalTaken = 100;
} // namespace

// The generator and the message list are held by reference and must outlive this object.
TRandomDialogs::TRandomDialogs(std::mt19937_64& random, fs::path folder,
                               const std::vector<testing_support::ShownMessage>& messages,
                               bool real)
    : random_(random), folder_(std::move(folder)), messages_(messages), real_(real) {}

std::optional<fs::path> TRandomDialogs::Ask(const vcl::TFileDialogRequest& request) {
    if (real_) {
        // The base class's Ask is not called on this path, so the request is recorded here.
        Offered.push_back(request);
        Given.push_back(AskTheRealDialog(request));
        return Given.back().Path;
    }
    Given.push_back(request.Kind == vcl::TFileDialogKind::Save ? ChooseSave(request)
                                                               : ChooseOpen());
    Answers = {Given.back().Path};
    return ScriptedFileDialogs::Ask(request);
}

TDialogAnswer TRandomDialogs::ChooseSave(const vcl::TFileDialogRequest& request) {
    TDialogAnswer answer;
    answer.Kind = vcl::TFileDialogKind::Save;
    const int roll = std::uniform_int_distribution(0, 99)(random_);
    // One roll picks both the case and the name: 0 to 19 cancels, 20 to 34 goes to the missing
    // folder, 35 to 54 takes the proposal if it is usable, and the rest gets a plain name. A roll
    // of 23 gives 23 % 5 = 3, so "фамилии" in the missing folder.
    if (roll < 20) {
        return answer;
    }
    if (roll < 35) {
        answer.Path = folder_ / "no-such-folder" / kTypedNames[roll % std::size(kTypedNames)];
        answer.Fails = true;
    } else if (roll < 55 && !request.FileName.empty() &&
               request.FileName.filename().string().size() <= kLongestProposalTaken) {
        // After a failed save the proposal lies in the missing folder, and fails again.
        answer.Path = request.FileName;
        answer.Fails = !fs::is_directory(request.FileName.parent_path());
    } else {
        answer.Path = folder_ / kTypedNames[roll % std::size(kTypedNames)];
    }
    return answer;
}

TDialogAnswer TRandomDialogs::ChooseOpen() {
    TDialogAnswer answer;
    answer.Kind = vcl::TFileDialogKind::Open;
    const int roll = std::uniform_int_distribution(0, 99)(random_);
    if (roll < 20) {
        return answer;
    }
    if (roll < 35) {
        answer.Path =
            OneOf({folder_ / "no-such-folder" / "a.fam", folder_ / "absent.fam", folder_});
        answer.Fails = true;
        return answer;
    }
    std::vector<fs::path> saved;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder_)) {
        if (entry.is_regular_file()) {
            saved.push_back(entry.path());
        }
    }
    // With nothing saved yet the answer stays a cancel, as OneOf needs a non-empty list: its
    // size() - 1 would wrap around.
    if (saved.empty()) {
        return answer;
    }
    // Listing order is the file system's; sorting keeps a seed's run the same.
    std::sort(saved.begin(), saved.end());
    answer.Path = OneOf(saved);
    // Read now, as a later save may overwrite the file.
    answer.OpenedBytes = testing_support::ReadBytes(*answer.Path);
    return answer;
}

TDialogAnswer TRandomDialogs::AskTheRealDialog(const vcl::TFileDialogRequest& request) {
    std::unique_ptr<vcl::TOpenDialog> dialog;
    if (request.Kind == vcl::TFileDialogKind::Save) {
        dialog = std::make_unique<vcl::TSaveDialog>(*Form1);
    } else {
        dialog = std::make_unique<vcl::TOpenDialog>(*Form1);
    }
    dialog->SetFilter(request.Filter);
    dialog->SetFileName(request.FileName);
    // While this object is the service, requests come to Ask; it steps aside so that Execute
    // brings up the real dialog.
    vcl::SetFileDialogService(nullptr);
    bool chosen = false;
    {
        TRealDialogDriver driver(random_, std::uniform_int_distribution(1, 60)(random_));
        chosen = dialog->Execute();
        // Read before the block ends and destroys the driver.
        RealDialogEvents += driver.EventsSent();
    }
    vcl::SetFileDialogService(this);
    TDialogAnswer answer;
    answer.Kind = request.Kind;
    answer.MessagesBefore = messages_.size();
    if (!chosen) {
        return answer;
    }
    answer.Path = dialog->FileName();
    std::error_code error;
    // Only what an open can show is read: a device or a huge file fails to open anyway.
    if (request.Kind == vcl::TFileDialogKind::Open && fs::is_regular_file(*answer.Path, error) &&
        fs::file_size(*answer.Path, error) <= vcl::TMemoStrings::kCapacity) {
        std::string bytes = testing_support::ReadBytes(*answer.Path);
        // Without a zero byte find gives npos, the largest size_t, so min keeps the full length;
        // "ab", a zero byte and "cd" are cut to 2 bytes.
        bytes.resize(std::min(bytes.size(), bytes.find('\0')));
        answer.OpenedBytes = session::NormaliseLineBreaks(bytes);
    }
    return answer;
}

fs::path TRandomDialogs::OneOf(const std::vector<fs::path>& paths) {
    return paths[std::uniform_int_distribution<std::size_t>(0, paths.size() - 1)(random_)];
}
