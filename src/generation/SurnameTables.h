#pragma once

// The pieces a surname is glued from and the first names that may follow it, as Windows-1251
// bytes. Every first name begins with the one space that separates it from the surname.

#include "vcl/core/AnsiString.h"

#include <algorithm>
#include <array>
#include <span>

namespace surname_tables {

using namespace vcl::literals;

inline constexpr std::array<vcl::AnsiLiteral, 15> Prefixes = {
    "Голо"_ansi,  "Черно"_ansi, "Говно"_ansi, "Тупо"_ansi,  "Гомо"_ansi,
    "Дибо"_ansi,  "Лохо"_ansi,  "Сёро"_ansi,  "Срано"_ansi, "Пидо"_ansi,
    "Члено"_ansi, "Яйце"_ansi,  "Жопо"_ansi,  "Хуе"_ansi,   "Пиздо"_ansi,
};

inline constexpr std::array<vcl::AnsiLiteral, 11> Middles = {
    "жоп"_ansi, "сран"_ansi, "трах"_ansi, "лиз"_ansi,  "дрищ"_ansi, "пуп"_ansi,
    "зад"_ansi, "рот"_ansi,  "дроч"_ansi, "блуд"_ansi, "сос"_ansi,
};

inline constexpr std::array<vcl::AnsiLiteral, 10> MaleNames = {
    " Антон"_ansi, " Миша"_ansi, " Ваня"_ansi,  " Вася"_ansi, " Саша"_ansi,
    " Артем"_ansi, " Коля"_ansi, " Слава"_ansi, " Паша"_ansi, " Дима"_ansi,
};

inline constexpr std::array<vcl::AnsiLiteral, 10> FemaleNames = {
    " Саша"_ansi,  " Маша"_ansi, " Марина"_ansi, " Фрося"_ansi, " Дуся"_ansi,
    " Глаша"_ansi, " Лена"_ansi, " Вика"_ansi,   " Катя"_ansi,  " Маня"_ansi,
};

// The female names followed by the male ones; " Саша" stands in both halves, so after an ending
// that takes either gender it comes about twice as often as any other name.
inline constexpr std::array<vcl::AnsiLiteral, FemaleNames.size() + MaleNames.size()> AnyNames = [] {
    std::array<vcl::AnsiLiteral, FemaleNames.size() + MaleNames.size()> names{};
    const auto maleStart = std::copy(FemaleNames.begin(), FemaleNames.end(), names.begin());
    std::copy(MaleNames.begin(), MaleNames.end(), maleStart);
    return names;
}();

// An ending and the first names that may follow it: their gender fits the ending's.
struct TEnding {
    vcl::AnsiLiteral Text;
    std::span<const vcl::AnsiLiteral> FirstNames;
};

inline constexpr std::array<TEnding, 5> Endings = {{
    {"ов"_ansi, MaleNames},
    {"ова"_ansi, FemaleNames},
    {"енко"_ansi, AnyNames},
    {"ин"_ansi, MaleNames},
    {"ина"_ansi, FemaleNames},
}};

} // namespace surname_tables
