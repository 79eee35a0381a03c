#pragma once

// File dialogs answered at random, as a user might: a cancel, a file in the session's folder, the
// name the dialog proposes, or a path that must fail (a missing folder, a missing file, a folder
// given as a file). Every answer is kept, with the bytes an opened file held when it was chosen.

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
    std::string OpenedBytes;                   // what a file chosen for opening held
};

class TRandomDialogs : public testing_support::ScriptedFileDialogs {
public:
    TRandomDialogs(std::mt19937_64& random, std::filesystem::path folder);

    std::optional<std::filesystem::path> Ask(const vcl::TFileDialogRequest& request) override;

    std::vector<TDialogAnswer> Given;

private:
    TDialogAnswer ChooseSave(const vcl::TFileDialogRequest& request);
    TDialogAnswer ChooseOpen();
    std::filesystem::path OneOf(const std::vector<std::filesystem::path>& paths);

    std::mt19937_64& random_;
    std::filesystem::path folder_;
};
