/*
 * Turns whatever was thrown into a message and readies message texts for display.
 */
#include "Exceptions.h"

#include "Cp1251.h"

#include <new>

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

AnsiString MessageOfCurrentException() {
    try {
        // Rethrows to learn the type, so an exception must be being handled: without one this ends
        // the program. Exception and std::bad_alloc stand before their base std::exception, which
        // would otherwise take them.
        throw;
    } catch (const Exception& error) {
        return error.Message();
    } catch (const std::bad_alloc&) {
        return "Out of memory"_ansi;
    } catch (const std::exception& error) {
        return FromUtf8Lossy(error.what());
    } catch (...) {
        return "Unknown error"_ansi;
    }
}

AnsiString ErrorDisplayText(const AnsiString& message) {
    // The cast keeps Cyrillic bytes, 0x80 and up, above "." where char is signed.
    if (message.IsEmpty() || static_cast<unsigned char>(message.View().back()) <= '.') {
        return message;
    }
    return message + "."_ansi;
}

} // namespace vcl
