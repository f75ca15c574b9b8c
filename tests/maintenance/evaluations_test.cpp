#include "maintenance/evaluations.h"

#include "check_fixture.h"
#include "maintenance/maintenance_report.h"
#include "platform/byte_stream.h"
#include "platform/directory_walk.h"

#include <gtest/gtest.h>

namespace {

// A match of two teams of the competition with one goal record per goal, at
// minutes 10, 11, ...
CMatchData MakeGame(int date, int home, int away, int homeGoals, int awayGoals)
{
    CPlayerEventArray homeScorers;
    CPlayerEventArray awayScorers;
    for (int i = 0; i < homeGoals; ++i)
        homeScorers.emplace_back(10 + i, "Home Scorer");
    for (int i = 0; i < awayGoals; ++i)
        awayScorers.emplace_back(30 + i, "Away Scorer");
    return CMatchData(homeScorers, awayScorers, {}, {}, 0, 0, date, home, away, homeGoals, awayGoals, 1000, 1000,
                      1000, 1000, 0, 0, 0, 0);
}

// The previous season: "Ash" at home to "Birch" never over 2.5 goals, "Cedar"
// to "Dale" always, "Elm" to "Fir" half of the time. The under/over archive
// answers each pair with the entries of its own over share: 70, 68 and 0
// percent under. "Gum" and "Holly" did not play, so they get no prediction.
class UnderOverTest : public CheckFixture
{
protected:
    enum Team { kAsh, kBirch, kCedar, kDale, kElm, kFir, kGum, kHolly };

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(CheckFixture::SetUp());
        g_dUnderOverLine = 2.5;
        CMatchArray previous;
        for (int i = 0; i < 13; ++i) {
            previous.push_back(MakeGame(20230801 + i, kAsh, kBirch, 1, 0));
            previous.push_back(MakeGame(20230801 + i, kCedar, kDale, 2, 1));
        }
        for (int i = 0; i < 14; ++i)
            previous.push_back(MakeGame(20230801 + i, kElm, kFir, i % 2 == 0 ? 2 : 1, i % 2 == 0 ? 1 : 0));
        WriteCompetition("Prev.qr", MakeHeader("Previous", 1, 0, 0), Teams(), previous);

        g_arrUnderOverArchive.clear();
        AddArchiveEntries(0.0, 35);   // Ash - Birch
        AddArchiveEntries(100.0, 34); // Cedar - Dale
        AddArchiveEntries(50.0, 0);   // Elm - Fir
    }
    void TearDown() override
    {
        g_arrUnderOverArchive.clear();
        CheckFixture::TearDown();
    }

    static CTeamArray Teams()
    {
        return {MakeTeam(0, "Ash"),  MakeTeam(1, "Birch"), MakeTeam(2, "Cedar"), MakeTeam(3, "Dale"),
                MakeTeam(4, "Elm"),  MakeTeam(5, "Fir"),   MakeTeam(6, "Gum"),   MakeTeam(7, "Holly")};
    }

    // Fifty entries of another league at that over share, under the given
    // number of them.
    static void AddArchiveEntries(double previousOverShare, int under)
    {
        for (int i = 0; i < 50; ++i) {
            CUnderOverData entry;
            entry.Set("ZZ", 0.0, previousOverShare, 0.0, i < under ? 2 : 3);
            g_arrUnderOverArchive.push_back(entry);
        }
    }

    // A season after the previous one whose matches are all played on one day,
    // so that only the previous season feeds their predictions.
    void WriteSeason(const std::string& path, CCompetitionHeader header, const CMatchArray& matches)
    {
        header.arrPreviousSeasonFiles = {"Prev.qr"};
        header.nPredictionsRange = 50;
        WriteCompetition(path, header, Teams(), matches);
    }

    static CMatchData Game(int home, int away, int homeGoals, int awayGoals)
    {
        return MakeGame(20240901, home, away, homeGoals, awayGoals);
    }

