#include "maintenance/results_builder.h"

#include "maintenance/match_report.h"
#include "maintenance/name_dictionaries.h"
#include "maintenance/odds_import_config.h"
#include "model/record_sorts.h"
#include "platform/byte_stream.h"
#include "platform/messages.h"
#include "storage/competition_file.h"
#include "storage/field_cipher.h"
#include "update/results_section.h"

#include <string>
#include <vector>

namespace {

// The records of a source, one list per competition file, and the file of the
// league whose lines are being read.
class CSectionCollector
{
public:
    // Reads the competition file of the league code; false, with nothing
    // loaded, when the code has no file or the file cannot be read ("Not
    // loaded" is told for the latter). A damaged file is a broken build.
    bool Switch(const std::string& code)
    {
        m_nCurrent = kNone;
        const std::string fileName = GetFileOfLeagueId(code);
        if (fileName.empty())
            return false;
        std::string folder;
        const std::string path = FindCompetitionFile(fileName, folder, true);
        if (path.empty())
            return false;
        CCompetitionOptions options;
        options.strFileName = fileName;
        m_competition = CCompetition();
        const CFileResult read = ReadCompetitionFile(path, m_competition, options);
        if (read.status == FileStatus::Damaged)
            throw CBuildError(read.GetProblemText());
        if (!read) {
            ShowMessage("Not loaded : " + path, kApplicationTitle, MessageIcon::Error);
            return false;
        }
        for (m_nCurrent = 0; m_nCurrent < m_sections.size(); ++m_nCurrent) {
            if (m_sections[m_nCurrent].path == path)
                return true;
        }
        m_sections.push_back({fileName, path, {}});
        return true;
    }

    bool IsLoaded() const { return m_nCurrent != kNone; }
    const CTeamArray& GetTeams() const { return m_competition.teams; }

    // A record of the loaded file.
    void Add(const CImportMatchData& record) { m_sections[m_nCurrent].matches.push_back(record); }

    // Every file with records: its name, the record count and the records.
    void Write(CByteStream& out)
    {
        for (CSection& section : m_sections) {
            if (section.matches.empty())
                continue;
            SortImportMatches(section.matches, 0, static_cast<int>(section.matches.size()) - 1);
            WriteResultsSeasonSection(out, section.fileName, section.matches);
        }
    }

private:
    struct CSection
    {
        std::string fileName; // as the competition list has it
        std::string path;
        std::vector<CImportMatchData> matches;
    };

    static constexpr size_t kNone = static_cast<size_t>(-1);

    std::vector<CSection> m_sections; // in the order of first appearance
    size_t m_nCurrent = kNone;        // the section of the loaded file
    CCompetition m_competition;
};

// A report that gives a match: both teams, a date and both scores.
bool IsTakenReport(const CMatchReport& report)
{
    return report.IsRecognized() && report.date >= 1 && report.homeGoals >= 0 && report.awayGoals >= 0;
}

} // namespace

void AdjustGoalsToEvents(int& homeGoals, int& awayGoals, const CPlayerEventArray& homeGoalsList,
                         const CPlayerEventArray& awayGoalsList, int overtime, int overtimeKind)
{
    const int homeBefore = homeGoals;
    const int awayBefore = awayGoals;
    if (homeGoals < static_cast<int>(homeGoalsList.size()))
        homeGoals = static_cast<int>(homeGoalsList.size());
    if (awayGoals < static_cast<int>(awayGoalsList.size()))
        awayGoals = static_cast<int>(awayGoalsList.size());
    if (overtime == 1 && overtimeKind == 2 && homeGoals == awayGoals) {
        if (homeBefore > awayBefore)
            ++homeGoals;
        else if (homeBefore < awayBefore)
            ++awayGoals;
    }
}

void BuildResultsImportFile(CByteStream& out, CImportTextSource& source, bool withHeader, bool withMatches)
{
    CNameDictionary names;
    LoadNameDictionary(names, kResultsNameDictionary);
    CNameMistakeArray mistakes;
    LoadPlayerNameMistakes(mistakes);

    if (withHeader)
        source.CopyHeader(out);
    source.CopyCompetitionList(out);
    if (!withMatches)
        return;

    CNameIdArray leagueIds;
    LoadNameIdDictionary(leagueIds, kResultsNameDictionary);
    CSectionCollector sections;
    std::string currentCode;
    std::string sectionCode;
    // The last competition line that gave a code, and that code: the same line
    // again is not looked up again.
    std::string rememberedLine;
    std::string rememberedCode;
    CMatchReport report;
    std::string line;
    while (source.ReadLine(line)) {
        if (line.empty())
            continue;
        const bool competitionLine = line[0] == '#';
        if (competitionLine) {
            if (line != rememberedLine) {
                std::string key = line;
                LookUpNameId(leagueIds, key, currentCode, NameIdLine::Header);
                if (!currentCode.empty()) {
                    rememberedLine = line;
                    rememberedCode = currentCode;
                }
            } else {
                // Also after a line without a code in between, so that the
                // league's further lines are not lost.
                currentCode = rememberedCode;
            }
        }
        if (!currentCode.empty() && currentCode != sectionCode) {
            // A date never carries over into another league.
            if (!sectionCode.empty())
                report.date = 0;
            sectionCode = currentCode;
            sections.Switch(sectionCode);
        }
        if (competitionLine || !sections.IsLoaded() || currentCode.empty())
            continue;

        ParseMatchReport(currentCode, line, mistakes, names, report, MatchReportForm::ScorersReport,
                         sections.GetTeams());
        if (!IsTakenReport(report))
            continue;
        int homeGoals = report.homeGoals;
        int awayGoals = report.awayGoals;
        AdjustGoalsToEvents(homeGoals, awayGoals, report.homeGoalsList, report.awayGoalsList, report.overtime,
                            report.overtimeKind);
        CImportMatchData record;
        record.Set(report.homeTeam, report.awayTeam, report.date, homeGoals, awayGoals, report.overtime == 1 ? 1 : 0,
                   report.overtimeKind, 0, report.homeGoalsList, report.awayGoalsList, report.homeRedCards,
                   report.awayRedCards);
        sections.Add(record);
    }
    sections.Write(out);
}

void BuildPureTextImportFile(CByteStream& out, CImportTextSource& source)
{
    CNameDictionary names;
    LoadNameDictionary(names, kPureTextNameDictionary);

    source.CopyHeader(out);
    WriteFileCipherInt(out, 0); // no new league
    source.CopyCompetitionList(out);

    CSectionCollector sections;
    std::string currentCode;
    CMatchReport report;
    std::string line;
    while (source.ReadLine(line)) {
        const size_t mark = line.find('@');
        if (mark != std::string::npos) {
            report.date = 0;
            currentCode = line.substr(mark + 1);
            const size_t end = currentCode.find_first_of(" \t");
            if (end != std::string::npos && end > 0)
                currentCode.resize(end);
            sections.Switch(currentCode);
            continue;
        }
        if (!sections.IsLoaded())
            continue;
        ParseMatchReport(currentCode, line, {}, names, report, MatchReportForm::FreeText, sections.GetTeams());
        if (!IsTakenReport(report))
            continue;
        // The free text names no scorers: the records carry no events.
        CImportMatchData record;
        record.Set(report.homeTeam, report.awayTeam, report.date, report.homeGoals, report.awayGoals,
                   report.overtime == 1 ? 1 : 0, report.overtimeKind, 0, {}, {}, {}, {});
        sections.Add(record);
    }
    sections.Write(out);
}
