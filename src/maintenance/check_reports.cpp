/*
 * Writes the maintenance check reports into the data directory. Each Run function goes through
 * WriteReport, which creates a CMaintenanceReport inside a write file operation, lets the work
 * fill it and closes it. Catalogue reports walk the competitions with WalkCompetitionCatalogue,
 * which loads each part through load into the globals before a check writes its lines.
 * WriteMatchReport narrows this to the matches that pass a test in competitions of a concerned
 * kind.
 */
#include "maintenance/check_reports.h"

#include "maintenance/maintenance_report.h"
#include "model/globals.h"
#include "model/helpers.h"
#include "platform/directory_walk.h"
#include "platform/number_text.h"

#include <optional>

namespace {

// An index outside g_arrTeams gives a static empty name, so the report line is still formed.
const std::string& TeamName(int index)
{
    static const std::string none;
    if (index < 0 || index >= static_cast<int>(g_arrTeams.size()))
        return none;
    return g_arrTeams[static_cast<size_t>(index)].GetName();
}

// Creates the report, lets work fill it and puts it in place, also when the
// work ends early at a file that cannot be read.
template <class Work>
CFileResult WriteReport(const char* name, Work work)
{
    const std::string path = JoinPath(g_strDataDir, name);
    std::optional<CMaintenanceReport> report;
    // Starts as done with the report's path, in case the work never sets it.
    CFileResult walked = CFileResult::Done(path);
    const CFileResult written = RunFileOperation(FileAccess::Write, path, [&] {
        report.emplace(name);
        walked = work(*report);
        report->Close();
    });
    // A failed write wins; otherwise the walk's result is returned, which may name a competition
    // that could not be read.
    return written ? walked : written;
}

using CPartCheck = std::function<void(CMaintenanceReport&, const CCataloguePart&)>;

CFileResult WriteCatalogueReport(const char* name, CatalogueParts parts, const CCompetitionLoader& load,
                                 const CPartCheck& check)
{
    return WriteReport(name, [&](CMaintenanceReport& report) {
        return WalkCompetitionCatalogue(parts, load, [&](const CCataloguePart& part) { check(report, part); });
    });
}

// The matches that fail a test, of the competitions of the kinds that it concerns.
CFileResult WriteMatchReport(const char* name, CatalogueParts parts, const CCompetitionLoader& load,
                             bool (*isConcerned)(), const std::function<bool(const CMatchData&)>& isReported)
{
    return WriteCatalogueReport(name, parts, load, [&](CMaintenanceReport& report, const CCataloguePart& part) {
        // isConcerned takes no argument, so it is asked after each part is loaded and reads that
        // part's state.
        if (!part.loaded || !isConcerned())
            return;
        for (const CMatchData& match : g_arrMatches) {
            if (isReported(match))
                report.WriteLine(GetMatchReportLine(part.leagueCode, match));
        }
    });
}

} // namespace

bool GoalsDisagree(const CMatchData& match)
{
    int home = match.GetHomeGoals();
    int away = match.GetAwayGoals();
    // For this overtime case, the side ahead loses one goal before the count: a 3:2 is checked as
    // 2:2. A level score is unchanged.
    if (match.GetOvertime() == 1 && match.GetOvertimeKind() == 2) {
        if (home > away)
            --home;
        else if (away > home)
            --away;
    }
    // Each side's goals must equal its scorer count; either mismatch reports the match.
    return home != static_cast<int>(match.GetHomeScorers().size()) ||
           away != static_cast<int>(match.GetAwayScorers().size());
}

std::string GetMatchReportLine(const std::string& leagueCode, const CMatchData& match)
{
    // The league code, date text, home name and away name, each joined by one blank.
    return leagueCode + " " + match.GetDateText() + " " + TeamName(match.GetHomeTeam()) + " " +
           TeamName(match.GetAwayTeam());
}