    // The leagues of every kind the tool meets, with the matches it must
    // tell apart.
    void WriteMixedSeasons()
    {
        WriteSeason("League.qr", MakeHeader("League", 1),
                    {Game(kAsh, kBirch, 2, 0), Game(kAsh, kBirch, 2, 1), Game(kCedar, kDale, 0, 0),
                     Game(kElm, kFir, 0, 0), Game(kGum, kHolly, 0, 0)});
        CCompetitionHeader details = MakeHeader("Details", 1);
        details.bGoalDetails = 1;
        // A minute after 90 is read back as 90 in a competition without
        // overtime results, so the late goal counts; the goal without a
        // record does not.
        const CPlayerEventArray twoGoals = {CPlayerEvent(10, "First"), CPlayerEvent(20, "Second")};
        CMatchData late = Game(kAsh, kBirch, 2, 1);
        late.SetGoals(2, 1, twoGoals, {CPlayerEvent(91, "Late Scorer")}, {}, {});
        CMatchData unrecorded = Game(kAsh, kBirch, 2, 1);
        unrecorded.SetGoals(2, 1, twoGoals, {}, {}, {});
        WriteSeason("sub/Details.qr", details, {late, unrecorded});
        const CMatchArray unders = {Game(kAsh, kBirch, 0, 0), Game(kCedar, kDale, 0, 0)};
        WriteSeason("Friendly.qr", MakeHeader("Friendly", 1, 0, 0), unders);
        WriteSeason("Extra.qr", MakeHeader("Extra", 1, 1, 1), unders);
        WriteSeason("Cup.qr", MakeHeader("Cup", 3), unders);
    }
};

TEST_F(UnderOverTest, OnlyPredictionsReachingTheThresholdCountAndFewerThanThreeRegularGoalsAreUnder)
{
    WriteMixedSeasons();
    struct Case
    {
        const char* firstLine;
        int counted;
        int under;
    };
    // League: 2:0 under, 2:1 not (70 %), 0:0 (68 %); Details (70 %): 2:1
    // with two goal records under, with three not. The pair at 0 % and the
    // one without a prediction never count.
    const Case cases[] = {{"70", 4, 2}, {"68 percent", 5, 3}, {"0", 5, 3}, {"71", 0, 0}, {"none", 5, 3}};
    for (const Case& c : cases) {
        WriteWholeFile(DataFile(kUnderOverThresholdName), std::string(c.firstLine) + "\r\n99\r\n");
        int threshold = -1;
        ASSERT_TRUE(ReadUnderOverThreshold(threshold));
        CUnderOverCount count;
        ASSERT_TRUE(CountUnderOverFolder({}, threshold, count)) << c.firstLine;
        EXPECT_EQ(count.counted, c.counted) << c.firstLine;
        EXPECT_EQ(count.under, c.under) << c.firstLine;
    }
}

TEST_F(UnderOverTest, TheResultFileGivesThePercentageOrDashesWithoutACountedMatch)
{
    WriteSeason("League.qr", MakeHeader("League", 1),
                {Game(kAsh, kBirch, 2, 0), Game(kAsh, kBirch, 2, 1), Game(kAsh, kBirch, 3, 0)});
    WriteWholeFile(DataFile(kUnderOverThresholdName), "70\n");
    ASSERT_TRUE(RunUnderOverEvaluation());
    EXPECT_EQ(ReadWholeFile(DataFile(kUnderOverResultName)), "Celkove : 3\r\nUnder : 1\r\nPercentualne : 33.33\r\n");

    WriteWholeFile(DataFile(kUnderOverThresholdName), "71\n");
    ASSERT_TRUE(RunUnderOverEvaluation());
    EXPECT_EQ(ReadWholeFile(DataFile(kUnderOverResultName)), "Celkove : 0\r\nUnder : 0\r\nPercentualne : ---\r\n");
}

