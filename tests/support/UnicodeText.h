#pragma once

// Windows-1251 text as UTF-16 and UTF-8, so that tests compare what the program holds with
// readable literals and print it in their messages. The program itself converts only where text
// is shown, in the layer's Qt part.

#include "vcl/core/Cp1251Table.h"

#include <string>
#include <string_view>

namespace vcl {

inline std::u16string ToUtf16(std::string_view cp1251) {
    std::u16string out(cp1251.size(), u'\0');
    for (std::size_t i = 0; i < cp1251.size(); ++i) {
        out[i] = Cp1251ToUnicode(static_cast<unsigned char>(cp1251[i]));
    }
    return out;
}

inline std::string ToUtf8(std::string_view cp1251) {
    std::string out;
    out.reserve(cp1251.size() * 2);
    for (const char byte : cp1251) {
        const char16_t ch = Cp1251ToUnicode(static_cast<unsigned char>(byte));
        if (ch < 0x80) {
            out += static_cast<char>(ch);
        } else if (ch < 0x800) {
            out += static_cast<char>(0xC0 | (ch >> 6));
            out += static_cast<char>(0x80 | (ch & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (ch >> 12));
            out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (ch & 0x3F));
        }
    }
    return out;
}

} // namespace vcl
