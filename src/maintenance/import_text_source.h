#pragma once

// The text sources of the update-file builders: the line conventions they all
// share (count, number and text lines; the header lines; the competition list
// with its reserved lists) and the run that turns a build into the "_" file
// of the data directory, ready to be packed.

#include "maintenance/text_source.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

class CByteStream;

// A source or a build that must not be packed: the message names the file or
// the line at fault.
class CBuildError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Reads a builder's text source line by line. A line missing at the end of
// the file reads as an empty line; but where a line must follow (inside a
// block or a counted list) the source has ended too early, and the reading
// methods that say "required" throw CBuildError naming the source.
class CImportTextSource
{
public:
    explicit CImportTextSource(CTextSource& source) : m_source(source) {}

    // The next line; false after the last one.
    bool ReadLine(std::string& line);
    // A line that must be there.
    std::string ReadRequiredText();
    // A number line that must be there, read by the atol rule.
    int32_t ReadRequiredNumber();

    // A text line written as a text field, a number line as an int field.
    void CopyText(CByteStream& out);
    int32_t CopyNumber(CByteStream& out);
    // A count line: a count below 0 is followed by no lines, as 0 is, and is
    // written as 0, since the import takes a count below 0 for a damaged file.
    // A count line that holds no number (ParseWholeLong) throws CBuildError
    // naming the line: read as 0 it would drop its list and have every later
    // line misread.
    int32_t CopyCount(CByteStream& out);
    // A count line and that many text lines (none for a count of 0 or below).
    void CopyList(CByteStream& out);

    // Format version, file date, reserved count and its lines.
    void CopyHeader(CByteStream& out);
    // The competition list (competitions with their parts, each part with its
    // team names) and the reserved lists A and B, field for field. Team names
    // of a part are checked as CheckTeamNames does.
    void CopyCompetitionList(CByteStream& out);

    // The team names of one competition read so far, the last one just read:
    // when it would be stored as one name with an earlier one (their 64-byte
    // field keeps no difference), the import would refuse the whole file, so
    // the build breaks with CBuildError naming both names and this line.
    void CheckTeamNames(const std::vector<std::string>& names) const;

    // "<path>, line <n>": where the line last read stands.
    std::string Where() const;
    int GetLineNumber() const { return m_source.GetLineNumber(); }
    const std::string& GetPath() const { return m_source.GetPath(); }

private:
    CTextSource& m_source;
};

// Builds an update file: build writes "<name>_" in the data directory, which
// is kept for the packer. A build that fails (CBuildError, a file or archive
// error) removes "<name>_" and an older "<name>", so that nothing of a failed
// run can pass for its output, and returns the message to show: the build
// error's own, or "File problem : <path>" / "Archive problem : <path>".
// Returns no message when the build succeeded.
std::optional<std::string> BuildUnpackedUpdateFile(const std::string& name,
                                                   const std::function<void(CByteStream& out)>& build);

// The path of the unpacked file of an update file of that bare name.
std::string GetUnpackedUpdateFilePath(const std::string& name);
