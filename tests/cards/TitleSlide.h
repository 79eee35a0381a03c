#pragma once

// Runs the information card's title slide one pass of the event loop at a time and counts the
// 2-pixel steps each label takes, so a test sees how many ticks each phase had, in which order, and
// whether any step went wrong.

#include "windows/Unit2.h"

#include <QApplication>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

struct TitlePlaces {
    int Left1, Top1, Left2, Top2, Left3, Top3;
    friend bool operator==(const TitlePlaces&, const TitlePlaces&) = default;
    friend std::ostream& operator<<(std::ostream& out, const TitlePlaces& p) {
        return out << "Label1 " << p.Left1 << "," << p.Top1 << " Label2 " << p.Left2 << ","
                   << p.Top2 << " Label3 " << p.Left3 << "," << p.Top3;
    }
};

inline constexpr TitlePlaces kTitlesAtStart{-80, 8, 32, 40, 144, 72};
inline constexpr TitlePlaces kTitlesTogether{32, 8, 32, 8, 32, 8};

inline TitlePlaces PlacesOf(const TForm2& card) {
    return {card.Label1->Left(), card.Label1->Top(),  card.Label2->Left(),
            card.Label2->Top(),  card.Label3->Left(), card.Label3->Top()};
}

inline bool SlideRuns(const TForm2& card) {
    return card.Timer1->Enabled() || card.Timer2->Enabled() || card.Timer3->Enabled();
}

struct SlideCount {
    int Sideways = 0; // ticks of Label1 right and Label3 left together
    int Label2Rises = 0;
    int Label3Rises = 0;
    std::vector<std::string> Faults;
};

// Passes the loop until the slide stops or `until` holds for the count so far.
inline SlideCount RunSlide(TForm2& card, const std::function<bool(const SlideCount&)>& until = {}) {
    constexpr int kMostPasses = 5000;
    SlideCount count;
    for (int pass = 0; pass < kMostPasses && SlideRuns(card) && !(until && until(count)); ++pass) {
        const TitlePlaces before = PlacesOf(card);
        QApplication::processEvents();
        const TitlePlaces after = PlacesOf(card);
        const int right = after.Left1 - before.Left1;
        const int rise2 = before.Top2 - after.Top2;
        const int rise3 = before.Top3 - after.Top3;
        if ((right != 0 && right != 2) || after.Left3 - before.Left3 != -right ||
            (rise2 != 0 && rise2 != 2) || (rise3 != 0 && rise3 != 2) || after.Top1 != before.Top1 ||
            after.Left2 != before.Left2) {
            count.Faults.push_back("wrong step to " + testing::PrintToString(after));
        }
        if ((rise2 != 0 || rise3 != 0) && after.Left1 != after.Left2) {
            count.Faults.push_back("rising before the sideways phase ended at " +
                                   testing::PrintToString(after));
        }
        count.Sideways += right / 2;
        count.Label2Rises += rise2 / 2;
        count.Label3Rises += rise3 / 2;
    }
    return count;
}

// Passes the loop a while and tells whether any title moved meanwhile.
inline bool TitlesMoveOn(TForm2& card) {
    const TitlePlaces before = PlacesOf(card);
    for (int pass = 0; pass < 200; ++pass) {
        QApplication::processEvents();
    }
    return PlacesOf(card) != before;
}
