#pragma once

// The data editors' text sources (name dictionaries, result texts, odds-text
// configurations, repair lists), read line by line.

#include <string>

// The lines of a text file: each without its LF or CR LF, otherwise as held
// (bytes unchanged, nothing trimmed; a lone CR stays). The whole file is read
// when it is opened, so a file that cannot be read fails at once.
class CTextSource
{
public:
    // Throws CFileException when the file cannot be opened or read.
    explicit CTextSource(const std::string& path);

    // The next line; false after the last one. A final line without a line
    // end is a line; an empty file has none.
    bool ReadLine(std::string& line);
    // The number of the line last read, from 1; 0 before the first.
    int GetLineNumber() const { return m_nLineNumber; }
    const std::string& GetPath() const { return m_strPath; }

private:
    std::string m_strPath;
    std::string m_bytes;
    size_t m_nPosition = 0;
    int m_nLineNumber = 0;
};

// The path of a data editors' file of a fixed bare name: it lies in the data
// directory, whatever the working directory is.
std::string GetDataDirectoryFile(const std::string& name);
