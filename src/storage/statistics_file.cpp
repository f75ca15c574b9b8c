// The two plain archives: "Statistics.dat" and "Colors.cfg" (4-byte integers
// and length-prefixed texts, no field cipher).

#include "model/globals.h"
#include "platform/messages.h"
#include "rating/factor_statistics.h"
#include "storage/data_file.h"
#include "storage/data_files.h"
#include "storage/record_io.h"

// The archive layout is mirrored between writer and reader: SaveColors writes name, colour, index
// in the order LoadColors reads them. The statistics file is only written here.
const char* const kStatisticsFileName = "Statistics.dat";
const char* const kColorsFileName = "Colors.cfg";

namespace {

// The per-entry byte count that CheckCount receives together with the stored count, 9 in all,
// checked before the first entry is read.
constexpr size_t kColorEntryBytes = 1 + 4 + 4;

// The colours set has a middle message where the statistics set is empty; it matches LoadColors,
// which writes a new file after a failed load.
const CDataFileMessages kStatisticsMessages = {"Error", {}, "No statistics file available."};
const CDataFileMessages kColorsMessages = {"Error",
                                           "New color file will be created.",
                                           "No color file available."};

} // namespace

CFileResult SaveStatistics()
{
    CWaitCursor wait;
    // Each map value is a text that is parsed twice, once into result counters and once into a
    // list of scores. Per entry the file holds the key, the counters' counts, the number of
    // scores, then home and away goals for each score.
    return SaveDataFile(
        kStatisticsFileName,
        [](CByteStream& file) {
            CArchive ar(file, CArchive::Mode::Store);
            // The entry count goes first, as a 4-byte integer, so that a reader knows how many
            // entries follow.
            ar << static_cast<int32_t>(g_mapFactorStatistics.size());
            for (const auto& [key, value] : g_mapFactorStatistics) {
                CResultCounters counters;
                counters.ParseText(value);
                CScoreArray scores;
                ParseValueCountList(scores, value);
                ar.WriteString(key);
                // The counts are written without a count of their own, so a reader must know their
                // number from CResultCounters.
                for (int count : counters.GetCounts())
                    ar << count;
                ar << static_cast<int32_t>(scores.size());
                for (const CScoreData& score : scores)
                    ar << score.GetHomeGoals() << score.GetAwayGoals();
            }
            ar.Close();
        },
        kStatisticsMessages);
}

void LoadColors()
{
    CWaitCursor wait;
    // Taken over only whole: after a damage the table stays as it was, and the
    // new file holds no half of the damaged one.
    std::vector<CColorData> read;
    // Entries go into a local vector first. The global table is replaced only when LoadDataFile
    // reports success.
    const CFileResult result = LoadDataFile(
        kColorsFileName,
        [&](CByteStream& file) {
            CArchive ar(file, CArchive::Mode::Load);
            int32_t count;
            ar >> count;
            // The stored count is checked against the per-entry size before the loop, so a damaged
            // count is caught before any entry is read.
            CheckCount(ar, count, kColorEntryBytes);
            for (int32_t i = 0; i < count; ++i) {
                std::string name;
                int32_t color, index;
                ar.ReadString(name);
                ar >> color >> index;
                read.emplace_back(name, static_cast<ColorRef>(color), index);
            }
            CheckNothingLeft(ar);
        },
        kColorsMessages);
    // On any failure, such as a missing file, the unchanged g_arrColors is written out as the new
    // file.
    if (result)
        g_arrColors = std::move(read);
    else
        SaveColors();
}

void SaveColors()
{
    CWaitCursor wait;
    SaveDataFile(
        kColorsFileName,
        [](CByteStream& file) {
            CArchive ar(file, CArchive::Mode::Store);
            ar << static_cast<int32_t>(g_arrColors.size());
            for (const CColorData& entry : g_arrColors) {
                ar.WriteString(entry.GetName());
                // The colour is cast to a 4-byte integer, so it reads back through the int32_t
                // that LoadColors uses.
                ar << static_cast<int32_t>(entry.GetColor()) << entry.GetIndex();
            }
            ar.Close();
        },
        kColorsMessages);
}
