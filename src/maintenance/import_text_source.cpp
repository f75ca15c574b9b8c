/*
 * Copies a builder's text source into a byte stream as file-cipher text and int fields, in the
 * order the lines are read. ReadRequiredText and CopyCount underlie every copy method. They throw
 * CBuildError with the path and line when a required line is missing or a count holds no number.
 * CheckTeamNames adds the team-name clash. BuildUnpackedUpdateFile runs a build into the "_" file.
 * On a build, file or archive error it removes that file and the plain-named one, and returns a
 * message.
 */
#include "maintenance/import_text_source.h"

#include "model/team_data.h"
#include "platform/byte_stream.h"
#include "platform/exceptions.h"
#include "platform/number_text.h"
#include "storage/field_cipher.h"

#include <algorithm>
#include <filesystem>
#include <optional>

bool CImportTextSource::ReadLine(std::string& line)
{
    return m_source.ReadLine(line);
}

std::string CImportTextSource::ReadRequiredText()
{
    std::string line;
    if (!m_source.ReadLine(line))
        throw CBuildError(m_source.GetPath() + " ends inside a block or a list after line " +
                          std::to_string(m_source.GetLineNumber()));
    return line;
}

int32_t CImportTextSource::ReadRequiredNumber()
{
    // Unlike CopyCount, nothing is checked here: text without leading digits reads as 0.
    return ParseLong(ReadRequiredText().c_str());
}

void CImportTextSource::CopyText(CByteStream& out)
{
    WriteFileCipherText(out, ReadRequiredText());
}

int32_t CImportTextSource::CopyNumber(CByteStream& out)
{
    const int32_t value = ReadRequiredNumber();
    WriteFileCipherInt(out, value);
    return value;
}

int32_t CImportTextSource::CopyCount(CByteStream& out)
{
    const std::string line = ReadRequiredText();
    const std::optional<int32_t> read = ParseWholeLong(line);
    if (!read)
        throw CBuildError(Where() + ": the count line \"" + line + "\" holds no number");
    // Example: "-3" is written and returned as 0, so CopyList copies no lines after it.
    const int32_t count = std::max(*read, 0);
    WriteFileCipherInt(out, count);
    return count;
}

void CImportTextSource::CopyList(CByteStream& out)
{
    const int32_t count = CopyCount(out);
    for (int32_t i = 0; i < count; ++i)
        CopyText(out);
}

void CImportTextSource::CopyHeader(CByteStream& out)
{
    CopyText(out); // format version
    CopyText(out); // file date
    CopyList(out); // reserved lines
}

void CImportTextSource::CopyCompetitionList(CByteStream& out)
{
    const int32_t competitions = CopyCount(out);
    for (int32_t c = 0; c < competitions; ++c) {
        CopyText(out); // competition name
        // Each competition holds a counted list of parts, and each part holds a counted list of
        // team names, all read in this nesting.
        const int32_t parts = CopyCount(out);
        for (int32_t p = 0; p < parts; ++p) {
            CopyText(out); // league code
            CopyText(out); // competition file name
            // The list is declared per part, so names are compared only within one part.
            std::vector<std::string> teamNames;
            const int32_t teams = CopyCount(out);
            for (int32_t team = 0; team < teams; ++team) {
                teamNames.push_back(ReadRequiredText());
                // The check runs before the name is written, and Where then names the line of the
                // second name of a clash.
                CheckTeamNames(teamNames);
                WriteFileCipherText(out, teamNames.back());
            }
            // The flag is copied as an int field; its value is not used here.
            CopyNumber(out); // goal details, the part's flag
        }
    }
    CopyList(out); // reserved list A
    CopyList(out); // reserved list B
}

void CImportTextSource::CheckTeamNames(const std::vector<std::string>& names) const
{
    if (const std::optional<CTeamNameClash> clash = FindTeamNameClash(names))
        throw CBuildError(Where() + ": the team names \"" + clash->first + "\" and \"" + clash->second +
                          "\" are one name when cut to " + std::to_string(kTeamNameMaxBytes) + " bytes");
}

std::string CImportTextSource::Where() const
{
    return m_source.GetPath() + ", line " + std::to_string(m_source.GetLineNumber());
}

std::string GetUnpackedUpdateFilePath(const std::string& name)
{
    return GetDataDirectoryFile(name + "_");
}

std::optional<std::string> BuildUnpackedUpdateFile(const std::string& name,
                                                   const std::function<void(CByteStream& out)>& build)
{
    std::optional<std::string> problem;
    try {
        CBinaryFile out(GetUnpackedUpdateFilePath(name), CBinaryFile::Mode::Write);
        build(out);
        // Close is inside the try, so an error it throws is handled like one from build.
        out.Close();
        // On success, neither file is removed.
        return std::nullopt;
    } catch (const CBuildError& error) {
        problem = error.what();
    } catch (const CFileException& error) {
        problem = "File problem : " + error.GetFileName();
    } catch (const CArchiveException& error) {
        problem = "Archive problem : " + error.GetFileName();
    }
    std::error_code ignored;
    // This remove overload reports through ignored instead of throwing. A file that does not exist
    // or cannot be removed does not stop the second removal.
    std::filesystem::remove(GetUnpackedUpdateFilePath(name), ignored);
    std::filesystem::remove(GetDataDirectoryFile(name), ignored);
    return problem;
}
