#include "SurnameGenerator.h"

#include "SurnameTables.h"
#include "vcl/core/Exceptions.h"

#include <charconv>
#include <string>

using namespace surname_tables;
using namespace vcl::literals;

namespace {

// Draws an index into `table`, keeps it in `index` and returns the entry it picks.
template <std::size_t N>
vcl::AnsiString Draw(TRandomSource& random, const std::array<vcl::AnsiLiteral, N>& table,
                     std::int32_t& index) {
    index = random.NextBelow(static_cast<std::int32_t>(N));
    return table[index];
}

} // namespace

vcl::AnsiString TSurnameGenerator::AdvanceCounter(const vcl::AnsiString& text) {
    // from_chars takes exactly the accepted form: an optional '-', then digits, nothing else; and
    // it judges the range by value, so any run of leading zeros is fine.
    const std::string_view digits = text.View();
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size()) {
        throw vcl::EConvertError(vcl::Format("'%s' is not a valid integer value"_ansi, text));
    }
    const auto next = static_cast<std::int32_t>(static_cast<std::uint32_t>(value) + 1u);
    return vcl::AnsiString::FromBytes(std::to_string(next));
}

TGeneration TSurnameGenerator::Generate(bool nameOption) {
    random_.ReseedFromClock();
    std::int32_t prefix = 0;
    vcl::AnsiString surname = Draw(random_, Prefixes, prefix);
    surname += Draw(random_, Middles, lastMiddle_);
    surname += Draw(random_, Endings, lastEnding_);
    if (!nameOption) {
        return {surname, surname};
    }
    vcl::AnsiString display = surname;
    switch (lastEnding_) {
    case 0:
    case 3:
        display += Draw(random_, MaleNames, lastMaleName_);
        break;
    case 1:
    case 4:
        display += Draw(random_, FemaleNames, lastFemaleName_);
        break;
    case 2:
        display += Draw(random_, AnyNames, lastAnyName_);
        break;
    }
    return {surname, display};
}
