#pragma once

// The open and save dialogs. Real dialogs are built only when shown; tests put in a service that
// answers with a path or a cancel and records what it was offered.

#include "Classes.h"
#include "vcl/core/AnsiString.h"

#include <filesystem>
#include <optional>

namespace vcl {

class TForm;

enum class TFileDialogKind { Open, Save };

struct TFileDialogRequest {
    TFileDialogKind Kind = TFileDialogKind::Open;
    // "Name|pattern", one entry.
    AnsiString Filter;
    // The proposed file name, already cut to the dialog's limit.
    std::filesystem::path FileName;
};

class TFileDialogService {
public:
    virtual std::optional<std::filesystem::path> Ask(const TFileDialogRequest& request) = 0;

protected:
    ~TFileDialogService() = default;
};

// Null puts the real dialogs back.
void SetFileDialogService(TFileDialogService* service);

// Neither dialog asks before overwriting, and neither requires the chosen file to exist.
class TOpenDialog : public TComponent {
public:
    // The longest file name a dialog proposes, in UTF-16 units; a longer one is cut between whole
    // characters.
    static constexpr std::size_t kMaxProposedName = 260;

    explicit TOpenDialog(TForm& owner);

    const AnsiString& Filter() const { return filter_; }
    void SetFilter(const AnsiString& filter) { filter_ = filter; }
    const std::filesystem::path& FileName() const { return fileName_; }
    void SetFileName(const std::filesystem::path& fileName) { fileName_ = fileName; }

    // Shows the dialog modal to every window of the program; true when the user chose a file,
    // which then is FileName.
    bool Execute();
    // How the last Execute ended: a cancel leaves FileName as it was, so only this tells them
    // apart.
    bool Chosen() const { return chosen_; }

protected:
    virtual TFileDialogKind Kind() const { return TFileDialogKind::Open; }

private:
    AnsiString filter_;
    std::filesystem::path fileName_;
    bool chosen_ = false;
};

class TSaveDialog : public TOpenDialog {
public:
    using TOpenDialog::TOpenDialog;

protected:
    TFileDialogKind Kind() const override { return TFileDialogKind::Save; }
};

} // namespace vcl
