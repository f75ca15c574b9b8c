/*
 * Builds update files from the example text sources and checks that they carry the listed seasons.
 * Each build runs a builder into an unpacked update file and reads back its header and sections: a
 * results section, preceded by a new-leagues count or section in league-layout files.
 * SeasonRecords turns a stored season into the records the results format should carry, so read
 * sections compare record by record with the stored data. The last test imports each packed update
 * into a copy of the sample folder through RunLocalImport and checks that every listed season
 * keeps its match count.
 */
#include "sample_data_fixture.h"

#include "example_text_sources.h"

#include "maintenance/import_text_source.h"
#include "maintenance/league_update_builder.h"
#include "maintenance/results_builder.h"
#include "maintenance/update_packer.h"
#include "model/globals.h"
#include "model/helpers.h"
#include "model/record_sorts.h"
#include "storage/field_cipher.h"
#include "platform/byte_stream.h"
#include "storage/data_files.h"
#include "update/new_leagues_section.h"
#include "update/local_import.h"
#include "update/results_section.h"
#include "update/update_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

// A season's matches as the results update format carries them: no round
// code, no goal minute past the 90th without overtime, no scorer of an
// awarded match; with scorers or without.
std::vector<CImportMatchData> SeasonRecords(const CCompetition& season, bool withEvents)
{
    std::vector<CImportMatchData> records;
    for (const CMatchData& match : season.matches) {
        CImportMatchData& record = records.emplace_back();
        // The record takes the match with the season's overtime flag; the round is always reset to
        // 0.
        record.SetFromMatch(match, season.header.bOvertimeResults);
        record.SetRound(0);
        for (CPlayerEventArray* events : {&record.GetHomeGoalEvents(), &record.GetAwayGoalEvents(),
                                          &record.GetHomeCardEvents(), &record.GetAwayCardEvents()}) {
            if (!withEvents) {
                events->clear();
                continue;
            }
            CPlayerEventArray kept;
            for (const CPlayerEvent& event : *events) {
                // With flag 0, a minute-93 event becomes 90. A minute-0 event is dropped whatever
                // the flag.
                if (event.GetMinute() >= 1)
                    kept.emplace_back(record.GetFlag() == 0 ? std::min(event.GetMinute(), 90) : event.GetMinute(),
                                      event.GetPlayerName());
            }
            *events = kept;
        }
    }
    // The sort takes inclusive bounds, so the last index is size - 1.
    SortImportMatches(records, 0, static_cast<int>(records.size()) - 1);
    return records;
}

class ExampleTextSourcesTest : public SampleDataTest
{
protected:
    void SetUp() override { LoadAsAtStartUp(); }

    // Builds the update file of that name from the sample source, packs it
    // and reads its unpacked form back; the files are removed afterwards.
    CResultsSection Build(const std::string& name, const char* sourcePath, bool leaguesLayout,
                          const std::function<void(CByteStream&, CImportTextSource&)>& build)
    {
        const std::string source = JoinPath(s_pFolder->Path(), sourcePath);
        // A build returns no problem (std::nullopt) on success.
        EXPECT_EQ(BuildUnpackedUpdateFile(name,
                                          [&](CByteStream& out) {
                                              CTextSource lines(source);
                                              CImportTextSource text(lines);
                                              build(out, text);
                                          }),
                  std::nullopt);
        // The packed file goes to the data directory, while the unpacked one is read back below.
        PackUpdateFile(GetUnpackedUpdateFilePath(name), GetDataDirectoryFile(name), false);
        CResultsSection section;
        {
            CBinaryFile file(GetUnpackedUpdateFilePath(name), CBinaryFile::Mode::Read);
            CUpdateFileHeader header;
            EXPECT_EQ(ReadUpdateFileHeader(file, header), kUpdateDone);
            EXPECT_EQ(header.dateText, "14.12.2026");
            // The sentinel -1 stays for the results layout. League layouts carry a cipher int
            // before the results, which must be 0.
            int32_t newLeagues = -1;
            if (leaguesLayout)
                ReadFileCipherInt(file, newLeagues);
            EXPECT_EQ(newLeagues, leaguesLayout ? 0 : -1);
            ReadResultsSection(file, section);
        }
        // Removes the packed file and the "_" and "_2" names beside it from the data directory.
        for (const std::string& file : {name, name + "_", name + "_2"})
            std::filesystem::remove(GetDataDirectoryFile(file));
        return section;
    }


