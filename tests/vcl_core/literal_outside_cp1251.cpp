// Compiled by the tests, not linked: the second literal must be rejected by the compiler.
#include "vcl/core/AnsiString.h"

using namespace vcl::literals;

constexpr auto kValid = "Ёжик ёлка №1 — «да»"_ansi;
#ifndef ONLY_VALID_LITERALS
constexpr auto kChinese = "中"_ansi;
#endif
