#include "OldTextCopyNotice.h"

#include "files/SafeFile.h"
#include "vcl/Forms.h"
#include "vcl/core/Cp1251.h"

#include <set>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <tuple>
#include <utility>

using namespace vcl;

namespace {

namespace fs = std::filesystem;

// Later copies are named one by one up to this many; beyond, only counted.
constexpr std::size_t kMostLaterCopiesNamed = 3;

AnsiString Text(const std::string& utf8) {
    return FromUtf8Lossy(utf8);
}

AnsiString Quoted(const fs::path& file) {
    return "«"_ansi + Text(file.filename().string()) + "»"_ansi;
}

AnsiString Number(std::size_t number) {
    return Text(std::to_string(number));
}

// "3 раза", "5 раз", "22 раза".
AnsiString Times(std::size_t number) {
    const std::size_t last = number % 10;
    const std::size_t lastTwo = number % 100;
    const bool few = last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14);
    return Number(number) + (few ? " раза"_ansi : " раз"_ansi);
}

// "Сохранение файла «list.fam» было прервано (…)", with the reason when `why`.
AnsiString Interrupted(const TOldTextCopies& found, bool why) {
    const AnsiString saving = "Сохранение файла "_ansi + Quoted(found.File);
    if (found.Copies.size() == 1) {
        return saving + " было прервано"_ansi +
               (why ? " (программу закрыли или компьютер выключился)"_ansi : ""_ansi);
    }
    return saving + " прерывалось "_ansi + Times(found.Copies.size()) +
           (why ? " (программу закрывали или компьютер выключался)"_ansi : ""_ansi);
}

AnsiString WhatHappened(const TOldTextCopies& found) {
    const bool once = found.Copies.size() == 1;
    switch (found.Text) {
    case files::TextBesideCopies::kMayBeIncomplete:
        return Interrupted(found, true) + ", и файл может быть неполным."_ansi;
    case files::TextBesideCopies::kGone:
        return Interrupted(found, true) + ", а теперь самого файла нет."_ansi;
    case files::TextBesideCopies::kWritten:
        // Whether the computer lost power only the user knows.
        return Interrupted(found, false) + (once ? ""_ansi : ", в последний раз"_ansi) +
               ", когда новый текст был уже записан целиком. Если программу просто закрыли, файл "
               "цел; если выключился компьютер, файл может быть неполным."_ansi;
    case files::TextBesideCopies::kWhole:
        return Interrupted(found, true) +
               (once ? ", но уже после того, как новый текст был записан целиком: файл цел."_ansi
                     : "; последнее — уже после того, как новый текст был записан целиком: "
                       "файл цел."_ansi);
    case files::TextBesideCopies::kSameAsOldestCopy:
        break;
    }
    return Interrupted(found, true) +
           (once ? ", но в файле тот же текст, что был до сохранения: ничего не потеряно."_ansi
                 : ", но в файле тот же текст, что был до этих сохранений: ничего не "
                   "потеряно."_ansi);
}

AnsiString WhereTheOldTextLies(const TOldTextCopies& found) {
    const AnsiString folder = Text(found.File.parent_path().string());
    const AnsiString oldest = Quoted(found.Copies.front());
    if (found.Copies.size() == 1) {
        return "Прежний текст лежит в копии "_ansi + oldest + " в папке "_ansi + folder + "."_ansi;
    }
    AnsiString where =
        "Текст, который был в файле до этих сохранений, лежит в первой копии, "_ansi + oldest +
        ", в папке "_ansi + folder + ". "_ansi;
    const std::size_t later = found.Copies.size() - 1;
    if (later == 1) {
        return where + "Копия "_ansi + Quoted(found.Copies[1]) +
               " сделана во время прерванного сохранения и может быть неполной."_ansi;
    }
    if (later <= kMostLaterCopiesNamed) {
        where += "Копии "_ansi;
        for (std::size_t copy = 1; copy < found.Copies.size(); ++copy) {
            where += (copy > 1 ? ", "_ansi : ""_ansi) + Quoted(found.Copies[copy]);
        }
    } else {
        where += "Остальные копии рядом с ней (их "_ansi + Number(later) + ")"_ansi;
    }
    return where + " сделаны во время прерванных сохранений и могут быть неполными."_ansi;
}

