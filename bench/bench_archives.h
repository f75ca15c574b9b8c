#pragma once

// Prediction archives as the program writes them: the sample data directory
// built by the sample builder, its "Forecast.dat", and larger archives made the
// way the data editors make theirs ("Fix database", then "Prediction method"
// with all five factors) over copies of the sample's seasons with some results
// turned round, so that each copy holds other powers and so other factors.
// Each copy's leagues take a number after their code, as other leagues would.
// Everything lives in a temporary folder, never in the repository.

#include "maintenance/database_repairs.h"
#include "maintenance/forecast_list.h"
#include "model/globals.h"
#include "platform/directory_walk.h"
#include "rating/prediction_factors.h"
#include "rating/season_replay.h"
#include "sample_data.h"
#include "storage/competition_file.h"
#include "storage/data_files.h"
#include "storage/field_cipher.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

// The sample's archive and the factor statistics of the sample and its copies.
struct CBenchArchives
{
    // A Monday in the demo league's season "Demo League 2026-2027".
    static constexpr int32_t kBuildDay = 20261214;

    std::string folder;
    std::vector<CForecastData> sample;
    CFactorStatisticsMap statistics;

    // copies: how many copies of the sample's seasons beside the sample itself,
    // counted when a larger archive is first asked for.
    explicit CBenchArchives(int copies) : m_nCopies(copies)
    {
        std::string error;
        if (!InitFieldCipher(error))
            std::abort();
        folder = (std::filesystem::temp_directory_path() / "quorlin-bench-archives").string();
        std::filesystem::remove_all(folder);
        BuildSampleDataDirectory(QUORLIN_SAMPLE_RESULTS, SampleFolder(), kBuildDay);
        // The archive the builder made and wrote into "Forecast.dat".
        const std::vector<CForecastData> written = g_arrForecastArchive;
        OpenDataDirectory(SampleFolder());
        LoadForecast();
        sample = g_arrForecastArchive;
        // Exactly the file's entries, or every figure of "the sample's
        // archive" would describe another one.
        if (written.empty() || sample != written) {
            std::fprintf(stderr, "the sample's archive loads %zu entries, not the %zu written\n", sample.size(),
                         written.size());
            std::abort();
        }
    }
    ~CBenchArchives() { std::filesystem::remove_all(folder); }
    CBenchArchives(const CBenchArchives&) = delete;
    CBenchArchives& operator=(const CBenchArchives&) = delete;

    std::string SampleFolder() const { return JoinPath(folder, "sample"); }

    // The archive "Prediction method" makes of that many statistics entries,
    // drawn from all with a fixed seed (fewer when there are not so many), in
    // the order the rebuild stores: with all five factors chosen (names empty),
    // one entry each; with fewer, the entries that agree in them merged.
    std::vector<CForecastData> StoredArchive(size_t entries, std::vector<CFactorNameData> names = {})
    {
        if (statistics.empty())
            CountStatistics();
        std::vector<const std::pair<const std::string, std::string>*> all;
        for (const auto& entry : statistics)
            all.push_back(&entry);
        Shuffle(all, 17);
        CFactorStatisticsMap drawn;
        for (size_t i = 0; i < std::min(entries, all.size()); ++i)
            drawn.insert(*all[i]);
        if (names.empty())
            BuildAllFactorNames(names);
        return BuildForecastList(drawn, names);
    }

    template <class T>
    static void Shuffle(std::vector<T>& list, uint32_t seed)
    {
        for (size_t i = list.size(); i > 1; --i) {
            seed = seed * 1664525u + 1013904223u;
            std::swap(list[i - 1], list[(seed >> 8) % i]);
        }
    }

private:
    int m_nCopies;

    void CountStatistics()
    {
        for (int copy = 0; copy <= m_nCopies; ++copy) {
            const std::string copyFolder = JoinPath(folder, "copy " + std::to_string(copy));
            std::filesystem::copy(SampleFolder(), copyFolder, std::filesystem::copy_options::recursive);
            OpenDataDirectory(copyFolder);
            if (copy > 0)
                TurnResultsRound(copyFolder, copy);
            CFactorStatisticsMap counted;
            CCompetitionFileFailures failures;
            FixDatabaseFolder(copyFolder, counted, {}, failures);
            if (!failures.IsEmpty())
                std::abort();
            const std::string suffix = copy > 0 ? std::to_string(copy) : std::string();
            for (auto& [key, value] : counted)
                statistics.emplace(key + suffix, std::move(value));
            std::filesystem::remove_all(copyFolder);
        }
        OpenDataDirectory(SampleFolder());
    }

    static void OpenDataDirectory(const std::string& path)
    {
        g_strDataDir = path;
        SetDefaultConfiguration();
        g_arrActualCompetitions.clear();
        LoadConfiguration();
    }

    // Every third match of each season (a different third in each copy) ends
    // the other way round, and the season's powers are replayed.
    static void TurnResultsRound(const std::string& copyFolder, int copy)
    {
        WalkDirectoryTree(copyFolder, [copy](const std::string& path, const std::string& name) {
            if (std::filesystem::path(name).extension() != ".qr")
                return false;
            CCompetition competition;
            if (!ReadCompetitionFile(path, competition))
                std::abort();
            for (size_t i = 0; i < competition.matches.size(); ++i) {
                CMatchData& match = competition.matches[i];
                if ((i + static_cast<size_t>(copy)) % 3 == 0)
                    match.SetGoals(match.GetAwayGoals(), match.GetHomeGoals(), {}, {}, {}, {});
            }
            RecalculateSeasonOfArrays(competition.teams, competition.matches);
            if (!WriteCompetitionFile(path, competition.header, competition.teams, competition.matches))
                std::abort();
            return false;
        });
    }
};
