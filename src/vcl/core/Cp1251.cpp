/*
 * Converts UTF-8 to Windows-1251 in one pass, writing one byte for each decoded character or
 * rejected byte.
 */
#include "Cp1251.h"

namespace vcl {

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
        // A sequence cut short by the end of the text fails here, before the loop could read past
        // it.
        bool wellFormed = length != 0 && at + length <= utf8.size();
        for (std::size_t i = 1; wellFormed && i < length; ++i) {
            const auto next = static_cast<unsigned char>(utf8[at + i]);
            wellFormed = (next >> 6) == 0x2;
            ch = (ch << 6) | (next & 0x3F);
        }
        const int byte = wellFormed ? UnicodeToCp1251(ch) : -1;
        out += byte < 0 ? '?' : static_cast<char>(byte);
        // A malformed sequence gives up only its first byte, so the bytes E2 41 become "?A", while
        // a well-formed four-byte character is skipped whole and leaves one '?'.
        at += wellFormed ? length : 1;
    }
    return AnsiString::FromBytes(std::move(out));
}

} // namespace vcl
