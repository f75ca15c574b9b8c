#include "odds_statistics_fixtures.h"

#include <gtest/gtest.h>

namespace {

using Row = std::vector<std::string>;

class OddsStatisticsRunTest : public OddsStatisticsTest
{
protected:
    // The run of the options over the open competition and include earlier
    // seasons, checked to leave every file and the open competition alone.
    COddsStatisticsResult Calculate(int include = 0, const COddsStatisticsHooks& hooks = {})
    {
        m_run.files = GetOddsStatisticsFiles(g_strCompetitionFile, g_arrHistorySeasons, include);
        m_run.predictionType = g_nPredictionType;
        m_run.openRecordsOdds = g_nOddsRecorded > 0;
        const std::vector<CSeasonData> seasons = g_arrHistorySeasons;
        COddsStatisticsResult result;
        RunLeavingDataAlone([&] { result = CalculateOddsStatistics(m_run, hooks); });
        EXPECT_EQ(g_arrHistorySeasons, seasons);
        return result;
    }

    std::vector<std::string> MessageTexts() const
    {
        std::vector<std::string> texts;
        for (const auto& message : m_messages.messages)
            texts.push_back(message.text);
        return texts;
    }

    COddsStatisticsRun m_run;
    CRecordingMessages m_messages;
};

const std::string kNoOddsWarning =
    "There are matches with no odds informations !\nStatistics won't be calculated correctly ..";

} // namespace

TEST_F(OddsStatisticsRunTest, DefaultRowOverTheSeasonAndAnEarlierOne)
{
    // Home wins on the four matches with odds: only A-B is one, the extra-time
    // win being level after regular time.
    EXPECT_EQ(Calculate().cells, (Row {"4", "2.30", "---", "1", "25.0", "2.00", "---", "50.0"}));
    // With "before.qr": 1.50 won too.
    EXPECT_EQ(Calculate(1).cells, (Row {"5", "2.14", "---", "2", "40.0", "1.75", "---", "70.0"}));
    // The match without odds warns once per run, and the run goes on.
    EXPECT_EQ(MessageTexts(), (std::vector<std::string> {kNoOddsWarning, kNoOddsWarning}));
    EXPECT_EQ(m_messages.messages[0].caption, "Error");
}

TEST_F(OddsStatisticsRunTest, StrategiesRangesAndTeams)
{
    const struct
    {
        int strategy;
        double from, to;
        std::vector<std::string> teams;
        Row row;
    } cases[] = {
        // Both extra-time and plain draws are correct draws: 3.00 and 3.40 won of 12.80 staked.
        {1, 0, 0, {}, {"4", "3.20", "---", "2", "50.0", "3.20", "---", "160.0"}},
        {2, 0, 0, {}, {"4", "3.20", "---", "1", "25.0", "2.20", "---", "55.0"}},
        // Exactly the home odds of 2.00: one bet won, the stake doubled.
        {0, 2.00, 2.00, {}, {"1", "2.00", "---", "1", "100.0", "2.00", "---", "200.0"}},
        {0, 2.50, 0, {}, {"2", "2.80", "---", "0", "0.0", "---", "---", "0.0"}},
        // A selected team counts at home only when betting on home wins, either side on
        // draws; A's two home matches paid the stakes back exactly.
        {0, 0, 0, {"a"}, {"2", "1.80", "---", "1", "50.0", "2.00", "---", "100.0"}},
        {1, 0, 0, {"C"}, {"3", "3.20", "---", "2", "66.7", "3.20", "---", "213.3"}},
    };
    for (const auto& c : cases) {
        m_run.options.bettingStrategy = c.strategy;
        m_run.from = c.from;
        m_run.to = c.to;
        m_run.selectedTeams = c.teams;
        m_run.options.teamsFilter = c.teams.empty() ? 1 : 0;
        EXPECT_EQ(Calculate().cells, c.row) << c.strategy << " " << c.from << " " << c.to;
    }
}

TEST_F(OddsStatisticsRunTest, PredictionsAgainstTheOdds)
{
    m_run.options.firstRounds = 0;
    // Without an archive nothing is predicted: the prediction filter keeps nothing.
    m_run.options.matchesFilter = 1;
    g_arrForecastArchive.clear();
    const COddsStatisticsResult unpredicted = Calculate();
    EXPECT_EQ(unpredicted.cells, (Row {"0", "---", "---", "0", "---", "---", "---", "---"}));
    EXPECT_TRUE(unpredicted.nothingFound);

    // Home predicted at 2.00: "Predictions <= Avg odds" drops A-C at 1.60.
    PredictEveryMatchAtTwoFourFour();
    const COddsStatisticsResult predicted = Calculate();
    EXPECT_EQ(predicted.cells, (Row {"3", "2.53", "2.00", "1", "33.3", "2.00", "2.00", "66.7"}));
    EXPECT_FALSE(predicted.nothingFound);
    // The predictions themselves, the match without odds left out as the open competition records odds.
    m_run.options.matchesFilter = 0;
    m_run.options.statisticsType = 1;
    EXPECT_EQ(Calculate().cells, (Row {"4", "2.30", "2.00", "1", "25.0", "2.00", "2.00", "50.0"}));
    // A range on the predictions: nothing is predicted above 3.
    m_run.from = 3.0;
    EXPECT_EQ(Calculate().cells[0], "0");
    // Draws predicted at 4.00: no draw odds reach 4 with the bookmakers' margin removed.
    m_run.from = 0.0;
    m_run.options.statisticsType = 0;
    m_run.options.matchesFilter = 2;
    m_run.options.bettingStrategy = 1;
    EXPECT_EQ(Calculate().cells[0], "0");

    // "Under/Over" predicts no draw: no match is a prediction match.
    g_nPredictionType = kPredictionUnderOver;
    m_run.options.matchesFilter = 0;
    m_run.options.statisticsType = 1;
    m_run.options.bettingStrategy = 0;
    const COddsStatisticsResult underOver = Calculate();
    EXPECT_EQ(underOver.cells, (Row {"0", "---", "---", "0", "---", "---", "---", "---"}));
    EXPECT_TRUE(underOver.nothingFound);
}

