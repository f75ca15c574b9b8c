// "Build impodds" and "FL Import" as the maintenance strip runs them: the
// source asked for in the tool folder, the files left in the data directory
// and what the user is told.

#include "maintenance_window_fixture.h"
#include "storage/competition_file.h"
#include "storage/field_cipher.h"
#include "update/gzip_file.h"

#include <algorithm>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

// Each question the file dialog stub records is this filter followed by "@" and the folder the
// dialog starts in, which is how the test compares the two clicks.
const char* const kFilter = "Quorlin Text Complete Leagues/Matches Files (*.tlqr)|*.tlqr||";

// A maintenance-mode main window over a data directory with one season and a
// competition list that also names a file that is not there.
class DatabaseUpdateButtonsTest : public MaintenanceWindowFixture
{
protected:
    // One season file is written: two teams and one match carrying one odds entry from bookmaker
    // 3. The competition list names that file and a second part whose file is never written.
    void WriteData() override
    {
        CCompetitionHeader header;
        header.strDisplayName = "Alpha League";
        header.nKind = 1;
        CTeamArray teams(2);
        teams[0].SetNameAndId(0, "Ash");
        teams[1].SetNameAndId(1, "Birch");
        CMatchArray matches(1);
        matches[0].SetDate(20240901);
        matches[0].SetTeams(0, 1);
        // The six prices appear in this order in the expected packed stream, as the six doubles.
        matches[0].AppendOdds(3, 2.0, 3.0, 4.0, 2.0, 3.0, 4.0, 0, true);
        ASSERT_TRUE(WriteCompetitionFile("Alpha 2024.qr", header, teams, matches));
        CActualCompetition alpha("Alpha League");
        alpha.AddPart("ALP", "Alpha 2024.qr", 1);
        // This part has no file in the data directory. Build impodds still packs its name, with a
        // match count of zero, and FL Import names it as not built.
        alpha.AddPart("ALP", "Gone 2024.qr", 1);
        g_arrActualCompetitions = {alpha};
    }
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(MaintenanceWindowFixture::SetUp());
        fs::create_directories(m_tools.Path());
        // The packed output begins with the first two of these lines as cipher text and the third
        // as a cipher int.
        WriteWholeFile(m_tools.File("Leagues.tlqr"), "05.20\n20.08.2026\n0\n");
        // The tool folder starts at the data directory, so the tests can show that choosing a
        // source file moves it to that file's folder.
        g_strToolFolder = m_data.Path();
    }

    std::vector<std::string> DataFiles() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_data.Path()))
            names.push_back(entry.path().filename().string());
        // Sorting makes the comparisons independent of the order in which the directory is
        // iterated.
        std::sort(names.begin(), names.end());
        return names;
    }

    // The source file and the unpacked check file live outside the data directory, so the
    // data-directory listings show only what the commands write there.
    CTempFolder m_tools;
};

} // namespace

TEST_F(DatabaseUpdateButtonsTest, BuildImpoddsPacksTheOddsOfTheListedSeasons)
{
    // Cancelled: nothing is built.
    Click(MaintenanceCommand::BuildImpodds);
    EXPECT_FALSE(fs::exists(m_data.File("import.oqr")));

    m_messages.answer = m_tools.File("Leagues.tlqr");
    Click(MaintenanceCommand::BuildImpodds);

    // Both clicks offered the same starting folder. The cancelled click did not move the tool
    // folder, so the second click still started in the data directory.
    EXPECT_EQ(m_messages.asked, (std::vector<std::string> {std::string(kFilter) + "@" + m_data.Path(),
                                                           std::string(kFilter) + "@" + m_data.Path()}));
    EXPECT_EQ(g_strToolFolder, m_tools.Path());
    // The cancelled click still produces an error, with nothing after the colon. Only the second
    // click reports a packed file.
    EXPECT_EQ(Texts(), (std::vector<std::string> {"Error: Not loaded : ", "Quorlin: Packed file is ok"}));
    // The expected stream is built with the same cipher writers. It holds the source header, then
    // the number of listed parts, then, for each part, its name, its match count and each match's
    // fields.
    CMemoryFile expected;
    WriteFileCipherText(expected, "05.20");
    WriteFileCipherText(expected, "20.08.2026");
    WriteFileCipherInt(expected, 0);
    // Both parts of the competition list are counted here, including the one whose file is absent.
    WriteFileCipherInt(expected, 2);
    WriteFileCipherString(expected, "Alpha 2024.qr");
    WriteFileCipherInt(expected, 1);
    WriteFileCipherInt(expected, 20240901);
    WriteFileCipherCode(expected, "");
    // The remaining ints and doubles are the match's one odds entry, with the prices in the order
    // they were appended.
    for (int value : {0, 1, 0, 1, 3})
        WriteFileCipherInt(expected, value);
    for (double value : {2.0, 3.0, 4.0, 2.0, 3.0, 4.0})
        WriteFileCipherDouble(expected, value);
    for (int value : {0, 1})
        WriteFileCipherInt(expected, value);
    WriteFileCipherString(expected, "Gone 2024.qr");
    WriteFileCipherInt(expected, 0);
    // import.oqr is gzip-compressed. It is unpacked into the tool folder so the raw cipher stream
    // can be compared, and hex makes any mismatch readable.
    ASSERT_EQ(GunzipFile(m_data.File("import.oqr"), m_tools.File("check")), GzipReadResult::Done);
    EXPECT_EQ(ToHex(ReadWholeFile(m_tools.File("check"))), ToHex(expected.GetBytes()));
    EXPECT_TRUE(g_strCompetitionFile.empty());
}

TEST_F(DatabaseUpdateButtonsTest, FlImportLeavesTheLeagueFilesAndNamesThePartsItCouldNotBuild)
{
    // This stale league file belongs to the part that cannot be built; the import leaves no file
    // of that name behind.
    WriteWholeFile(m_data.File("Gone 2024.cqr"), "an older run's league file");
    const std::vector<std::string> before = DataFiles();
    m_messages.answer = m_tools.File("Leagues.tlqr");
    Click(MaintenanceCommand::FlImport);

    // Only the absent part is named, so the Alpha season built without complaint.
    EXPECT_EQ(Texts(), (std::vector<std::string> {"Error: League files not built :\nFile problem : Gone 2024.qr"}));
    std::vector<std::string> expected = before;
    // The expected listing is the earlier listing without the stale file and with the newly built
    // Alpha league file; every other file stays.
    expected.erase(std::find(expected.begin(), expected.end(), "Gone 2024.cqr"));
    expected.push_back("Alpha 2024.cqr");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(DataFiles(), expected);
    // Choosing the source moves the tool folder here too, as it does for Build impodds.
    EXPECT_EQ(g_strToolFolder, m_tools.Path());
}
