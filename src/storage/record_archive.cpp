// The file layout of the match and team records.

#include "model/match_data.h"
#include "model/team_data.h"
#include "storage/field_cipher.h"
#include "storage/record_io.h"

#include <optional>

namespace {

// The fields of a match come from the run over the rest of the file when the
// reader made one, else from a run of their own over the archive.
class CMatchFields
{
public:
    // When the context carries a run over the rest of the file, every field of the match is taken
    // from it.
    CMatchFields(CArchive& ar, const CMatchArchiveContext& context) : m_ar(ar), m_pShared(context.pFieldRun) {}

    // The run of the next fields, runBytes of them.
    CCipherFieldRun& Run(size_t runBytes)
    {
        // A shared run is returned whatever runBytes says.
        if (m_pShared)
            return *m_pShared;
        // Otherwise each call replaces the previous own run with a new one sized for just the next
        // fields, so runBytes must cover them.
        m_own.emplace(m_ar, runBytes);
        return *m_own;
    }

private:
    CArchive& m_ar;
    CCipherFieldRun* m_pShared;
    std::optional<CCipherFieldRun> m_own;
};

void ArchiveEvents(CArchive& ar, CMatchFields& fields, CPlayerEventArray& events, int overtimeResults)
{
    // Storing passes the list's size; loading gets back the count read from the file.
    const int32_t count =
        fields.Run(kNumberFieldSize).ArchiveCount(static_cast<int32_t>(events.size()), kEventBytes);
    if (ar.IsStoring()) {
        for (const CPlayerEvent& event : events) {
            WriteCipherInt(ar, event.GetMinute());
            WriteCipherString(ar, event.GetPlayerName());
        }
        return;
    }
    events.clear();
    events.reserve(static_cast<size_t>(count));
    // Loading sizes the run for the whole list, so it is deciphered together; for example, 3
    // events take 3 × 72 = 216 bytes.
    CCipherFieldRun& run = fields.Run(static_cast<size_t>(count) * kEventBytes);
    for (int32_t i = 0; i < count; ++i) {
        int32_t minute;
        std::string name;
        run.ArchiveInt(minute);
        run.ArchiveString(name);
        CPlayerEvent event;
        event.Set(overtimeResults, minute, name);
        events.push_back(std::move(event));
    }
}

void ArchiveTeamIndex(CArchive& ar, CCipherFieldRun& run, int& team, int teamCount)
{
    run.ArchiveInt(team);
    // A negative teamCount skips the check. With teamCount 20, an index of 20 or -1 throws
    // badIndex. Storing is never checked.
    if (ar.IsLoading() && teamCount >= 0 && (team < 0 || team >= teamCount))
        ar.ThrowDamaged(CArchiveException::badIndex, "team index of a match");
}

} // namespace

