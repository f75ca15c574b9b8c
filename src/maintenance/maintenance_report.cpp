#include "maintenance/maintenance_report.h"

#include "model/globals.h"
#include "platform/directory_walk.h"
#include "platform/exceptions.h"

namespace {

// A folder in the report's place would only be found when the report is put
// in place, after the whole run: refuse it before the run starts.
std::string ReportPath(const std::string& name)
{
    std::string path = JoinPath(g_strDataDir, name);
    if (FolderExists(path))
        throw CFileException(CFileException::accessDenied, path, "is a folder");
    return path;
}

} // namespace

CMaintenanceReport::CMaintenanceReport(const std::string& name) : m_file(ReportPath(name), CBinaryFile::Mode::Write)
{
}

CMaintenanceReport::~CMaintenanceReport()
{
    try {
        m_file.Close();
    } catch (...) {
        // The temporary file is gone and the old report stays; nobody is left
        // to tell.
    }
}

void CMaintenanceReport::WriteLine(const std::string& text)
{
    const std::string line = text + "\r\n";
    m_file.Write(line.data(), line.size());
}

void CMaintenanceReport::Close()
{
    m_file.Close();
}
