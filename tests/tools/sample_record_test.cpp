/*
 * Tests the record the sample builder leaves in a sample folder. FindChangesSinceBuild compares a
 * folder with that record and returns the relative paths that were edited, added or removed,
 * leaving out what a plain start and exit write. MakeWayForSample removes an unchanged sample and
 * moves a changed one aside under a dated name, reporting its changes. Each case starts from
 * WriteTinySample, which writes the record after the files.
 */
#include "sample_record.h"

#include "platform/byte_stream.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A sample of a few files, recorded as the builder records it.
void WriteTinySample(const std::string& folder)
{
    fs::create_directories(folder + "/England");
    WriteWholeFile(folder + "/Quorlin.cfg", "settings");
    WriteWholeFile(folder + "/England/England Premier League 2018-2019.qr", "season bytes");
    // An empty file, so that filling it tests a size that starts at zero.
    WriteWholeFile(folder + "/Fixtures.dat", "");
    // The record is written last, so it describes the files as they stand and anything written
    // afterwards counts as a change.
    WriteSampleRecord(folder);
}

using Strings = std::vector<std::string>;

} // namespace

// What a user does in the folder against what a plain start and exit leave.
TEST(SampleRecordTest, FindsTheUsersChangesOnly)
{
    const std::string season = "England/England Premier League 2018-2019.qr";
    struct Case
    {
        const char* what;
        std::function<void(const std::string& folder)> change;
        // Relative paths with forward slashes, in the order FindChangesSinceBuild returns them.
        Strings changes;
    };
    // The same-size edit turns "season bytes" into "season BYTES", 12 bytes each, and is still
    // expected to be found.
    const Case cases[] = {
        {"nothing", [](const std::string&) {}, {}},
        {"a start and an exit",
         [](const std::string& folder) {
             fs::create_directories(folder + "/pictures");
             WriteWholeFile(folder + "/pictures/main-window.png", "picture");
             WriteWholeFile(folder + "/quorlin.html", "page");
             WriteWholeFile(folder + "/Server.cfg", "http://127.0.0.1:4321\n");
             WriteWholeFile(folder + "/Quorlin.lock", "1234\n");
             // Rewriting a file with the same bytes is not a change.
             WriteWholeFile(folder + "/Quorlin.cfg", "settings");
             // A temporary file left by a cut-short save is ignored as well.
             WriteWholeFile(folder + "/England/Cut short.qr.tmp-a1B2c3", "half");
             fs::create_directories(folder + "/ImportWork");
         },
         {}},
        {"a season edited, same size",
         [&](const std::string& folder) { WriteWholeFile(folder + "/" + season, "season BYTES"); }, {season}},
        {"a setting changed", [](const std::string& folder) { WriteWholeFile(folder + "/Quorlin.cfg", "Settings"); },
         {"Quorlin.cfg"}},
        {"a file emptied", [&](const std::string& folder) { WriteWholeFile(folder + "/" + season, ""); }, {season}},
        {"a file filled", [](const std::string& folder) { WriteWholeFile(folder + "/Fixtures.dat", "x"); },
         {"Fixtures.dat"}},
        {"a competition and an export added",
         [](const std::string& folder) {
             fs::create_directories(folder + "/Mine");
             WriteWholeFile(folder + "/Mine/My League 2026-2027.qr", "mine");
             WriteWholeFile(folder + "/table.csv", "a;b;");
         },
         {"Mine/My League 2026-2027.qr", "table.csv"}},
        {"a file removed", [&](const std::string& folder) { fs::remove(folder + "/" + season); }, {season}},
        {"the record removed",
         [](const std::string& folder) { fs::remove(folder + "/" + std::string(kSampleRecordFileName)); },
         {kSampleRecordFileName}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh folder, so one case's changes never reach the next.
        CTempFolder work;
        WriteTinySample(work.Path());
        c.change(work.Path());
        EXPECT_EQ(FindChangesSinceBuild(work.Path()), c.changes);
    }
}

// An unchanged sample makes way; a changed one is kept aside, and a kept one
// is never overwritten by the next.
TEST(SampleRecordTest, KeepsAChangedSampleAsideAndReplacesAnUnchangedOne)
{
    CTempFolder work;
    const std::string sample = work.File("sample-data");
    Strings changes;
    // The result is the path of the kept folder, or empty when nothing was kept.
    EXPECT_EQ(MakeWayForSample(sample, 20261216, changes), "") << "no folder yet";
    fs::create_directories(sample);
    EXPECT_EQ(MakeWayForSample(sample, 20261216, changes), "") << "an empty folder";
    EXPECT_TRUE(fs::is_directory(sample));

    WriteTinySample(sample);
    WriteWholeFile(sample + "/Server.cfg", "http://127.0.0.1:4321\n");
    EXPECT_EQ(MakeWayForSample(sample, 20261216, changes), "");
    EXPECT_TRUE(changes.empty());
    // Server.cfg is what a start writes, so the sample counts as unchanged and is removed.
    EXPECT_FALSE(fs::exists(sample)) << "removed for the new sample";

    const std::string kept = work.File("sample-data.kept-20261216");
    // The first kept folder takes the day in its name, and later ones take "-2" and "-3" because
    // the earlier names are taken.
    for (const std::string& expected : {kept, kept + "-2", kept + "-3"}) {
        WriteTinySample(sample);
        // Each round writes its own target path into the file, so every kept folder can be told
        // apart.
        WriteWholeFile(sample + "/Fixtures.dat", expected);
        // A trailing slash on the folder gives the same kept name.
        EXPECT_EQ(MakeWayForSample(sample + "/", 20261216, changes), expected);
        EXPECT_EQ(changes, Strings {"Fixtures.dat"});
        EXPECT_FALSE(fs::exists(sample));
        EXPECT_EQ(ReadWholeFile(expected + "/Fixtures.dat"), expected) << "each keeps its own work";
    }

    // A folder from before the builder kept a record.
    fs::create_directories(sample);
    // A folder with no record reports the record's own name as its one change and is kept aside.
    WriteWholeFile(sample + "/Quorlin.cfg", "settings");
    EXPECT_EQ(MakeWayForSample(sample, 20261217, changes), work.File("sample-data.kept-20261217"));
    EXPECT_EQ(changes, Strings {kSampleRecordFileName});
}
