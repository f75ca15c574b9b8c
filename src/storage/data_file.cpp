#include "storage/data_file.h"

#include "model/globals.h"
#include "platform/directory_walk.h"
#include "platform/exceptions.h"
#include "platform/messages.h"

#include <cstdio>

namespace {

std::string ProblemLine(const std::string& fixed, const char* prefix, const std::string& path)
{
    return fixed.empty() ? prefix + path : fixed;
}

void Report(const CDataFileReport& report, const std::string& first, const std::string& extra = {})
{
    std::string text = first;
    if (!report.consequence.empty())
        text += "\n" + report.consequence;
    text += extra;
    ShowError(text, report.caption);
}

// Moves a damaged file out of the way; returns the note for the message.
std::string KeepAside(const std::string& path)
{
    const std::string aside = path + ".bad";
    if (std::rename(path.c_str(), aside.c_str()) != 0)
        return {};
    return "\nThe damaged file was kept as " + aside + ".";
}

} // namespace

std::string GetDataFilePath(const std::string& name)
{
    return JoinPath(g_strDataDir, name);
}

DataFileLoad LoadDataFile(const std::string& name, const std::function<void(CByteStream&)>& read,
                          const CDataFileReport& report)
{
    const std::string path = GetDataFilePath(name);
    CBinaryFile file;
    try {
        file.Open(path, CBinaryFile::Mode::Read);
    } catch (const CFileException& e) {
        Report(report, ProblemLine(report.fileProblem, "File problem : ", e.GetFileName()));
        return DataFileLoad::Missing;
    }
    try {
        read(file);
        file.Close();
        return DataFileLoad::Loaded;
    } catch (const CFileException& e) {
        file.Close();
        Report(report, ProblemLine(report.fileProblem, "File problem : ", e.GetFileName()), KeepAside(path));
    } catch (const CArchiveException& e) {
        file.Close();
        Report(report, ProblemLine(report.archiveProblem, "Archive problem : ", e.GetFileName()), KeepAside(path));
    }
    return DataFileLoad::Damaged;
}

bool SaveDataFile(const std::string& name, const std::function<void(CByteStream&)>& write,
                  const CDataFileReport& report)
{
    const std::string path = GetDataFilePath(name);
    try {
        CBinaryFile file(path, CBinaryFile::Mode::Write);
        write(file);
        file.Close();
        return true;
    } catch (const CFileException& e) {
        Report(report, ProblemLine(report.fileProblem, "File problem : ", e.GetFileName()));
    } catch (const CArchiveException& e) {
        Report(report, ProblemLine(report.archiveProblem, "Archive problem : ", e.GetFileName()));
    }
    return false;
}
