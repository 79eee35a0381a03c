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
    bool FailureUnknown = false;               // a real dialog's answer: it may fail or not
    std::string OpenedBytes;                   // the text an open of the chosen file must show
};

class TRandomDialogs : public testing_support::ScriptedFileDialogs {
public:
    TRandomDialogs(std::mt19937_64& random, std::filesystem::path folder, bool real);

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
    bool real_;
};
