/*
 * Changes the memo's text in a fixed order: check the capacity, store the text, then tell the
 * view, if one is set.
 */
#include "MemoStrings.h"

#include "Exceptions.h"

namespace vcl {

namespace {
[[noreturn]] void RaiseCapacityExceeded() {
    throw EInvalidOperation("Text exceeds memo capacity"_ansi);
}
} // namespace

void TMemoStrings::SetText(AnsiString text) {
    if (text.Length() > kCapacity) {
        RaiseCapacityExceeded();
    }
    text_ = std::move(text);
    if (view_ != nullptr) {
        view_->TextReplaced();
    }
}

void TMemoStrings::AppendText(std::string_view added) {
    // Subtracting cannot wrap, since the stored length never exceeds kCapacity; adding the two
    // sizes might.
    if (added.size() > kCapacity - text_.Length()) {
        RaiseCapacityExceeded();
    }
    text_.Bytes().append(added);
    if (view_ != nullptr) {
        view_->TextAppended(added);
    }
}

} // namespace vcl
