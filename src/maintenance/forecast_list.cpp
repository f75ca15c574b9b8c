/*
 * Rebuilds the prediction archive from the factor statistics map. Each entry's value text is
 * parsed into result counters and a score list, and its key into a forecast entry. Entries whose
 * league and chosen factor values agree are merged through a hash map from a byte key to the
 * entry's index in the archive. The archive is sorted by the chosen factors only after every entry
 * is merged. RebuildPredictionArchive moves the result and the names into the globals only once
 * the build has returned.
 */
#include "maintenance/forecast_list.h"

#include "maintenance/maintenance_report.h"
#include "model/globals.h"
#include "model/record_sort.h"
#include "platform/number_text.h"

#include <unordered_map>

const char* const kForecastProgressListName = "forecast.lst";

namespace {

// What makes two entries one: the chosen factors' values and the league. The
// values go in as fixed-width bytes, so no two combinations share a text.
std::string MergeKey(const CForecastData& entry, const std::vector<CFactorNameData>& names)
{
    std::string key;
    key.reserve(names.size() * 2 + entry.GetLeagueCode().size());
    for (const CFactorNameData& name : names) {
        // GetFactorValue yields a signed 16-bit value, and the cast keeps its bits. The value is
        // then stored high byte first: 258 gives the bytes 1 and 2, and -1 gives 0xff twice.
        const uint16_t value = static_cast<uint16_t>(entry.GetFactorValue(name.GetName()));
        key += static_cast<char>(value >> 8);
        key += static_cast<char>(value & 0xff);
    }
    // The league code comes after the fixed-width part, so its length cannot shift any factor's
    // bytes.
    return key + entry.GetLeagueCode();
}

} // namespace

std::vector<CForecastData> BuildForecastList(const CFactorStatisticsMap& statistics,
                                             const std::vector<CFactorNameData>& names,
                                             const CForecastProgress& progress)
{
    CMaintenanceReport list(kForecastProgressListName);
    std::vector<CForecastData> archive;
    // Where each merged entry lies in the archive: one lookup per statistics
    // entry instead of a look through the whole archive.
    std::unordered_map<std::string, size_t> merged;
    const int total = static_cast<int>(statistics.size());
    int done = 0;
    for (const auto& [key, value] : statistics) {
        // The line is written before done is incremented. For 250 entries this gives "0 - 250",
        // "100 - 250" and "200 - 250".
        if (done % 100 == 0)
            list.WriteLine(FormatLong(done) + " - " + FormatLong(total));
        CResultCounters counters;
        counters.ParseText(value);
        CScoreArray scores;
        ParseValueCountList(scores, value);
        // done counts every entry, including those whose key is skipped below, so the last
        // progress call reports done equal to total.
        ++done;
        if (progress)
            progress(done, total);
        CForecastData entry;
        if (!entry.ParseFactorKey(key, counters, scores))
            continue;
        // The key maps to archive.size(), the index the new entry is about to get, only when the
        // key is new; added says which case held.
        const auto [found, added] = merged.try_emplace(MergeKey(entry, names), archive.size());
        if (added) {
            archive.push_back(std::move(entry));
        } else {
            // A later duplicate only adds its counters and scores to the first entry, and is then
            // dropped. The index stays valid because the archive is only appended to until the
            // sort.
            CForecastData& first = archive[found->second];
            first.AddResultCounters(counters);
            first.AddResults(scores);
        }
    }
    // last is -1 when no entry was kept.
    SortForecastsByFactors(archive, 0, static_cast<int>(archive.size()) - 1, names);
    list.Close();
    return archive;
}

void RebuildPredictionArchive(std::vector<CFactorNameData> names, const CForecastProgress& progress)
{
    // names is the caller's copy and is moved in only after the build returns. A throw therefore
    // reaches neither global.
    std::vector<CForecastData> archive = BuildForecastList(g_mapFactorStatistics, names, progress);
    g_arrFactorNames = std::move(names);
    g_arrForecastArchive = std::move(archive);
}

void SortForecastsByFactors(std::vector<CForecastData>& archive, int first, int last,
                            const std::vector<CFactorNameData>& names)
{
    SortRecordsByKey(archive, first, last, [&names](const CForecastData& entry, const CForecastData& pivot) {
        for (const CFactorNameData& name : names) {
            // Values are compared as signed numbers, factor by factor, and the first difference
            // decides. Entries equal on every factor compare as not less.
            const int16_t a = entry.GetFactorValue(name.GetName());
            const int16_t b = pivot.GetFactorValue(name.GetName());
            if (a != b)
                return a < b;
        }
        return false;
    });
}
