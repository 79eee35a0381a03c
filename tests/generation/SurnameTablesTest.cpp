/*
 * Guards the word tables that random draws index into. Sizes are checked at compile time,
 * spellings and order at run time, with texts compared as Windows-1251 bytes.
 */
#include "generation/SurnameTables.h"

#include <gtest/gtest.h>

using namespace surname_tables;

// These sizes are the bounds of the draws, so another entry would change which surname a given
// seed produces.
static_assert(Prefixes.size() == 15 && Middles.size() == 11 && Endings.size() == 5);
static_assert(MaleNames.size() == 10 && FemaleNames.size() == 10 && AnyNames.size() == 20);

TEST(SurnameTables, KeepTheLettersThatAreEasyToGetWrong) {
    EXPECT_EQ(Prefixes[7].View(), "\xD1\xB8\xF0\xEE");          // "Сёро", with ё
    EXPECT_EQ(Prefixes[13].View(), "\xD5\xF3\xE5");             // "Хуе", three letters
    EXPECT_EQ(MaleNames[5].View(), "\x20\xC0\xF0\xF2\xE5\xEC"); // " Артем", with е
}

TEST(SurnameTables, EveryFirstNameBeginsWithExactlyOneSpace) {
    for (const auto& name : AnyNames) {
        // Stops the test before the next two lines read characters 0 and 1 of a shorter name.
        ASSERT_GE(name.Length(), 2u);
        EXPECT_EQ(name.View()[0], ' ');
        EXPECT_NE(name.View()[1], ' ');
    }
}

TEST(SurnameTables, AnyNamesAreTheFemaleNamesThenTheMaleNames) {
    for (std::size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(AnyNames[i].View(), FemaleNames[i].View()) << i;
        EXPECT_EQ(AnyNames[10 + i].View(), MaleNames[i].View()) << i;
    }
    for (std::size_t i = 0; i < AnyNames.size(); ++i) {
        const bool sasha = AnyNames[i].View() == "\x20\xD1\xE0\xF8\xE0"; // " Саша"
        // The name stands first among the female names and fifth among the male ones, hence
        // indices 0 and 10 + 4 = 14.
        EXPECT_EQ(sasha, i == 0 || i == 14) << i;
    }
}