TEST_F(UnderOverTest, AMissingThresholdFileOrAnUnreadableSeasonEndsTheRunWithoutAResult)
{
    WriteSeason("League.qr", MakeHeader("League", 1), {Game(kAsh, kBirch, 2, 0)});
    const CFileResult missing = RunUnderOverEvaluation();
    EXPECT_EQ(missing.GetProblemText(), "File problem : UnderOver.dat");

    WriteWholeFile(DataFile(kUnderOverThresholdName), "70\n");
    const std::string bytes = ReadWholeFile(DataFile("League.qr"));
    WriteWholeFile(DataFile("League.qr"), bytes.substr(0, bytes.size() / 2));
    const CFileResult damaged = RunUnderOverEvaluation();
    EXPECT_EQ(damaged.GetProblemText(), "Archive problem : " + DataFile("League.qr"));
    EXPECT_FALSE(FileExists(DataFile(kUnderOverResultName)));
}

TEST_F(UnderOverTest, AFolderThatCannotBeListedEndsTheRunWithoutAResult)
{
    WriteSeason("League.qr", MakeHeader("League", 1), {Game(kAsh, kBirch, 2, 0)});
    WriteSeason("sub/Hidden.qr", MakeHeader("Hidden", 1), {Game(kAsh, kBirch, 0, 0)});
    WriteWholeFile(DataFile(kUnderOverThresholdName), "70\n");
    SetPermissions(m_dataDir.Path(), 0777);
    for (const char* file : {"League.qr", "Prev.qr", kUnderOverThresholdName})
        SetPermissions(DataFile(file), 0644);
    CFileResult result;
    {
        const CUnlistableFolder locked(DataFile("sub"));
        if (!locked.IsEffective())
            GTEST_SKIP() << "file permissions cannot be made to bite here";
        result = RunUnderOverEvaluation();
    }
    EXPECT_EQ(result.GetProblemText(), "File problem : " + DataFile("sub"));
    EXPECT_FALSE(FileExists(DataFile(kUnderOverResultName)));
}

TEST_F(UnderOverTest, TheWalkGoesOnToAFurtherFileOnlyWhileAtMostAHundredMatchesWereUnder)
{
    struct Case
    {
        int underInFirstFile;
        int counted;
        int under;
    };
    // The first file, in a sub-folder, is always finished: its last match,
    // over, counts after the hundred and first under one.
    const Case cases[] = {{100, 103, 102}, {101, 102, 101}};
    for (const Case& c : cases) {
        CMatchArray first(static_cast<size_t>(c.underInFirstFile), Game(kAsh, kBirch, 1, 0));
        first.push_back(Game(kAsh, kBirch, 3, 0));
        WriteSeason("a/A.qr", MakeHeader("A", 1), first);
        WriteSeason("b.qr", MakeHeader("B", 1), {Game(kAsh, kBirch, 0, 0), Game(kAsh, kBirch, 1, 1)});
        CUnderOverCount count;
        ASSERT_TRUE(CountUnderOverFolder({}, 70, count));
        EXPECT_EQ(count.counted, c.counted) << c.underInFirstFile;
        EXPECT_EQ(count.under, c.under) << c.underInFirstFile;
    }
}

// Six bookmakers' home odds: the best one and five others that bring the
// average to the given value.
CMatchData MakeOffer(int date, int homeGoals, int awayGoals, double best, double average, int entries = 6)
{
    CMatchData match = MakeMatch(date, homeGoals, awayGoals);
    const double others = (average * entries - best) / (entries - 1);
    match.AppendOdds(1, best, 3.2, 3.0, best, 3.2, 3.0, 0, true);
    for (int i = 1; i < entries; ++i)
        match.AppendOdds(1 + i, others, 3.2, 3.0, others, 3.2, 3.0, 0, true);
    return match;
}

