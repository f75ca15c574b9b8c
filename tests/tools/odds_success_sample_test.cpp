// "Odds Success" on the sample offer text: every match line it holds is
// recognised through its configuration and found among the stored results.

#include "sample_data_fixture.h"

#include "maintenance/odds_success.h"
#include "maintenance/text_source.h"
#include "model/helpers.h"
#include "platform/dates.h"

#include <sstream>

TEST_F(SampleDataTest, OddsSuccessFindsEveryMatchOfTheSampleOfferText)
{
    SetTodayOverride(GetCivilDate(kBuildDay));
    CRecordingMessages messages;
    LoadAsAtStartUp();
    const std::string today = GetTodayText();
    ClearTodayOverride();

    CTextSource source(GetDataDirectoryFile("Maintenance/Sample.bets"));
    std::vector<std::string> lines;
    std::string line;
    size_t matchLines = 0;
    int inClasses = 0;
    while (source.ReadLine(line)) {
        lines.push_back(line);
        if (line.find(" - ") == std::string::npos)
            continue;
        ++matchLines;
        // "<home> - <away> <1> <X> <2>": the home and the away odds count
        // where they fall within the classes.
        std::istringstream words(line);
        std::vector<std::string> fields;
        for (std::string word; words >> word;)
            fields.push_back(word);
        ASSERT_GE(fields.size(), 5u) << line;
        const double home = std::stod(fields[fields.size() - 3]);
        const double away = std::stod(fields.back());
        inClasses += (GetOddsSuccessClass(home) >= 0) + (GetOddsSuccessClass(away) >= 0);
    }
    ASSERT_GT(matchLines, 0u);

    const COddsSuccessOutcome outcome = CountOddsSuccess(lines, today);
    ASSERT_EQ(outcome.strProblem, "");
    // One line per found match, an empty line, then the 80 classes.
    std::istringstream text(outcome.strText);
    size_t found = 0;
    int offered = 0;
    while (std::getline(text, line) && line != "\r")
        ++found;
    while (std::getline(text, line)) {
        std::istringstream fields(line);
        std::string value;
        int count = 0;
        fields >> value >> count;
        offered += count;
    }
    EXPECT_EQ(found, matchLines);
    EXPECT_EQ(offered, inClasses);
    EXPECT_GT(inClasses, static_cast<int>(matchLines));
}
