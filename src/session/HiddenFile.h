#pragma once

// A new file beside a target file under a hidden name of the program's own, the same for every
// save of that target, so that a save killed halfway leaves at most one such file beside the
// target and the next save of it clears that one. Where the file system has unnamed files
// (O_TMPFILE), the file has no name at all until it is published, so it appears whole or not at
// all.

#include "FileIo.h"

#include <filesystem>
#include <optional>
#include <string_view>
#include <sys/types.h>

namespace session {

class HiddenFile {
public:
    // `kind` tells apart the hidden files one target may have ("new", "old"). Nothing, with errno
    // set, when the folder takes no new file.
    static std::optional<HiddenFile> CreateBeside(const std::filesystem::path& target,
                                                  std::string_view kind, mode_t mode);

    // The hidden name a file of `kind` beside `target` has.
    static std::filesystem::path NameBeside(const std::filesystem::path& target,
                                            std::string_view kind);

    HiddenFile(HiddenFile&& other) noexcept;
    HiddenFile& operator=(HiddenFile&& other) noexcept;
    HiddenFile(const HiddenFile&) = delete;
    HiddenFile& operator=(const HiddenFile&) = delete;
    // Removes the hidden name unless the file took another or is kept.
    ~HiddenFile();

    int Fd() const { return fd_.Get(); }

    // Gives the file its hidden name, in place of whatever a killed save left under it.
    bool Publish();

    // Gives the file the name `target`: over the file of that name when `replace`, otherwise
    // only when there is none.
    bool TakeName(const std::filesystem::path& target, bool replace);

    // Leaves the file under its hidden name for good.
    void Keep() { named_ = false; }

private:
    HiddenFile(FileDescriptor fd, std::filesystem::path name, bool named);
    void RemoveName();

    FileDescriptor fd_;
    std::filesystem::path name_;
    bool named_; // whether `name_` is in the folder and ours to remove
};

// Makes the folder's entries durable. A failure has nothing to undo, so it is not reported.
void SyncFolder(const std::filesystem::path& folder);

// The folder a file named `path` is in.
std::filesystem::path FolderOf(const std::filesystem::path& path);

} // namespace session
