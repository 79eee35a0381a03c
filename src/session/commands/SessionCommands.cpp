/*
 * Shows a file dialog, tells of leftover copies, then lets a temporary session list over the
 * memo's lines do the reading or writing.
 */
#include "SessionCommands.h"

#include "OldTextCopyNotice.h"
#include "session/SessionList.h"

void RunSaveCommand(vcl::TSaveDialog& dialog, vcl::TMemo& list) {
    if (!dialog.Execute()) {
        return;
    }
    std::filesystem::path extended = dialog.FileName();
    // Choosing "a.fam" therefore saves to "a.fam.fam".
    extended += ".fam";
    dialog.SetFileName(extended);
    TellOfOldTextCopies(extended);
    session::TSessionList(list.Lines()).SaveTo(extended);
}

bool RunOpenCommand(vcl::TOpenDialog& dialog, vcl::TMemo& list) {
    if (!dialog.Execute()) {
        return false;
    }
    TellOfOldTextCopies(dialog.FileName());
    session::TSessionList(list.Lines()).LoadFrom(dialog.FileName());
    return true;
}
