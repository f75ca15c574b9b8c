/*
 * Tests the converters that turn the companion program's tab-separated exports into the
 * '#'-separated files this program reads. Single league and company export lines are converted on
 * their own. Whole files are then built for the leagues database, the bookmakers file and the
 * short-id teams file. Write and Bytes put and read whole files at DataFile paths. Each build is
 * checked for what it reports (status, the path that failed, counts). It is also checked for
 * leaving the previous output byte for byte when an input is missing, a line fails or the target
 * cannot be written.
 */
#include "maintenance/companion_converters.h"

#include "maintenance/companion_tables.h"
#include "model/globals.h"
#include "platform/byte_stream.h"
#include "storage/data_files.h"
#include "storage/storage_fixture.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

// A "leagues.dat" line of seventeen fields whose seventeenth is given, with
// or without a tab after it.
std::string LeaguesExportLine(const std::string& name, const std::string& number, const std::string& folder,
                              const std::string& seventeenth, bool closed = true)
{
    // The fields are name, key, number and the fourth, then placeholders f5 to f16, then the
    // seventeenth. For example ("Premier", "12", "England", "S") gives Premier, key, 12, England,
    // f5 … f16 and S, each separated by a tab, with a closing tab.
    std::string line = name + "\tkey\t" + number + "\t" + folder;
    for (int field = 5; field <= 16; ++field)
        line += "\tf" + std::to_string(field);
    return line + "\t" + seventeenth + (closed ? "\t" : "");
}

class CompanionConvertersTest : public StorageTest
{
protected:
    void Write(const std::string& name, const std::string& text) { WriteWholeFile(DataFile(name), text); }
    std::string Bytes(const std::string& name) const { return ReadWholeFile(DataFile(name)); }
};

TEST_F(CompanionConvertersTest, LeaguesExportLinesBecomeLeaguesDbLines)
{
    // The seventeenth field is used only when a tab closes it; otherwise the output stops after
    // the fourth field with a trailing '#'. A seventeenth field without '#' gets an empty folder
    // in front of it. The number is read as digits after leading blanks, so " 0012x" becomes 12. A
    // line is rejected if its name, key or number is empty, if no tab closes the fourth field, or
    // if its name is name_svk or XXX.
    const struct
    {
        std::string line;
        const char* expected; // nullptr: skipped
    } cases[] = {
        {LeaguesExportLine("Premier", "12", "England", "Folder#S"), "12#Premier#England#Folder#S"},
        {LeaguesExportLine("Premier", "12", "England", "S"), "12#Premier#England##S"},
        {LeaguesExportLine("Premier", " 0012x", "", "F"), "12#Premier###F"},
        {LeaguesExportLine("Premier", "12", "England", "Folder#S", false), "12#Premier#England#"},
        {"Premier\tkey\t12\tEngland\tf5\t", "12#Premier#England#"},
        {"Premier\tkey\t12\tEngland\t", "12#Premier#England#"},
        {"Premier\tkey\t12\tEngland", nullptr},
        {LeaguesExportLine("", "12", "England", "F"), nullptr},
        {"Premier\t\t12\tEngland\t", nullptr},
        {"Premier\tkey\t\tEngland\t", nullptr},
        {LeaguesExportLine("name_svk", "12", "England", "F"), nullptr},
        {LeaguesExportLine("XXX", "12", "England", "F"), nullptr},
    };
    for (const auto& c : cases) {
        // The output starts with a non-empty value so that a match shows it came from the call;
        // after a rejection its contents are not checked.
        std::string converted = "unchanged";
        EXPECT_EQ(ConvertLeaguesExportLine(c.line, converted), c.expected != nullptr) << c.line;
        if (c.expected) {
            EXPECT_EQ(converted, c.expected) << c.line;
        }
    }
}

