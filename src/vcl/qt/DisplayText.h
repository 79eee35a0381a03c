#pragma once

// Windows-1251 text as Qt shows it: undefined bytes become the replacement character.

#include "vcl/core/AnsiString.h"

#include <QString>
#include <string_view>

namespace vcl::qt {

QString ToQString(std::string_view cp1251);
inline QString ToQString(const AnsiString& text) {
    return ToQString(text.View());
}

} // namespace vcl::qt
