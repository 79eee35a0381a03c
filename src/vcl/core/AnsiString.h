#pragma once

// AnsiString: text as bytes in Windows-1251, the program's one text type. Literals are written
// readable in UTF-8 source with the suffix _ansi and turned into Windows-1251 bytes at compile
// time; a literal holding a character that Windows-1251 lacks does not compile. Conversion to
// other encodings happens only for display (Cp1251.h).

#include "Cp1251Table.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace vcl {

// A compile-time Windows-1251 literal; a view of bytes with static storage.
class AnsiLiteral {
public:
    constexpr AnsiLiteral() = default;
    constexpr explicit AnsiLiteral(std::string_view bytes) : bytes_(bytes) {}
    constexpr std::string_view View() const { return bytes_; }
    constexpr std::size_t Length() const { return bytes_.size(); }
    friend constexpr bool operator==(AnsiLiteral a, AnsiLiteral b) { return a.bytes_ == b.bytes_; }

private:
    std::string_view bytes_;
};

class AnsiString {
public:
    AnsiString() = default;
    AnsiString(AnsiLiteral literal) : bytes_(literal.View()) {}
    // Plain C strings carry no code page; build from bytes explicitly instead.
    AnsiString(const char*) = delete;

    static AnsiString FromBytes(std::string bytes) { return AnsiString(std::move(bytes)); }

    const std::string& Bytes() const { return bytes_; }
    std::string& Bytes() { return bytes_; }
    std::string_view View() const { return bytes_; }
    std::size_t Length() const { return bytes_.size(); }
    bool IsEmpty() const { return bytes_.empty(); }

    AnsiString& operator+=(const AnsiString& tail) {
        bytes_ += tail.bytes_;
        return *this;
    }
    friend AnsiString operator+(AnsiString head, const AnsiString& tail) { return head += tail; }
    friend bool operator==(const AnsiString&, const AnsiString&) = default;

private:
    explicit AnsiString(std::string&& bytes) : bytes_(std::move(bytes)) {}
    std::string bytes_;
};

namespace detail {

template <std::size_t N> struct Utf8Literal {
    char text[N]{};
    consteval Utf8Literal(const char (&source)[N]) { std::copy_n(source, N, text); }
};

// Reached only during constant evaluation, where a call to a non-constexpr function is an error
// that names it: the literal holds a character outside Windows-1251 or malformed UTF-8.
void character_outside_windows_1251();

struct DecodedUtf8 {
    char32_t ch;
    std::size_t length;
};

constexpr DecodedUtf8 DecodeUtf8(const char* text, std::size_t size, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : 0;
    if (length == 0 || at + length > size) {
        character_outside_windows_1251();
    }
    char32_t ch = length == 1 ? lead : length == 2 ? lead & 0x1F : lead & 0x0F;
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next >> 6) != 0x2) {
            character_outside_windows_1251();
        }
        ch = (ch << 6) | (next & 0x3F);
    }
    return {ch, length};
}

template <Utf8Literal Source> consteval std::size_t EncodedLength() {
    std::size_t count = 0;
    for (std::size_t at = 0; at + 1 < sizeof(Source.text);
         at += DecodeUtf8(Source.text, sizeof(Source.text) - 1, at).length) {
        ++count;
    }
    return count;
}

template <Utf8Literal Source> struct EncodedLiteral {
    static constexpr std::array<char, EncodedLength<Source>() + 1> bytes = [] {
        std::array<char, EncodedLength<Source>() + 1> out{};
        std::size_t written = 0;
        for (std::size_t at = 0; at + 1 < sizeof(Source.text);) {
            const DecodedUtf8 decoded = DecodeUtf8(Source.text, sizeof(Source.text) - 1, at);
            const int byte = UnicodeToCp1251(decoded.ch);
            if (byte < 0) {
                character_outside_windows_1251();
            }
            out[written++] = static_cast<char>(byte);
            at += decoded.length;
        }
        return out;
    }();
};

} // namespace detail

inline namespace literals {
template <detail::Utf8Literal Source> consteval AnsiLiteral operator""_ansi() {
    constexpr const auto& bytes = detail::EncodedLiteral<Source>::bytes;
    return AnsiLiteral(std::string_view(bytes.data(), bytes.size() - 1));
}
} // namespace literals

} // namespace vcl