TEST_F(CompanionConvertersTest, CompaniesExportLinesBecomeBookmakers)
{
    // The market is lowercased and leading zeros are dropped from the first number, which may be
    // negative. The key is everything after a leading "##", and blanks are allowed before it, so
    // tabs and trailing blanks stay. A single '#', "##" not at the start, an empty sixth field or
    // market, a missing seventh field, or the names name and XXX make the line not taken.
    const struct
    {
        const char* line;
        bool taken;
        CBookmakerData bookmaker;
    } cases[] = {
        {"Bet One\t7\tWWW\t3\thttps://one.example\tx\t  ##Key\tTail ", true,
         CBookmakerData("Bet One", "www", "https://one.example", 7, 3, "Key\tTail ")},
        {"Bet Two\t08\tSvk\t-2\taddress\tx\t##", true, CBookmakerData("Bet Two", "svk", "address", 8, -2, "")},
        {"Bet One\t7\tWWW\t3\taddress\tx\t  #Key", false, {}},
        {"Bet One\t7\tWWW\t3\taddress\tx\tKey##", false, {}},
        {"Bet One\t7\tWWW\t3\taddress\t\t##Key", false, {}},
        {"Bet One\t7\t\t3\taddress\tx\t##Key", false, {}},
        {"Bet One\t7\tWWW\t3\taddress\tx", false, {}},
        {"name\t7\tWWW\t3\taddress\tx\t##Key", false, {}},
        {"XXX\t7\tWWW\t3\taddress\tx\t##Key", false, {}},
    };
    for (const auto& c : cases) {
        CBookmakerData bookmaker;
        EXPECT_EQ(ParseCompaniesExportLine(c.line, bookmaker), c.taken) << c.line;
        if (c.taken) {
            EXPECT_EQ(bookmaker, c.bookmaker) << c.line;
        }
    }
}

TEST_F(CompanionConvertersTest, LeaguesDbIsReplacedOnlyByLinesThatLoad)
{
    // Empty teams and countries exports let the build go ahead; the last case removes one of them.
    Write(kTeamsExportName, "");
    Write(kCountriesExportName, "");
    Write(kMarvexLeaguesFileName, "9#Old#Three#Folder#S\r\n");
    const std::string old = Bytes(kMarvexLeaguesFileName);

    // Field 17 carries the folder and the marker: every line loads.
    Write(kLeaguesExportName, "name_svk\tkey\tid\tcountry\t\n" +
                                  LeaguesExportLine("Premier", "12", "England", "Eng#S") + "\n" +
                                  LeaguesExportLine("Liga", "14", "Spain", "Esp#S#3") + "\r\n");
    // The name_svk header line is skipped without counting as a failure, and both LF and CR LF
    // export lines come out ending in CR LF.
    CLeaguesDbBuild build = BuildLeaguesDbFile();
    EXPECT_TRUE(build.file.IsOk());
    EXPECT_EQ(build.failedLines, 0);
    EXPECT_EQ(Bytes(kMarvexLeaguesFileName), "12#Premier#England#Eng#S\r\n14#Liga#Spain#Esp#S#3\r\n");
    // Putting the old file back lets the next case show that a failed build leaves it untouched.
    Write(kMarvexLeaguesFileName, old);

    // An empty country, or no marker: those lines would lose their leagues.
    Write(kLeaguesExportName, LeaguesExportLine("Premier", "12", "England", "Eng#S") + "\n" +
                                  LeaguesExportLine("Liga", "14", "Spain", "Esp") + "\n" +
                                  LeaguesExportLine("Serie", "15", "", "Ita#S") + "\n" +
                                  LeaguesExportLine("Ligue", "16", "France", "Fra#") + "\n" +
                                  LeaguesExportLine("Eredivisie", "17", "Holland", "N", false) + "\n");
    build = BuildLeaguesDbFile();
    EXPECT_TRUE(build.file.IsOk());
    EXPECT_EQ(build.failedLines, 3);
    EXPECT_EQ(build.firstFailedLine, 3);
    EXPECT_EQ(Bytes(kMarvexLeaguesFileName), old);

    // Both other exports must be there, though nothing of theirs is written.
    fs::remove(DataFile(kCountriesExportName));
    // The missing export is reported by its own path, and the old leagues file is kept.
    build = BuildLeaguesDbFile();
    EXPECT_EQ(build.file.status, FileStatus::Missing);
    EXPECT_EQ(build.file.path, DataFile(kCountriesExportName));
    EXPECT_EQ(Bytes(kMarvexLeaguesFileName), old);
}