// Storing may change the match itself before it is written: it fixes the cup round when the
// context has the file and teams, and it resets the average odds.
void CMatchData::Archive(CArchive& ar, const CMatchArchiveContext& context)
{
    if (ar.IsStoring()) {
        if (context.pCompetitionFile && context.pTeams)
            FixCupRound(*context.pCompetitionFile, *context.pTeams);
        // With no odds recorded, the averages are zeroed. If entries exist, the next step
        // recalculates them from those entries, overriding the zeros.
        if (context.oddsRecorded < 1)
            SetAverageOdds(0.0, 0.0, 0.0);
        if (!m_arrOdds.empty())
            RecalculateAverageOdds();
    }

    CMatchFields fields(ar, context);
    {
        // Date, both team indexes and the home goals share one run of four number fields.
        CCipherFieldRun& run = fields.Run(4 * kNumberFieldSize);
        run.ArchiveInt(m_nDate);
        ArchiveTeamIndex(ar, run, m_nHomeTeam, context.teamCount);
        ArchiveTeamIndex(ar, run, m_nAwayTeam, context.teamCount);
        run.ArchiveInt(m_nHomeGoals);
    }
    ArchiveEvents(ar, fields, m_arrHomeScorers, context.overtimeResults);
    // Away goals lie after the home scorer list, not beside the home goals; regrouping them would
    // change the layout.
    fields.Run(kNumberFieldSize).ArchiveInt(m_nAwayGoals);
    ArchiveEvents(ar, fields, m_arrAwayScorers, context.overtimeResults);
    ArchiveEvents(ar, fields, m_arrHomeRedCards, context.overtimeResults);
    ArchiveEvents(ar, fields, m_arrAwayRedCards, context.overtimeResults);
    {
        CCipherFieldRun& run = fields.Run(4 * kNumberFieldSize);
        run.ArchiveInt(m_nHomeOverallPower);
        run.ArchiveInt(m_nAwayOverallPower);
        run.ArchiveInt(m_nHomeHomePower);
        run.ArchiveInt(m_nAwayAwayPower);
    }
    // The overtime fields are plain integers, not enciphered. They are present only when the
    // context says the file holds overtime results.
    if (context.overtimeResults != 0) {
        ArchivePlainInt(ar, m_nOvertime);
        ArchivePlainInt(ar, m_nOvertimeKind);
    }
    {
        CCipherFieldRun& run = fields.Run(3 * kNumberFieldSize);
        run.ArchiveDouble(m_dAverageHomeOdds);
        run.ArchiveDouble(m_dAverageDrawOdds);
        run.ArchiveDouble(m_dAverageAwayOdds);
    }

    // Storing passes GetOddsCount; loading gets the count read from the file.
    const int32_t oddsCount = fields.Run(kNumberFieldSize).ArchiveCount(GetOddsCount(), kOddsEntryBytes);
    if (ar.IsStoring()) {
        for (const COddsEntry& entry : m_arrOdds) {
            WriteCipherInt(ar, entry.GetBookmakerId());
            WriteCipherDouble(ar, entry.GetHomeOdds());
            WriteCipherDouble(ar, entry.GetDrawOdds());
            WriteCipherDouble(ar, entry.GetAwayOdds());
            WriteCipherDouble(ar, entry.GetStartHomeOdds());
            WriteCipherDouble(ar, entry.GetStartDrawOdds());
            WriteCipherDouble(ar, entry.GetStartAwayOdds());
            WriteCipherInt(ar, entry.GetCombination());
            WriteCipherInt(ar, entry.IsInOffer());
        }
    } else {
        m_arrOdds.clear();
        m_arrOdds.reserve(static_cast<size_t>(oddsCount));
        CCipherFieldRun& run = fields.Run(static_cast<size_t>(oddsCount) * kOddsEntryBytes);
        for (int32_t i = 0; i < oddsCount; ++i) {
            int32_t id, combination, inOffer;
            double odds[6];
            run.ArchiveInt(id);
            for (double& value : odds)
                run.ArchiveDouble(value);
            run.ArchiveInt(combination);
            run.ArchiveInt(inOffer);
            COddsEntry entry;
            // The market is looked up by bookmaker id in the context's table; a stored flag above
            // zero means the entry is in offer.
            entry.SetWithMarket(id, context.bookmakerMarkets.Get(id), odds[0], odds[1], odds[2], odds[3], odds[4],
                                odds[5], combination, inOffer > 0);
            m_arrOdds.push_back(entry);
        }
    }
    // The round is the last field of a match.
    fields.Run(kNumberFieldSize).ArchiveInt(m_nRound);
}

// One team record through a single run of kTeamBytes. A version of 0 or less keeps no league
// change mark: the mark is set to kNoLeagueChange before storing and again after loading.
void CTeamData::Archive(CArchive& ar, int version)
{
    if (ar.IsStoring()) {
        if (version <= 0)
            m_nLeagueChangeMark = kNoLeagueChange;
        // Storing fills an empty display name from the name, which also changes the team in
        // memory.
        if (m_strDisplayName.empty())
            m_strDisplayName = m_strName;
    }
    CCipherFieldRun run(ar, kTeamBytes);
    run.ArchiveInt(m_nId);
    run.ArchiveInt(m_nLeagueChangeMark);
    run.ArchiveString(m_strAlias);
    run.ArchiveString(m_strName);
    run.ArchiveString(m_strDisplayName);
    // The order of this list is the file layout; moving an entry moves its field on disk.
    for (int* field : {&m_nStartOverallPower, &m_nStartHomePower, &m_nStartAwayPower, &m_nLastMatchDate,
                       &m_nHomeMatches, &m_nAwayMatches, &m_nHomePowerSum, &m_nAwayPowerSum, &m_nOverallPowerSum,
                       &m_nOverallPower, &m_nMinOverallPower, &m_nMaxOverallPower, &m_nHomePower, &m_nMinHomePower,
                       &m_nMaxHomePower, &m_nAwayPower, &m_nMinAwayPower, &m_nMaxAwayPower})
        run.ArchiveInt(*field);
    // As many corrections as the array holds, with no count in the file, so the array's size is
    // part of the layout.
    for (int& correction : m_arrCorrections)
        run.ArchiveInt(correction);
    if (ar.IsLoading() && version <= 0)
        m_nLeagueChangeMark = kNoLeagueChange;
}
