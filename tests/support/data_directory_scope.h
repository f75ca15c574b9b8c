#pragma once

#include "model/globals.h"

#include <filesystem>
#include <string>
#include <utility>

// Points the program's data directory at another folder for the object's
// lifetime. The program reads and writes competition files only inside its
// data directory, so a test that prepares or checks the files of a second
// folder (another copy of the database, a place outside it) does so from
// inside that folder.
class CDataDirectoryScope
{
public:
    explicit CDataDirectoryScope(std::string folder) : m_strOld(std::exchange(g_strDataDir, std::move(folder))) {}
    ~CDataDirectoryScope() { g_strDataDir = m_strOld; }
    CDataDirectoryScope(const CDataDirectoryScope&) = delete;
    CDataDirectoryScope& operator=(const CDataDirectoryScope&) = delete;

    // The folder that holds path, for a file outside the data directory.
    static std::string FolderOf(const std::string& path)
    {
        return std::filesystem::path(path).lexically_normal().parent_path().string();
    }

private:
    std::string m_strOld;
};
