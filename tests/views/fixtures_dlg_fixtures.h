#pragma once

// The fixtures overview's data folder and the dialogs' answers, for the
// overview's own tests and for its hand-over to the main window.

#include "model/competition_list.h"
#include "platform/byte_stream.h"
#include "storage/competition_file.h"
#include "storage/field_cipher.h"
#include "view_fixtures.h"
#include "view_window_fixtures.h"
#include "views/fixtures_dlg.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// Answers the dialogs and lets a test act while a pass lets input through:
// onPump runs at each pump with the pump's number (1 before the first fixture).
class CPassMessages : public CScriptedDialogs
{
public:
    void PumpMessages() override
    {
        ++pumps;
        if (onPump)
            onPump(pumps);
    }
    bool IsQuitRequested() const override { return quitAtPump > 0 && pumps >= quitAtPump; }

    int pumps = 0;
    int quitAtPump = 0;
    std::function<void(int)> onPump;
};

CFixtureData Fixture(const std::string& competition, int home, int away, const std::string& homeName,
                     const std::string& awayName, int date)
{
    CFixtureEntry entry;
    entry.Set(home, away, homeName, awayName, date, "18:30", 0);
    entry.AppendOdds(99, 2.1, 3.3, 3.6, 2.1, 3.3, 3.6, 1, true);
    CFixtureData fixture;
    fixture.SetFromEntry(competition, entry);
    return fixture;
}


// Two leagues used for calculations ("alpha.qr", "beta.qr") and a cup
// ("gamma.qr") in the data folder; the fixtures of all competitions:
//   0 alpha A1-A2, 1 alpha A3-A4, 2 beta B1-B2, 3 beta B1 against team 9
//   (no such team), 4 gamma G1-G2, 5 "missing.qr" (no file), 6 alpha A2-A1.
class FixturesDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetDefaultConfiguration();
        std::string error;
        ASSERT_TRUE(InitFieldCipher(error, 777u)) << error;
        g_strDataDir = m_folder.Path();
        g_nStartMode = 0;
        g_nPredictView = 0;
        g_nPredictionType = 0;
        WriteCompetition("alpha.qr", "A", kKindLeague, 1);
        WriteCompetition("beta.qr", "B", kKindLeague, 1);
        WriteCompetition("gamma.qr", "G", kKindCup, 0);
        ClearOpenCompetition();
        g_arrFixtures = {Fixture("alpha.qr", 0, 1, "A1", "A2", 20240901), Fixture("alpha.qr", 2, 3, "A3", "A4", 20240901),
                         Fixture("beta.qr", 0, 1, "B1", "B2", 20240902), Fixture("beta.qr", 0, 9, "B1", "B9", 20240902),
                         Fixture("gamma.qr", 0, 1, "G1", "G2", 20240903),
                         Fixture("missing.qr", 0, 1, "M1", "M2", 20240903),
                         Fixture("alpha.qr", 1, 0, "A2", "A1", 20240908)};
    }
    void TearDown() override
    {
        g_arrForecastArchive = m_forecastArchive;
        g_arrFactorNames = m_factorNames;
        SetMainWindow(nullptr);
        ReleaseFieldCipher();
        ClearOpenCompetition();
        g_arrFixtures.clear();
        g_nStartMode = 0;
    }

    static void ClearOpenCompetition()
    {
        g_arrTeams.clear();
        g_arrMatches.clear();
        g_arrHistorySeasons.clear();
        g_arrHistoryTeams.clear();
        g_strCompetitionFile.clear();
        g_strCompetitionName.clear();
        g_strHomeTeam.clear();
        g_strAwayTeam.clear();
        g_nHomeTeam = g_nAwayTeam = -1;
        g_nCompetitionKind = 0;
        g_bUseForCalculations = 0;
    }

    // Four teams, every pair twice: six matches each, three at home.
    static void WriteCompetition(const std::string& file, const std::string& prefix, int kind, int calculated)
    {
        std::vector<std::string> names;
        for (int i = 1; i <= 4; ++i)
            names.push_back(prefix + std::to_string(i));
        std::vector<CHandResult> results;
        for (int home = 0; home < 4; ++home) {
            for (int away = 0; away < 4; ++away) {
                if (home != away)
                    results.push_back({home, away, (home + away) % 3, away % 2, 0});
            }
        }
        MakeOpenSeason(names, results);
        CCompetitionHeader header;
        header.strDisplayName = prefix + " Competition";
        header.nKind = kind;
        header.bUseForCalculations = calculated;
        ASSERT_TRUE(WriteCompetitionFile(file, header, g_arrTeams, g_arrMatches));
    }

    // Every prediction 50 %, 25 %, 25 % (the archive is restored after the test).
    static void PredictEveryFixtureEvenly()
    {
        g_arrFactorNames = {CFactorNameData("_AF_")};
        g_nPredictionsRange = 50;
        CForecastData entry;
        entry.Set("ZZ", 0, 0, 0, 0, 0, 2, 1, 1, {});
        g_arrForecastArchive.assign(60, entry);
    }

    static void OpenAlpha()
    {
        g_strCompetitionFile = "alpha.qr";
        g_strCompetitionName = "A Competition";
        g_nCompetitionKind = kKindLeague;
        g_bUseForCalculations = 1;
    }

    static void ChooseSet(CFixturesDlg& dialog, int set)
    {
        auto* combo = dialog.findChild<QComboBox*>("fixtureSet");
        combo->setCurrentIndex(set);
        dialog.OnFixtureSet(set);
    }

    static QPushButton& Button(CFixturesDlg& dialog, const char* name)
    {
        return *dialog.findChild<QPushButton*>(name);
    }

    std::map<std::string, std::string> ReadAllFiles() const
    {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(m_folder.Path()))
            files[entry.path().string()] = ReadWholeFile(entry.path().string());
        return files;
    }

    CTempFolder m_folder;
    CPassMessages m_messages;
    const std::vector<CForecastData> m_forecastArchive = g_arrForecastArchive;
    const std::vector<CFactorNameData> m_factorNames = g_arrFactorNames;
};

} // namespace
