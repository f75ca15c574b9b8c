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
    void WriteSeason(const std::string& name, const std::string& shownName)
    {
        CCompetitionHeader header;
        header.strDisplayName = shownName;
        header.nKind = 1;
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
    WriteWholeFile(DataFile("B.qr"), std::string(100, 'x'));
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
    EXPECT_EQ(CCompetitionFileFailures().FormatText(), "");
}

TEST_F(CompetitionFileWalkTest, ProgressCanStopTheWalk)
{
    WriteSeason("A.qr", "Alpha");
    WriteSeason("B.qr", "Beta");
    int asked = 0, visited = 0;
    CCompetitionFileFailures failures;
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
