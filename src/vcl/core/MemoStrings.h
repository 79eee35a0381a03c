#pragma once

// The line list of a memo: its whole text in Windows-1251, which is the truth the memo's view
// shows. It refuses text beyond its capacity, as the memo control does. The view (Qt side) is told
// of each change so that it can take the cheap path: one insertion for an append, one bulk set for
// a replacement.

#include "AnsiString.h"

#include <cstddef>
#include <string_view>

namespace vcl {

class TMemoStringsView {
public:
    virtual void TextAppended(std::string_view added) = 0;
    virtual void TextReplaced() = 0;

protected:
    ~TMemoStringsView() = default;
};

class TMemoStrings {
public:
    // The most text a memo holds, in bytes. Chosen so that a full list still opens in the list view
    // within a few seconds and well under 512 MiB; at about 14 bytes a surname line that is over a
    // million lines.
    static constexpr std::size_t kCapacity = 16 * 1024 * 1024;

    const AnsiString& Text() const { return text_; }
    // Both raise EInvalidOperation "Text exceeds memo capacity" and change nothing when the result
    // would be larger than the capacity.
    void SetText(AnsiString text);
    void AppendText(std::string_view added);

    void SetView(TMemoStringsView* view) { view_ = view; }

private:
    AnsiString text_;
    TMemoStringsView* view_ = nullptr;
};

} // namespace vcl
