/*
 * Walks the stored fixtures of each competition and reads the competition's file lazily through a
 * CFixtureCompetitions cache, at the first fixture the caller wants. Each wanted fixture whose
 * team ids and date fit that file is then passed to the take callback, together with the file's
 * team names.
 */
#include "views/stored_fixtures.h"

#include "model/helpers.h"
#include "views/fixtures_list.h"

namespace {

bool IsTeamOf(const CTeamArray& teams, int team)
{
    // Team ids are indices into the file's team list; negatives are rejected first, so the size_t
    // cast cannot wrap.
    return team >= 0 && static_cast<size_t>(team) < teams.size();
}

} // namespace

void WalkStoredFixtures(const std::vector<CCompetitionFixtures>& competitions,
                        const std::function<bool(const CFixtureEntry&)>& wanted,
                        const std::function<void(const CStoredFixture&)>& take)
{
    // Keeps the last file read: a competition whose fixtures are stored in
    // two lists one after the other is read once.
    CFixtureCompetitions files(false);
    for (const CCompetitionFixtures& competition : competitions) {
        // looked makes the file lookup happen at most once per competition, whether it succeeds or
        // not; on failure read stays null.
        bool looked = false;
        const CCompetition* read = nullptr;
        int lastResultsDate = 0;
        for (const CFixtureEntry& fixture : competition.m_arrFixtures) {
            if (!wanted(fixture))
                continue;
            if (!looked) {
                looked = true;
                const CFixtureCompetition* file = files.Get(competition.GetName());
                if (file != nullptr) {
                    read = &file->competition;
                    // A last-results text that is no date gives 0, so every fixture date passes
                    // the date check below.
                    lastResultsDate = ParseDateText(read->header.strLastResultsDate);
                }
            }
            // Without a file no fixture of this competition can be named, so the loop stops here
            // instead of testing the rest.
            if (read == nullptr)
                break;
            const int home = fixture.GetHomeTeam();
            const int away = fixture.GetAwayTeam();
            // A fixture stored for teams the file does not hold names nobody.
            if (!IsTeamOf(read->teams, home) || !IsTeamOf(read->teams, away) || fixture.GetDate() < lastResultsDate)
                continue;
            CStoredFixture stored;
            // The pointers point into the caller's competitions vector, so they stay valid only as
            // long as that vector lives unchanged.
            stored.competition = &competition;
            stored.fixture = &fixture;
            stored.homeName = read->teams[static_cast<size_t>(home)].GetDisplayName();
            stored.awayName = read->teams[static_cast<size_t>(away)].GetDisplayName();
            stored.lastResultsDate = lastResultsDate;
            take(stored);
        }
    }
}
