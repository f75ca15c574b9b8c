/*
 * Tests the rule that picks competition files by path and the two walks built on it. The folder
 * walk loads each such file below the data directory into the open-competition globals before
 * calling back. The catalogue walk looks up each catalogue part by file name in the tree and hands
 * found parts to a loader. Both end, naming the path, at a folder they cannot list, and the
 * catalogue walk also ends at a file its loader cannot read. The last test covers the report file
 * the maintenance commands write.
 */
#include "maintenance/competition_walks.h"
#include "maintenance/maintenance_report.h"

#include "check_fixture.h"
#include "platform/byte_stream.h"
#include "platform/exceptions.h"

#include <gtest/gtest.h>

namespace {

// The extension is compared without regard to case, so CUP.QR and Mixed.Qr pass, while .qrx and a
// text after .qr do not.
TEST(CompetitionFilePathTest, TakesTheTextAfterTheLastPointOfTheWholePath)
{
    struct Case
    {
        const char* path;
        bool competition;
    };
    const Case cases[] = {
        {"/data/League 2006.qr", true},
        {"/data/a/b/CUP.QR", true},
        {"/data/Mixed.Qr", true},
        {"League.qr", true},
        {"/data/x.qrx", false},
        {"/data/x.q", false},
        {"/data/noext", false},
        {".qr", false},                 // no point after the first character
        {"/data/.qr", true},            // the rule reads the whole path, not the name
        {"/data/old.qr/inside", false}, // only the folder holds a point
        {"/data/League.qr.tmp-Ab12Cd", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsCompetitionFilePath(c.path), c.competition) << c.path;
}

using CompetitionWalksTest = CheckFixture;

// Besides the competition files the tree holds files that only look like one
// (each would stop the walk as damaged if it were loaded).
TEST_F(CompetitionWalksTest, BothWalksFindACompetitionTwoFoldersDownAndPassOverOtherFiles)
{
    // Deep.QR, two folders down, checks both the recursion and the upper-case extension; dotted.qr
    // is a folder and must not be taken as a file.
    WriteCompetition("Top.qr", MakeHeader("Top", 1), {MakeTeam(0, "T")}, {});
    WriteCompetition("a/b/Deep.QR", MakeHeader("Deep", 1), {MakeTeam(0, "D")}, {});
    WriteWholeFile(DataFile("x.qrx"), "junk");
    WriteWholeFile(DataFile("noext"), "junk");
    std::filesystem::create_directories(DataFile("dotted.qr"));
    WriteWholeFile(DataFile("dotted.qr/inside"), "junk");

    std::string folder;
    std::vector<std::string> visited;
    // With an empty folder argument the walk starts at the data directory and writes it back to
    // folder. By the time the callback runs, the file is loaded, so the global file path equals
    // the visited path and the name comes from its header.
    const CFileResult walked = WalkCompetitionFolder(folder, [&](const std::string& path) {
        EXPECT_EQ(g_strCompetitionFile, path);
        visited.push_back(path + " " + g_strCompetitionName);
    });
    EXPECT_TRUE(walked.IsOk()) << walked.GetProblemText();
    EXPECT_EQ(folder, g_strDataDir);
    EXPECT_EQ(visited, (std::vector<std::string> {DataFile("Top.qr") + " Top", DataFile("a/b/Deep.QR") + " Deep"}));

    // The catalogue names the part by its bare file name only; the walk still finds it in a/b and
    // gives its full path.
    AddCompetition("Deep", {{"DP", "Deep.QR", 1}});
    std::vector<std::string> parts;
    const auto visitPart = [&](const CCataloguePart& part) {
        EXPECT_TRUE(part.loaded);
        parts.push_back(part.leagueCode + " " + part.fileName + " " + part.path + " " + g_strCompetitionName);
    };
    const CFileResult catalogued = WalkCompetitionCatalogue(CatalogueParts::Flagged, Loader(), visitPart);
    EXPECT_TRUE(catalogued.IsOk());
    EXPECT_EQ(parts, std::vector<std::string> {"DP Deep.QR " + DataFile("a/b/Deep.QR") + " Deep"});
}

// What the loader makes of a found file decides whether the walk goes on.
TEST_F(CompetitionWalksTest, TheCatalogueWalkStopsOnlyAtAFileThatCannotBeRead)
{
    WriteCompetition("Found.qr", MakeHeader("Found", 1), {}, {});
    WriteCompetition("Last.qr", MakeHeader("Last", 1), {}, {});
    // Found.qr is flagged and present, Nowhere.qr is flagged 2 and absent, and Last.qr is
    // unflagged in First and flagged in Second. A flag of 2 counts as flagged, since N is visited,
    // while S with flag 0 never is.
    AddCompetition("First", {{"F", "Found.qr", 1}, {"N", "Nowhere.qr", 2}, {"S", "Last.qr", 0}});
    AddCompetition("Second", {{"L", "Last.qr", 1}});

    struct Case
    {
        FileStatus loaderStatus;
        std::vector<std::string> visits; // league code, loaded
        bool stops;
    };
    const Case cases[] = {
        {FileStatus::Ok, {"F 1", "N 0", "L 1"}, false},
        {FileStatus::Missing, {"F 0", "N 0", "L 0"}, false},
        {FileStatus::Unreadable, {}, true},
        {FileStatus::Damaged, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.loaderStatus));
        std::vector<std::string> loads;
        std::vector<std::string> visits;
        // The loader records each path and reports the case's status. Missing leaves parts
        // unloaded but lets the walk go on, while Unreadable or Damaged ends it at Found.qr before
        // any part is visited.
        const CFileResult result = WalkCompetitionCatalogue(
            CatalogueParts::Flagged,
            [&](const std::string& path) {
                loads.push_back(path);
                return CFileResult::Failed(c.loaderStatus, path);
            },
            [&](const CCataloguePart& part) {
                visits.push_back(part.leagueCode + (part.loaded ? " 1" : " 0"));
                if (part.leagueCode == "N")
                    EXPECT_TRUE(part.path.empty());
                else
                    EXPECT_EQ(part.path, DataFile(part.fileName));
            });
        EXPECT_EQ(visits, c.visits);
        // The part not found is never handed to the loader, the unflagged one not looked for.
        if (c.stops) {
            EXPECT_EQ(loads, std::vector<std::string> {DataFile("Found.qr")});
            EXPECT_EQ(result.status, c.loaderStatus);
            EXPECT_EQ(result.path, DataFile("Found.qr"));
        } else {
            EXPECT_EQ(loads, (std::vector<std::string> {DataFile("Found.qr"), DataFile("Last.qr")}));
            EXPECT_TRUE(result.IsOk());
        }
    }
}

// A folder that cannot be listed may hide a file of either walk: both end at
// it, naming it, rather than report the files they saw as all there is.
TEST_F(CompetitionWalksTest, BothWalksEndAtAFolderThatCannotBeListed)
{
    WriteCompetition("a/Seen.qr", MakeHeader("Seen", 1), {MakeTeam(0, "S")}, {});
    WriteCompetition("b/Hidden.qr", MakeHeader("Hidden", 1), {MakeTeam(0, "H")}, {});
    WriteCompetition("c/Later.qr", MakeHeader("Later", 1), {MakeTeam(0, "L")}, {});
    AddCompetition("Seen", {{"SE", "Seen.qr", 1}});
    AddCompetition("Hidden", {{"HI", "Hidden.qr", 1}});
    AddCompetition("Later", {{"LA", "Later.qr", 1}});
    // Everything but the locked folder is made readable, so the only problem either walk can meet
    // is folder b.
    SetPermissions(m_dataDir.Path(), 0755);
    for (const char* file : {"a/Seen.qr", "c/Later.qr"})
        SetPermissions(DataFile(file), 0644);

    std::vector<std::string> visited, parts;
    CFileResult walked, catalogued;
    {
        // The results are kept in variables outside this block, so they are checked after the lock
        // object is gone.
        const CUnlistableFolder locked(DataFile("b"));
        if (!locked.IsEffective())
            GTEST_SKIP() << "file permissions cannot be made to bite here";
        std::string folder;
        walked = WalkCompetitionFolder(folder, [&](const std::string&) { visited.push_back(g_strCompetitionName); });
        catalogued = WalkCompetitionCatalogue(CatalogueParts::Every, Loader(), [&](const CCataloguePart& part) {
            parts.push_back(part.fileName + (part.loaded ? " 1" : " 0"));
        });
    }
    // The folder walk saw a/Seen.qr and stopped at b, so c/Later.qr was never visited; the problem
    // text names the folder itself.
    EXPECT_EQ(visited, std::vector<std::string> {"Seen"});
    EXPECT_EQ(walked.GetProblemText(), "File problem : " + DataFile("b"));
    // Even with every part asked for, Hidden and Later are never reported as not found: the
    // catalogue walk ends at b instead.
    EXPECT_EQ(parts, std::vector<std::string> {"Seen.qr 1"}) << "never told as not found";
    EXPECT_EQ(catalogued.GetProblemText(), "File problem : " + DataFile("b"));
}

// Opening truncates the old text and each line gets CRLF. The byte 0xE9 is written as it is, and
// the lines are on disk after destruction even without Close. Opening a path that is a folder
// throws.
TEST_F(CompetitionWalksTest, AReportHoldsItsLinesAsWrittenAlsoWhenNotClosed)
{
    WriteWholeFile(DataFile("Report.txt"), "old report");
    {
        CMaintenanceReport report("Report.txt");
        EXPECT_EQ(report.GetPath(), DataFile("Report.txt"));
        report.WriteLine("Z\xE9 1");
        report.WriteLine({});
        report.Close();
    }
    EXPECT_EQ(ReadWholeFile(DataFile("Report.txt")), "Z\xE9 1\r\n\r\n");

    {
        CMaintenanceReport report("Report.txt");
        report.WriteLine("cut short");
    }
    EXPECT_EQ(ReadWholeFile(DataFile("Report.txt")), "cut short\r\n");

    std::filesystem::create_directories(DataFile("Folder.txt"));
    EXPECT_THROW(CMaintenanceReport("Folder.txt"), CFileException);
}

} // namespace
