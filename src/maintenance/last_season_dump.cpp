// The dump of "Check last.s": each season's stored values as text, one
// season after another.

#include "maintenance/check_reports.h"

#include "maintenance/maintenance_report.h"
#include "model/globals.h"
#include "model/record_sorts.h"
#include "platform/number_text.h"

#include <initializer_list>

namespace {

// Puts one blank between numbers and none at either end, so three numbers give two blanks; an
// empty list gives an empty string.
std::string JoinNumbers(std::initializer_list<int32_t> numbers)
{
    std::string text;
    for (const int32_t number : numbers) {
        if (!text.empty())
            text += ' ';
        text += FormatLong(number);
    }
    return text;
}

// The first line of the dump holds the last results date, the competition name and then the nine
// header numbers, always in this order.
std::string HeaderLine()
{
    // The second text is always empty: two blanks between the date and the name.
    return g_strLastResultsDate + "  " + g_strCompetitionName + " " +
           JoinNumbers({g_nCompetitionKind, g_nPointsWin, g_nChampionsPromotionPlaces, g_nUefaPromotionBaragePlaces,
                        g_nRelegationBaragePlaces, g_nDirectRelegationPlaces, g_nPointsOvertimeWin, g_nPointsDraw,
                        g_nPointsOvertimeLoss});
}

// One line per team: the id and league change mark, the two names, then twenty-one numbers. These
// are the start powers, the last match date, the previous powers, the match counts, the power
// sums, and the current, minimum and maximum of overall, home and away power. Names are joined
// with single blanks like the numbers.
std::string TeamLine(const CTeamData& team)
{
    return JoinNumbers({team.GetId(), team.GetLeagueChangeMark()}) + " " + team.GetName() + " " +
           team.GetDisplayName() + " " +
           JoinNumbers({team.GetStartOverallPower(), team.GetStartHomePower(), team.GetStartAwayPower(),
                        team.GetLastMatchDate(), team.GetPrevHomePower(), team.GetPrevAwayPower(),
                        team.GetPrevOverallPower(), team.GetHomeMatchCount(), team.GetAwayMatchCount(),
                        team.GetHomePowerSum(), team.GetAwayPowerSum(), team.GetOverallPowerSum(),
                        team.GetOverallPower(), team.GetMinOverallPower(), team.GetMaxOverallPower(),
                        team.GetHomePower(), team.GetMinHomePower(), team.GetMaxHomePower(), team.GetAwayPower(),
                        team.GetMinAwayPower(), team.GetMaxAwayPower()});
}

// Each match gives one line of ten numbers, then one "minute name" line per event. The events come
// as home scorers, away scorers, home red cards, then away red cards, with no line marking where
// one list ends.
void AddMatchLines(const CMatchData& match, std::vector<std::string>& lines)
{
    lines.push_back(JoinNumbers({match.GetDate(), match.GetHomeTeam(), match.GetAwayTeam(),
                                 match.GetHomeTeamOverallPower(), match.GetAwayTeamOverallPower(),
                                 match.GetHomeTeamHomePower(), match.GetAwayTeamAwayPower(), match.GetHomeGoals(),
                                 match.GetAwayGoals(), match.GetOvertime()}));
    // Taking addresses lets the four event arrays share one loop without copying them.
    for (const CPlayerEventArray* events : {&match.GetHomeScorers(), &match.GetAwayScorers(),
                                            &match.GetHomeRedCards(), &match.GetAwayRedCards()}) {
        for (const CPlayerEvent& event : *events)
            lines.push_back(FormatLong(event.GetMinute()) + " " + event.GetPlayerName());
    }
}

} // namespace

// Builds the lines in this order: header, the previous season files one per line, the three flags,
// the teams by name, then the matches by date, each followed by its event lines.
std::vector<std::string> GetCompetitionDumpLines()
{
    std::vector<std::string> lines {HeaderLine()};
    lines.insert(lines.end(), g_arrPreviousSeasonFiles.begin(), g_arrPreviousSeasonFiles.end());
    // The flags are written in the order overtime results, use for calculations, goal details.
    lines.push_back(JoinNumbers({g_bOvertimeResults, g_bUseForCalculations, g_bGoalDetails}));

    // Sorted copies: the match lines name the teams by their places in the
    // file, which sorting g_arrTeams itself would make point at other teams.
    CTeamArray teams = g_arrTeams;
    SortTeamsByName(teams, 0, static_cast<int>(teams.size()) - 1);
    for (const CTeamData& team : teams)
        lines.push_back(TeamLine(team));

    CMatchArray matches = g_arrMatches;
    SortMatchesByDate(matches, 0, static_cast<int>(matches.size()) - 1, true);
    for (const CMatchData& match : matches)
        AddMatchLines(match, lines);
    return lines;
}

CFileResult DumpCompetitionFolder(CMaintenanceReport& report, std::string& folder)
{
    // The callback ignores the file name it gets and reads only the globals for each file of the
    // walk.
    return WalkCompetitionFolder(folder, [&](const std::string&) {
        // Only seasons used for calculations and without overtime results add lines to the report;
        // any other season adds nothing.
        if (!g_bUseForCalculations || g_bOvertimeResults)
            return;
        for (const std::string& line : GetCompetitionDumpLines())
            report.WriteLine(line);
    });
}
