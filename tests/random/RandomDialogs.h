#pragma once

// File dialogs answered at random, as a user might: a cancel, a file in the session's folder, the
// name the dialog proposes, or a path that must fail (a missing folder, a missing file, a folder
// given as a file). Every answer is kept, with the bytes an opened file held when it was chosen.
// With real dialogs, the real one comes up instead and a random user works it (see
// TRealDialogDriver); whatever it gives is kept, and whether it fails is known only afterwards.

#include "support/WindowTesting.h"

#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

struct TDialogAnswer {
    vcl::TFileDialogKind Kind;
    std::optional<std::filesystem::path> Path; // none for a cancel
    bool Fails = false;                        // the command must report an error
    // A real dialog's answer may fail or not: it failed when a message came before the next
    // answer. The number of messages shown when it was given.
    std::optional<std::size_t> MessagesBefore;
    std::string OpenedBytes; // the text an open of the chosen file must show
};

class TRandomDialogs : public testing_support::ScriptedFileDialogs {
public:
    // `messages` are those the session's error display has shown.
    TRandomDialogs(std::mt19937_64& random, std::filesystem::path folder,
                   const std::vector<testing_support::ShownMessage>& messages, bool real);

    std::optional<std::filesystem::path> Ask(const vcl::TFileDialogRequest& request) override;

    bool Real() const { return real_; }

    std::vector<TDialogAnswer> Given;
    int RealDialogEvents = 0;

private:
    TDialogAnswer ChooseSave(const vcl::TFileDialogRequest& request);
    TDialogAnswer ChooseOpen();
    TDialogAnswer AskTheRealDialog(const vcl::TFileDialogRequest& request);
    std::filesystem::path OneOf(const std::vector<std::filesystem::path>& paths);

    std::mt19937_64& random_;
    std::filesystem::path folder_;
    const std::vector<testing_support::ShownMessage>& messages_;
    bool real_;
};
