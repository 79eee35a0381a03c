#include "SessionList.h"

#include "LineBreaks.h"
#include "files/SafeFile.h"

#include <string>
#include <string_view>

namespace session {

namespace {
constexpr std::string_view kLineBreak = "\r\n";
}

void TSessionList::Append(const vcl::AnsiString& line) {
    const std::string_view text = Text().View();
    const bool lastLineEnded = text.empty() || text.ends_with(kLineBreak);
    std::string added;
    added.reserve(line.Length() + kLineBreak.size());
    if (lastLineEnded) {
        added.append(line.View()).append(kLineBreak);
    } else {
        added.append(kLineBreak).append(line.View());
    }
    // One call, so that the view takes a single insertion.
    lines_.AppendText(added);
}

void TSessionList::SaveTo(const std::filesystem::path& path) const {
    files::SaveFile(path, Text().View());
}

void TSessionList::LoadFrom(const std::filesystem::path& path) {
    // Cutting at the zero byte before the conversion gives what cutting after it would: the
    // conversion only adds CR and LF bytes, and a CR just before the zero becomes CR LF either way.
    std::string text = NormaliseLineBreaks(files::ReadFile(path, vcl::TMemoStrings::kCapacity));
    if (text != Text().View()) {
        lines_.SetText(vcl::AnsiString::FromBytes(std::move(text)));
    }
}

} // namespace session
