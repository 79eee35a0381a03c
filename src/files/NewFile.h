#pragma once

// A new file in a folder, written before it has a name it may keep. Where the file system has
// unnamed files (O_TMPFILE) it has no name at all until it takes one, so it appears whole or not
// at all; elsewhere it waits under a hidden name of its own beside the file it is for. Either way
// it only ever takes a name nobody has: whatever lies at a name it wants (another user's file, a
// link, a pipe, a folder, a copy a killed save left) stays where it is, and another name is chosen
// where one will do. While it is open it is marked as being written (see SaveLock), so that a save
// clearing what killed ones left leaves it alone.

#include "FileIo.h"

#include <filesystem>
#include <optional>
#include <sys/types.h>

namespace files {

class NewFile {
public:
    // A new file for `target`, in the folder of `target`. Nothing, with errno set, when the folder
    // takes no new file.
    static std::optional<NewFile> CreateFor(const std::filesystem::path& target, mode_t mode);

    NewFile(NewFile&& other) noexcept;
    NewFile& operator=(NewFile&& other) noexcept;
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;
    // Removes the file's name unless it is kept; a name someone else has put in its place stays.
    ~NewFile();

    int Fd() const { return fd_.Get(); }

    // Gives the file the name `name` only when nothing has that name; false, with errno EEXIST
    // when something has. The name is still removed with the file unless it is kept.
    bool TakeFreeName(const std::filesystem::path& name);

    // Gives the file the name `target` in place of the file that has it now.
    bool Replace(const std::filesystem::path& target);

    // The name the file has now, if any.
    const std::optional<std::filesystem::path>& Name() const { return name_; }

    // Leaves the file under its name for good.
    void Keep() { owned_ = false; }

    // Removes the file's name now, unless it is kept; false when the name is still there. A name
    // someone else has put in its place stays.
    bool Remove();

private:
    NewFile(FileDescriptor fd, std::filesystem::path target,
            std::optional<std::filesystem::path> name);
    bool TakeHiddenName();

    FileDescriptor fd_;
    std::filesystem::path target_;
    std::optional<std::filesystem::path> name_;
    bool owned_ = true; // whether `name_` is ours to remove
};

// A hidden name a new file for `target` may wait under, another at each call.
std::filesystem::path HiddenNameFor(const std::filesystem::path& target);

// Whether `name` is a hidden name a new file for `target` waits under.
bool IsHiddenNameFor(const std::filesystem::path& target, const std::filesystem::path& name);

// Makes the folder's entries durable: through the folder itself, or, where we may not read it
// (mode 0333), by syncing the whole file system `fdInFolder` lies on. False when neither worked;
// there is nothing to undo then.
bool SyncFolder(const std::filesystem::path& folder, int fdInFolder);

// The folder a file named `path` is in.
std::filesystem::path FolderOf(const std::filesystem::path& path);

} // namespace files
