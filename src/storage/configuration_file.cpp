#include "model/globals.h"
#include "model/helpers.h"
#include "platform/messages.h"
#include "storage/competition_file.h"
#include "storage/competition_file_internal.h"
#include "storage/data_file.h"
#include "storage/data_files.h"
#include "storage/field_cipher.h"
#include "storage/record_io.h"

#include <algorithm>
#include <vector>

const char* const kConfigurationFileName = "Quorlin.cfg";

namespace {

constexpr size_t kConfigIntBytes = 8;

// A listed part counts only when its file is found and its header can be read;
// a damaged file drops its competition, not the rest of the configuration. A
// file that is there but cannot be read just now keeps its place: dropping it
// would lose it from the list at the next save. So does a file that is not
// found while a folder could not be listed (noted in unlistedFolders): it may
// lie there.
bool IsListablePart(const std::string& fileName, std::vector<std::string>& unlistedFolders)
{
    std::string folder;
    std::vector<std::string> unlisted;
    std::string path;
    // A file found twice is there: its competition stays listed while either
    // copy is left alone.
    if (LookUpCompetitionFile(fileName, folder, false, path, &unlisted).status == FileStatus::Duplicate)
        return true;
    if (path.empty()) {
        for (const std::string& unlistedFolder : unlisted) {
            if (std::find(unlistedFolders.begin(), unlistedFolders.end(), unlistedFolder) == unlistedFolders.end())
                unlistedFolders.push_back(unlistedFolder);
        }
        return !unlisted.empty();
    }
    // The file the look-up just found, read as found (a second look-up of
    // its path would ask the index again for every listed part).
    CCompetition competition;
    CCompetitionOptions options;
    options.headerOnly = true;
    const CFileResult read = ReadFoundCompetitionFile(path, competition, options);
    return read || read.status == FileStatus::Unreadable;
}

// unlistedFolders gets, on loading, the folders that hid a listed part.
// Reads a list's count, then hands each element in turn to readOne, which
// adds it to its list only once it is read whole. The count is not held
// against the bytes left: a file cut inside a list keeps the elements read
// before the cut (the archive error comes at the cut), where a check up
// front would lose the whole list. Nothing is reserved by the count, so a
// damaged count costs no memory; it ends at the file's end as a cut does.
template <class ReadOne>
void LoadEach(CArchive& ar, ReadOne readOne)
{
    int32_t count = 0;
    ReadCipherInt(ar, count);
    if (count < 0)
        ar.ThrowDamaged(CArchiveException::badCount);
    for (int32_t i = 0; i < count; ++i)
        readOne();
}

void StoreCount(CArchive& ar, size_t count)
{
    WriteCipherInt(ar, static_cast<int32_t>(count));
}

void ArchiveCompetitionList(CArchive& ar, std::vector<std::string>& unlistedFolders)
{
    if (ar.IsStoring()) {
        StoreCount(ar, g_arrActualCompetitions.size());
        for (const CActualCompetition& competition : g_arrActualCompetitions) {
            WriteCipherString(ar, competition.GetName());
            WriteCipherInt(ar, competition.GetPartCount());
            for (const CCompetitionPartData& part : competition.GetParts()) {
                WriteCipherString(ar, part.GetLeagueCode());
                WriteCipherString(ar, GetFileName(part.GetFileName()));
                WriteCipherInt(ar, part.GetFlag());
            }
        }
        return;
    }
    g_arrActualCompetitions.clear();
    LoadEach(ar, [&] {
        std::string name;
        ReadCipherString(ar, name);
        const int32_t partCount = ArchiveCipherCount(ar, 0, 2 * kStringFieldSize + kConfigIntBytes);
        CActualCompetition competition(name);
        for (int32_t p = 0; p < partCount; ++p) {
            std::string code, fileName;
            int32_t flag;
            ReadCipherString(ar, code);
            ReadCipherString(ar, fileName);
            ReadCipherInt(ar, flag);
            fileName = GetFileName(fileName);
            if (IsListablePart(fileName, unlistedFolders))
                competition.AddPart(code, fileName, flag);
        }
        if (competition.GetPartCount() > 0 && competition.GetPartCount() == partCount && !name.empty())
            g_arrActualCompetitions.push_back(competition);
    });
}

// Written empty; the entries an older file holds are read past.
void ArchiveReservedList(CArchive& ar)
{
    if (ar.IsStoring()) {
        StoreCount(ar, 0);
        return;
    }
    LoadEach(ar, [&] {
        std::string ignored;
        ReadCipherString(ar, ignored);
    });
}

void ArchiveFavoriteCompetitions(CArchive& ar)
{
    if (ar.IsStoring()) {
        StoreCount(ar, g_arrFavoriteCompetitions.size());
        for (const std::string& name : g_arrFavoriteCompetitions)
            WriteCipherString(ar, GetFileName(name));
        return;
    }
    g_arrFavoriteCompetitions.clear();
    LoadEach(ar, [&] {
        std::string stored;
        ReadCipherString(ar, stored);
        const std::string name = GetFileName(stored);
        const bool listed = std::any_of(g_arrActualCompetitions.begin(), g_arrActualCompetitions.end(),
                                        [&](const CActualCompetition& c) { return c.GetName() == name; });
        if (listed)
            g_arrFavoriteCompetitions.push_back(name);
    });
}

void ArchiveFavoriteBookmakers(CArchive& ar)
{
    if (ar.IsStoring()) {
        StoreCount(ar, g_arrFavoriteBookmakers.size());
        for (const int id : g_arrFavoriteBookmakers)
            WriteCipherInt(ar, id);
        return;
    }
    g_arrFavoriteBookmakers.clear();
    LoadEach(ar, [&] {
        int32_t id = 0;
        ReadCipherInt(ar, id);
        g_arrFavoriteBookmakers.push_back(id);
    });
}

void ArchiveInts(CArchive& ar, std::initializer_list<int*> fields)
{
    for (int* field : fields)
        ArchiveCipherInt(ar, *field);
}

// Every field of the file in its order.
void ArchiveConfiguration(CArchive& ar, std::vector<std::string>& unlistedFolders)
{
    ArchiveCipherString(ar, g_strVersion);
    ArchiveCompetitionList(ar, unlistedFolders);
    ArchiveReservedList(ar);
    ArchiveFavoriteCompetitions(ar);

    ArchiveInts(ar, {&g_bShowOnlyFavorites, &g_bShowOnlyWithFixtures, &g_nPredictView,
                     &g_bAlwaysCalculatePredictions, &g_nPowerCalculationType});
    if (ar.IsLoading())
        SetPowerChangeFactor();
    ArchiveCipherString(ar, g_strLastResultsUpdate);
    ArchiveCipherString(ar, g_strLastOddsUpdate);
    if (ar.IsLoading() && g_nStartMode == kMaintenanceStartMode) {
        g_strLastResultsUpdate.clear();
        g_strLastOddsUpdate.clear();
    }

    // Fields 13 to 54, then 56 to 99: the settings lists stand in field order.
    for (const CColorSetting& color : GetColorSettings()) {
        int32_t value = static_cast<int32_t>(*color.pColor);
        ArchiveCipherInt(ar, value);
        *color.pColor = static_cast<ColorRef>(value);
    }
    ArchiveCipherInt(ar, g_nSureWinsMinimumWin);
    for (const CSortStateRef& sort : GetSortStates())
        ArchiveInts(ar, {sort.pColumn, sort.pOrder});
    ArchiveInts(ar, {&g_bGraphHomeOpShow, &g_bGraphHomeOpSeasonAvg, &g_bGraphHomeOpLastSeasonAvg,
                     &g_bGraphAwayOpShow, &g_bGraphAwayOpSeasonAvg, &g_bGraphAwayOpLastSeasonAvg,
                     &g_bGraphHomeHpShow, &g_bGraphHomeHpSeasonAvg, &g_bGraphHomeHpLastSeasonAvg,
                     &g_bGraphAwayApShow, &g_bGraphAwayApSeasonAvg, &g_bGraphAwayApLastSeasonAvg});
    ArchiveInts(ar, {&g_nPredictionType, &g_nGoalsHandicap, &g_nOddsSelection, &g_bOnlyFavoriteBookmakers});

    ArchiveFavoriteBookmakers(ar);

    ArchiveInts(ar, {&g_nWeightOverallPower, &g_nWeightCurrentPower, &g_nWeightHomeAwayPower,
                     &g_nWeightPrevOverallPower, &g_nWeightPrevHomeAwayPower});
    ArchiveCipherDouble(ar, g_dDeviationLimit);
    ArchiveInts(ar, {&g_nMaxPartOfMatchesSet, &g_bHideExtraTimeResults});
    ArchiveCipherDouble(ar, g_dUnderOverLine);
    ArchiveCipherInt(ar, g_nFixturesMinValueChoice);
    ArchiveCipherDouble(ar, g_dFilterOddsFrom);
    ArchiveCipherDouble(ar, g_dFilterOddsTo);
    ArchiveInts(ar, {&g_bFixturesFirstRounds, &g_nFilterResultType, &g_bImportOnlyFavorites, &g_nFinderOddsDifference,
                     &g_nFinderSeriesKind1, &g_nFinderSeriesKind2, &g_nFinderSeriesLength, &g_nFilterPredictionFrom,
                     &g_nFilterPredictionTo});
}

const CDataFileMessages kConfigurationMessages = {kApplicationTitle,
                                     "New default configuration file will be created.",
                                     "No config file available."};

} // namespace

