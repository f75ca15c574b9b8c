/*
 * Fills an import record from raw values or from a stored match. SetFromMatch maps the match's
 * scorers and red cards onto the goal and card events. It keeps overtime data only when the
 * competition records overtime results.
 */
#include "model/import_match.h"

void CImportMatchData::Set(int homeTeam, int awayTeam, int date, int homeGoals, int awayGoals, int overtimeFlag,
                           int overtimeKind, int round, const CPlayerEventArray& homeGoalEvents,
                           const CPlayerEventArray& awayGoalEvents, const CPlayerEventArray& homeCardEvents,
                           const CPlayerEventArray& awayCardEvents)
{
    m_nHomeTeam = homeTeam;
    m_nAwayTeam = awayTeam;
    m_nDate = date;
    m_nHomeGoals = homeGoals;
    m_nAwayGoals = awayGoals;
    m_nOvertimeFlag = overtimeFlag;
    m_nOvertimeKind = overtimeKind;
    m_nRound = round;
    m_arrHomeGoalEvents = homeGoalEvents;
    m_arrAwayGoalEvents = awayGoalEvents;
    m_arrHomeCardEvents = homeCardEvents;
    m_arrAwayCardEvents = awayCardEvents;
}

void CImportMatchData::SetFromMatch(const CMatchData& match, int overtimeResults)
{
    // Any nonzero overtimeResults counts as recording overtime.
    const bool overtime = overtimeResults != 0;
    // The flag is 1 only for a stored overtime value of exactly 1. Every other value, and every
    // match when overtime is not recorded, gives 0, and the kind is 0 as well.
    Set(match.GetHomeTeam(), match.GetAwayTeam(), match.GetDate(), match.GetHomeGoals(), match.GetAwayGoals(),
        overtime && match.GetOvertime() == 1 ? 1 : 0, overtime ? match.GetOvertimeKind() : 0, match.GetRound(),
        match.GetHomeScorers(), match.GetAwayScorers(), match.GetHomeRedCards(), match.GetAwayRedCards());
}
