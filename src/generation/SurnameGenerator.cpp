#include "SurnameGenerator.h"

#include "SurnameTables.h"
#include "vcl/core/Exceptions.h"

#include <charconv>
#include <string>

using namespace surname_tables;
using namespace vcl::literals;

namespace {

vcl::AnsiString Draw(TRandomSource& random, std::span<const vcl::AnsiLiteral> table) {
    return table[random.NextBelow(static_cast<std::int32_t>(table.size()))];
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
    vcl::AnsiString surname = Draw(random_, Prefixes);
    surname += Draw(random_, Middles);
    const TEnding& ending = Endings[random_.NextBelow(static_cast<std::int32_t>(Endings.size()))];
    surname += ending.Text;
    if (!nameOption) {
        return {surname, surname};
    }
    return {surname, surname + Draw(random_, ending.FirstNames)};
}
