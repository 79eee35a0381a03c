/*
 * Reads a file's extended attributes into a map, by path or by open descriptor, and brings an open
 * file's attributes in line with a given map. Both ways of reading share one template, which lists
 * the names and then fetches each value through the same size-then-read loop. Setting first reads
 * what the file holds, so that only differences lead to a change.
 */
#include "FileAttributes.h"

#include <cerrno>
#include <cstring>
#include <sys/xattr.h>

namespace files {

namespace {

// Calls `get(buffer, size)` with a buffer that grows until the answer fits: the size may change
// between asking for it and reading.
template <typename Get> std::optional<std::string> ReadSized(Get get) {
    std::string buffer;
    while (true) {
        const ssize_t needed = get(nullptr, 0);
        if (needed < 0) {
            return std::nullopt;
        }
        // If a value grows from 10 to 20 bytes after the size was asked, the read fails with
        // ERANGE and the loop asks again; if it shrinks to 6, the read succeeds and the second
        // resize cuts the buffer to 6.
        buffer.resize(static_cast<std::size_t>(needed));
        const ssize_t got = get(buffer.data(), buffer.size());
        if (got >= 0) {
            buffer.resize(static_cast<std::size_t>(got));
            return buffer;
        }
        if (errno != ERANGE) {
            return std::nullopt;
        }
    }
}

template <typename List, typename Get>
std::optional<FileAttributes> ReadAttributes(List list, Get get) {
    const std::optional<std::string> names = ReadSized(list);
    if (!names) {
        // Relies on errno as the failed listing left it, so nothing that may change it can go in
        // between.
        return errno == ENOTSUP ? std::optional<FileAttributes>(std::in_place) : std::nullopt;
    }
    FileAttributes attributes;
    // The list is a run of names, each ended by a zero byte.
    for (const char* name = names->data(); name < names->data() + names->size();
         name += std::strlen(name) + 1) {
        const std::optional<std::string> value =
            ReadSized([&](char* buffer, std::size_t size) { return get(name, buffer, size); });
        // An attribute removed since the listing fails here too: a partial map is never returned.
        if (!value) {
            return std::nullopt;
        }
        attributes.emplace(name, *value);
    }
    return attributes;
}

} // namespace

std::optional<FileAttributes> AttributesOf(const std::filesystem::path& path) {
    return ReadAttributes(
        [&](char* buffer, std::size_t size) { return ::listxattr(path.c_str(), buffer, size); },
        [&](const char* name, char* buffer, std::size_t size) {
            return ::getxattr(path.c_str(), name, buffer, size);
        });
}

std::optional<FileAttributes> AttributesOf(int fd) {
    return ReadAttributes(
        [fd](char* buffer, std::size_t size) { return ::flistxattr(fd, buffer, size); },
        [fd](const char* name, char* buffer, std::size_t size) {
            return ::fgetxattr(fd, name, buffer, size);
        });
}

// Stops at the first refusal and leaves the changes made before it in place.
bool SetAttributes(int fd, const FileAttributes& wanted) {
    const std::optional<FileAttributes> present = AttributesOf(fd);
    if (!present) {
        return false;
    }
    for (const auto& [name, value] : *present) {
        if (!wanted.contains(name) && ::fremovexattr(fd, name.c_str()) != 0) {
            return false;
        }
    }
    for (const auto& [name, value] : wanted) {
        const auto found = present->find(name);
        // Flags of 0 create or replace, so one call serves both a missing and a differing value.
        if ((found == present->end() || found->second != value) &&
            ::fsetxattr(fd, name.c_str(), value.data(), value.size(), 0) != 0) {
            return false;
        }
    }
    return true;
}

} // namespace files