    // Every listed season's matches, recognised, in one section of its own.
    static void ExpectSeasons(const CResultsSection& section, bool withEvents)
    {
        // There must be one season per listed competition, in the same order.
        ASSERT_EQ(section.seasons.size(), g_arrActualCompetitions.size());
        for (size_t i = 0; i < section.seasons.size(); ++i) {
            const std::string fileName = g_arrActualCompetitions[i].GetPartFileName(0);
            EXPECT_EQ(section.seasons[i].fileName, fileName);
            const CCompetition season = Read(fileName);
            EXPECT_FALSE(section.seasons[i].matches.empty()) << fileName;
            // Whole records are compared with those derived from the stored season, scorers
            // included or not.
            EXPECT_EQ(section.seasons[i].matches, SeasonRecords(season, withEvents)) << fileName;
        }
    }

    CRecordingMessages m_messages;
};

} // namespace

TEST_F(ExampleTextSourcesTest, TheResultsSourceGivesEveryListedSeasonWithItsScorers)
{
    const CResultsSection section =
        Build("import.qri", kExampleResultsSourcePath, false, [](CByteStream& out, CImportTextSource& source) {
            BuildResultsImportFile(out, source, true, true);
        });
    // The first message's text is only streamed when the check fails.
    EXPECT_TRUE(m_messages.messages.empty()) << m_messages.messages.front().text;
    // The list names every listed season with its teams.
    ASSERT_EQ(section.competitions.size(), g_arrActualCompetitions.size());
    for (size_t i = 0; i < section.competitions.size(); ++i) {
        const CResultsPart& part = section.competitions[i].parts.at(0);
        EXPECT_EQ(part.fileName, g_arrActualCompetitions[i].GetPartFileName(0));
        EXPECT_EQ(part.teamNames.size(), Read(part.fileName).teams.size());
    }
    ExpectSeasons(section, true);
}

TEST_F(ExampleTextSourcesTest, ThePureTextSourceGivesTheSameMatchesWithoutScorers)
{
    const CResultsSection section =
        Build("socc.lqr", kExamplePureTextSourcePath, true,
              [](CByteStream& out, CImportTextSource& source) { BuildPureTextImportFile(out, source); });
    EXPECT_TRUE(m_messages.messages.empty()) << m_messages.messages.front().text;
    ExpectSeasons(section, false);
}

TEST_F(ExampleTextSourcesTest, TheLeagueSourcesGiveABlockOfEveryListedSeasonAndRightMatchesItsMatches)
{
    // The unpacked file of the source's build, its header read.
    const auto built = [this](const std::string& name, const char* sourcePath,
                              void (*build)(CImportTextSource&, CByteStream&)) {
        EXPECT_EQ(BuildUnpackedUpdateFile(name,
                                          [&](CByteStream& out) {
                                              CTextSource lines(JoinPath(s_pFolder->Path(), sourcePath));
                                              CImportTextSource text(lines);
                                              build(text, out);
                                          }),
                  std::nullopt);
        CMemoryFile file(name, ReadWholeFile(GetUnpackedUpdateFilePath(name)));
        std::filesystem::remove(GetUnpackedUpdateFilePath(name));
        CUpdateFileHeader header;
        EXPECT_EQ(ReadUpdateFileHeader(file, header), kUpdateDone);
        return file;
    };
    // Expects one new-league record per listed competition, with the same file name and team names
    // in stored order.
    const auto expectBlocks = [](CByteStream& file) {
        std::vector<CNewLeagueRecord> records;
        ReadNewLeaguesSection(file, records);
        ASSERT_EQ(records.size(), g_arrActualCompetitions.size());
        for (size_t i = 0; i < records.size(); ++i) {
            const CCompetition season = Read(g_arrActualCompetitions[i].GetPartFileName(0));
            EXPECT_EQ(records[i].fileName, g_arrActualCompetitions[i].GetPartFileName(0));
            ASSERT_EQ(records[i].teams.size(), season.teams.size());
            for (size_t t = 0; t < season.teams.size(); ++t)
                EXPECT_EQ(records[i].teams[t].name, season.teams[t].GetName());
        }
    };

    CMemoryFile newLeagues = built("import.nqr", kExampleNewLeaguesSourcePath, BuildNewLeagueImportFile);
    expectBlocks(newLeagues);
    // The new-leagues file must end right after its section.
    EXPECT_EQ(newLeagues.GetPosition(), newLeagues.GetLength());

    CMemoryFile leagues = built("import.lqr", kExampleLeaguesSourcePath, BuildRightMatchesImportFile);
    expectBlocks(leagues);
    CResultsSection section;
    // The leagues file carries a results section after the blocks; each season there must hold as
    // many matches as the stored one.
    ReadResultsSection(leagues, section);
    ASSERT_EQ(section.seasons.size(), g_arrActualCompetitions.size());
    for (size_t i = 0; i < section.seasons.size(); ++i)
        EXPECT_EQ(section.seasons[i].matches.size(), Read(section.seasons[i].fileName).matches.size());
    EXPECT_TRUE(m_messages.messages.empty()) << m_messages.messages.front().text;
}

