#pragma once

// Surname lists as the program writes them: typical surnames in Windows-1251, each with CR LF.

#include <cstddef>
#include <string>

namespace bench {

inline std::string TypicalLines(std::size_t count) {
    // Голожопов, Задрыщенко, Пердюкевич, Сракомордов, Жопотрясов
    static const char* const kSurnames[] = {
        "\xC3\xEE\xEB\xEE\xE6\xEE\xEF\xEE\xE2", "\xC7\xE0\xE4\xF0\xFB\xF9\xE5\xED\xEA\xEE",
        "\xCF\xE5\xF0\xE4\xFE\xEA\xE5\xE2\xE8\xF7", "\xD1\xF0\xE0\xEA\xEE\xEC\xEE\xF0\xE4\xEE\xE2",
        "\xC6\xEE\xEF\xEE\xF2\xF0\xFF\xF1\xEE\xE2"};
    std::string text;
    text.reserve(count * 13);
    for (std::size_t i = 0; i < count; ++i) {
        text.append(kSurnames[i % 5]).append("\r\n");
    }
    return text;
}

} // namespace bench
