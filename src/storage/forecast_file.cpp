#include "model/globals.h"
#include "platform/messages.h"
#include "storage/data_file.h"
#include "storage/data_files.h"
#include "storage/field_cipher.h"
#include "storage/record_io.h"

#include <utility>

const char* const kForecastFileName = "Forecast.dat";

namespace {

constexpr size_t kScoreBytes = 16;
constexpr size_t kUnderOverBytes = 40;
// A league code, eight integers and the count of results.
constexpr size_t kMinimumEntryBytes = 80;
constexpr int32_t kForecastEntriesPerPump = 2048;

const CDataFileMessages kForecastMessages = {"Error",
                                     "New default forecast file will be created.",
                                     "No forecast file available."};

// The fields of the archive read one at a time: the way for a file whose rest
// is not whole cipher blocks, which is damaged, so that it fails at the same
// field with the same error as ever.
struct CFieldByField
{
    CArchive& ar;
    int32_t Int() { int32_t value; ReadCipherInt(ar, value); return value; }
    double Double() { double value; ReadCipherDouble(ar, value); return value; }
    void Code(std::string& value) { ReadCipherCode(ar, value); }
    void String(std::string& value) { ReadCipherString(ar, value); }
    int32_t Count(size_t bytesPerEntry) { return ArchiveCipherCount(ar, 0, bytesPerEntry); }
    uint64_t BytesLeft() const { return ar.GetBytesLeft(); }
};

// Every field of "Forecast.dat" is enciphered, so a sound file is deciphered a
// buffer at a time: the archive then loads at about the speed of its decipher.
struct CFieldRun
{
    CCipherFieldRun& run;
    int32_t Int() { int32_t value = 0; run.ArchiveInt(value); return value; }
    double Double() { double value = 0; run.ArchiveDouble(value); return value; }
    void Code(std::string& value) { run.ArchiveCode(value); }
    void String(std::string& value) { run.ArchiveString(value); }
    int32_t Count(size_t bytesPerEntry) { return run.ArchiveCount(0, bytesPerEntry); }
    uint64_t BytesLeft() const { return run.GetBytesLeft(); }
};

template <class Fields>
void ReadForecastFields(Fields& fields)
{
    const int32_t names = fields.Count(kStringFieldSize);
    for (int32_t i = 0; i < names; ++i) {
        std::string name;
        fields.String(name);
        g_arrFactorNames.emplace_back(name);
    }
    const int32_t entries = fields.Int();
    // The count is only trusted as far as the bytes left could hold it.
    if (CountFits(entries, kMinimumEntryBytes, fields.BytesLeft()))
        g_arrForecastArchive.reserve(static_cast<size_t>(entries));
    for (int32_t i = 0; i < entries; ++i) {
        // A long archive must not freeze the windows shown while it loads; a
        // chunk of entries deciphers in a few milliseconds, well under a frame,
        // and the waiting events are dispatched between chunks. A dispatch
        // costs as much as a few dozen entries, so chunks are not made smaller.
        if (i % kForecastEntriesPerPump == 0)
            PumpMessages();
        std::string league;
        fields.Code(league);
        int32_t values[8];
        for (int32_t& value : values)
            value = fields.Int();
        const int32_t count = fields.Count(kScoreBytes);
        CScoreArray results;
        results.reserve(static_cast<size_t>(count));
        for (int32_t r = 0; r < count; ++r) {
            const int32_t home = fields.Int();
            const int32_t away = fields.Int();
            results.emplace_back(home, away);
        }
        CForecastData entry;
        entry.Set(league, values[0], values[1], values[2], values[3], values[4], values[5], values[6], values[7],
                  std::move(results));
        g_arrForecastArchive.push_back(std::move(entry));
    }
    const int32_t underOver = fields.Count(kUnderOverBytes);
    g_arrUnderOverArchive.clear();
    for (int32_t i = 0; i < underOver; ++i) {
        std::string league;
        fields.Code(league);
        const double first = fields.Double();
        const double second = fields.Double();
        const double third = fields.Double();
        const int32_t goals = fields.Int();
        CUnderOverData entry;
        entry.Set(league, first, second, third, goals);
        g_arrUnderOverArchive.push_back(entry);
    }
}

void ReadForecast(CArchive& ar)
{
    if (!CCipherFieldRun::IsRestOfArchiveWholeBlocks(ar)) {
        CFieldByField fields{ar};
        ReadForecastFields(fields);
        CheckNothingLeft(ar);
        return;
    }
    CCipherFieldRun run(ar);
    CFieldRun fields{run};
    ReadForecastFields(fields);
    if (run.GetBytesLeft() > 0)
        ar.ThrowDamaged(CArchiveException::badData, "bytes after the end of the content");
    CheckNothingLeft(ar);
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
    // The file's archive replaces the one held: read over it, the entries
    // would come twice.
    g_arrFactorNames.clear();
    g_arrForecastArchive.clear();
    g_arrUnderOverArchive.clear();
    const CFileResult result = LoadDataFile(
        kForecastFileName,
        [](CByteStream& file) {
            CArchive ar(file, CArchive::Mode::Load);
            ReadForecast(ar);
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
