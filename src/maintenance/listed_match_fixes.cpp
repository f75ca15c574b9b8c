/*
 * Reads the data editors' list files line by line and changes single matches in the competitions
 * they name. CListedMatchReader cuts each line at '#', turns the date text into a number and looks
 * the team names up in g_arrTeams of the competition it has loaded. When a line names another
 * league, SwitchTo saves the loaded competition through the CRepairRun and loads the first part
 * with that code. FixListedMatches then finds the match and sets its round or clears its odds. It
 * must end with Finish, or the last league is never written.
 */
#include "maintenance/listed_match_fixes.h"

#include "maintenance/text_source.h"
#include "model/globals.h"
#include "model/helpers.h"
#include "platform/number_text.h"

namespace {

// The text up to the next '#' from position, which must not be empty;
// position then stands after the '#'.
bool TakeField(const std::string& line, size_t& position, std::string& field)
{
    const size_t end = line.find('#', position);
    // A missing '#' fails, and so does an empty field, such as two '#' in a row. For example,
    // "AB#5.3.2021#" read from 0 gives "AB" and leaves position at 3.
    if (end == std::string::npos || end == position)
        return false;
    field = line.substr(position, end - position);
    position = end + 1;
    return true;
}

// "day.month.year": the date; 0 without the two dots (the line goes on), -1
// when a part is not above 0 or the date lies beyond 32 bits (the line ends).
int ReadListDate(const std::string& text)
{
    const size_t first = text.find('.');
    // Both dots must have text before them, so ".3.2021" or "5..2021" counts as no date and gives
    // 0.
    if (first == std::string::npos || first == 0)
        return 0;
    const size_t second = text.find('.', first + 1);
    if (second == std::string::npos || second == first + 1)
        return 0;
    const int day = ParseLong(text.substr(0, first).c_str());
    const int month = ParseLong(text.substr(first + 1, second - first - 1).c_str());
    const int year = ParseLong(text.substr(second + 1).c_str());
    if (day < 1 || month < 1 || year < 1)
        return -1;
    // "5.3.2021" gives day 5, month 3 and year 2021. When TryMakeDateNumber gives no value, the
    // result is -1 and the line ends.
    return TryMakeDateNumber(year, month, day).value_or(-1);
}

// The last team of that name: where two share it, the later one counts.
int FindLastTeam(const std::string& name)
{
    // Starting at -1 means an unknown name gives -1, and FixListedMatches skips such lines.
    int found = -1;
    for (size_t i = 0; i < g_arrTeams.size(); ++i) {
        if (g_arrTeams[i].GetName() == name)
            found = static_cast<int>(i);
    }
    return found;
}

} // namespace

CListedMatchLine CListedMatchReader::ParseCupRoundLine(const std::string& line)
{
    return ParseLine(line, true);
}

CListedMatchLine CListedMatchReader::ParseMatchListLine(const std::string& line)
{
    return ParseLine(line, false);
}

CListedMatchLine CListedMatchReader::ParseLine(const std::string& line, bool withRound)
{
    // Each early return leaves the parts not yet read at their start values, which
    // FixListedMatches rejects.
    CListedMatchLine read;
    size_t position = 0;
    std::string league, dateText, home, away;
    if (!TakeField(line, position, league) || !TakeField(line, position, dateText))
        return read;
    const int date = ReadListDate(dateText);
    // A date of 0 does not end the line, so it can still switch the loaded league, although
    // FixListedMatches then skips it.
    if (date < 0)
        return read;
    read.date = date;
    if (!TakeField(line, position, home))
        return read;
    if (withRound) {
        if (!TakeField(line, position, away))
            return read;
        // The round is whatever follows the fourth '#'.
        read.round = ParseLong(line.substr(position).c_str());
    } else {
        // Without a round, everything after the third '#' is the away name, including any further
        // '#'.
        away = line.substr(position);
    }
    // A failed switch has already written and unloaded the previous league through Finish, so the
    // next line of the old league loads it again.
    if ((m_strCurrentLeague.empty() || league != m_strCurrentLeague) && !SwitchTo(league))
        return read;
    // Teams are looked up only after the switch, so the indexes point into the newly loaded
    // competition's teams.
    read.homeTeam = FindLastTeam(home);
    read.awayTeam = FindLastTeam(away);
    return read;
}

bool CListedMatchReader::SwitchTo(const std::string& league)
{
    // The old league is written before the search, so a failed switch leaves no competition
    // loaded.
    Finish();
    for (const CActualCompetition& competition : g_arrActualCompetitions) {
        for (int i = 0; i < competition.GetPartCount(); ++i) {
            if (!EqualsIgnoringCase(competition.GetPartLeagueCode(i), league))
                continue;
            const RepairLoad loaded = m_run.LoadCompetition(competition.GetPartFileName(i));
            // A part whose file is not found passes the search on to the next part with the code,
            // while a failed load ends it.
            if (loaded == RepairLoad::NotFound)
                continue;
            if (loaded == RepairLoad::Failed)
                return false;
            // Only the first part that loads becomes current; later parts with the same code are
            // never reached.
            m_strCurrentLeague = league;
            return true;
        }
    }
    return false;
}

void CListedMatchReader::Finish()
{
    // With nothing loaded there is nothing to save.
    if (m_strCurrentLeague.empty())
        return;
    m_run.SaveCompetition();
    m_strCurrentLeague.clear();
    // Clearing the open competition file as well as the league makes the next line load its league
    // anew.
    g_strCompetitionFile.clear();
}

void FixListedMatches(ListedMatchFix fix, CRepairRun& run)
{
    const bool cupRounds = fix == ListedMatchFix::CupRounds;
    CTextSource lines(GetDataDirectoryFile(cupRounds ? "CupRoundsFix.txt" : "OddsCleaner.txt"));
    CListedMatchReader reader(run);
    std::string line;
    while (lines.ReadLine(line)) {
        const CListedMatchLine read = cupRounds ? reader.ParseCupRoundLine(line) : reader.ParseMatchListLine(line);
        // A line counts only when both teams were found and the date is real; cup round lines also
        // need a round of at least 1.
        if (read.homeTeam < 0 || read.awayTeam < 0 || read.date < 1 || (cupRounds && read.round < 1))
            continue;
        bool reversed = false;
        CMatchData* match = FindListedMatch(read.date, read.homeTeam, read.awayTeam, reversed);
        if (!match)
            continue;
        if (cupRounds)
            match->SetRound(read.round);
        else
            match->ClearOdds();
    }
    // The last league read is written only here.
    reader.Finish();
}
