#pragma once

// The one walk of the searches over the stored fixtures of every competition
// (g_arrCompetitionFixtures): sure wins and the removed or lowered offers. A
// fixture's competition file is read only when the search wants one of its
// fixtures, once, into arrays of the walk's own: the open competition and its
// file name stay as they are, and nothing read is written back.

#include "model/fixture_data.h"

#include <functional>
#include <string>
#include <vector>

// A stored fixture that the walk hands to its search.
struct CStoredFixture
{
    const CCompetitionFixtures* competition = nullptr;
    const CFixtureEntry* fixture = nullptr;
    // The shown names of the competition file's teams at the fixture's team ids.
    std::string homeName;
    std::string awayName;
    // The file's date of its last results (yyyymmdd); 0 when its text is no date.
    int lastResultsDate = 0;
};

// Walks every fixture of every competition in stored order. A fixture that
// wanted accepts is handed to take when its competition file could be read to
// its end (without earlier seasons or league code), both its team ids lie in
// that file's team list and its date is on or after the file's last-results
// date. A competition whose file is missing, unreadable or damaged gives
// nothing; the walk goes on with the next.
void WalkStoredFixtures(const std::vector<CCompetitionFixtures>& competitions,
                        const std::function<bool(const CFixtureEntry&)>& wanted,
                        const std::function<void(const CStoredFixture&)>& take);
