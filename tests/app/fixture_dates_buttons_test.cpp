// "CheFi" and "RepFi" on the strip: they work on the fixtures held in memory;
// RepFi leaves the stored file and the fixture overview rows alone.

#include "maintenance_window_fixture.h"

namespace {

// Every fixture is Ash against Birch at 18:00, one per date, in the order the dates are given.
CCompetitionFixtures MakeFixtures(const std::string& name, const std::vector<int>& dates)
{
    CCompetitionFixtures competition(name);
    for (const int date : dates)
        competition.m_arrFixtures.emplace_back().Set(0, 1, "Ash", "Birch", date, "18:00", 0);
    return competition;
}

class FixtureDatesButtonsTest : public MaintenanceWindowFixture
{
protected:
    void WriteData() override
    {
        // SaveFixtures writes this two-date set to Fixtures.dat. It differs from what HoldFixtures
        // later puts in memory, so the stored file and memory can be told apart.
        g_arrCompetitionFixtures = {MakeFixtures("League.qr", {20061009, 20061011})};
        SaveFixtures();
    }

    // The fixtures as the start left them would depend on today's date: the
    // tests put their own in memory, with one overview row.
    void HoldFixtures()
    {
        g_arrCompetitionFixtures = {MakeFixtures("League.qr", {20061009, 20061010, 20061011}),
                                    MakeFixtures("Cup.qr", {20061004})};
        g_arrFixtures.clear();
        // The one overview row is taken from League's first fixture, which RepFi later removes
        // from memory without touching this row.
        g_arrFixtures.emplace_back().SetFromEntry("League", g_arrCompetitionFixtures[0].m_arrFixtures[0]);
    }

    std::vector<int> Dates(size_t competition) const
    {
        std::vector<int> dates;
        // at() throws for a competition index past the end.
        for (const CFixtureEntry& fixture : g_arrCompetitionFixtures.at(competition).m_arrFixtures)
            dates.push_back(fixture.GetDate());
        return dates;
    }
};

TEST_F(FixtureDatesButtonsTest, CheFiShowsTheOldestDateOrZero)
{
    // With no competitions held, CheFi reports 0.
    g_arrCompetitionFixtures.clear();
    Click(MaintenanceCommand::CheFi);
    HoldFixtures();
    Click(MaintenanceCommand::CheFi);
    // The oldest date is taken across all competitions: Cup's 20061004 is older than League's
    // first fixture.
    EXPECT_EQ(Texts(), (std::vector<std::string> {"Information: Oldest fixture date : 0",
                                                  "Information: Oldest fixture date : 20061004"}));
    for (const auto& message : m_messages.messages)
        EXPECT_EQ(message.icon, MessageIcon::Information);
}

TEST_F(FixtureDatesButtonsTest, RepFiTrimsTheFixturesInMemoryOnly)
{
    HoldFixtures();
    const std::vector<CFixtureData> rows = g_arrFixtures;
    const std::string stored = Bytes("Fixtures.dat");
    ASSERT_FALSE(stored.empty());

    // Fixtures dated on or before 20061010 go: League loses 20061009 and 20061010 and keeps
    // 20061011, and Cup loses its only fixture.
    WriteWholeFile(m_data.File("RepFi.dat"), "20061010\n");
    Click(MaintenanceCommand::RepFi);
    EXPECT_TRUE(Texts().empty());
    EXPECT_EQ(Dates(0), std::vector<int> {20061011});
    EXPECT_TRUE(Dates(1).empty());
    // Neither the saved file nor the overview rows follow the trimming.
    EXPECT_EQ(Bytes("Fixtures.dat"), stored);
    EXPECT_EQ(g_arrFixtures, rows);
}

TEST_F(FixtureDatesButtonsTest, RepFiWithoutItsFileSaysSoAndRemovesNothing)
{
    HoldFixtures();
    Click(MaintenanceCommand::RepFi);
    // Without RepFi.dat, RepFi reports the file problem and removes no fixture from either
    // competition.
    EXPECT_EQ(Texts(), std::vector<std::string> {"Error: File problem : RepFi.dat"});
    EXPECT_EQ(Dates(0), (std::vector<int> {20061009, 20061010, 20061011}));
    EXPECT_EQ(Dates(1), std::vector<int> {20061004});
}

} // namespace
