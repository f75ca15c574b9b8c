// "SVK Book" and "SVK Finder" on the sample data: the generated thresholds
// list some of the demo matches and fixtures.

#include "sample_data_fixture.h"

#include "maintenance/svk_odds.h"
#include "model/helpers.h"
#include "platform/dates.h"

#include <filesystem>
#include <sstream>

namespace {

// The listed lines of a results file, checked against its count.
std::vector<std::string> ListedLines(const std::string& results)
{
    std::vector<std::string> listed;
    std::istringstream lines(results);
    std::string line;
    int count = -1;
    while (std::getline(lines, line)) {
        if (line.rfind("Home : ", 0) == 0 || line.rfind("Away : ", 0) == 0)
            listed.push_back(line);
        if (line.rfind("Count : ", 0) == 0)
            count = std::stoi(line.substr(8));
    }
    EXPECT_EQ(count, static_cast<int>(listed.size()));
    return listed;
}

} // namespace

TEST_F(SampleDataTest, BothSvkToolsListSomeOfTheDemoMatchesAndFixtures)
{
    SetTodayOverride(GetCivilDate(kBuildDay));
    CRecordingMessages messages;
    LoadAsAtStartUp();
    ClearTodayOverride();
    const std::string results = JoinPath(g_strDataDir, kSvkResultsFileName);

    const CFileResult book = RunSvkBook({});
    ASSERT_TRUE(book) << book.GetProblemText();
    const std::vector<std::string> matches = ListedLines(ReadWholeFile(results));
    const CFileResult finder = RunSvkFinder(g_arrCompetitionFixtures);
    ASSERT_TRUE(finder) << finder.GetProblemText();
    const std::vector<std::string> fixtures = ListedLines(ReadWholeFile(results));
    // The other tests count the files the build wrote.
    std::filesystem::remove(results);

    EXPECT_FALSE(matches.empty());
    EXPECT_FALSE(fixtures.empty());
    for (const std::vector<std::string>* listed : {&matches, &fixtures})
        for (const std::string& line : *listed)
            EXPECT_TRUE(line.find("SVK (Tatra Tipy)") != std::string::npos ||
                        line.find("SVK (Dunaj Stavky)") != std::string::npos)
                << line;
}
