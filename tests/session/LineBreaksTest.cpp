#include "session/LineBreaks.h"

#include "LineBreakRule.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>

namespace session {
namespace {

// The check for text that needs no change compares many bytes at a time, so every mix of CR, LF
// and other bytes is tried at every position relative to those runs of bytes, including a CR LF
// split between two of them, and at the very end of the text.
TEST(NormaliseLineBreaks, AgreesWithTheByteByByteRuleAtEveryAlignment) {
    constexpr char kAlphabet[] = {'a', '\r', '\n'};
    constexpr int kLongestMix = 9;
    for (int length = 0; length <= kLongestMix; ++length) {
        int combinations = 1;
        for (int i = 0; i < length; ++i) {
            combinations *= 3;
        }
        for (int code = 0; code < combinations; ++code) {
            std::string mix;
            for (int i = 0, rest = code; i < length; ++i, rest /= 3) {
                mix += kAlphabet[rest % 3];
            }
            for (int lead = 0; lead < 8; ++lead) {
                for (const std::string_view tail : {"", "yyyyyyy"}) {
                    const std::string input = std::string(lead, 'x') + mix + std::string(tail);
                    const std::string expected = ConvertByteByByte(input);
                    ASSERT_EQ(NormaliseLineBreaks(input), expected)
                        << "lead " << lead << ", mix code " << code << ", length " << length
                        << ", tail " << tail.size();
                    // Handed over, the bytes come back as they are when nothing changes.
                    ASSERT_EQ(NormaliseLineBreaks(std::string(input)), expected)
                        << "handed over: lead " << lead << ", mix code " << code << ", length "
                        << length << ", tail " << tail.size();
                }
            }
        }
    }
}

} // namespace
} // namespace session