namespace {

// A progress sink that shows nothing and never asks to stop.
class CQuietTextProgress : public IUpdateProgress
{
public:
    void SetStatusText(const std::string&) override {}
    bool KeepGoing() override { return true; }
};

} // namespace

// An update carries whole seasons, which the import puts in place of the
// stored ones: each example source, built as its button builds it and
// imported into a copy of the sample as the Import dialog imports a local
// file, leaves every listed season with all of its matches.
TEST_F(ExampleTextSourcesTest, AnUpdateBuiltFromAnExampleSourceKeepsEveryMatchOfTheListedSeasons)
{
    struct Case
    {
        const char* name;
        const char* source;
        LocalImport kind;
        std::function<void(CByteStream&, CImportTextSource&)> build;
        const char* finished;
    };
    const Case cases[] = {
        {"import.qri", kExampleResultsSourcePath, LocalImport::ResultsFile,
         [](CByteStream& out, CImportTextSource& source) { BuildResultsImportFile(out, source, true, true); },
         "Results import finished"},
        {"socc.lqr", kExamplePureTextSourcePath, LocalImport::LeagueFile,
         [](CByteStream& out, CImportTextSource& source) { BuildPureTextImportFile(out, source); },
         "Results/New leagues import finished"},
        {"import.lqr", kExampleLeaguesSourcePath, LocalImport::LeagueFile,
         [](CByteStream& out, CImportTextSource& source) { BuildCompLqrImportFile(source, out); },
         "Results/New leagues import finished"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Each case gets a fresh copy, so every import starts from unchanged sample data.
        CTempFolder copy;
        std::filesystem::copy(s_pFolder->Path(), copy.Path(), std::filesystem::copy_options::recursive);
        // Points the data directory at the copy, then reloads defaults, configuration and fixtures
        // from it, with the listed competitions emptied first.
        g_strDataDir = copy.Path();
        SetDefaultConfiguration();
        g_arrActualCompetitions.clear();
        LoadConfiguration();
        LoadFixtures();
        // Counts each listed season's matches as read from the copy's files.
        const auto matchCounts = [] {
            std::vector<size_t> counts;
            for (const CActualCompetition& competition : g_arrActualCompetitions) {
                CCompetition season;
                EXPECT_TRUE(ReadCompetitionFile(competition.GetPartFileName(0), season));
                counts.push_back(season.matches.size());
            }
            return counts;
        };
        const std::vector<size_t> before = matchCounts();

        ASSERT_EQ(BuildUnpackedUpdateFile(test.name,
                                          [&](CByteStream& out) {
                                              CTextSource lines(copy.File(test.source));
                                              CImportTextSource text(lines);
                                              test.build(out, text);
                                          }),
                  std::nullopt);
        PackUpdateFile(GetUnpackedUpdateFilePath(test.name), GetDataDirectoryFile(test.name), false);
        // Clearing leaves only the messages shown by this import.
        m_messages.messages.clear();
        CQuietTextProgress progress;
        EXPECT_EQ(RunLocalImport(test.kind, GetDataDirectoryFile(test.name), progress).result, kUpdateDone);
        // Exactly one message is expected: the finish text for that kind of file.
        ASSERT_EQ(m_messages.messages.size(), 1u);
        EXPECT_EQ(m_messages.messages.front().text, test.finished);
        // Whole seasons replace the stored ones, so each season's count must equal its count
        // before the import.
        EXPECT_EQ(matchCounts(), before);
    }
}
