#pragma once

// Joke surnames: a prefix, a middle piece and an ending drawn from fixed tables, optionally
// followed by a first name whose gender fits the ending; and the generation counter that counts
// them. Knows nothing of windows: the main window moves the texts between its controls.

#include "RandomSource.h"
#include "vcl/core/AnsiString.h"

struct TGeneration {
    vcl::AnsiString Surname; // prefix + middle + ending, what the session list receives
    vcl::AnsiString Display; // Surname, followed by the first name when one was asked for
};

class TSurnameGenerator {
public:
    explicit TSurnameGenerator(TRandomSource& random) : random_(random) {}

    // The counter text after `text`: a decimal 32-bit signed integer (optional minus sign, leading
    // zeros allowed) plus one, wrapping at the top, rendered without leading zeros. Raises
    // EConvertError "'<text>' is not a valid integer value" for anything else.
    static vcl::AnsiString AdvanceCounter(const vcl::AnsiString& text);

    // Reseeds the random source from the clock, then draws prefix, middle and ending, and, when
    // `nameOption` is on, a first name: three draws, or four.
    TGeneration Generate(bool nameOption);

private:
    // Keeps nothing between generations: every draw is used in the generation that makes it.
    TRandomSource& random_;
};
