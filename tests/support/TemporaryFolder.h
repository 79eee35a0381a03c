#pragma once

// A fresh folder per test, removed with everything in it afterwards, and the file helpers the
// session tests share.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace testing_support {

class TemporaryFolder {
public:
    TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    ~TemporaryFolder();

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

void WriteBytes(const std::filesystem::path& path, std::string_view bytes);
std::string ReadBytes(const std::filesystem::path& path);

// Everything under `folder`: each entry's relative path with its kind, permission bits and
// content (bytes of a file, target of a link), so that a comparison shows any file that changed,
// appeared or vanished.
std::map<std::string, std::string> Snapshot(const std::filesystem::path& folder);

} // namespace testing_support
