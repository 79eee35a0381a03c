/*
 * Makes and removes a test's folder, and writes, reads and records the files in it. A snapshot
 * turns a folder tree into a map of strings, so two taken around an operation compare with ==.
 */
#include "TemporaryFolder.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <stdlib.h>

namespace testing_support {

namespace fs = std::filesystem;

TemporaryFolder::TemporaryFolder() {
    // mkdtemp overwrites the X's in place, so it needs a writable string, and the path is taken
    // from it only afterwards.
    std::string pattern = (fs::temp_directory_path() / "session-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary folder");
    }
    path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    // With an error code remove_all reports a failure instead of throwing, which in a destructor
    // would end the program.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

void WriteBytes(const fs::path& path, std::string_view bytes) {
    // The unnamed stream closes at the end of the statement, so the bytes can be read back on
    // return.
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), bytes.size());
}

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    std::map<std::string, std::string> entries;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        // Describes a link itself, so links that dangle or loop are recorded too.
        const fs::file_status status = entry.symlink_status();
        std::string description = std::to_string(static_cast<int>(status.type())) + " " +
                                  std::to_string(static_cast<int>(status.permissions())) + " ";
        if (fs::is_symlink(status)) {
            description += fs::read_symlink(entry.path()).string();
        } else if (fs::is_regular_file(status)) {
            description += ReadBytes(entry.path());
        }
        entries[entry.path().lexically_relative(folder).string()] = description;
    }
    return entries;
}

} // namespace testing_support
