/*
 * Each command runs its dialog, tells of leftover copies beside the chosen name, and only then
 * saves or loads through a session list made over the memo's lines.
 */
#include "SessionCommands.h"

#include "OldTextCopyNotice.h"
#include "session/SessionList.h"

#include <filesystem>
#include <system_error>

TSaveOutcome RunSaveCommand(vcl::TSaveDialog& dialog, vcl::TMemo& list) {
    if (!dialog.Execute()) {
        return TSaveOutcome::Cancelled;
    }
    std::filesystem::path extended = dialog.FileName();
    // Added even to a name that has it: "list.fam" becomes "list.fam.fam".
    extended += ".fam";
    dialog.SetFileName(extended);
    TellOfOldTextCopies(extended);
    // A name that cannot be looked up counts as new: the save then tells what fails.
    std::error_code unknown;
    // Asked before the save, which would itself make the file exist.
    const bool there = std::filesystem::exists(extended, unknown);
    session::TSessionList(list.Lines()).SaveTo(extended);
    return there ? TSaveOutcome::Replaced : TSaveOutcome::NewFile;
}

bool RunOpenCommand(vcl::TOpenDialog& dialog, vcl::TMemo& list) {
    if (!dialog.Execute()) {
        return false;
    }
    TellOfOldTextCopies(dialog.FileName());
    session::TSessionList(list.Lines()).LoadFrom(dialog.FileName());
    return true;
}
