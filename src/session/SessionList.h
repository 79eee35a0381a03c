#pragma once

// The session list: every surname of this run, one per line with CR LF breaks, as the list view
// shows it. The view's line list holds the text; this class only adds to it and moves it to and
// from surname files (".fam": the text byte for byte, Windows-1251, CR LF).

#include "vcl/core/AnsiString.h"
#include "vcl/core/MemoStrings.h"

#include <filesystem>

namespace session {

class TSessionList {
public:
    explicit TSessionList(vcl::TMemoStrings& lines) : lines_(lines) {}

    const vcl::AnsiString& Text() const { return lines_.Text(); }

    // Adds `line` as the last line: after the text when that is empty or ends with CR LF (the
    // line then gets its own CR LF), otherwise after a CR LF that ends the last line.
    void Append(const vcl::AnsiString& line);

    // Writes the text exactly, replacing the file. Errors: see files::SaveFile.
    void SaveTo(const std::filesystem::path& path) const;

    // Replaces the text by the file's, with line breaks made CR LF and everything from the first
    // zero byte on dropped; the text stays untouched when the file's is the same or when any step
    // fails. Errors: see files::ReadFile; EInvalidOperation "Text exceeds memo capacity" also when
    // the converted text is too large.
    void LoadFrom(const std::filesystem::path& path);

private:
    vcl::TMemoStrings& lines_;
};

} // namespace session
