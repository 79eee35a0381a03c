#include "Cp1251.h"

namespace vcl {

std::u16string ToUtf16(std::string_view cp1251) {
    std::u16string out(cp1251.size(), u'\0');
    for (std::size_t i = 0; i < cp1251.size(); ++i) {
        out[i] = Cp1251ToUnicode(static_cast<unsigned char>(cp1251[i]));
    }
    return out;
}

std::string ToUtf8(std::string_view cp1251) {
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

AnsiString FromUtf8Lossy(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[at]);
        const std::size_t length = lead < 0x80           ? 1
                                   : (lead >> 5) == 0x6  ? 2
                                   : (lead >> 4) == 0xE  ? 3
                                   : (lead >> 3) == 0x1E ? 4
                                                         : 0;
        char32_t ch = length == 1   ? lead
                      : length == 2 ? lead & 0x1F
                      : length == 3 ? lead & 0x0F
                                    : lead & 0x07;
        bool wellFormed = length != 0 && at + length <= utf8.size();
        for (std::size_t i = 1; wellFormed && i < length; ++i) {
            const auto next = static_cast<unsigned char>(utf8[at + i]);
            wellFormed = (next >> 6) == 0x2;
            ch = (ch << 6) | (next & 0x3F);
        }
        const int byte = wellFormed ? UnicodeToCp1251(ch) : -1;
        out += byte < 0 ? '?' : static_cast<char>(byte);
        at += wellFormed ? length : 1;
    }
    return AnsiString::FromBytes(std::move(out));
}

} // namespace vcl