TEST_F(OddsStatisticsRunTest, FirstRoundsNeedEnoughMatchesBefore)
{
    PredictEveryMatchAtTwoFourFour();
    m_run.options.statisticsType = 1;
    // No team of five matches has played eight before any of them.
    EXPECT_EQ(Calculate().cells[0], "0");
    m_run.options.firstRounds = 0;
    EXPECT_EQ(Calculate().cells[0], "4");
}

TEST_F(OddsStatisticsRunTest, NoOddsRecorded)
{
    // The open competition records none: predictions count, the odds columns and the ratio read "---".
    WriteSeason("plain.qr", "", {{20240801, 0, 1, 2, 0, 0, {2.00, 3.20, 3.50}}, {20240802, 1, 2, 0, 1, 0, {}}}, 0);
    g_strCompetitionFile = "plain.qr";
    g_nOddsRecorded = 0;
    PredictEveryMatchAtTwoFourFour();
    m_run.options.statisticsType = 1;
    m_run.options.firstRounds = 0;
    EXPECT_EQ(Calculate().cells, (Row {"2", "---", "2.00", "1", "50.0", "---", "2.00", "---"}));
}

TEST_F(OddsStatisticsRunTest, StopAndQuitEndWithoutARow)
{
    COddsStatisticsHooks hooks;
    int total = 0;
    std::vector<int> handled;
    hooks.counted = [&](int count) { total = count; };
    hooks.beforeMatch = [&](int count) {
        handled.push_back(count);
        return count == 2 ? OddsStatisticsStep::Stop : OddsStatisticsStep::Go;
    };
    const COddsStatisticsResult stopped = Calculate(1, hooks);
    EXPECT_EQ(stopped.end, OddsStatisticsEnd::Stopped);
    EXPECT_TRUE(stopped.cells.empty());
    EXPECT_EQ(total, 6);
    EXPECT_EQ(handled, (std::vector<int> {0, 1, 2}));

    m_messages.messages.clear();
    hooks.beforeMatch = [](int) { return OddsStatisticsStep::Quit; };
    const COddsStatisticsResult quit = Calculate(0, hooks);
    EXPECT_EQ(quit.end, OddsStatisticsEnd::Quit);
    EXPECT_TRUE(quit.cells.empty());
    EXPECT_EQ(MessageTexts(), (std::vector<std::string> {kNoOddsWarning}));
}

TEST_F(OddsStatisticsRunTest, UnreadableSeasonsArePassedOver)
{
    WriteSeason("older.qr", "", {{20220801, 0, 1, 1, 0, 0, {1.20, 6.00, 9.00}}});
    DamageFile("older.qr");
    g_arrHistorySeasons = {Season("missing.qr"), Season("older.qr"), Season("before.qr")};
    EXPECT_EQ(Calculate(3).cells, (Row {"5", "2.14", "---", "2", "40.0", "1.75", "---", "70.0"}));
}

TEST_F(OddsStatisticsRunTest, IncludableSeasonsEndAtTheFirstWithoutOdds)
{
    WriteSeason("noodds.qr", "", {}, 0);
    const struct
    {
        std::vector<std::string> files;
        int count;
    } cases[] = {
        {{"before.qr", "noodds.qr", "before.qr"}, 1},
        // A file that cannot be read still counts: the run passes it over.
        {{"missing.qr", "before.qr"}, 2},
        {{"", "noodds.qr"}, 0},
        {{}, 0},
    };
    for (const auto& c : cases) {
        std::vector<CSeasonData> seasons;
        for (const std::string& file : c.files)
            seasons.push_back(file.empty() ? CSeasonData() : Season(file));
        EXPECT_EQ(CountEarlierSeasonsWithOdds(seasons), c.count) << c.files.size();
    }
}

TEST_F(OddsStatisticsRunTest, FilesOfARun)
{
    std::vector<CSeasonData> seasons = {Season("before.qr"), CSeasonData(), Season("older.qr")};
    EXPECT_EQ(GetOddsStatisticsFiles("NOW.QR", seasons, 0), (std::vector<std::string> {m_folder.File("now.qr")}));
    // An entry without a name is passed over, and none is made up beyond the list.
    EXPECT_EQ(GetOddsStatisticsFiles("now.qr", seasons, 9),
              (std::vector<std::string> {m_folder.File("now.qr"), m_folder.File("before.qr"),
                                         m_folder.File("older.qr")}));
    EXPECT_EQ(GetOddsStatisticsFiles("gone.qr", seasons, 1), (std::vector<std::string> {m_folder.File("before.qr")}));
}
