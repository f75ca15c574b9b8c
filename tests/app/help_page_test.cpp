// The help page shipped as resources/quorlin.html: what it shows is shipped
// with it, its links land, and every button of the main window and of the
// maintenance strip has its section, named as F1 will ask for it.

#include "platform/byte_stream.h"
#include "support/help_page_text.h"
#include "ui/main_commands.h"
#include "ui/maintenance_commands.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

const std::filesystem::path kSourceDir = QUORLIN_SOURCE_DIR;

// The values of every attribute of that name, in the page's order.
std::vector<std::string> AttributeValues(const std::string& html, const std::string& name)
{
    std::vector<std::string> values;
    const std::string opening = name + "=\"";
    for (size_t at = html.find(opening); at != std::string::npos; at = html.find(opening, at + 1)) {
        // Only a whole attribute: "id" must not match the end of "grid".
        if (at == 0 || !std::isspace(static_cast<unsigned char>(html[at - 1])))
            continue;
        const size_t start = at + opening.size();
        const size_t end = html.find('"', start);
        if (end == std::string::npos)
            break;
        values.push_back(html.substr(start, end - start));
    }
    return values;
}

class HelpPage : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_html = ReadWholeFile((kSourceDir / "resources" / "quorlin.html").string());
        const std::vector<std::string> ids = AttributeValues(s_html, "id");
        s_ids.insert(ids.begin(), ids.end());
        ASSERT_EQ(ids.size(), s_ids.size()) << "an anchor stands twice";
    }

    static bool HasAnchor(const std::string& anchor) { return s_ids.count(anchor) > 0; }

    static inline std::string s_html;
    static inline std::set<std::string> s_ids;
};

TEST(HelpPageAnchor, FollowsTheCaption)
{
    const struct Case
    {
        const char* caption;
        const char* anchor;
    } cases[] = {
        {"OVERALL TABLE", "overall-table"},
        {"HOME - AWAY POWER", "home-away-power"},
        {"ODDS vs PREDICTIONS", "odds-vs-predictions"},
        {"&Prediction method", "prediction-method"},
        {"Import odds (avg)", "import-odds-avg"},
        {"Rounds prev.", "rounds-prev"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HelpPageAnchorOf(c.caption), c.anchor) << c.caption;
}

TEST_F(HelpPage, ShowsOnlyShippedPicturesAndLoadsNothingElse)
{
    const std::vector<std::string> pictures = AttributeValues(s_html, "src");
    EXPECT_FALSE(pictures.empty());
    const std::string folder = "pictures/";
    for (const std::string& picture : pictures) {
        ASSERT_EQ(picture.rfind(folder, 0), 0u) << picture;
        const std::string name = picture.substr(folder.size());
        EXPECT_EQ(name.find('/'), std::string::npos) << picture;
        EXPECT_TRUE(std::filesystem::is_regular_file(kSourceDir / "docs" / name)) << picture << " is not in docs/";
    }
    // A page opened from a folder or an installation has nothing else to load.
    for (const char* outside : {"<script", "<link", "<iframe", "url(", "@import"})
        EXPECT_EQ(s_html.find(outside), std::string::npos) << outside;
}

TEST_F(HelpPage, EveryLinkLandsInThePage)
{
    for (const std::string& link : AttributeValues(s_html, "href")) {
        ASSERT_FALSE(link.empty());
        EXPECT_EQ(link.front(), '#') << link << " leads out of the page";
        EXPECT_TRUE(HasAnchor(link.substr(1))) << link << " has no target";
    }
}

TEST_F(HelpPage, EveryMainWindowCommandHasItsSection)
{
    EXPECT_TRUE(HasAnchor("main-window"));
    for (const CMainCommandInfo& command : GetMainCommands())
        EXPECT_TRUE(HasAnchor(HelpPageAnchorOf(command.caption))) << command.caption;
}

TEST_F(HelpPage, EveryMaintenanceToolHasItsSection)
{
    EXPECT_TRUE(HasAnchor("maintenance-window"));
    for (const CMaintenanceCommandInfo& command : GetMaintenanceCommands())
        EXPECT_TRUE(HasAnchor(HelpPageAnchorOf(command.caption))) << command.caption;
}

// A section's text, as the tests that hold a window to its section read it:
// from its heading to the next heading of its level or a higher one (its own
// subsections included), the way a reader reads it.
TEST_F(HelpPage, ASectionRunsToTheNextHeadingOfItsLevel)
{
    const std::string page = HelpPageText();
    const struct Case
    {
        const char* anchor;
        const char* heading;
        const char* next; // the heading that follows the section
    } cases[] = {
        {"team-settings", "TEAM SETTINGS ", " IMPORT "},
        {"open-competition", "OPEN COMPETITION ", " OVERALL TABLE "},
        {"about", "ABOUT ", " Files, damaged files"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.anchor);
        const std::string section = HelpPageSectionText(c.anchor);
        EXPECT_EQ(section.rfind(c.heading, 0), 0u);
        EXPECT_EQ(section.find("href="), std::string::npos);
        const size_t at = page.find(section);
        ASSERT_NE(at, std::string::npos);
        EXPECT_EQ(page.compare(at + section.size(), std::string(c.next).size(), c.next), 0)
            << page.substr(at + section.size(), 40);
    }
    EXPECT_TRUE(HelpPageSectionText("no-such-section").empty());
}

} // namespace
