// Any bytes as a surname file, checked against a reference that reads the file format's rule
// literally, one byte at a time, and shares nothing with the code under test.
//
// The first byte of the input is the capacity the rest is read with (0 to 255), so that inputs
// grow past it: refusing a text beyond the capacity is an outcome like any other, and must come
// exactly when the reference says so. (The list view's own capacity, 16 MiB, is far beyond what a
// fuzzer can try millions of times; the reading code takes the capacity as a parameter and is the
// same for both.) Loading the rest into a list, saving it and loading the saved file again must
// give the reference's text each time and leave no other file in the folder.

#include "files/SafeFile.h"
#include "session/LineBreaks.h"
#include "session/SessionList.h"
#include "vcl/core/Exceptions.h"
#include "vcl/core/MemoStrings.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdlib.h>
#include <string>
#include <string_view>

namespace {

namespace fs = std::filesystem;
using namespace vcl::literals;

void Require(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

// The text a file of `bytes` loads as when read with `capacity`, or nothing when it is refused as
// too large: at most capacity + 1 bytes are read, and without a zero byte among them a file
// longer than the capacity is too large; the bytes read get their line breaks converted (CR LF
// stays, a lone CR or a lone LF becomes CR LF, every other byte is copied) and are cut at the
// first zero byte.
std::optional<std::string> ReferenceLoad(std::string_view bytes, std::size_t capacity) {
    const std::string_view read = bytes.substr(0, capacity + 1);
    if (read.find('\0') == std::string_view::npos && bytes.size() > capacity) {
        return std::nullopt;
    }
    std::string text;
    for (std::size_t at = 0; at < read.size(); ++at) {
        if (read[at] == '\r' && at + 1 < read.size() && read[at + 1] == '\n') {
            text += "\r\n";
            ++at;
        } else if (read[at] == '\r' || read[at] == '\n') {
            text += "\r\n";
        } else {
            text += read[at];
        }
    }
    return text.substr(0, text.find('\0'));
}

// One folder for the whole run, removed at exit.
class WorkFolder {
public:
    WorkFolder() {
        std::string pattern = (fs::temp_directory_path() / "load-fuzzer-XXXXXX").string();
        Require(::mkdtemp(pattern.data()) != nullptr, "a work folder can be made");
        path_ = pattern;
    }
    ~WorkFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

class ReplacementCounter : public vcl::TMemoStringsView {
public:
    void TextAppended(std::string_view) override {}
    void TextReplaced() override { ++replacements; }
    int replacements = 0;
};

std::string ReadBack(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool OnlyFileIn(const fs::path& folder, const fs::path& file) {
    int entries = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (entry.path() != file) {
            return false;
        }
        ++entries;
    }
    return entries == 1;
}

// Reading and converting with `capacity` gives the reference's text or refuses as it does.
void CheckRead(const fs::path& file, std::string_view bytes, std::size_t capacity) {
    std::optional<std::string> text;
    try {
        text = session::NormaliseLineBreaks(files::ReadFile(file, capacity));
    } catch (const vcl::EInvalidOperation&) {
    }
    Require(text == ReferenceLoad(bytes, capacity), "reading gives the reference's text");
}

// The same through a list: loading replaces its text exactly when the reference gives one that
// fits the list view; saving writes that text byte for byte and nothing else; loading what was
// saved replaces nothing.
void CheckLoadAndSave(const fs::path& folder, const fs::path& file, std::string_view bytes) {
    std::optional<std::string> expected = ReferenceLoad(bytes, vcl::TMemoStrings::kCapacity);
    if (expected && expected->size() > vcl::TMemoStrings::kCapacity) {
        expected.reset();
    }
    vcl::TMemoStrings lines;
    lines.SetText("before\r\n"_ansi);
    session::TSessionList list(lines);
    try {
        list.LoadFrom(file);
    } catch (const vcl::EInvalidOperation&) {
        Require(!expected, "only a text beyond the capacity is refused");
        Require(list.Text().Bytes() == "before\r\n", "a refused load keeps the list");
        return;
    }
    Require(expected && list.Text().Bytes() == *expected, "loading gives the reference's text");

    list.SaveTo(file);
    Require(ReadBack(file) == *expected, "saving writes the text byte for byte");
    Require(OnlyFileIn(folder, file), "saving leaves no other file");
    ReplacementCounter counter;
    lines.SetView(&counter);
    list.LoadFrom(file);
    Require(counter.replacements == 0, "loading what was just saved replaces nothing");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const WorkFolder folder;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t capacity = input.empty() ? 0 : static_cast<unsigned char>(input[0]);
    const std::string_view bytes = input.substr(input.empty() ? 0 : 1);
    const fs::path file = folder.Path() / "input.fam";
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), bytes.size());
    CheckRead(file, bytes, capacity);
    CheckLoadAndSave(folder.Path(), file, bytes);
    return 0;
}
