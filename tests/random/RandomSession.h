#pragma once

// One session of random input: the three windows created as at start-up, then pointer moves,
// presses, releases, clicks, double clicks and drags at random points of every visible window,
// Tab, space, the keypad's Enter and every key of the windows' commands, and close requests
// (Alt+F4) to the cards, all through Qt's own event routing. The windows are checked after every
// event. The same seed gives the same session.

#include <cstdint>
#include <map>
#include <optional>
#include <string>

struct TSessionFailure {
    std::string Breach;  // which rule broke, the same words for every session
    std::string Details; // the event, what was seen, the events before it
};

// What a session got done, to show that the input reaches the program's states.
struct TSessionTally {
    int Generations = 0;
    int OptionToggles = 0;
    int Saves = 0;
    int Opens = 0;
    int FailingPaths = 0;
    int CardShows = 0;
    int CloseRequests = 0;
    int RealDialogEvents = 0; // sent inside real file dialogs, besides the session's events
    // Warnings of Qt's own that real file dialogs print about the machine they look at (a folder
    // the user may not watch), by their first words; counted, not failed on.
    std::map<std::string, int> QtOwnWarnings;

    TSessionTally& operator+=(const TSessionTally& other);
};

struct TSessionResult {
    int Events = 0;
    TSessionTally Tally;
    std::optional<TSessionFailure> Failure;
};

TSessionResult RunRandomSession(std::uint64_t seed, int events);
