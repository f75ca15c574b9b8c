#pragma once

// The sample data directory built once for a test program's tests, on a fixed
// build day, with the readers the tests share.

#include "sample_data.h"

#include "model/globals.h"
#include "platform/byte_stream.h"
#include "platform/directory_walk.h"
#include "rating/league_table.h"
#include "storage/competition_file.h"
#include "storage/data_files.h"
#include "storage/field_cipher.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

inline const std::string kResults = QUORLIN_SAMPLE_RESULTS;
// A Monday: the demo's last played round is Saturday 12 December.
inline constexpr int32_t kBuildDay = 20261214;
// 50 real seasons, the demo league with its earlier season, and the demo cup
// with its two earlier editions.
inline constexpr int kCompetitionFiles = 55;

class SampleDataTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        std::string error;
        ASSERT_TRUE(InitFieldCipher(error)) << error;
        s_pFolder = new CTempFolder;
        ASSERT_EQ(BuildSampleDataDirectory(kResults, s_pFolder->Path(), kBuildDay), kCompetitionFiles);
    }
    static void TearDownTestSuite()
    {
        delete s_pFolder;
        ReleaseFieldCipher();
    }

    static std::map<std::string, std::string> FilesBelow(const std::string& folder)
    {
        std::map<std::string, std::string> files;
        WalkDirectoryTree(folder, [&](const std::string& path, const std::string&) {
            files[path.substr(folder.size())] = ReadWholeFile(path);
            return false;
        });
        return files;
    }

    // The overall table of a competition, counted with its own points.
    static CTableRowArray OverallTable(CCompetition& competition)
    {
        // The table takes the points from the globals.
        const int savedWin = g_nPointsWin, savedDraw = g_nPointsDraw;
        g_nPointsWin = competition.header.nPointsWin;
        g_nPointsDraw = competition.header.nPointsDraw;
        CTableRowArray rows;
        ComputeLeagueTable(competition.teams, competition.matches, rows, kOverallTable, 0, 0, 0, 0, kFullScore);
        g_nPointsWin = savedWin;
        g_nPointsDraw = savedDraw;
        return rows;
    }

    // The configuration, bookmakers and fixtures of the folder built in the
    // set-up, read as the program reads them at start-up.
    static void LoadAsAtStartUp()
    {
        g_strDataDir = s_pFolder->Path();
        SetDefaultConfiguration();
        g_arrActualCompetitions.clear();
        LoadConfiguration();
        LoadBookmakers();
        LoadFixtures();
    }

    // A competition file of the folder built in the set-up.
    static CCompetition Read(const std::string& fileName)
    {
        g_strDataDir = s_pFolder->Path();
        CCompetition competition;
        const CFileResult result = ReadCompetitionFile(fileName, competition);
        EXPECT_TRUE(result.IsOk()) << fileName << ": " << result.GetProblemText();
        return competition;
    }

    static inline CTempFolder* s_pFolder = nullptr;
};