void LoadConfiguration()
{
    std::vector<std::string> unlistedFolders;
    const CFileResult result = LoadDataFile(
        kConfigurationFileName,
        [&](CByteStream& file) {
            CArchive ar(file, CArchive::Mode::Load);
            ArchiveConfiguration(ar, unlistedFolders);
            CheckNothingLeft(ar);
        },
        kConfigurationMessages);
    if (result) {
        // The competitions kept for these folders are there on trust: the
        // user must learn why one of them may not open.
        std::string text;
        for (const std::string& folder : unlistedFolders)
            text += (text.empty() ? "" : "\n") + CFileResult::Failed(FileStatus::Unreadable, folder).GetProblemText();
        if (!text.empty())
            ShowError(text, kApplicationTitle);
        return;
    }
    // What was read before a damage stays, and the rest keeps its defaults:
    // the colours and settings a user chose outlive a file cut short. Only
    // whole fields and lists were taken (the competition being read is lost
    // with every later one), and the damaged file itself is kept aside whole.
    SaveConfiguration();
}

CFileResult SaveConfiguration()
{
    return SaveDataFile(
        kConfigurationFileName,
        [](CByteStream& file) {
            CArchive ar(file, CArchive::Mode::Store);
            std::vector<std::string> unlistedFolders;
            ArchiveConfiguration(ar, unlistedFolders);
            ar.Close();
        },
        kConfigurationMessages);
}
