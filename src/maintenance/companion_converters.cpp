#include "maintenance/companion_converters.h"

#include "maintenance/companion_tables.h"
#include "maintenance/text_source.h"
#include "maintenance/utf8_case.h"
#include "model/helpers.h"
#include "model/marvex_data.h"
#include "model/match_data.h"
#include "platform/byte_stream.h"
#include "platform/number_text.h"
#include "storage/data_files.h"

#include <map>
#include <vector>

namespace {

// Text files written by the converters end their lines as the other text
// files of the maintenance tools do.
const char kLineEnd[] = "\r\n";

// A line cut into fields from the left at a separator: each field taken must
// have the separator after it.
class CFieldCutter
{
public:
    CFieldCutter(const std::string& line, char separator) : m_line(line), m_separator(separator) {}

    // The next field; false when no separator follows it, or when it is empty
    // and must not be.
    bool Take(std::string& field, bool notEmpty)
    {
        const size_t end = m_line.find(m_separator, m_nPosition);
        if (end == std::string::npos)
            return false;
        field.assign(m_line, m_nPosition, end - m_nPosition);
        m_nPosition = end + 1;
        return !notEmpty || !field.empty();
    }
    bool Skip(bool notEmpty)
    {
        std::string field;
        return Take(field, notEmpty);
    }
    std::string GetRest() const { return m_line.substr(m_nPosition); }

private:
    const std::string& m_line;
    char m_separator;
    size_t m_nPosition = 0;
};

bool IsHeaderField(const std::string& field, const char* title)
{
    return field == "XXX" || field == title;
}

// The lines of a text file of the data directory; throws CFileException when
// it cannot be read.
std::vector<std::string> ReadDataDirectoryLines(const std::string& name)
{
    CTextSource source(GetDataDirectoryFile(name));
    std::vector<std::string> lines;
    std::string line;
    while (source.ReadLine(line))
        lines.push_back(line);
    return lines;
}

std::string JoinLines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + kLineEnd;
    return text;
}

// teams.dat by team number: the first line of each number that passes its tests.
std::map<int32_t, std::string> IndexTeamsExport(const std::vector<std::string>& lines)
{
    std::map<int32_t, std::string> names;
    for (const std::string& line : lines) {
        int32_t number = 0;
        std::string otherNames;
        if (ParseTeamsExportLine(line, number, otherNames))
            names.emplace(number, otherNames);
    }
    return names;
}

// A "TeamsDb.dat" line as "aaa.aaa" holds it; false when it is dropped.
bool ConvertShortIdTeamLine(const std::string& line, const std::map<int32_t, std::string>& exportNames,
                            std::string& converted)
{
    CFieldCutter fields(line, '#');
    std::string idText, key, third;
    if (!fields.Take(idText, true))
        return false;
    const int32_t id = ParseLong(idText.c_str());
    if (id < 100000) {
        converted = line;
        return true;
    }
    if (!fields.Take(key, true) || IsHeaderField(key, "name_svk") || !fields.Take(third, false) ||
        !fields.Skip(false))
        return false;
    const auto found = exportNames.find(id);
    if (found == exportNames.end())
        return false;
    converted = FormatLong(id) + "#" + key + "#" + third + "#" + found->second + "#" + TrimBlanks(fields.GetRest());
    return true;
}

} // namespace

bool ConvertLeaguesExportLine(const std::string& line, std::string& leaguesDbLine)
{
    CFieldCutter fields(line, '\t');
    std::string name, number, folder;
    if (!fields.Take(name, true) || IsHeaderField(name, "name_svk") || !fields.Skip(true) ||
        !fields.Take(number, true) || !fields.Take(folder, false))
        return false;
    // Fields 5 to 16 are not used; field 17 counts only with a tab after it.
    std::string seventeenth;
    bool reached = true;
    for (int field = 5; field < 17 && reached; ++field)
        reached = fields.Skip(false);
    if (!reached || !fields.Take(seventeenth, false))
        seventeenth.clear();
    // Field 17 holds the companion folder and the id-range marker
    // ("folder#marker", perhaps with the number after them), or the marker
    // alone. "LeaguesDb.dat" takes a league only with its marker in the fifth
    // field, so a marker alone goes there after an empty folder, as the
    // loader would leave a folder the line does not give.
    if (!seventeenth.empty() && seventeenth.find('#') == std::string::npos)
        seventeenth.insert(0, "#");
    leaguesDbLine = FormatLong(ParseLong(number.c_str())) + "#" + name + "#" + folder + "#" + seventeenth;
    return true;
}

