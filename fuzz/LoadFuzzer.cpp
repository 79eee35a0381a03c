// Any bytes as a surname file: the line-break conversion must leave no lone CR or LF, keep every
// other byte in order and change nothing on a second pass; loading must give exactly the converted
// text up to the first zero byte, and saving that text and loading it again must change nothing.

#include "session/LineBreaks.h"
#include "session/SessionList.h"
#include "vcl/core/MemoStrings.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdlib.h>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace vcl::literals;

void Require(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

bool EveryBreakIsCrLf(std::string_view text) {
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '\n') {
            return false;
        }
        if (text[at] == '\r') {
            if (at + 1 == text.size() || text[at + 1] != '\n') {
                return false;
            }
            ++at;
        }
    }
    return true;
}

std::string WithoutBreaks(std::string_view text) {
    std::string rest;
    for (const char byte : text) {
        if (byte != '\r' && byte != '\n') {
            rest += byte;
        }
    }
    return rest;
}

class ReplacementCounter : public vcl::TMemoStringsView {
public:
    void TextAppended(std::string_view) override {}
    void TextReplaced() override { ++replacements; }
    int replacements = 0;
};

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

void CheckConversion(std::string_view input) {
    const std::string converted = session::NormaliseLineBreaks(input);
    Require(EveryBreakIsCrLf(converted), "no lone CR or LF after the conversion");
    Require(WithoutBreaks(converted) == WithoutBreaks(input), "other bytes kept in order");
    Require(session::NormaliseLineBreaks(converted) == converted, "a second pass changes nothing");
}

void CheckLoadAndSave(std::string_view input) {
    static const WorkFolder folder;
    const fs::path file = folder.Path() / "input.fam";
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(input.data(), input.size());

    vcl::TMemoStrings lines;
    lines.SetText("before\r\n"_ansi);
    session::TSessionList list(lines);
    list.LoadFrom(file);
    const std::string expected = session::NormaliseLineBreaks(input.substr(0, input.find('\0')));
    Require(list.Text().Bytes() == expected, "loading gives the converted text up to a zero byte");

    list.SaveTo(file);
    std::ifstream saved(file, std::ios::binary);
    Require(std::string(std::istreambuf_iterator<char>(saved), {}) == expected,
            "saving writes the text byte for byte");
    ReplacementCounter counter;
    lines.SetView(&counter);
    list.LoadFrom(file);
    Require(counter.replacements == 0, "loading what was just saved replaces nothing");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    CheckConversion(input);
    CheckLoadAndSave(input);
    return 0;
}