TEST_F(CompanionConvertersTest, LeaguesDbLoadsWholeFromEitherFormOfExport)
{
    Write(kTeamsExportName, "");
    Write(kCountriesExportName, "");
    // The other three companion files are written empty so that LoadMarvexTables can read all four
    // files.
    for (const char* name : {kMarvexTeamsFileName, kMarvexLinksFileName, kMarvexMatchesFileName})
        Write(name, "");
    // Builds the expected record with Set, taking id, key, third field, folder, marker and number
    // in that order.
    const auto league = [](int32_t id, const char* key, const char* third, const char* folder, const char* marker,
                           int32_t number) {
        CMarvexLeagueData record;
        record.Set(id, key, third, folder, marker, number);
        return record;
    };

    // Field 17 of Premier, Liga and Serie, and the leagues loaded. A marker
    // alone gives no folder and no number: they stay as the loader leaves them.
    const struct
    {
        const char* form;
        std::array<const char*, 3> seventeenth;
        std::vector<CMarvexLeagueData> loaded;
    } forms[] = {
        {"folder and marker",
         {"Eng#S", "Esp#s#3", "#N"},
         {league(12, "Premier", "England", "Eng", "S", 0), league(14, "Liga", "Spain", "Esp", "s", 3),
          league(15, "Serie", "Italy", "", "N", 0)}},
        {"marker alone",
         {"S", "s", "N"},
         {league(12, "Premier", "England", "", "S", 0), league(14, "Liga", "Spain", "", "s", 0),
          league(15, "Serie", "Italy", "", "N", 0)}},
    };
    for (const auto& form : forms) {
        SCOPED_TRACE(form.form);
        Write(kMarvexLeaguesFileName, "");
        Write(kLeaguesExportName, "name_svk\tcode\tid\tthird\n" +
                                      LeaguesExportLine("Premier", "12", "England", form.seventeenth[0]) + "\n" +
                                      LeaguesExportLine("Liga", "14", "Spain", form.seventeenth[1]) + "\n" +
                                      LeaguesExportLine("Serie", "15", "Italy", form.seventeenth[2]) + "\n");
        // Each form must convert every line, skipping the name_svk header without counting it as a
        // failure. The written file must then load back as exactly the three expected records.
        const CLeaguesDbBuild build = BuildLeaguesDbFile();
        ASSERT_TRUE(build.file.IsOk());
        EXPECT_EQ(build.failedLines, 0);
        ASSERT_TRUE(LoadMarvexTables().IsOk());
        EXPECT_EQ(g_arrMarvexLeagues, form.loaded);
    }
    // Clearing the loaded global tables keeps these records out of later tests.
    ClearMarvexTables();
}

TEST_F(CompanionConvertersTest, BookmakersFileHoldsTheWholeExportOrStaysAsItWas)
{
    // Saving a one-entry list first gives a known old file to compare against.
    g_arrBookmakers = {CBookmakerData("Old Bet", "WWW", "", 1, 0, "")};
    SaveBookmakers();
    const std::string old = Bytes(kBookmakersFileName);

    // Nothing to read, nothing taken, nothing writable: the old file stays.
    CBookmakersBuild build = BuildBookmakersFile();
    EXPECT_EQ(build.file.status, FileStatus::Missing);
    EXPECT_EQ(build.file.path, DataFile(kCompaniesExportName));
    // Here there is only the header and one line without "##" before its key. No bookmaker is
    // taken and the count is 0, yet the status is OK and the old file stays.
    Write(kCompaniesExportName, "name\tid\tmarket\tn\taddress\tx\t##key\nBet\t1\tWWW\t0\taddress\tx\tKey\n");
    build = BuildBookmakersFile();
    EXPECT_TRUE(build.file.IsOk());
    EXPECT_EQ(build.count, 0u);
    EXPECT_EQ(Bytes(kBookmakersFileName), old);

    // The Skipped line lacks "##" and is dropped. The blank before "##One" is allowed, SVK becomes
    // svk, and everything after "##" on the last line, tab included, becomes the key.
    Write(kCompaniesExportName, "name\tid\tmarket\tn\taddress\tx\t##key\n"
                                "Bet One\t7\tWWW\t3\thttps://one.example\tx\t ##One\n"
                                "Skipped\t8\tWWW\t3\taddress\tx\tOne\r\n"
                                "Bet Two\t9\tSVK\t0\thttps://two.example\tx\t##Two\tkey\r\n");
    const std::vector<CBookmakerData> expected = {
        CBookmakerData("Bet One", "www", "https://one.example", 7, 3, "One"),
        CBookmakerData("Bet Two", "svk", "https://two.example", 9, 0, "Two\tkey")};
    // A directory with the target's name makes Bookmakers.dat unwritable inside a Locked folder
    // that holds a copy of the export. The build must report that path and leave the directory in
    // place. The data folder is restored straight after the build.
    fs::create_directories(DataFile("Locked/Bookmakers.dat"));
    const std::string dataDir = g_strDataDir;
    fs::copy_file(DataFile(kCompaniesExportName), DataFile("Locked/CompaniesDb.dat"));
    g_strDataDir = DataFile("Locked");
    build = BuildBookmakersFile();
    g_strDataDir = dataDir;
    EXPECT_EQ(build.file.status, FileStatus::Unwritable);
    EXPECT_EQ(build.file.path, DataFile("Locked/Bookmakers.dat"));
    EXPECT_TRUE(fs::is_directory(DataFile("Locked/Bookmakers.dat")));

    // Back in the normal folder, the same export builds two bookmakers, and reading the file
    // returns them in export order.
    build = BuildBookmakersFile();
    EXPECT_TRUE(build.file.IsOk());
    EXPECT_EQ(build.count, 2u);
    std::vector<CBookmakerData> read;
    ASSERT_TRUE(ReadBookmakersFile(DataFile(kBookmakersFileName), read).IsOk());
    EXPECT_EQ(read, expected);
    // Byte for byte what the program itself stores for that list.
    g_arrBookmakers = expected;
    // The built bytes are kept, the file is removed and SaveBookmakers rewrites it from the same
    // list, so the two byte strings can be compared.
    const std::string written = Bytes(kBookmakersFileName);
    fs::remove(DataFile(kBookmakersFileName));
    SaveBookmakers();
    EXPECT_EQ(written, Bytes(kBookmakersFileName));
}

