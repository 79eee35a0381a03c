/*
 * Checks whole generations against known clock readings. Generate reseeds from the clock, draws
 * the three surname parts and, when a name is wanted, draws once more for it. The tests compare
 * the texts as bytes and also the final seed, which reveals how many draws were spent. SeedAfter
 * computes that expected seed independently of the generator.
 */
#include "generation/SurnameGenerator.h"

#include "FixedClock.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// One clock reading with the surname it yields and the text displayed when the name option is on.
// Without the option the display equals the surname.
struct GenerationVector {
    TTimeOfDay reading;
    std::string surname;
    std::string display;
};

// The texts are Windows-1251, one byte per letter, with \x20 as the space before the first name.
// The indices noted beside each entry are the draws in order: 7, 2, 1, 0 for 12:34:56.789. An
// ending that suits either sex draws from the 20 names instead of 10, which is how index 14 can
// occur.
const GenerationVector kGenerations[] = {
    // "Голожопина Марина": prefix 0, middle 0, ending 4, female name 2
    {{0, 0, 0, 0},
     "\xC3\xEE\xEB\xEE\xE6\xEE\xEF\xE8\xED\xE0",
     "\xC3\xEE\xEB\xEE\xE6\xEE\xEF\xE8\xED\xE0\x20\xCC\xE0\xF0\xE8\xED\xE0"},
    // "Сёротрахова Саша": prefix 7, middle 2, ending 1, female name 0
    {{12, 34, 56, 789},
     "\xD1\xB8\xF0\xEE\xF2\xF0\xE0\xF5\xEE\xE2\xE0",
     "\xD1\xB8\xF0\xEE\xF2\xF0\xE0\xF5\xEE\xE2\xE0\x20\xD1\xE0\xF8\xE0"},
    // "Говносраненко Саша": prefix 2, middle 1, ending 2, any-name 14
    {{8, 15, 30, 19},
     "\xC3\xEE\xE2\xED\xEE\xF1\xF0\xE0\xED\xE5\xED\xEA\xEE",
     "\xC3\xEE\xE2\xED\xEE\xF1\xF0\xE0\xED\xE5\xED\xEA\xEE\x20\xD1\xE0\xF8\xE0"},
};

// The seed a source reaches after reseeding at `reading` and taking `draws` draws.
std::uint32_t SeedAfter(TTimeOfDay reading, int draws) {
    TRandomSource random(FixedClock(reading));
    random.ReseedFromClock();
    for (int i = 0; i < draws; ++i) {
        // The bound is irrelevant here, since a draw advances the seed by one step whatever its
        // bound.
        random.NextBelow(1);
    }
    return random.Seed();
}

} // namespace

TEST(SurnameGenerator, WithoutTheNameOptionShowsTheBareSurnameAfterThreeDraws) {
    for (const GenerationVector& vector : kGenerations) {
        TRandomSource random(FixedClock(vector.reading));
        TSurnameGenerator generator(random);
        const TGeneration result = generator.Generate(false);
        EXPECT_EQ(result.Surname.Bytes(), vector.surname);
        EXPECT_EQ(result.Display.Bytes(), vector.surname);
        EXPECT_EQ(random.Seed(), SeedAfter(vector.reading, 3));
    }
}

TEST(SurnameGenerator, WithTheNameOptionAddsAFittingNameAfterAFourthDraw) {
    for (const GenerationVector& vector : kGenerations) {
        TRandomSource random(FixedClock(vector.reading));
        TSurnameGenerator generator(random);
        const TGeneration result = generator.Generate(true);
        // The name is drawn after the three parts, so asking for it leaves the surname unchanged.
        EXPECT_EQ(result.Surname.Bytes(), vector.surname);
        EXPECT_EQ(result.Display.Bytes(), vector.display);
        EXPECT_EQ(random.Seed(), SeedAfter(vector.reading, 4));
    }
}

TEST(SurnameGenerator, GenerationsInTheSameMillisecondAreIdentical) {
    TRandomSource random(FixedClock({12, 34, 56, 789}));
    TSurnameGenerator generator(random);
    const TGeneration first = generator.Generate(true);
    // No reseeding is needed between the calls: Generate does it itself, and the unchanged clock
    // gives the same seed again.
    const TGeneration second = generator.Generate(true);
    EXPECT_EQ(second.Surname, first.Surname);
    EXPECT_EQ(second.Display, first.Display);
}

TEST(SurnameGenerator, EachGenerationDependsOnlyOnItsOwnClockReading) {
    // A generator that has already run from other readings, with and without names, must give
    // what a fresh one gives.
    TRandomSource random(FixedClock({0, 0, 0, 0}));
    TSurnameGenerator generator(random);
    for (const GenerationVector& earlier : kGenerations) {
        random.SetClock(FixedClock(earlier.reading));
        // The two calls stop at different seeds, after four draws and after three, so leftover
        // state from either would show up below.
        generator.Generate(true);
        generator.Generate(false);
    }
    for (const GenerationVector& vector : kGenerations) {
        random.SetClock(FixedClock(vector.reading));
        EXPECT_EQ(generator.Generate(true).Display.Bytes(), vector.display);
    }
}
