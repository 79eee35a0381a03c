#pragma once

// The line-break conversion exactly as the file format states it, one byte at a time: what the
// tests hold the program's conversion to.

#include <string>
#include <string_view>

namespace session {

inline std::string ConvertByteByByte(std::string_view in) {
    std::string out;
    for (std::size_t at = 0; at < in.size(); ++at) {
        if (in[at] == '\r' || in[at] == '\n') {
            out += "\r\n";
            at += in[at] == '\r' && at + 1 < in.size() && in[at + 1] == '\n';
        } else {
            out += in[at];
        }
    }
    return out;
}

} // namespace session