class SeriesResultsTest : public CheckFixture
{
protected:
    void WriteSeason(const std::string& path, const CMatchArray& matches)
    {
        CCompetitionHeader header = MakeHeader(path, 2, 1);
        header.nOddsRecorded = 1;
        WriteCompetition(path, header, {MakeTeam(0, "Ash"), MakeTeam(1, "Birch")}, matches);
    }

    // The file's heading: an empty line, its path and dashes.
    std::string Heading(const std::string& path) const
    {
        return "\r\n" + DataFile(path) + "\r\n--------------------\r\n";
    }
};

TEST_F(SeriesResultsTest, TheReportListsEachFilesBetsInDateOrderWithTheirSummariesAndTheTotals)
{
    CMatchData extraTime = MakeOffer(20240904, 2, 1, 2.80, 2.30);
    extraTime.SetOvertime(1);
    extraTime.SetOvertimeKind(1);
    WriteSeason("Bets.qr", {MakeOffer(20240905, 1, 0, 2.80, 2.30), MakeOffer(20240901, 1, 0, 2.70, 2.30),
                            MakeOffer(20240902, 1, 0, 2.81, 2.00), MakeOffer(20240903, 1, 0, 2.80, 2.30, 5),
                            extraTime});
    WriteSeason("sub/More.qr", {MakeOffer(20241001, 3, 0, 2.80, 2.30)});
    WriteSeason("sub/None.qr", {MakeMatch(20241002, 1, 0)});

    ASSERT_TRUE(RunSeriesResults());

    EXPECT_EQ(ReadWholeFile(DataFile(kSeriesResultName)),
              Heading("Bets.qr") +
                  "04-Sep-2024:Ash-Birch\r\n05-Sep-2024:Ash-Birch\r\n=================\r\n"
                  "All:2 Correct:1 (AvgOdd 2.30) Bad:1 (AvgOdd 2.30) Stake:2.00 ClearWin:2.80 Koef:1.40\r\n" +
                  Heading("sub/More.qr") +
                  "01-Oct-2024:Ash-Birch\r\n=================\r\n"
                  "All:1 Correct:1 (AvgOdd 2.30) Bad:0 (AvgOdd 0.00) Stake:1.00 ClearWin:2.80 Koef:2.80\r\n" +
                  Heading("sub/None.qr") +
                  "\r\n\r\n\r\n"
                  "All:3 Correct:2 (AvgOdd 2.30) Bad:1 (AvgOdd 2.30) Stake:3.00 ClearWin:5.60 Koef:1.87\r\n");
}

TEST_F(SeriesResultsTest, WithoutAnyBetThereIsNoSummaryAndAnUnreadableFileEndsTheReport)
{
    WriteSeason("Bets.qr", {MakeOffer(20240901, 1, 0, 2.70, 2.30)});
    WriteSeason("None.qr", {MakeMatch(20241002, 1, 0)});
    ASSERT_TRUE(RunSeriesResults());
    EXPECT_EQ(ReadWholeFile(DataFile(kSeriesResultName)), Heading("Bets.qr") + Heading("None.qr"));

    WriteSeason("Bets.qr", {MakeOffer(20240901, 1, 0, 2.80, 2.30)});
    const std::string bytes = ReadWholeFile(DataFile("None.qr"));
    WriteWholeFile(DataFile("None.qr"), bytes.substr(0, bytes.size() / 2));
    WriteSeason("Other.qr", {MakeOffer(20240901, 1, 0, 2.80, 2.30)});

    EXPECT_EQ(RunSeriesResults().GetProblemText(), "Archive problem : " + DataFile("None.qr"));
    EXPECT_EQ(ReadWholeFile(DataFile(kSeriesResultName)),
              Heading("Bets.qr") +
                  "01-Sep-2024:Ash-Birch\r\n=================\r\n"
                  "All:1 Correct:1 (AvgOdd 2.30) Bad:0 (AvgOdd 0.00) Stake:1.00 ClearWin:2.80 Koef:2.80\r\n");
}

} // namespace