std::string GetStartPowersLine(const CTeamData& team)
{
    // Name, then start overall, home and away powers, joined by '|'.
    return team.GetName() + "|" + FormatLong(team.GetStartOverallPower()) + "|" +
           FormatLong(team.GetStartHomePower()) + "|" + FormatLong(team.GetStartAwayPower());
}

CFileResult RunCheckLastSeason()
{
    return WriteReport(kLastSeasonReportName, [](CMaintenanceReport& report) {
        std::string folder;
        return DumpCompetitionFolder(report, folder);
    });
}

CFileResult RunTableCheck()
{
    return WriteReport(kTablesCheckReportName,
                       [](CMaintenanceReport& report) { return CFileResult::Done(report.GetPath()); });
}

CFileResult RunCheckGoals(const CCompetitionLoader& load)
{
    // Only flagged parts, and only competitions for which HasNoOvertime holds.
    return WriteMatchReport(kGoalsCheckReportName, CatalogueParts::Flagged, load, HasNoOvertime, GoalsDisagree);
}

CFileResult RunZeroMatches(const CCompetitionLoader& load)
{
    return WriteCatalogueReport(kZeroMatchesReportName, CatalogueParts::Every, load,
                                [](CMaintenanceReport& report, const CCataloguePart& part) {
                                    if (part.path.empty()) {
                                        report.WriteLine(part.fileName + " ????? ");
                                        return;
                                    }
                                    if (!part.loaded)
                                        return;
                                    for (const CTeamData& team : g_arrTeams) {
                                        if (team.GetMatchCount() <= 0)
                                            report.WriteLine(part.fileName + " : " + team.GetName());
                                    }
                                });
}

CFileResult RunStartPowers(const CCompetitionLoader& load)
{
    return WriteCatalogueReport(kStartPowersReportName, CatalogueParts::Every, load,
                                [](CMaintenanceReport& report, const CCataloguePart& part) {
                                    // Each part gets its header line and a blank line after it;
                                    // team lines come only when the part was loaded.
                                    report.WriteLine(part.leagueCode + " " + part.fileName);
                                    if (part.loaded) {
                                        for (const CTeamData& team : g_arrTeams)
                                            report.WriteLine(GetStartPowersLine(team));
                                    }
                                    report.WriteLine({});
                                });
}

CFileResult RunCheckPlayers(const CCompetitionLoader& load)
{
    return WriteCatalogueReport(
        kPlayersCheckReportName, CatalogueParts::Flagged, load,
        [](CMaintenanceReport& report, const CCataloguePart& part) {
            if (!part.loaded)
                return;
            for (const CMatchData& match : g_arrMatches) {
                // All four event lists of a match are checked; each invalid player name gives its
                // own line.
                for (const CPlayerEventArray* events : {&match.GetHomeScorers(), &match.GetAwayScorers(),
                                                        &match.GetHomeRedCards(), &match.GetAwayRedCards()}) {
                    for (const CPlayerEvent& event : *events) {
                        if (!IsValidPlayerName(event.GetPlayerName()))
                            report.WriteLine(GetMatchReportLine(part.leagueCode, match) + " " +
                                             event.GetPlayerName());
                    }
                }
            }
        });
}

CFileResult RunCupRoundsCheck(const CCompetitionLoader& load)
{
    // For competitions with overtime, it lists the matches whose round is 0.
    return WriteMatchReport(kCupRoundsCheckReportName, CatalogueParts::Every, load, HasOvertime,
                            [](const CMatchData& match) { return match.GetRound() == 0; });
}

CFileResult RunRoundsPrev(const CCompetitionLoader& load)
{
    // Lists every match of competitions with overtime, each with its round number.
    return WriteCatalogueReport(kCupRoundsReportName, CatalogueParts::Every, load,
                                [](CMaintenanceReport& report, const CCataloguePart& part) {
                                    if (!part.loaded || !HasOvertime())
                                        return;
                                    for (const CMatchData& match : g_arrMatches)
                                        report.WriteLine(GetMatchReportLine(part.leagueCode, match) + " " +
                                                         FormatLong(match.GetRound()));
                                });
}
