#include "LineBreaks.h"

namespace session {

namespace {

// Whether every CR is followed by an LF and every LF follows a CR: text the conversion leaves as
// it is. The loop has no early return, so that the compiler compares many bytes at a time: a
// list of the capacity is checked in about a millisecond.
bool HasOnlyCrLfBreaks(std::string_view bytes) {
    const auto* const in = reinterpret_cast<const unsigned char*>(bytes.data());
    unsigned char lone = bytes.starts_with('\n') || bytes.ends_with('\r');
    for (std::size_t at = 1; at < bytes.size(); ++at) {
        lone |= static_cast<unsigned char>(in[at - 1] == '\r') ^
                static_cast<unsigned char>(in[at] == '\n');
    }
    return lone == 0;
}

} // namespace

std::string NormaliseLineBreaks(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 16 + 1);
    // The stretches between breaks that change go over in one piece each.
    std::size_t copied = 0;
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        if (bytes[at] != '\r' && bytes[at] != '\n') {
            continue;
        }
        if (bytes[at] == '\r' && at + 1 < bytes.size() && bytes[at + 1] == '\n') {
            ++at;
            continue;
        }
        out.append(bytes.substr(copied, at - copied));
        out += "\r\n";
        copied = at + 1;
    }
    out.append(bytes.substr(copied));
    return out;
}

std::string NormaliseLineBreaks(std::string&& bytes) {
    if (HasOnlyCrLfBreaks(bytes)) {
        return std::move(bytes);
    }
    return NormaliseLineBreaks(std::string_view(bytes));
}

} // namespace session
