#pragma once

// The text file a maintenance tool writes its findings to.

#include "platform/byte_stream.h"

#include <string>

// One report of a fixed bare name in the data directory (not the working
// directory), replacing a file of that name. The lines go to a temporary file
// and become the report on Close(); a report dropped without Close() (a run
// that ended early) still puts what was written so far in place.
class CMaintenanceReport
{
public:
    // Throws CFileException when the report cannot be created.
    explicit CMaintenanceReport(const std::string& name);
    // Puts the lines in place unless Close() was called; never throws.
    ~CMaintenanceReport();

    CMaintenanceReport(const CMaintenanceReport&) = delete;
    CMaintenanceReport& operator=(const CMaintenanceReport&) = delete;

    // The text's bytes as held, then CR LF. Throws CFileException when the
    // write fails.
    void WriteLine(const std::string& text);
    // Puts the report in place; throws CFileException when that fails.
    void Close();

    const std::string& GetPath() const { return m_file.GetFilePath(); }

private:
    CBinaryFile m_file;
};
