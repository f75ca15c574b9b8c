/*
 * Tests WalkCompetitionFilesWhole, which reads each competition file below the data directory
 * whole and passes it to a visitor. Into CCompetitionFileFailures it gathers each file or folder
 * it could not read, each visitor result that failed, and each season left alone because an
 * earlier season of its chain is damaged. A progress callback that returns false ends the walk
 * early. FormatText joins the failure reasons under one heading.
 */
#include "platform/byte_stream.h"
#include "storage/competition_file_walk.h"
#include "storage_fixture.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

class CompetitionFileWalkTest : public StorageTest
{
protected:
    // Writes a season with two teams and no matches into the data directory, optionally naming one
    // earlier season. ASSERT_TRUE here returns only from this helper, so a failed write fails the
    // test without stopping the caller.
    void WriteSeason(const std::string& name, const std::string& shownName, const std::string& previousSeason = {})
    {
        CCompetitionHeader header;
        header.strDisplayName = shownName;
        header.nKind = 1;
        if (!previousSeason.empty())
            header.arrPreviousSeasonFiles.push_back(previousSeason);
        CTeamArray teams(2);
        teams[0].SetNameAndId(0, "Ash");
        teams[1].SetNameAndId(1, "Birch");
        CMatchArray matches;
        ASSERT_TRUE(WriteCompetitionFile(DataFile(name), header, teams, matches));
    }
};

} // namespace

TEST_F(CompetitionFileWalkTest, UnreadableFilesAreListedAndNeverVisitedAndTheWalkGoesOn)
{
    WriteSeason("A.qr", "Alpha");
    // A hundred bytes of filler are no competition: the file must be listed as an archive problem
    // and never visited.
    WriteWholeFile(DataFile("B.qr"), std::string(100, 'x'));
    // The upper-case extension still makes a competition file, while notes.txt below is neither
    // visited nor listed.
    WriteSeason("C.QR", "Gamma");
    WriteWholeFile(DataFile("notes.txt"), "not a competition");

    std::vector<std::string> visited;
    CCompetitionFileFailures failures;
    WalkCompetitionFilesWhole({}, {}, nullptr, [&](CWholeCompetition& read) {
        visited.push_back(read.competition.header.strDisplayName);
        // A write that fails is listed as well.
        if (read.competition.header.strDisplayName == "Gamma")
            return CFileResult::Failed(FileStatus::Unwritable, read.path);
        return CFileResult::Done(read.path);
    }, failures);

    // Sorted because the test does not rely on the order in which the walk meets files.
    std::sort(visited.begin(), visited.end());
    EXPECT_EQ(visited, (std::vector<std::string>{"Alpha", "Gamma"}));
    ASSERT_EQ(failures.GetFailures().size(), 2u);
    std::vector<std::string> reasons;
    for (const CCompetitionFileFailure& failure : failures.GetFailures())
        reasons.push_back(failure.reason);
    std::sort(reasons.begin(), reasons.end());
    EXPECT_EQ(reasons, (std::vector<std::string>{"Archive problem : " + DataFile("B.qr"),
                                                 "File problem : " + DataFile("C.QR")}));
    EXPECT_EQ(failures.FormatText(), "These files were not changed :\n" + failures.GetFailures()[0].reason + "\n" +
                                         failures.GetFailures()[1].reason);
    // With no failures the text is empty, not just the heading.
    EXPECT_EQ(CCompetitionFileFailures().FormatText(), "");
}

TEST_F(CompetitionFileWalkTest, AFolderThatCannotBeListedIsAFailureNamingItAndTheWalkGoesOn)
{
    fs::create_directories(DataFile("B/Locked"));
    WriteSeason("A.qr", "Alpha");
    WriteSeason("B/Locked/Hidden.qr", "Hidden");
    WriteSeason("C.qr", "Gamma");
    // Plain permissions on the data folder and on the two seasons leave the locked folder as the
    // only thing that cannot be read.
    SetPermissions(m_dataDir.Path(), 0755);
    SetPermissions(DataFile("A.qr"), 0644);
    SetPermissions(DataFile("C.qr"), 0644);

    std::vector<std::string> visited;
    CCompetitionFileFailures failures;
    {
        const CUnlistableFolder locked(DataFile("B/Locked"));
        if (!locked.IsEffective())
            GTEST_SKIP() << "file permissions cannot be made to bite here";
        WalkCompetitionFilesWhole({}, {}, nullptr, [&](CWholeCompetition& read) {
            visited.push_back(read.competition.header.strDisplayName);
            return CFileResult::Done(read.path);
        }, failures);
    }
    EXPECT_EQ(visited, (std::vector<std::string>{"Alpha", "Gamma"}));
    EXPECT_EQ(failures.FormatText(), "These files were not changed :\nFile problem : " + DataFile("B/Locked"));
    ASSERT_EQ(failures.GetFailures().size(), 1u);
    EXPECT_EQ(failures.GetFailures()[0].path, DataFile("B/Locked"));
}

TEST_F(CompetitionFileWalkTest, ASeasonLeftAloneForADamagedEarlierSeasonIsNamedItself)
{
    // Two later seasons chain to one damaged season: each of the three stays
    // as it was, and the list says so of each, not three times of the damaged one.
    WriteWholeFile(DataFile("Alpha 2023.qr"), std::string(100, 'x'));
    WriteSeason("Alpha 2024.qr", "Alpha 2024", "Alpha 2023.qr");
    WriteSeason("Alpha 2025.qr", "Alpha 2025", "Alpha 2024.qr");

    // With earlier seasons on, each season is read together with its chain. The damage in 2023
    // therefore reaches 2024 directly and 2025 through 2024.
    CWholeFileWalkOptions options;
    options.earlierSeasons = true;
    int visited = 0;
    CCompetitionFileFailures failures;
    WalkCompetitionFilesWhole({}, options, nullptr, [&](CWholeCompetition& read) {
        ++visited;
        return CFileResult::Done(read.path);
    }, failures);

    EXPECT_EQ(visited, 0);
    std::vector<std::string> reasons;
    for (const CCompetitionFileFailure& failure : failures.GetFailures())
        reasons.push_back(failure.reason);
    std::sort(reasons.begin(), reasons.end());
    const std::string damaged = "Archive problem : " + DataFile("Alpha 2023.qr");
    EXPECT_EQ(reasons, (std::vector<std::string>{DataFile("Alpha 2024.qr") + " : " + damaged,
                                                 DataFile("Alpha 2025.qr") + " : " + damaged, damaged}));
}

TEST_F(CompetitionFileWalkTest, ProgressCanStopTheWalk)
{
    WriteSeason("A.qr", "Alpha");
    WriteSeason("B.qr", "Beta");
    int asked = 0, visited = 0;
    CCompetitionFileFailures failures;
    // The first call returns true (asked becomes 1) and the second returns false (asked becomes
    // 2). One season is visited, and stopping counts as no failure.
    WalkCompetitionFilesWhole({}, {}, [&](const std::string&) { return ++asked < 2; },
                              [&](CWholeCompetition& read) {
                                  ++visited;
                                  return CFileResult::Done(read.path);
                              },
                              failures);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(visited, 1);
    EXPECT_TRUE(failures.IsEmpty());
}