bool ParseCompaniesExportLine(const std::string& line, CBookmakerData& bookmaker)
{
    CFieldCutter fields(line, '\t');
    std::string name, id, market, carried, address;
    if (!fields.Take(name, true) || IsHeaderField(name, "name") || !fields.Take(id, true) ||
        !fields.Take(market, true) || !fields.Take(carried, true) || !fields.Take(address, true) ||
        !fields.Skip(true))
        return false;
    const std::string rest = fields.GetRest();
    const size_t start = rest.find_first_not_of(" \t");
    if (start == std::string::npos || rest.compare(start, 2, "##") != 0)
        return false;
    bookmaker = CBookmakerData(name, ToLowerUtf8(market), address, ParseLong(id.c_str()),
                               ParseLong(carried.c_str()), rest.substr(start + 2));
    return true;
}

bool ParseTeamsExportLine(const std::string& line, int32_t& teamNumber, std::string& otherNames)
{
    CFieldCutter fields(line, '\t');
    std::string first, number, fourth;
    if (!fields.Take(first, true) || IsHeaderField(first, "name_svk") || !fields.Skip(true) ||
        !fields.Take(number, true) || !fields.Take(fourth, false))
        return false;
    teamNumber = ParseLong(number.c_str());
    // Cut whole characters only, so that a name never ends in half a letter.
    otherNames = CutUtf8Text(TrimBlanks(fields.GetRest()), fourth.size());
    return true;
}

CLeaguesDbBuild BuildLeaguesDbFile()
{
    CLeaguesDbBuild build;
    std::vector<std::string> exportLines;
    build.file = RunFileOperation(FileAccess::Read, GetDataDirectoryFile(kLeaguesExportName), [&] {
        exportLines = ReadDataDirectoryLines(kLeaguesExportName);
        ReadDataDirectoryLines(kTeamsExportName);
        ReadDataDirectoryLines(kCountriesExportName);
    });
    if (!build.file)
        return build;
    std::vector<std::string> lines;
    for (const std::string& exportLine : exportLines) {
        std::string line;
        if (ConvertLeaguesExportLine(exportLine, line))
            lines.push_back(line);
    }
    const std::string path = GetDataDirectoryFile(kMarvexLeaguesFileName);
    build.file = RunFileOperation(FileAccess::Write, path, [&] {
        // Written aside first: the file in place is replaced only by lines
        // that all load, since a line the loader skips loses its league.
        CBinaryFile file(path, CBinaryFile::Mode::Write);
        const std::string text = JoinLines(lines);
        file.Write(text.data(), text.size());
        for (size_t i = 0; i < lines.size(); ++i) {
            CMarvexLeagueData league;
            if (ReadMarvexLeagueLine(lines[i], league))
                continue;
            if (build.failedLines++ == 0)
                build.firstFailedLine = static_cast<int>(i) + 1;
        }
        if (build.failedLines == 0)
            file.Close();
        else
            file.Abort();
    });
    return build;
}

CBookmakersBuild BuildBookmakersFile()
{
    CBookmakersBuild build;
    std::vector<CBookmakerData> bookmakers;
    build.file = RunFileOperation(FileAccess::Read, GetDataDirectoryFile(kCompaniesExportName), [&] {
        for (const std::string& line : ReadDataDirectoryLines(kCompaniesExportName)) {
            CBookmakerData bookmaker;
            if (ParseCompaniesExportLine(line, bookmaker))
                bookmakers.push_back(bookmaker);
        }
    });
    build.count = bookmakers.size();
    if (build.file && !bookmakers.empty())
        build.file = WriteBookmakersFile(GetDataDirectoryFile(kBookmakersFileName), bookmakers);
    return build;
}

CFileResult BuildShortIdTeamsFile()
{
    std::vector<std::string> exportLines, teamLines;
    const CFileResult read = RunFileOperation(FileAccess::Read, GetDataDirectoryFile(kTeamsExportName), [&] {
        exportLines = ReadDataDirectoryLines(kTeamsExportName);
        teamLines = ReadDataDirectoryLines(kMarvexTeamsFileName);
    });
    if (!read)
        return read;
    const std::map<int32_t, std::string> exportNames = IndexTeamsExport(exportLines);
    std::vector<std::string> lines;
    for (const std::string& line : teamLines) {
        std::string converted;
        if (ConvertShortIdTeamLine(line, exportNames, converted))
            lines.push_back(converted);
    }
    const std::string path = GetDataDirectoryFile(kShortIdTeamsFileName);
    return RunFileOperation(FileAccess::Write, path, [&] { WriteWholeFile(path, JoinLines(lines)); });
}
