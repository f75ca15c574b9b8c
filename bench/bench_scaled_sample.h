#pragma once

// The sample data directory at 1, 4 and 16 times its size, shaped as the
// program writes a database that grows: beside the sample's 55 season files,
// copies of every one of them under new names, each in its original's folder
// ("England Premier League 2024-2025 (2).qr" beside "England Premier League
// 2024-2025.qr"), named after its league as the original is (so the league
// code follows from the name alike) and chained to the copies of its earlier
// seasons; each copied competition is listed as the sample lists its own (a
// league by its newest season, the demo league and cup). The archive, the
// bookmakers and the fixtures are the sample's at every size. A second
// "Quorlin.cfg" lists the same data with every season a competition of its
// own, each with its league's code. Everything lives in a temporary folder,
// never in the repository.

#include "model/competition_list.h"
#include "model/globals.h"
#include "model/helpers.h"
#include "platform/byte_stream.h"
#include "platform/directory_walk.h"
#include "sample_data.h"
#include "storage/competition_file.h"
#include "storage/data_files.h"
#include "storage/field_cipher.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

class CScaledSample
{
public:
    // A Monday in the demo league's season "Demo League 2026-2027".
    static constexpr int32_t kBuildDay = 20261214;

    explicit CScaledSample(int scale)
    {
        std::string error;
        if (!InitFieldCipher(error))
            std::abort();
        m_strFolder =
            (std::filesystem::temp_directory_path() / ("quorlin-bench-scaled-" + std::to_string(scale))).string();
        std::filesystem::remove_all(m_strFolder);
        BuildSampleDataDirectory(QUORLIN_SAMPLE_RESULTS, m_strFolder, kBuildDay);
        OpenConfiguration();
        const std::vector<CActualCompetition> sampleList = g_arrActualCompetitions;
        std::vector<std::string> originals;
        WalkDirectoryTree(m_strFolder, [&](const std::string& path, const std::string& name) {
            if (IsCompetitionFileName(name))
                originals.push_back(path);
            return false;
        });
        m_nSeasonFiles = static_cast<int>(originals.size()) * scale;
        std::map<std::string, std::string> codes = FindLeagueCodes(sampleList);

        std::vector<std::string> seasons = originals;
        for (int copy = 2; copy <= scale; ++copy) {
            for (const std::string& path : originals) {
                CCompetition season;
                if (!ReadCompetitionFile(path, season))
                    std::abort();
                season.header.strDisplayName = CopyName(season.header.strDisplayName, copy);
                for (std::string& previous : season.header.arrPreviousSeasonFiles)
                    previous = CopyFileName(previous, copy);
                const std::string name = CopyFileName(GetFileName(path), copy);
                const std::string target = JoinPath(GetDirectoryPart(path), name);
                if (!WriteCompetitionFile(target, season.header, season.teams, season.matches))
                    std::abort();
                codes[name] = codes[GetFileName(path)];
                seasons.push_back(target);
            }
            for (const CActualCompetition& listed : sampleList) {
                CActualCompetition entry(CopyName(listed.GetName(), copy));
                for (const CCompetitionPartData& part : listed.GetParts())
                    entry.AddPart(part.GetLeagueCode(), CopyFileName(part.GetFileName(), copy), part.GetFlag());
                g_arrActualCompetitions.push_back(entry);
            }
        }
        m_listedLikeSample = SaveList();

        g_arrActualCompetitions.clear();
        for (const std::string& path : seasons) {
            CCompetition header;
            CCompetitionOptions options;
            options.headerOnly = true;
            if (!ReadCompetitionFile(path, header, options))
                std::abort();
            CActualCompetition entry(header.header.strDisplayName);
            entry.AddPart(codes[GetFileName(path)], GetFileName(path), header.header.bGoalDetails);
            g_arrActualCompetitions.push_back(entry);
        }
        m_everySeasonListed = SaveList();
        ListEverySeason(false);
    }
    ~CScaledSample() { std::filesystem::remove_all(m_strFolder); }
    CScaledSample(const CScaledSample&) = delete;
    CScaledSample& operator=(const CScaledSample&) = delete;

    const std::string& GetFolder() const { return m_strFolder; }
    int GetSeasonFileCount() const { return m_nSeasonFiles; }

    // Puts that competition list into "Quorlin.cfg".
    void ListEverySeason(bool every) const
    {
        WriteWholeFile(JoinPath(m_strFolder, kConfigurationFileName), every ? m_everySeasonListed : m_listedLikeSample);
    }

private:
    std::string m_strFolder;
    int m_nSeasonFiles = 0;
    std::string m_listedLikeSample;
    std::string m_everySeasonListed;

    static std::string CopyName(const std::string& name, int copy)
    {
        return name + " (" + std::to_string(copy) + ")";
    }
    static std::string CopyFileName(const std::string& fileName, int copy)
    {
        return AddCompetitionExtension(CopyName(StripCompetitionExtension(fileName), copy));
    }

    void OpenConfiguration() const
    {
        g_strDataDir = m_strFolder;
        SetDefaultConfiguration();
        g_arrActualCompetitions.clear();
        g_arrFavoriteCompetitions.clear();
        LoadConfiguration();
    }

    std::string SaveList() const
    {
        SaveConfiguration();
        return ReadWholeFile(JoinPath(m_strFolder, kConfigurationFileName));
    }

    // Every season file of a listed competition's chain takes that part's
    // league code.
    static std::map<std::string, std::string> FindLeagueCodes(const std::vector<CActualCompetition>& list)
    {
        std::map<std::string, std::string> codes;
        for (const CActualCompetition& competition : list) {
            for (const CCompetitionPartData& part : competition.GetParts()) {
                std::string name = part.GetFileName();
                while (!name.empty() && codes.count(name) == 0) {
                    codes[name] = part.GetLeagueCode();
                    CCompetition header;
                    CCompetitionOptions options;
                    options.headerOnly = true;
                    if (!ReadCompetitionFile(name, header, options))
                        std::abort();
                    const CStringArray& previous = header.header.arrPreviousSeasonFiles;
                    name = previous.empty() ? std::string() : previous.front();
                }
            }
        }
        return codes;
    }
};
