#pragma once

#include "model/globals.h"
#include "platform/byte_stream.h"
#include "storage/competition_file.h"
#include "storage/field_cipher.h"
#include "support/test_support.h"
#include "support/data_directory_scope.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

// A data directory made by hand ("data" inside a temporary folder, so that a
// file can lie just outside it), a keyed cipher and an empty program state.
class ArchiveFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(InitFieldCipher(error, 777u)) << error;
        g_strDataDir = m_folder.File("data");
        std::filesystem::create_directories(g_strDataDir);
        g_arrActualCompetitions.clear();
        ClearOpenCompetition();
    }
    void TearDown() override
    {
        ClearOpenCompetition();
        g_arrActualCompetitions.clear();
        g_strDataDir.clear();
        ReleaseFieldCipher();
    }

    static void ClearOpenCompetition()
    {
        g_strCompetitionFile.clear();
        g_arrTeams.clear();
        g_arrMatches.clear();
        g_arrHistorySeasons.clear();
        g_arrHistoryTeams.clear();
        g_arrPreviousSeasonFiles.clear();
    }

    // A season file (a path below the data directory) with one match of two
    // teams, its display name and the files of its previous seasons.
    static void WriteSeason(const std::string& path, const std::string& displayName, const CStringArray& previous = {})
    {
        std::filesystem::create_directories((std::filesystem::path(g_strDataDir) / path).parent_path());
        CCompetitionHeader header;
        header.strDisplayName = displayName;
        header.nKind = 1;
        header.arrPreviousSeasonFiles = previous;
        CTeamArray teams(2);
        teams[0].SetNameAndId(0, displayName + " Rovers");
        teams[1].SetNameAndId(1, "United");
        for (CTeamData& team : teams)
            team.SetDisplayName(team.GetName());
        CMatchArray matches(1);
        matches[0].SetDate(20240810);
        matches[0].SetTeams(0, 1);
        matches[0].SetGoals(2, 1, {}, {}, {}, {});
        // A path may lead outside the data directory, where the program itself
        // never writes.
        const std::string whole = (std::filesystem::path(g_strDataDir) / path).lexically_normal().string();
        const CDataDirectoryScope scope(CDataDirectoryScope::FolderOf(whole));
        ASSERT_TRUE(WriteCompetitionFile(whole, header, teams, matches)) << path;
    }

    static void AddEntry(const std::string& name, const std::vector<std::string>& partFiles)
    {
        CActualCompetition entry(name);
        for (const std::string& file : partFiles)
            entry.AddPart("", file, 1);
        g_arrActualCompetitions.push_back(entry);
    }

    // Two leagues kept as one competition in "Leagues/": North 2024 chains
    // three seasons deep; South 2024 chains to a season of North's chain and
    // to one whose display name repeats its own; a third entry's file lies in
    // another folder.
    static void MakeTwoLeagues()
    {
        WriteSeason("Leagues/North 2021.qr", "North 2021");
        WriteSeason("Leagues/North 2022.qr", "North 2022", {"North 2021.qr"});
        WriteSeason("Leagues/North 2023.qr", "North 2023", {"North 2022.qr"});
        WriteSeason("Leagues/North 2024.qr", "North 2024", {"North 2023.qr"});
        WriteSeason("Leagues/Old/South 2023.qr", "South 2024");
        WriteSeason("Leagues/South 2024.qr", "South 2024", {"North 2023.qr", "South 2023.qr"});
        WriteSeason("Cups/Cup 2024.qr", "Cup 2024");
        AddEntry("Cup", {"Cup 2024.qr"});
        AddEntry("Two Leagues", {"north 2024.qr", "South 2024.qr"});
    }

    CTempFolder m_folder;
};
