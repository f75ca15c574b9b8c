/*
 * Gives each import test a fresh data directory below a temporary root, with the engines' globals
 * pointed at it and emptied, and puts them back afterwards. SetUp starts the field cipher and
 * saves the old data directory before it changes anything. TearDown restores that directory,
 * clears the lists again and releases the cipher, so the two run as a pair. Season files go to
 * disk through the competition file writer and come back through its reader. The update builders
 * write a header and one or more sections into a memory file and return its bytes unpacked, and
 * CScriptedProgress records what an import reports and can stop it.
 */
#pragma once

// A small data directory for the import engines' tests: competition files
// written and read back, update files built in memory with the writers, a
// progress that records and can ask to stop, and the globals the engines use
// put back afterwards.

#include "model/globals.h"
#include "platform/byte_stream.h"
#include "storage/competition_file.h"
#include "storage/field_cipher.h"
#include "support/data_directory_scope.h"
#include "support/named_teams.h"
#include "support/test_support.h"
#include "update/new_leagues_section.h"
#include "update/odds_section.h"
#include "update/results_section.h"
#include "update/update_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

// Keeps every status text and busy change in the order the import sends them, so a test can check
// the first and last ones.
class CScriptedProgress : public IUpdateProgress
{
public:
    void SetStatusText(const std::string& text) override { statusTexts.push_back(text); }
    void SetBusy(bool busy) override { busyChanges.push_back(busy); }
    bool IsOnlyFavorites() const override { return onlyFavorites; }
    // With stopAfter at -1 it answers yes without counting; with stopAfter 2 the first two calls
    // raise pumps to 1 and 2 and answer yes, and the third raises it to 3 and answers no, as does
    // every later call.
    bool KeepGoing() override { return stopAfter < 0 || ++pumps <= stopAfter; }

    std::vector<std::string> statusTexts;
    std::vector<bool> busyChanges;
    bool onlyFavorites = false;
    int stopAfter = -1; // the number of pumps that go on; -1 never stops
    int pumps = 0;
};

class ImportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        // The cipher comes first because competition and update files are written and read through
        // it; a failure shows its error text.
        ASSERT_TRUE(InitFieldCipher(error, 777u)) << error;
        // Saved before the global changes, so TearDown can restore it.
        m_strOldDataDir = g_strDataDir;
        // The data folder sits one level below the temporary root, so AllFiles also sees anything
        // written beside it.
        std::filesystem::create_directories(m_strDataDir);
        g_strDataDir = m_strDataDir;
        // Start mode, power factor and the lists are reset so a test never sees what an earlier
        // one loaded.
        g_nStartMode = 0;
        g_dPowerChangeFactor = 1.0;
        g_arrActualCompetitions.clear();
        g_arrFavoriteCompetitions.clear();
        g_arrCompetitionFixtures.clear();
        g_arrFixtures.clear();
    }
    void TearDown() override
    {
        // Teams, matches and the open competition file name are cleared here as well, because
        // tests that open a competition fill them.
        g_strDataDir = m_strOldDataDir;
        g_nStartMode = 0;
        g_arrActualCompetitions.clear();
        g_arrFavoriteCompetitions.clear();
        g_arrCompetitionFixtures.clear();
        g_arrFixtures.clear();
        g_arrTeams.clear();
        g_arrMatches.clear();
        g_strCompetitionFile.clear();
        ReleaseFieldCipher();
    }

    std::string DataFile(const std::string& relative) const { return m_strDataDir + "/" + relative; }

    static CTeamArray MakeTeams(const std::vector<std::string>& names) { return MakeStatisticsTeams(names); }

    // A season file at a path below the data directory.
    void WriteSeason(const std::string& relative, int kind, const CTeamArray& teams, const CMatchArray& matches = {},
                     const std::string& lastResults = "01.07.2026")
    {
        // Missing folders are made first, so a path such as Data/Test/League2026.qr needs no
        // earlier setup.
        std::filesystem::create_directories(std::filesystem::path(DataFile(relative)).parent_path());
        CCompetitionHeader header;
        header.strLastResultsDate = lastResults;
        header.strDisplayName = relative;
        header.nKind = kind;
        header.nOddsRecorded = 1;
        header.nPredictionsRange = 100;
        // The writer gets copies, so the caller's teams and matches stay as they were passed.
        CTeamArray teamCopy = teams;
        CMatchArray matchCopy = matches;
        // "../x.qr" prepares a file outside the data directory.
        const CDataDirectoryScope scope(CDataDirectoryScope::FolderOf(DataFile(relative)));
        // An ASSERT inside this void helper returns from the helper only; the failure is recorded,
        // but the calling test runs on.
        ASSERT_TRUE(WriteCompetitionFile(DataFile(relative), header, teamCopy, matchCopy));
    }

    CCompetition ReadSeason(const std::string& relative) const
    {
        CCompetition season;
        // EXPECT lets this helper report a failed read with its path and still return, handing
        // back whatever the read left in the season.
        EXPECT_TRUE(ReadCompetitionFile(DataFile(relative), season)) << relative;
        return season;
    }

    std::string Bytes(const std::string& relative) const { return ReadWholeFile(DataFile(relative)); }

    // Every file below the temporary root (the data directory's parent), so a
    // test sees anything written outside the data directory as well.
    std::set<std::string> AllFiles() const
    {
        std::set<std::string> files;
        // The iterator lists folders as well as files, and it throws if a folder below the root
        // cannot be opened.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(m_root.Path()))
            files.insert(entry.path().string());
        return files;
    }

    static CImportMatchData Record(int home, int away, int date, int homeGoals, int awayGoals,
                                   CPlayerEventArray homeScorers = {}, int overtimeFlag = 0)
    {
        CImportMatchData match;
        // The two zeros and the last three empty lists are passed as they stand, so a record
        // carries only teams, date, goals, home scorers and the overtime flag.
        match.Set(home, away, date, homeGoals, awayGoals, overtimeFlag, 0, 0, homeScorers, {}, {}, {});
        return match;
    }

    static std::string UpdateBytes(const std::string& date, const CResultsSection& results)
    {
        // Nothing touches the disk here: the header goes first, then the section, and the bytes
        // come back unpacked.
        CMemoryFile file("import.qri_");
        WriteUpdateFileHeader(file, date);
        WriteResultsSection(file, results);
        return file.GetBytes();
    }

    static std::string LeaguesUpdateBytes(const std::string& date, const std::vector<CNewLeagueRecord>& records,
                                          const CResultsSection& results)
    {
        CMemoryFile file("import.lqr_");
        WriteUpdateFileHeader(file, date);
        // New leagues are written before the results.
        WriteNewLeaguesSection(file, records);
        WriteResultsSection(file, results);
        return file.GetBytes();
    }

    static std::string OddsUpdateBytes(const std::string& date, const std::vector<COddsUpdateSection>& sections)
    {
        CMemoryFile file("import.oqr_");
        WriteUpdateFileHeader(file, date);
        WriteOddsSection(file, sections);
        return file.GetBytes();
    }

    CTempFolder m_root;
    // Declared after m_root, so m_root is built first and its path is ready when this initializer
    // runs.
    const std::string m_strDataDir = m_root.Path() + "/data";
    CRecordingMessages m_messages;
    std::string m_strOldDataDir;
};
