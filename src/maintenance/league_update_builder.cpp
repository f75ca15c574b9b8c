#include "maintenance/league_update_builder.h"

#include "maintenance/import_text_source.h"
#include "maintenance/results_builder.h"
#include "model/globals.h"
#include "model/helpers.h"
#include "model/import_match.h"
#include "model/record_sorts.h"
#include "model/team_data.h"
#include "platform/byte_stream.h"
#include "platform/messages.h"
#include "platform/number_text.h"
#include "storage/competition_file.h"
#include "storage/field_cipher.h"
#include "update/new_leagues_section.h"
#include "update/results_section.h"

#include <string>
#include <vector>

namespace {

// Cuts the line at up to maxCuts bars; each cut takes a '|' that stands after
// the first character of what remains, so an empty field ends the cutting and
// is read with the rest as the last piece. The rest is always the last piece.
std::vector<std::string> SplitAtBars(const std::string& line, int maxCuts)
{
    std::vector<std::string> pieces;
    std::string rest = line;
    for (int cut = 0; cut < maxCuts; ++cut) {
        const size_t bar = rest.find('|');
        if (bar == std::string::npos || bar == 0)
            break;
        pieces.push_back(rest.substr(0, bar));
        rest.erase(0, bar + 1);
    }
    pieces.push_back(rest);
    return pieces;
}

int32_t StartPower(const std::vector<std::string>& pieces, size_t index)
{
    int power = index < pieces.size() ? ParseLong(pieces[index].c_str()) : 1000;
    ClampStartPower(power);
    return power;
}

// name|OP|HP|AP|second name: written as name, second name and the three powers.
// The name joins the block's names, which must keep apart once stored.
void CopyTeamLine(CImportTextSource& source, CByteStream& out, std::vector<std::string>& names)
{
    constexpr size_t kAliasPiece = 4;
    const std::vector<std::string> pieces = SplitAtBars(source.ReadRequiredText(), kAliasPiece);
    names.push_back(pieces[0]);
    source.CheckTeamNames(names);
    WriteFileCipherText(out, pieces[0]);
    WriteFileCipherText(out, pieces.size() > kAliasPiece ? pieces[kAliasPiece] : std::string());
    for (size_t power = 1; power <= 3; ++power)
        WriteFileCipherInt(out, StartPower(pieces, power));
}

// name|value 1|...|value 11. A line short of a value would leave the section's
// count line promising more than follows, and every later field misread.
void CopyCorrectionLine(CImportTextSource& source, CByteStream& out)
{
    const std::vector<std::string> pieces = SplitAtBars(source.ReadRequiredText(), kTableCorrectionCount);
    if (pieces.size() != 1 + static_cast<size_t>(kTableCorrectionCount))
        throw CBuildError(source.Where() + ": a correction line needs a team name and eleven values");
    WriteFileCipherText(out, pieces[0]);
    for (size_t value = 1; value < pieces.size(); ++value)
        WriteFileCipherInt(out, ParseLong(pieces[value].c_str()));
}

// A name that the new-leagues import refuses makes it refuse the whole file, so
// such a source must not give an update file at all.
void CopyCheckedName(CImportTextSource& source, CByteStream& out, bool (*isPlain)(const std::string&),
                     const char* what)
{
    const std::string name = source.ReadRequiredText();
    if (!isPlain(name))
        throw CBuildError(source.Where() + ": the " + what + " \"" + name + "\" is not a plain name");
    WriteFileCipherText(out, name);
}

void CopyFlag(CImportTextSource& source, CByteStream& out)
{
    WriteFileCipherInt(out, source.ReadRequiredNumber() > 0 ? 1 : 0);
}

void CopyLeagueBlock(CImportTextSource& source, CByteStream& out)
{
    CopyCheckedName(source, out, IsBareCompetitionFileName, "competition file name");
    source.CopyNumber(out); // kind
    source.CopyNumber(out); // odds recorded
    CopyCheckedName(source, out, IsPlainRelativeFolder, "folder");
    const int32_t teams = source.CopyCount(out);
    source.CopyText(out); // display name
    CopyFlag(source, out); // overtime results
    CopyFlag(source, out); // use for calculations
    CopyFlag(source, out); // goal details
    std::vector<std::string> names;
    for (int32_t team = 0; team < teams; ++team)
        CopyTeamLine(source, out, names);
    const int32_t corrections = source.CopyCount(out);
    for (int32_t correction = 0; correction < corrections; ++correction)
        CopyCorrectionLine(source, out);
    // The four points and the four table zones.
    for (int value = 0; value < 8; ++value)
        source.CopyNumber(out);
    // Previous seasons, teams from a higher and a lower competition, the four text lists.
    for (int list = 0; list < 7; ++list)
        source.CopyList(out);
    const int32_t groups = source.CopyCount(out);
    for (int32_t group = 0; group < groups; ++group) {
        source.CopyNumber(out); // its team count
        source.CopyText(out);   // its name
    }
    source.CopyList(out); // related files
}

// The records of a season's stored matches, in the order of the results import.
std::vector<CImportMatchData> MakeImportMatches(const CCompetition& season)
{
    std::vector<CImportMatchData> records(season.matches.size());
    for (size_t i = 0; i < records.size(); ++i)
        records[i].SetFromMatch(season.matches[i], season.header.bOvertimeResults);
    SortImportMatches(records, 0, static_cast<int>(records.size()) - 1);
    return records;
}

// The listed file names, each once, in the order of first appearance; names
// of files compare ignoring case, as the file search finds them.
std::vector<std::string> GetListedFileNames()
{
    std::vector<std::string> names;
    for (const CActualCompetition& competition : g_arrActualCompetitions)
        for (const CCompetitionPartData& part : competition.GetParts()) {
            bool listed = false;
            for (const std::string& name : names)
                listed = listed || EqualsIgnoringCase(name, part.GetFileName());
            if (!listed)
                names.push_back(part.GetFileName());
        }
    return names;
}

} // namespace

void BuildNewLeagueImportFile(CImportTextSource& source, CByteStream& out)
{
    source.CopyHeader(out);
    const int32_t leagues = source.CopyCount(out);
    for (int32_t league = 0; league < leagues; ++league)
        CopyLeagueBlock(source, out);
}

void AppendAllMatchesToImportFile(CByteStream& out)
{
    for (const std::string& name : GetListedFileNames()) {
        CCompetition season;
        const CFileResult read = ReadCompetitionFile(name, season);
        if (read.status == FileStatus::Damaged)
            throw CBuildError(read.GetProblemText());
        if (!read) {
            ShowError("Not loaded : " + name, kApplicationTitle);
            continue;
        }
        if (season.matches.empty())
            continue;
        WriteResultsSeasonSection(out, name, MakeImportMatches(season));
    }
}

void BuildRightMatchesImportFile(CImportTextSource& source, CByteStream& out)
{
    BuildNewLeagueImportFile(source, out);
    BuildResultsImportFile(out, source, false, false);
    AppendAllMatchesToImportFile(out);
}

void BuildCompLqrImportFile(CImportTextSource& source, CByteStream& out)
{
    BuildNewLeagueImportFile(source, out);
    BuildResultsImportFile(out, source, false, true);
}
