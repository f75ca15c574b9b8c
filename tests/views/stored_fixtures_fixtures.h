#pragma once

// Stored fixtures over competition files of a test data folder, for the
// searches that read those files aside, and the check that a search left the
// open competition and every file of the folder as they were.

#include "bookmakers_odds_fixtures.h"
#include "model/globals.h"
#include "platform/byte_stream.h"
#include "storage/competition_file.h"
#include "storage/field_cipher.h"
#include "support/test_support.h"
#include "views/view_table.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

// A stored fixture of teams home and away on date with these bookmakers' odds.
inline CFixtureEntry MakeStoredFixture(int home, int away, int date, const std::vector<CTestOdds>& odds)
{
    CFixtureEntry fixture;
    fixture.Set(home, away, {}, {}, date, "15:00", 0);
    for (const CTestOdds& o : odds)
        fixture.AppendOdds(o.bookmaker, o.home, o.draw, o.away, o.startHome, o.startDraw, o.startAway, o.combination,
                           o.inOffer);
    return fixture;
}

// The texts of a table's rows, cell by cell.
inline std::vector<std::vector<std::string>> TableTexts(const CViewTable& table)
{
    std::vector<std::vector<std::string>> rows;
    for (const CViewRow& row : table.rows) {
        rows.emplace_back();
        for (const CViewCell& cell : row.cells)
            rows.back().push_back(cell.text);
    }
    return rows;
}

inline CCompetitionFixtures MakeCompetitionFixtures(const std::string& name, std::vector<CFixtureEntry> fixtures)
{
    CCompetitionFixtures competition(name);
    competition.m_arrFixtures = std::move(fixtures);
    return competition;
}

class StoredFixturesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetDefaultConfiguration();
        std::string error;
        ASSERT_TRUE(InitFieldCipher(error, 777u)) << error;
        g_strDataDir = m_folder.Path();
        MakeTestBookmakers();
        // An open competition of its own, which no search may touch.
        CTeamData team;
        team.SetNameAndId(0, "Open Team");
        team.SetDisplayName("Open Team");
        g_arrTeams = {team};
        g_strCompetitionFile = "open.qr";
    }
    void TearDown() override
    {
        ReleaseFieldCipher();
        g_arrCompetitionFixtures.clear();
        g_arrBookmakers.clear();
        g_arrFavoriteBookmakers.clear();
        g_arrTeams.clear();
        g_arrMatches.clear();
        g_strCompetitionFile.clear();
        g_nStartMode = 0;
        SetDefaultConfiguration();
    }

    // A competition file of teams "<prefix>1".."<prefix>n" whose last results
    // are of lastResults ("DD.MM.YYYY", or any text).
    void WriteCompetition(const std::string& file, const std::string& prefix, int teams,
                          const std::string& lastResults)
    {
        CCompetitionHeader header;
        header.strDisplayName = prefix + " League";
        header.strLastResultsDate = lastResults;
        header.nKind = 1;
        CTeamArray list;
        for (int i = 0; i < teams; ++i) {
            CTeamData team;
            team.SetNameAndId(i, prefix + std::to_string(i + 1));
            team.SetDisplayName(prefix + std::to_string(i + 1));
            list.push_back(team);
        }
        CMatchArray matches;
        ASSERT_TRUE(WriteCompetitionFile(file, header, list, matches));
    }

    // Cuts a written file in half: it no longer holds a whole competition.
    void DamageFile(const std::string& file)
    {
        const std::string bytes = ReadWholeFile(m_folder.File(file));
        WriteWholeFile(m_folder.File(file), bytes.substr(0, bytes.size() / 2));
    }

    std::map<std::string, std::string> ReadAllFiles() const
    {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(m_folder.Path()))
            files[entry.path().filename().string()] = ReadWholeFile(entry.path().string());
        return files;
    }

    // Runs a search and checks that it left the open competition and the
    // folder's files alone (but for the file it is meant to write).
    template <class Search>
    void RunLeavingDataAlone(Search&& search, const std::string& written = {})
    {
        const CTeamArray teams = g_arrTeams;
        const CMatchArray matches = g_arrMatches;
        const std::string file = g_strCompetitionFile;
        std::map<std::string, std::string> files = ReadAllFiles();
        search();
        EXPECT_EQ(g_arrTeams, teams);
        EXPECT_EQ(g_arrMatches, matches);
        EXPECT_EQ(g_strCompetitionFile, file);
        std::map<std::string, std::string> after = ReadAllFiles();
        if (!written.empty())
            after.erase(written);
        files.erase(written);
        EXPECT_EQ(after, files);
    }

    CTempFolder m_folder;
};