// The save command adds ".fam" to the name given, so the old text goes back under the file's
// name without it; a file named otherwise cannot be written by this program under its own name.
AnsiString HowToPutItBack(const TOldTextCopies& found) {
    const std::string name = found.File.filename().string();
    const AnsiString open = "откройте копию "_ansi + Quoted(found.Copies.front()) +
                            " в этой программе и сохраните её "_ansi;
    if (name.size() > 4 && name.ends_with(".fam")) {
        return open + "под именем «"_ansi + Text(name.substr(0, name.size() - 4)) +
               "» в той же папке («.fam» программа добавит сама)."_ansi;
    }
    return open + "под новым именем."_ansi;
}

AnsiString WhatToDo(const TOldTextCopies& found) {
    const bool one = found.Copies.size() == 1;
    const AnsiString removeYourself =
        one ? "Копию программа не удаляет: когда она станет не нужна, удалите её сами."_ansi
            : "Копии программа не удаляет: когда они станут не нужны, удалите их сами."_ansi;
    switch (found.Text) {
    case files::TextBesideCopies::kMayBeIncomplete:
    case files::TextBesideCopies::kWritten:
    case files::TextBesideCopies::kGone:
        return "Чтобы вернуть прежний текст, "_ansi + HowToPutItBack(found) + " "_ansi +
               removeYourself;
    case files::TextBesideCopies::kWhole:
        return "Если нужен прежний текст, "_ansi + HowToPutItBack(found) + " "_ansi +
               removeYourself;
    case files::TextBesideCopies::kSameAsOldestCopy:
        break;
    }
    return one ? "Копия больше не нужна; программа её не удаляет, удалите её сами."_ansi
               : "Копии больше не нужны; программа их не удаляет, удалите их сами."_ansi;
}

} // namespace

AnsiString OldTextCopyNotice(const TOldTextCopies& found) {
    AnsiString notice;
    if (found.Chosen.filename() != found.File.filename()) {
        notice += Quoted(found.Chosen) + " — ссылка на файл "_ansi + Quoted(found.File) + ". "_ansi;
    }
    return notice + WhatHappened(found) + " "_ansi + WhereTheOldTextLies(found) + "\n\n"_ansi +
           WhatToDo(found);
}

void TellOfOldTextCopies(const fs::path& file) {
    std::vector<fs::path> copies = files::OldTextCopiesOf(file);
    if (copies.empty()) {
        return;
    }
    // By the copies themselves, so that a copy left by a later interrupted save under a name told
    // of before is told of too (its change time tells it from an earlier file of the same number);
    // then with all the others, since the oldest names the old text.
    static std::set<std::tuple<dev_t, ino_t, time_t, long>> told;
    bool untold = false;
    for (const fs::path& copy : copies) {
        struct stat status {};
        if (::stat(copy.c_str(), &status) == 0 &&
            told.emplace(status.st_dev, status.st_ino, status.st_ctim.tv_sec,
                         status.st_ctim.tv_nsec)
                .second) {
            untold = true;
        }
    }
    if (!untold) {
        return;
    }
    // The copies lie beside the file that links lead to, which a person looks for by its real
    // folder.
    std::error_code error;
    fs::path real = fs::canonical(file, error);
    if (error) {
        real = fs::weakly_canonical(copies.front().parent_path(), error) / file.filename();
    }
    const files::TextBesideCopies text = files::TextOfFileBeside(real, copies);
    Application->ShowInformation(OldTextCopyNotice({file, real, std::move(copies), text}));
}
