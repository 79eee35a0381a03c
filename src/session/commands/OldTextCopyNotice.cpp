#include "OldTextCopyNotice.h"

#include "files/SafeFile.h"
#include "vcl/Forms.h"
#include "vcl/core/Cp1251.h"

#include <set>
#include <string>
#include <sys/stat.h>
#include <utility>

using namespace vcl;

namespace {

AnsiString Quoted(const std::filesystem::path& file) {
    return "«"_ansi + FromUtf8Lossy(file.filename().string()) + "»"_ansi;
}

} // namespace

AnsiString OldTextCopyNotice(const std::filesystem::path& file,
                             const std::vector<std::filesystem::path>& copies) {
    const bool one = copies.size() == 1;
    AnsiString names;
    for (const std::filesystem::path& copy : copies) {
        names += (names.IsEmpty() ? ""_ansi : ", "_ansi) + Quoted(copy);
    }
    const AnsiString name = Quoted(file);
    return "Рядом с файлом "_ansi + name + (one ? " лежит файл "_ansi : " лежат файлы "_ansi) +
           names +
           " с прежним текстом этого файла. Такую копию программа делает на время сохранения и "
           "удаляет, как только новый текст записан. "_ansi +
           (one ? "Раз копия осталась, сохранение было прервано"_ansi
                : "Раз копии остались, сохранения были прерваны"_ansi) +
           " (программу закрыли или компьютер выключился), и в файле "_ansi + name +
           " может оказаться не весь список. "_ansi +
           (one ? "Откройте копию и сравните её с файлом. Когда копия станет не нужна, удалите её "
                  "сами: программа её не тронет."_ansi
                : "Откройте копии и сравните их с файлом. Когда копии станут не нужны, удалите их "
                  "сами: программа их не тронет."_ansi);
}

void TellOfOldTextCopies(const std::filesystem::path& file) {
    // By the file itself, so that a copy left by a later interrupted save under a name told of
    // before is told of too.
    static std::set<std::pair<dev_t, ino_t>> told;
    std::vector<std::filesystem::path> untold;
    for (std::filesystem::path& copy : files::OldTextCopiesOf(file)) {
        struct stat status {};
        if (::stat(copy.c_str(), &status) == 0 &&
            told.emplace(status.st_dev, status.st_ino).second) {
            untold.push_back(std::move(copy));
        }
    }
    if (!untold.empty()) {
        Application->ShowInformation(OldTextCopyNotice(file, untold));
    }
}
