#pragma once

// A league of many seasons of MakeSeason written into a temporary data
// directory, never into the repository; each season names the one before it
// as its previous season.

#include "bench_season.h"
#include "model/globals.h"
#include "platform/directory_walk.h"
#include "storage/competition_file.h"
#include "storage/field_cipher.h"

#include <filesystem>
#include <functional>
#include <string>

inline std::string BenchSeasonFile(int season)
{
    return "Season " + std::to_string(season) + ".qr";
}

// The folder becomes the data directory and is removed with the object.
struct CBenchSeasonsFolder
{
    // Called with each season's number, teams and matches (dated a year
    // after the season before) before the season is stored.
    using CAdjust = std::function<void(int season, CTeamArray& teams, CMatchArray& matches)>;

    std::string folder;

    CBenchSeasonsFolder(const std::string& name, int seasons, const CAdjust& adjust = {})
    {
        std::string error;
        InitFieldCipher(error);
        // The powers move under the default power calculation type.
        SetDefaultConfiguration();
        folder = (std::filesystem::temp_directory_path() / name).string();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        g_strDataDir = folder;
        for (int season = 0; season < seasons; ++season) {
            CTeamArray teams;
            CMatchArray matches;
            MakeSeason(teams, matches);
            for (CMatchData& match : matches)
                match.SetDate(match.GetDate() - (seasons - 1 - season) * 10000);
            if (adjust)
                adjust(season, teams, matches);
            CCompetitionHeader header;
            header.nKind = 1;
            header.bUseForCalculations = 1;
            if (season > 0)
                header.arrPreviousSeasonFiles = {BenchSeasonFile(season - 1)};
            WriteCompetitionFile(JoinPath(folder, BenchSeasonFile(season)), header, teams, matches);
        }
    }
    ~CBenchSeasonsFolder() { std::filesystem::remove_all(folder); }
    CBenchSeasonsFolder(const CBenchSeasonsFolder&) = delete;
    CBenchSeasonsFolder& operator=(const CBenchSeasonsFolder&) = delete;
};