TEST_F(CompanionConvertersTest, ShortIdTeamsTakeTheirOtherNamesFromTheTeamsExport)
{
    Write(kMarvexTeamsFileName, "id#key#three#names#five#mapped\n"
                                "12#Ash#Three#a,b#Five#Ash\r\n"
                                "100001#Birch#B3#old,names#B5#Birch FC\n"
                                "100002#Cedar#C3#old#C5#Cedar\n"
                                "100003#name_svk#x#y#z#w\n"
                                "100004#XXX#x#y#z#w\n"
                                "100005#Elm#E3#old\n"
                                "100006#Fir#F3##  F5 # Fir  \n"
                                "#no id\n"
                                "77\n");
    // Each export line holds name, key, id and two more fields. Only Birch's first line is used,
    // not Birch2 with the same id. Cedar's line has an empty key, and the name_svk header is
    // skipped.
    const std::string exportLines = "name_svk\tsvk\t100001\tnames\trest\n"
                                    "Birch\tBirch\t100001\tbirch,b\t  Birch Town, Birchen  \n"
                                    "Birch2\tBirch\t100001\tsecond\tnot taken\n"
                                    "Elm\tElm\t100005\telm\telm\n"
                                    "Fir\tFir\t100006\tfirs list\t  firs  \n"
                                    "Cedar\t\t100002\tcedar\tcedar\n";
    Write(kTeamsExportName, exportLines);
    // The header and id 12 are kept as they were. Birch and Fir are rebuilt, their fourth field
    // coming from the export's fifth (giving "Birch T" and "firs") and their outer blanks trimmed.
    // Cedar, the name_svk and XXX rows, Elm with too few fields, "#no id" and "77" are dropped.
    // Every kept line ends in CR LF.
    ASSERT_TRUE(BuildShortIdTeamsFile().IsOk());
    EXPECT_EQ(Bytes(kShortIdTeamsFileName), "id#key#three#names#five#mapped\r\n"
                                            "12#Ash#Three#a,b#Five#Ash\r\n"
                                            "100001#Birch#B3#Birch T#B5#Birch FC\r\n"
                                            "100006#Fir#F3#firs#F5 # Fir\r\n");

    // Without export lines only the low ids stay.
    Write(kTeamsExportName, "");
    ASSERT_TRUE(BuildShortIdTeamsFile().IsOk());
    EXPECT_EQ(Bytes(kShortIdTeamsFileName), "id#key#three#names#five#mapped\r\n"
                                            "12#Ash#Three#a,b#Five#Ash\r\n");

    // A missing input leaves the output as it was.
    fs::remove(DataFile(kMarvexTeamsFileName));
    // The missing teams file is reported by its path, and the short-id output keeps the bytes of
    // the previous build.
    const CFileResult missing = BuildShortIdTeamsFile();
    EXPECT_EQ(missing.status, FileStatus::Missing);
    EXPECT_EQ(missing.path, DataFile(kMarvexTeamsFileName));
    EXPECT_EQ(Bytes(kShortIdTeamsFileName), "id#key#three#names#five#mapped\r\n"
                                            "12#Ash#Three#a,b#Five#Ash\r\n");
}

} // namespace
