#include "Exceptions.h"

namespace vcl {

AnsiString Format(AnsiLiteral pattern, const AnsiString& argument) {
    const std::string_view text = pattern.View();
    const std::size_t at = text.find("%s");
    if (at == std::string_view::npos) {
        return AnsiString(pattern);
    }
    std::string out;
    out.reserve(text.size() + argument.Length());
    out.append(text.substr(0, at)).append(argument.View()).append(text.substr(at + 2));
    return AnsiString::FromBytes(std::move(out));
}

AnsiString ErrorDisplayText(const AnsiString& message) {
    if (message.IsEmpty() || static_cast<unsigned char>(message.View().back()) <= '.') {
        return message;
    }
    return message + "."_ansi;
}

} // namespace vcl
