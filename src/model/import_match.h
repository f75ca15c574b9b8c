/*
 * Holds one imported match: the teams, date, goals, round, overtime flag and kind, and four lists
 * of player events. Values come either from Set, in one call, or from the individual setters.
 * Teams and goals start at -1 and the date at 0 until they are set. The non-const event getters
 * let a caller fill the lists in place.
 */
#pragma once

#include "model/match_data.h"

// One match as the results update files carry it: teams, date, goals, events,
// overtime and round; no powers and no odds (the import computes the powers).
class CImportMatchData
{
public:
    CImportMatchData() = default;
    // The destructor is virtual, so a derived record can be deleted through this type.
    virtual ~CImportMatchData() = default;

    // Equality compares every member, including the four event arrays, so CPlayerEventArray needs
    // its own ==.
    friend bool operator==(const CImportMatchData&, const CImportMatchData&) = default;

    void Set(int homeTeam, int awayTeam, int date, int homeGoals, int awayGoals, int overtimeFlag, int overtimeKind,
             int round, const CPlayerEventArray& homeGoalEvents, const CPlayerEventArray& awayGoalEvents,
             const CPlayerEventArray& homeCardEvents, const CPlayerEventArray& awayCardEvents);
    // Filled from a stored match; overtime only when the competition records overtime results.
    void SetFromMatch(const CMatchData& match, int overtimeResults);

    int GetHomeTeam() const { return m_nHomeTeam; }
    int GetAwayTeam() const { return m_nAwayTeam; }
    int GetDate() const { return m_nDate; }
    int GetHomeGoals() const { return m_nHomeGoals; }
    int GetAwayGoals() const { return m_nAwayGoals; }
    int GetFlag() const { return m_nOvertimeFlag; }
    int GetOvertimeKind() const { return m_nOvertimeKind; }
    int GetRound() const { return m_nRound; }
    const CPlayerEventArray& GetHomeGoalEvents() const { return m_arrHomeGoalEvents; }
    const CPlayerEventArray& GetAwayGoalEvents() const { return m_arrAwayGoalEvents; }
    const CPlayerEventArray& GetHomeCardEvents() const { return m_arrHomeCardEvents; }
    const CPlayerEventArray& GetAwayCardEvents() const { return m_arrAwayCardEvents; }
    // These return references into this record, and each reference stays valid only as long as the
    // record does.
    CPlayerEventArray& GetHomeGoalEvents() { return m_arrHomeGoalEvents; }
    CPlayerEventArray& GetAwayGoalEvents() { return m_arrAwayGoalEvents; }
    CPlayerEventArray& GetHomeCardEvents() { return m_arrHomeCardEvents; }
    CPlayerEventArray& GetAwayCardEvents() { return m_arrAwayCardEvents; }

    void SetHomeTeam(int team) { m_nHomeTeam = team; }
    void SetAwayTeam(int team) { m_nAwayTeam = team; }
    void SetDate(int date) { m_nDate = date; }
    void SetHomeGoals(int goals) { m_nHomeGoals = goals; }
    void SetAwayGoals(int goals) { m_nAwayGoals = goals; }
    void SetOvertimeFlag(int flag) { m_nOvertimeFlag = flag; }
    void SetOvertimeKind(int kind) { m_nOvertimeKind = kind; }
    void SetRound(int round) { m_nRound = round; }

private:
    // The value -1 marks a team or goal count as not yet set. A date of 0 is the no-date date
    // number.
    int m_nHomeTeam = -1;
    int m_nAwayTeam = -1;
    int m_nDate = 0;
    int m_nHomeGoals = -1;
    int m_nAwayGoals = -1;
    CPlayerEventArray m_arrHomeGoalEvents;
    CPlayerEventArray m_arrAwayGoalEvents;
    CPlayerEventArray m_arrHomeCardEvents;
    CPlayerEventArray m_arrAwayCardEvents;
    int m_nOvertimeFlag = 0; // one byte on disk
    int m_nOvertimeKind = 0;
    int m_nRound = 0;
};
