/*
 * Writes plain-text exports of competitions. The odds check walks the competition catalogue and,
 * for each part that loads, writes a ".mxc" file named after it. That file holds the overall
 * league table when there are no overtime results, then three blank lines, then one line of
 * average odds per match. The service export reads competition names from a list file, loads each
 * competition it finds into a local CCompetition, and appends one ";"-separated line per match.
 * Team names come from the open globals for the odds check and from the competition's own teams
 * for the service export.
 */
#include "maintenance/competition_text_exports.h"

#include "maintenance/maintenance_report.h"
#include "maintenance/text_source.h"
#include "model/globals.h"
#include "model/helpers.h"
#include "model/record_sorts.h"
#include "platform/number_text.h"
#include "rating/league_table.h"


namespace {

// "%<width>s": blanks on the left up to width; a longer text is not cut.
std::string AlignRight(const std::string& text, size_t width)
{
    // Width counts bytes, so a name with multi-byte letters gets fewer blanks. For example, "Ajax"
    // at width 6 becomes "  Ajax".
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

std::string Number(int value, int width)
{
    return FormatLongRightAligned(value, width);
}

const std::string& ShownName(int team)
{
    static const std::string none;
    // An index outside g_arrTeams gives an empty name instead of reading past the array.
    if (team < 0 || team >= static_cast<int>(g_arrTeams.size()))
        return none;
    return g_arrTeams[static_cast<size_t>(team)].GetDisplayName();
}

const std::string& TeamName(const CTeamArray& teams, int team)
{
    static const std::string none;
    const CTeamData* found = FindTeamAt(teams, team);
    return found ? found->GetName() : none;
}

// Position 3 gives " 3. ", then the shown name right-aligned in 20, then the matches, wins, draws
// and defeats in width 3, goals as "for:against", and the points last.
std::string GetTableLine(int position, const CTableRowData& row)
{
    return Number(position, 2) + ". " + AlignRight(ShownName(row.GetTeam()), 20) + " " + Number(row.GetMatches(), 3) +
           " " + Number(row.GetWins(), 3) + " " + Number(row.GetDraws(), 3) + " " + Number(row.GetDefeats(), 3) +
           " " + Number(row.GetGoalsFor(), 3) + ":" + Number(row.GetGoalsAgainst(), 3) + " " +
           Number(row.GetPoints(), 3);
}

std::string GetOddsMatchLine(const CMatchData& match)
{
    return AlignRight(FormatDateNumber(match.GetDate()), 10) + " " + AlignRight(ShownName(match.GetHomeTeam()), 20) +
           " " + AlignRight(ShownName(match.GetAwayTeam()), 20) + " " +
           AlignRight(match.GetAverageHomeOddsText(), 7) + " " + AlignRight(match.GetAverageDrawOddsText(), 7) + " " +
           AlignRight(match.GetAverageAwayOddsText(), 7) + "  (" + FormatLong(match.GetCountedOddsCount()) + ")";
}

// "minute;player;" per event in stored order, or "---;" for none.
std::string GetEventList(const CPlayerEventArray& events)
{
    // Two goals, for example, give "12;Name;57;Name;". Every entry ends in ";", so the next label
    // follows directly.
    if (events.empty())
        return "---;";
    std::string text;
    for (const CPlayerEvent& event : events)
        text += FormatLong(event.GetMinute()) + ";" + event.GetPlayerName() + ";";
    return text;
}

std::string GetServiceMatchLine(const std::string& competitionName, const CTeamArray& teams, const CMatchData& match)
{
    return competitionName + ";" + FormatDateNumber(match.GetDate()) + ";" + TeamName(teams, match.GetHomeTeam()) +
           ";" + TeamName(teams, match.GetAwayTeam()) + "; " + match.GetScoreText() + "; " +
           match.GetFirstHalfScoreText() + ";GOALS;1.team;" + GetEventList(match.GetHomeScorers()) + "2.team;" +
           GetEventList(match.GetAwayScorers()) + "RED CARDS;1.team;" + GetEventList(match.GetHomeRedCards()) +
           "2.team;" + GetEventList(match.GetAwayRedCards());
}

void WriteLines(CMaintenanceReport& report, const std::vector<std::string>& lines)
{
    for (const std::string& line : lines)
        report.WriteLine(line);
}

} // namespace

std::string GetMarvexCheckFileName(const std::string& competitionFile)
{
    return StripCompetitionExtension(competitionFile) + ".mxc";
}

std::vector<std::string> GetMarvexCheckLines()
{
    std::vector<std::string> lines;
    // Without this condition the file starts straight with the three blank lines.
    if (HasNoOvertime()) {
        CTableRowArray rows;
        ComputeCurrentLeagueTable(rows, kOverallTable, 0, 0, 0, 0, kFullScore);
        for (size_t i = 0; i < rows.size(); ++i)
            lines.push_back(GetTableLine(static_cast<int>(i) + 1, rows[i]));
    }
    lines.insert(lines.end(), 3, std::string());
    // The call takes a last index, which an empty array lacks. The sort reorders the open
    // competition's g_arrMatches in place.
    if (!g_arrMatches.empty())
        SortMatchesByDate(g_arrMatches, 0, static_cast<int>(g_arrMatches.size()) - 1, false);
    for (const CMatchData& match : g_arrMatches)
        lines.push_back(GetOddsMatchLine(match));
    return lines;
}

CFileResult RunMarvexCheck(const CCompetitionLoader& load)
{
    CFileResult walked = CFileResult::Done(g_strDataDir);
    const CFileResult written = RunFileOperation(FileAccess::Write, g_strDataDir, [&] {
        walked = WalkCompetitionCatalogue(CatalogueParts::Every, load, [](const CCataloguePart& part) {
            // Parts whose file did not load get no .mxc file.
            if (!part.loaded)
                return;
            // Each file is opened and closed within one callback, so it is complete before the
            // walk loads the next part.
            CMaintenanceReport text(GetMarvexCheckFileName(part.fileName));
            WriteLines(text, GetMarvexCheckLines());
            text.Close();
        });
    });
    // A write failure replaces the walk's result; otherwise the walk's own result is returned.
    return written ? walked : written;
}

std::vector<std::string> GetMdServiceLines(CCompetition& competition)
{
    CMatchArray& matches = competition.matches;
    if (!matches.empty())
        SortMatchesByDate(matches, 0, static_cast<int>(matches.size()) - 1, true);
    std::vector<std::string> lines;
    for (const CMatchData& match : matches)
        lines.push_back(GetServiceMatchLine(competition.header.strDisplayName, competition.teams, match));
    // The blank line separates competitions in the shared output file.
    lines.emplace_back();
    return lines;
}

CFileResult RunMdService()
{
    std::vector<std::string> names;
    // The whole list is read first, so a missing list returns before the output file is created.
    const CFileResult read = RunFileOperation(FileAccess::Read, GetDataDirectoryFile(kMdServiceListName), [&] {
        CTextSource list(GetDataDirectoryFile(kMdServiceListName));
        std::string name;
        while (list.ReadLine(name))
            names.push_back(name);
    });
    if (!read)
        return read;
    CFileResult damaged = CFileResult::Done(g_strDataDir);
    const CFileResult written =
        RunFileOperation(FileAccess::Write, GetDataDirectoryFile(kMdServiceOutputName), [&] {
            CMaintenanceReport output(kMdServiceOutputName);
            for (const std::string& name : names) {
                const std::string path = FindCompetitionFile(name);
                // A name with no competition file found is skipped without a word.
                if (path.empty())
                    continue;
                CCompetition competition;
                const CFileResult result = ReadCompetitionFile(path, competition);
                // A damaged file ends the run at once and becomes the result. The output is not
                // closed, and later names are not read. Other read failures only skip that name.
                if (result.status == FileStatus::Damaged) {
                    damaged = result;
                    return;
                }
                if (result)
                    WriteLines(output, GetMdServiceLines(competition));
            }
            output.Close();
        });
    // A write failure wins over a damaged file; otherwise the result is the damaged file's, or
    // Done.
    return written ? damaged : written;
}
