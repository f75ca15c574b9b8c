#include "model/globals.h"
#include "platform/messages.h"
#include "storage/data_file.h"
#include "storage/data_files.h"
#include "storage/field_cipher.h"
#include "storage/record_io.h"

const char* const kForecastFileName = "Forecast.dat";

namespace {

constexpr size_t kScoreBytes = 16;
constexpr size_t kUnderOverBytes = 40;
constexpr int32_t kForecastEntriesPerPump = 256;

const CDataFileMessages kForecastMessages = {"Error",
                                     "New default forecast file will be created.",
                                     "No forecast file available."};

void ReadForecast(CArchive& ar)
{
    const int32_t names = ArchiveCipherCount(ar, 0, kStringFieldSize);
    for (int32_t i = 0; i < names; ++i) {
        std::string name;
        ReadCipherString(ar, name);
        g_arrFactorNames.emplace_back(name);
    }
    int32_t entries;
    ReadCipherInt(ar, entries);
    for (int32_t i = 0; i < entries; ++i) {
        // A long archive must not freeze the windows shown while it loads; a
        // chunk of entries deciphers in well under a frame, and the waiting
        // events are dispatched between chunks.
        if (i % kForecastEntriesPerPump == 0)
            PumpMessages();
        std::string league;
        ReadCipherCode(ar, league);
        int32_t values[8];
        for (int32_t& value : values)
            ReadCipherInt(ar, value);
        const int32_t count = ArchiveCipherCount(ar, 0, kScoreBytes);
        CScoreArray results;
        results.reserve(static_cast<size_t>(count));
        for (int32_t r = 0; r < count; ++r) {
            int32_t home, away;
            ReadCipherInt(ar, home);
            ReadCipherInt(ar, away);
            results.emplace_back(home, away);
        }
        CForecastData entry;
        entry.Set(league, values[0], values[1], values[2], values[3], values[4], values[5], values[6], values[7],
                  results);
        g_arrForecastArchive.push_back(std::move(entry));
    }
    const int32_t underOver = ArchiveCipherCount(ar, 0, kUnderOverBytes);
    g_arrUnderOverArchive.clear();
    for (int32_t i = 0; i < underOver; ++i) {
        std::string league;
        double first, second, third;
        int32_t goals;
        ReadCipherCode(ar, league);
        ReadCipherDouble(ar, first);
        ReadCipherDouble(ar, second);
        ReadCipherDouble(ar, third);
        ReadCipherInt(ar, goals);
        CUnderOverData entry;
        entry.Set(league, first, second, third, goals);
        g_arrUnderOverArchive.push_back(entry);
    }
}

void WriteForecast(CArchive& ar)
{
    WriteCipherInt(ar, static_cast<int32_t>(g_arrFactorNames.size()));
    for (const CFactorNameData& name : g_arrFactorNames)
        WriteCipherString(ar, name.GetName());
    WriteCipherInt(ar, static_cast<int32_t>(g_arrForecastArchive.size()));
    for (const CForecastData& entry : g_arrForecastArchive) {
        WriteCipherCode(ar, entry.GetLeagueCode());
        WriteCipherInt(ar, entry.GetAfValue());
        WriteCipherInt(ar, entry.GetCfValue());
        WriteCipherInt(ar, entry.GetHaValue());
        WriteCipherInt(ar, entry.GetHiaValue());
        WriteCipherInt(ar, entry.GetHihValue());
        WriteCipherInt(ar, entry.GetHomeWins());
        WriteCipherInt(ar, entry.GetDraws());
        WriteCipherInt(ar, entry.GetAwayWins());
        WriteCipherInt(ar, static_cast<int32_t>(entry.GetResults().size()));
        for (const CScoreData& score : entry.GetResults()) {
            WriteCipherInt(ar, score.GetHomeGoals());
            WriteCipherInt(ar, score.GetAwayGoals());
        }
    }
    WriteCipherInt(ar, static_cast<int32_t>(g_arrUnderOverArchive.size()));
    for (const CUnderOverData& entry : g_arrUnderOverArchive) {
        WriteCipherCode(ar, entry.GetLeagueCode());
        WriteCipherDouble(ar, entry.GetFirstPercentage());
        WriteCipherDouble(ar, entry.GetSecondPercentage());
        WriteCipherDouble(ar, entry.GetThirdPercentage());
        WriteCipherInt(ar, entry.GetGoals());
    }
}

} // namespace

void LoadForecast()
{
    CWaitCursor wait;
    const CFileResult result = LoadDataFile(
        kForecastFileName,
        [](CByteStream& file) {
            CArchive ar(file, CArchive::Mode::Load);
            ReadForecast(ar);
            CheckNothingLeft(ar);
        },
        kForecastMessages);
    if (result)
        return;
    // What was read before a damage goes with it: a new file holding half an
    // archive would read back as whole, and the predictions would silently
    // rest on the half.
    g_arrFactorNames.clear();
    g_arrForecastArchive.clear();
    g_arrUnderOverArchive.clear();
    SaveForecast();
}

void SaveForecast()
{
    CWaitCursor wait;
    SaveDataFile(
        kForecastFileName,
        [](CByteStream& file) {
            CArchive ar(file, CArchive::Mode::Store);
            WriteForecast(ar);
            ar.Close();
        },
        kForecastMessages);
}
