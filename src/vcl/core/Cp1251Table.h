#pragma once

// The one rule for Windows-1251: which Unicode character each byte stands for. Bytes below 0x80 are
// ASCII; the table covers the upper half. The byte 0x98 is undefined in Windows-1251: it maps to
// U+FFFD for display, and no character encodes to it.

#include <array>
#include <cstdint>

namespace vcl {

inline constexpr char16_t kUndefinedCp1251 = u'\uFFFD';

inline constexpr std::array<char16_t, 128> kCp1251UpperHalf = {
    // 0x80
    u'\u0402',
    u'\u0403',
    u'\u201A',
    u'\u0453',
    u'\u201E',
    u'\u2026',
    u'\u2020',
    u'\u2021',
    u'\u20AC',
    u'\u2030',
    u'\u0409',
    u'\u2039',
    u'\u040A',
    u'\u040C',
    u'\u040B',
    u'\u040F',
    // 0x90
    u'\u0452',
    u'\u2018',
    u'\u2019',
    u'\u201C',
    u'\u201D',
    u'\u2022',
    u'\u2013',
    u'\u2014',
    kUndefinedCp1251,
    u'\u2122',
    u'\u0459',
    u'\u203A',
    u'\u045A',
    u'\u045C',
    u'\u045B',
    u'\u045F',
    // 0xA0
    u'\u00A0',
    u'\u040E',
    u'\u045E',
    u'\u0408',
    u'\u00A4',
    u'\u0490',
    u'\u00A6',
    u'\u00A7',
    u'\u0401',
    u'\u00A9',
    u'\u0404',
    u'\u00AB',
    u'\u00AC',
    u'\u00AD',
    u'\u00AE',
    u'\u0407',
    // 0xB0
    u'\u00B0',
    u'\u00B1',
    u'\u0406',
    u'\u0456',
    u'\u0491',
    u'\u00B5',
    u'\u00B6',
    u'\u00B7',
    u'\u0451',
    u'\u2116',
    u'\u0454',
    u'\u00BB',
    u'\u0458',
    u'\u0405',
    u'\u0455',
    u'\u0457',
    // 0xC0 to 0xFF: А to я in alphabetical order
    u'\u0410',
    u'\u0411',
    u'\u0412',
    u'\u0413',
    u'\u0414',
    u'\u0415',
    u'\u0416',
    u'\u0417',
    u'\u0418',
    u'\u0419',
    u'\u041A',
    u'\u041B',
    u'\u041C',
    u'\u041D',
    u'\u041E',
    u'\u041F',
    u'\u0420',
    u'\u0421',
    u'\u0422',
    u'\u0423',
    u'\u0424',
    u'\u0425',
    u'\u0426',
    u'\u0427',
    u'\u0428',
    u'\u0429',
    u'\u042A',
    u'\u042B',
    u'\u042C',
    u'\u042D',
    u'\u042E',
    u'\u042F',
    u'\u0430',
    u'\u0431',
    u'\u0432',
    u'\u0433',
    u'\u0434',
    u'\u0435',
    u'\u0436',
    u'\u0437',
    u'\u0438',
    u'\u0439',
    u'\u043A',
    u'\u043B',
    u'\u043C',
    u'\u043D',
    u'\u043E',
    u'\u043F',
    u'\u0440',
    u'\u0441',
    u'\u0442',
    u'\u0443',
    u'\u0444',
    u'\u0445',
    u'\u0446',
    u'\u0447',
    u'\u0448',
    u'\u0449',
    u'\u044A',
    u'\u044B',
    u'\u044C',
    u'\u044D',
    u'\u044E',
    u'\u044F',
};

constexpr char16_t Cp1251ToUnicode(unsigned char byte) {
    return byte < 0x80 ? char16_t{byte} : kCp1251UpperHalf[byte - 0x80];
}

// The byte that encodes `ch`, or -1 when Windows-1251 has none for it.
constexpr int UnicodeToCp1251(char32_t ch) {
    if (ch < 0x80) {
        return static_cast<int>(ch);
    }
    if (ch >= 0x410 && ch <= 0x44F) {
        return static_cast<int>(0xC0 + (ch - 0x410));
    }
    for (int i = 0; i < 0x40; ++i) {
        if (kCp1251UpperHalf[i] == ch && ch != kUndefinedCp1251) {
            return 0x80 + i;
        }
    }
    return -1;
}

} // namespace vcl
