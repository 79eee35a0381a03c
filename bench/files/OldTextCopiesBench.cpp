// Looking for the copies of old text beside a file, as every open and save does before it goes
// on: a folder that can be read is listed and the names of copies among its entries looked up.
// Beside it, the reference: one plain listing of the same folder. Folders of a few files and of
// many, with no copy (the usual case) and with the three copies three killed saves leave; the
// folder is warm in the cache, as after the file dialog has listed it.

#include "Rounds.h"
#include "Table.h"
#include "files/OldTextCopy.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

template <class Work> double MicrosecondsPerCall(int calls, Work&& work) {
    std::size_t found = 0;
    const Clock::time_point start = Clock::now();
    for (int call = 0; call < calls; ++call) {
        found += work();
    }
    const double elapsed = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    asm volatile("" : : "r"(found) : "memory");
    return elapsed / calls;
}

std::size_t EntriesListed(const fs::path& folder) {
    std::size_t entries = 0;
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        ++entries;
    }
    return entries;
}

void Touch(const fs::path& file) {
    std::ofstream(file, std::ios::binary) << "surname\r\n";
}

} // namespace

int main() {
    const fs::path root =
        fs::temp_directory_path() / ("old-text-copies-bench-" + std::to_string(::getpid()));
    struct Folder {
        const char* name;
        int others;
        int copies;
    };
    const Folder folders[] = {{"20 files, no copy", 20, 0},
                              {"20 files, 3 copies", 20, 3},
                              {"10,000 files, no copy", 10'000, 0}};
    for (const Folder& folder : folders) {
        const fs::path path = root / folder.name;
        fs::create_directories(path);
        const fs::path file = path / "list.fam";
        Touch(file);
        for (int other = 0; other < folder.others; ++other) {
            Touch(path / ("other " + std::to_string(other) + ".fam"));
        }
        for (int copy = 1; copy <= folder.copies; ++copy) {
            std::string name = "list (копия до сохранения";
            if (copy > 1) {
                name += ' ';
                name += std::to_string(copy);
            }
            Touch(path / (name + ").fam"));
        }
        if (files::OldTextCopiesBeside(file).size() != static_cast<std::size_t>(folder.copies)) {
            std::fprintf(stderr, "the copies were not all found\n");
            return EXIT_FAILURE;
        }
        const int calls = 200;
        const bench::Pair pair = bench::Alternate(
            [&] {
                return MicrosecondsPerCall(calls,
                                           [&] { return files::OldTextCopiesBeside(file).size(); });
            },
            [&] { return MicrosecondsPerCall(calls, [&] { return EntriesListed(path); }); }, 15);
        bench::PrintRow(std::string("copies looked for, ") + folder.name, pair.Program,
                        "one listing of the folder", pair.Reference, bench::Unit::Microseconds,
                        bench::DifferenceAtMost(2000));
    }
    fs::remove_all(root);
}
