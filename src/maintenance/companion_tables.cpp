/*
 * Loads the four companion tables from text files in the data directory, one line at a time. A
 * line is kept only when its table's reader accepts it. LoadMarvexTables runs the files in a fixed
 * order, stops at the first one that fails, and returns that file's result.
 */
#include "maintenance/companion_tables.h"

#include "maintenance/text_source.h"
#include "model/globals.h"

const char* const kMarvexTeamsFileName = "TeamsDb.dat";
const char* const kMarvexLeaguesFileName = "LeaguesDb.dat";
const char* const kMarvexLinksFileName = "Marvex2.dat";
const char* const kMarvexMatchesFileName = "Marvex3.dat";

namespace
{

// One Record is reused for every line, so each reader must set all the fields it relies on.
// push_back stores a copy of the record. The table is emptied even when its file then cannot be
// read.
template <class Record, class Reader>
CFileResult LoadTable(const char* name, std::vector<Record>& table, Reader read)
{
    table.clear();
    const std::string path = GetDataDirectoryFile(name);
    return RunFileOperation(FileAccess::Read, path, [&] {
        CTextSource source(path);
        std::string line;
        Record record;
        while (source.ReadLine(line))
            if (read(line, record))
                table.push_back(record);
    });
}

} // namespace

CFileResult LoadMarvexTables()
{
    // A failure leaves the tables after the failed file empty, not holding
    // what an earlier load put there.
    ClearMarvexTables();
    CFileResult result = LoadTable(kMarvexTeamsFileName, g_arrMarvexTeams, ReadMarvexTeamLine);
    if (result)
        result = LoadTable(kMarvexLeaguesFileName, g_arrMarvexLeagues, ReadMarvexLeagueLine);
    if (result)
        result = LoadTable(kMarvexLinksFileName, g_arrMarvexLinks, ReadMarvexLinkLine);
    if (result)
        result = LoadTable(kMarvexMatchesFileName, g_arrMarvexMatches, ReadMarvexMatchLine);
    return result;
}

void ClearMarvexTables()
{
    g_arrMarvexTeams.clear();
    g_arrMarvexLeagues.clear();
    g_arrMarvexLinks.clear();
    g_arrMarvexMatches.clear();
}
