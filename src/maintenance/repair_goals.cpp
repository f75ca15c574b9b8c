/*
 * Passes each repair line to CGoalsRepair, which follows the league code given by the lines'
 * competition names and keeps one competition file open in the globals at a time. When the code
 * changes, SwitchTo finishes the open file and loads the next one. Finishing replays the season,
 * merges back the odds the file was loaded with, and saves it. SwitchTo keeps a copy of the loaded
 * matches for that merge. Each line is then parsed as a goals report and applied by its type: the
 * match is added, deleted, or has its score, scorers and red cards rewritten. RepairGoals calls
 * Finish once after the last line, so the final competition is written too.
 */
#include "maintenance/repair_goals.h"

#include "maintenance/match_report.h"
#include "maintenance/odds_import_config.h"
#include "model/globals.h"
#include "rating/season_replay.h"
#include "storage/data_files.h"

#include <algorithm>

namespace {

class CGoalsRepair
{
public:
    CGoalsRepair(const CRepairGoalsDictionaries& dictionaries, CRepairRun& run)
        : m_dictionaries(dictionaries), m_run(run)
    {
        // Starts with no open competition, so Finish does nothing until a file has been loaded.
        g_strCompetitionFile.clear();
    }

    void Repair(const std::string& wholeLine);
    // Writes the competition loaded last.
    void Finish();

private:
    void SwitchTo(const std::string& id);
    void Apply(char type, CMatchReport& report);

    const CRepairGoalsDictionaries& m_dictionaries;
    CRepairRun& m_run;
    std::string m_strLineId;   // carried over a line without a competition name
    // The code whose file was last requested; it stays set when the load failed, so that file is
    // not tried again until another code comes between.
    std::string m_strCurrentId;
    // The matches as loaded: the merge gives their odds back to the matches
    // after the replay.
    CMatchArray m_arrLoadedMatches;
};

void CGoalsRepair::Repair(const std::string& wholeLine)
{
    // The type is taken from the untouched line because the lookup receives line by reference.
    const char type = wholeLine.empty() ? '\0' : wholeLine[0];
    std::string line = wholeLine;
    LookUpNameId(m_dictionaries.ids, line, m_strLineId, NameIdLine::Report);
    if (!m_strLineId.empty() && m_strLineId != m_strCurrentId)
        SwitchTo(m_strLineId);
    // Skips lines while no file is open (not found or failed), while there is no code, or when
    // nothing is left after the lookup.
    if (g_strCompetitionFile.empty() || m_strLineId.empty() || line.empty())
        return;
    CMatchReport report;
    ParseMatchReport(m_strCurrentId, line, m_dictionaries.mistakes, m_dictionaries.names, report,
                     MatchReportForm::GoalsReport);
    if (!report.IsRecognized() || report.date < 1)
        return;
    // Only a delete may lack a score; every other type needs both goal counts.
    if (type != 'D' && (report.homeGoals < 0 || report.awayGoals < 0))
        return;
    // A score that lists more scorers than goals is taken to have lost a goal.
    report.homeGoals = std::max(report.homeGoals, static_cast<int>(report.homeGoalsList.size()));
    // For example, a 1-0 that lists two home scorers is stored as 2-0.
    report.awayGoals = std::max(report.awayGoals, static_cast<int>(report.awayGoalsList.size()));
    Apply(type, report);
}

void CGoalsRepair::SwitchTo(const std::string& id)
{
    Finish();
    m_strCurrentId = id;
    m_arrLoadedMatches.clear();
    if (m_run.LoadCompetition(GetFileOfLeagueId(id)) == RepairLoad::Loaded)
        m_arrLoadedMatches = g_arrMatches;
}

void CGoalsRepair::Apply(char type, CMatchReport& r)
{
    bool reversed = false;
    // 'N' looks the match up too, so an added line whose match is already listed, even reversed
    // outside a plain league, adds nothing.
    CMatchData* match = FindListedMatch(r.date, r.homeTeam, r.awayTeam, reversed);
    if (type == 'N') {
        // The fixed values after the goals are the new match's starting fields; Finish replays the
        // season before the file is saved.
        if (!match)
            g_arrMatches.emplace_back(r.homeGoalsList, r.awayGoalsList, r.homeRedCards, r.awayRedCards, r.overtime,
                                      r.overtimeKind, r.date, r.homeTeam, r.awayTeam, r.homeGoals, r.awayGoals, 1000,
                                      1000, 1000, 1000, 0.0, 0.0, 0.0, 0);
        return;
    }
    if (!match)
        return;
    if (type == 'D') {
        // The pointer's offset into g_arrMatches gives the iterator to erase; the pointer is
        // invalid afterwards.
        g_arrMatches.erase(g_arrMatches.begin() + (match - g_arrMatches.data()));
        return;
    }
    // For a match found with the teams exchanged, the report's sides are swapped so that goals,
    // scorers and cards go to the team that had them.
    if (reversed)
        match->SetGoals(r.awayGoals, r.homeGoals, r.awayGoalsList, r.homeGoalsList, r.awayRedCards, r.homeRedCards);
    else
        match->SetGoals(r.homeGoals, r.awayGoals, r.homeGoalsList, r.awayGoalsList, r.homeRedCards, r.awayRedCards);
    // Overtime fields are written only when the database keeps overtime results.
    if (g_bOvertimeResults) {
        match->SetOvertime(r.overtime);
        match->SetOvertimeKind(r.overtimeKind);
    }
}

void CGoalsRepair::Finish()
{
    if (g_strCompetitionFile.empty())
        return;
    // The order matters: the replay recalculates the matches, the loaded odds are then merged back
    // into them, and only then is the file written.
    RecalculateSeason();
    MergeImportedOdds(m_arrLoadedMatches);
    m_run.SaveCompetition();
    // Clearing the name marks the file as done, so a later Finish call cannot write it a second
    // time.
    g_strCompetitionFile.clear();
}

} // namespace

void RepairGoals(CTextSource& lines, const CRepairGoalsDictionaries& dictionaries, CRepairRun& run)
{
    CGoalsRepair repair(dictionaries, run);
    std::string line;
    while (lines.ReadLine(line))
        repair.Repair(line);
    repair.Finish();
}

void RepairGoalsFromFile(const std::string& path, CRepairRun& run)
{
    CRepairGoalsDictionaries dictionaries;
    LoadNameDictionary(dictionaries.names, kRepairNameDictionary);
    LoadPlayerNameMistakes(dictionaries.mistakes);
    CTextSource lines(path);
    LoadNameIdDictionary(dictionaries.ids, 0);
    RepairGoals(lines, dictionaries, run);
    // Fixtures are saved after every competition has been written, even when no line changed
    // anything.
    SaveFixtures();
}
