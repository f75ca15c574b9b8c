#include "storage/competition_file.h"
#include "storage/competition_file_internal.h"

#include "model/competition_list.h"
#include "model/helpers.h"
#include "platform/directory_index.h"
#include "platform/directory_walk.h"
#include "platform/exceptions.h"
#include "platform/messages.h"
#include "platform/number_text.h"
#include "storage/data_file.h"
#include "storage/field_cipher.h"
#include "storage/kept_competition_files.h"
#include "storage/record_io.h"

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <optional>
#include <set>
#include <system_error>
#include <vector>

namespace {

constexpr size_t kStringBytes = kStringFieldSize;
constexpr size_t kTextBytes = kTextFieldSize;
constexpr size_t kIntBytes = 8;

// A count followed by that many enciphered texts (or strings).
void ArchiveTextList(CArchive& ar, CStringArray& list, bool strings)
{
    const int32_t count =
        ArchiveCipherCount(ar, static_cast<int32_t>(list.size()), strings ? kStringBytes : kTextBytes);
    if (ar.IsLoading())
        list.assign(static_cast<size_t>(count), std::string());
    for (std::string& text : list) {
        if (strings)
            ArchiveCipherString(ar, text);
        else
            ArchiveCipherText(ar, text);
    }
}

void ArchiveTableGroups(CArchive& ar, CNamedValueArray& groups)
{
    const int32_t count = ArchiveCipherCount(ar, static_cast<int32_t>(groups.size()), kIntBytes + kTextBytes);
    if (ar.IsLoading())
        groups.assign(static_cast<size_t>(count), CNamedValueData());
    for (CNamedValueData& group : groups) {
        int32_t value = group.GetValue();
        std::string text = group.GetText();
        ArchiveCipherInt(ar, value);
        ArchiveCipherText(ar, text);
        group.Set(value, text);
    }
}

// The header fields in file order. Reserved and spare fields are written empty
// or 0 and read past.
void ArchiveHeader(CArchive& ar, CCompetitionHeader& header, int32_t& teamCount)
{
    std::string reservedText;
    int32_t reserved = 0;
    ArchiveCipherString(ar, header.strLastResultsDate);
    ArchiveCipherString(ar, reservedText);
    ArchiveCipherInt(ar, header.nKind);
    ArchiveCipherInt(ar, header.nPredictionsRange);
    ArchivePlainInt(ar, reserved);
    teamCount = ArchiveCipherCount(ar, teamCount, kTeamBytes);
    ArchiveCipherString(ar, header.strDisplayName);
    if (ar.IsStoring() && g_nStartMode == kMaintenanceStartMode) {
        // The data editors' files always carry the standard points.
        header.nPointsWin = 3;
        header.nPointsOvertimeWin = 2;
        header.nPointsDraw = 1;
        header.nPointsOvertimeLoss = 1;
    }
    ArchiveCipherInt(ar, header.nPointsWin);
    ArchiveCipherInt(ar, header.nPointsOvertimeWin);
    ArchiveCipherInt(ar, header.nPointsDraw);
    ArchiveCipherInt(ar, header.nPointsOvertimeLoss);
    ArchiveCipherInt(ar, header.nChampionsPromotionPlaces);
    ArchiveCipherInt(ar, header.nUefaPromotionBaragePlaces);
    ArchiveCipherInt(ar, header.nRelegationBaragePlaces);
    ArchiveCipherInt(ar, header.nDirectRelegationPlaces);
    ArchiveTextList(ar, header.arrPreviousSeasonFiles, true);
    ArchivePlainInt(ar, header.bOvertimeResults);
    ArchivePlainInt(ar, header.bUseForCalculations);
    ArchivePlainInt(ar, header.bGoalDetails);
    CStringArray reservedList;
    ArchiveTextList(ar, reservedList, false);
    ArchiveCipherInt(ar, header.nOddsRecorded);
    ArchiveTextList(ar, header.arrTexts1, false);
    ArchiveTextList(ar, header.arrTexts2, false);
    ArchiveTextList(ar, header.arrTexts3, false);
    ArchiveTextList(ar, header.arrTexts4, false);
    ArchiveTableGroups(ar, header.arrTableGroups);
    ArchiveTextList(ar, header.arrRelatedFiles, false);
    int32_t spare1 = 0, spare2 = 0;
    std::string spareText;
    ArchiveCipherInt(ar, spare1);
    ArchiveCipherInt(ar, spare2);
    ArchiveCipherString(ar, spareText);
}

bool HasPathSeparatorAfterFirst(const std::string& name)
{
    const size_t separator = FindLastPathSeparator(name);
    return separator != std::string::npos && separator > 0;
}

// Opens a file for reading; false when it cannot be opened.
bool TryOpen(CBinaryFile& file, const std::string& path, CBinaryFile::Mode mode)
{
    try {
        file.Open(path, mode);
        return true;
    } catch (const CFileException&) {
        return false;
    }
}

void DeriveLeagueId(CCompetitionHeader& header, const CCompetitionOptions& options)
{
    if (options.deriveLeagueId) {
        header.strLeagueId = GetLeagueIdOfFile(GetFileName(options.strFileName));
        if (header.strLeagueId.empty())
            header.strLeagueId = DeriveLeagueIdFromName(options.strFileName);
    }
}

// A header is a few kilobytes: a read of the header alone (the list check at
// start-up makes one per listed part) buffers no more than that of the file.
size_t ReadBufferSize(const CCompetitionOptions& options)
{
    constexpr size_t kHeaderReadBytes = 4096;
    constexpr size_t kWholeReadBytes = 65536;
    return options.headerOnly ? kHeaderReadBytes : kWholeReadBytes;
}

bool ReadsChain(const CCompetitionHeader& header, const CCompetitionOptions& options)
{
    return options.pEarlierSeasons &&
           (!options.chainOnlyForCalculatedLeagues || IsCalculatedLeagueOf(header.nKind, header.bUseForCalculations));
}

} // namespace

void SerializeCompetition(CArchive& ar, CCompetitionHeader& header, CTeamArray& teams, CMatchArray& matches,
                          const CCompetitionOptions& options, bool keepEarlierSeasons)
{
    CCompetitionFileIndex index(g_strDataDir);
    SerializeCompetition(ar, header, teams, matches, options, keepEarlierSeasons, index);
}

void SerializeCompetition(CArchive& ar, CCompetitionHeader& header, CTeamArray& teams, CMatchArray& matches,
                          const CCompetitionOptions& options, bool keepEarlierSeasons, CCompetitionFileIndex& index)
{
    DeriveLeagueId(header, options);

    int32_t teamCount = static_cast<int32_t>(teams.size());
    if (ar.IsLoading())
        teams.clear();
    ArchiveHeader(ar, header, teamCount);
    if (options.headerOnly)
        return;

    const int version = static_cast<int>(header.arrPreviousSeasonFiles.size());
    if (ar.IsStoring()) {
        for (CTeamData& team : teams)
            team.Archive(ar, version);
    } else {
        teams.reserve(static_cast<size_t>(teamCount));
        for (int32_t i = 0; i < teamCount; ++i) {
            CTeamData team;
            team.Archive(ar, version);
            teams.push_back(std::move(team));
        }
        if (ReadsChain(header, options))
            ReadEarlierSeasons(header.arrPreviousSeasonFiles, teams, *options.pEarlierSeasons, options.strOwnPath,
                               keepEarlierSeasons, index, options.pReads);
        if (options.withoutMatches)
            return;
    }

    CMatchArchiveContext context;
    context.overtimeResults = header.bOvertimeResults;
    context.oddsRecorded = header.nOddsRecorded;
    context.teamCount = static_cast<int>(teams.size());
    if (!options.strFileName.empty())
        context.pCompetitionFile = &options.strFileName;
    context.pTeams = &teams;

    int32_t matchCount = static_cast<int32_t>(matches.size());
    ArchivePlainInt(ar, matchCount);
    if (ar.IsStoring()) {
        for (CMatchData& match : matches)
            match.Archive(ar, context);
        return;
    }
    CheckCount(ar, matchCount, kMinimumMatchBytes);
    matches.clear();
    matches.reserve(static_cast<size_t>(matchCount));
    // Without overtime flags every field from here to the end is enciphered:
    // the matches are deciphered as one run, a few kilobytes at a time, in
    // place of a dozen pieces each.
    std::optional<CCipherFieldRun> rest;
    if (context.overtimeResults == 0 && CCipherFieldRun::IsRestOfArchiveWholeBlocks(ar)) {
        rest.emplace(ar);
        context.pFieldRun = &*rest;
    }
    for (int32_t i = 0; i < matchCount; ++i) {
        CMatchData match;
        match.Archive(ar, context);
        matches.push_back(std::move(match));
    }
    if (rest && rest->GetBytesLeft() > 0)
        ar.ThrowDamaged(CArchiveException::badData, "bytes after the end of the content");
    CheckNothingLeft(ar);
}

namespace {

std::string NormalPath(const std::string& path)
{
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(ResolveDataPath(path), error);
    return error ? path : absolute.lexically_normal().string();
}

std::set<std::string>& ChosenFiles()
{
    static std::set<std::string> files;
    return files;
}

// A path that the data directory's index holds as a plain file (no link)
// lies inside it, as the index found it there: the reads and writes by path
// (of every file of a walk over the directory, of every listed part at
// start-up) are spared the check that resolves every part of the path.
bool IsIndexedPlainFile(const std::string& path)
{
    const size_t separator = FindLastPathSeparator(path);
    if (g_strDataDir.empty() || separator == std::string::npos)
        return false;
    const CDirectoryIndex::CFound found = GetDataDirectoryIndex()->Find(path.substr(separator + 1));
    return std::any_of(found.files.begin(), found.files.end(),
                       [&](const CDirectoryIndex::CFoundFile& file) { return !file.isLink && file.path == path; });
}

// Inside the data directory, or a file the user chose.
bool MayUsePath(const std::string& path)
{
    return IsIndexedPlainFile(path) || IsInsideDataDirectory(path) || ChosenFiles().count(NormalPath(path)) != 0;
}

// The competition files of that name (ignoring case) below a folder, found by
// a walk, in the walk's order; two are enough to tell that the name is not
// one file's.
std::vector<CDirectoryIndex::CFoundFile> FindNamedFiles(const std::string& name, const std::string& folder,
                                                        std::vector<std::string>& unlisted)
{
    std::vector<CDirectoryIndex::CFoundFile> found;
    WalkDirectoryTree(folder, [&](const std::string& path, const std::string& fileName) {
        if (!IsCompetitionFileName(fileName) || !EqualsIgnoringCase(fileName, name))
            return false;
        found.push_back({path, true});
        return found.size() == 2;
    }, [&](const std::string& folderPath) {
        unlisted.push_back(folderPath);
        return false;
    });
    return found;
}

// A file that a walk of the data directory (the folder) found as an entry of
// its own (no link, in folders reached without following links) lies inside
// it: only a linked file needs the check that resolves every part of its path.
bool IsFoundInsideDataDirectory(const CDirectoryIndex::CFoundFile& file, const std::string& folder)
{
    return (!file.isLink && folder == g_strDataDir) || IsInsideDataDirectory(file.path);
}

// A name holding a path: a stored path is data like any name, and may lead
// only into the database, never to a file elsewhere.
CFileResult LookUpPath(const std::string& name, std::string& path)
{
    if (!MayUsePath(name))
        return CFileResult::Failed(FileStatus::Missing, name);
    path = name;
    return CFileResult::Done(path);
}

// The answer to a look-up from the files of the name below the folder (the
// first two in the walk's order) and the folders that could not be listed.
CFileResult JudgeFoundFiles(const std::string& name, const std::vector<CDirectoryIndex::CFoundFile>& found,
                            const std::vector<std::string>& unlisted, const std::string& folder, std::string& path)
{
    if (found.size() > 1)
        return CFileResult::Duplicated(found[0].path, found[1].path);
    // A file that may lie in a folder the walk could not list is not known to
    // be missing, and a caller must not drop or recreate it.
    if (found.empty() && !unlisted.empty())
        return CFileResult::Failed(FileStatus::Unreadable, unlisted.front());
    // A linked file whose target lies outside the data directory is no file
    // of the database.
    if (found.empty() || !IsFoundInsideDataDirectory(found.front(), folder))
        return CFileResult::Failed(FileStatus::Missing, name);
    path = found.front().path;
    return CFileResult::Done(path);
}

struct CKeptDataDirectoryIndex
{
    std::mutex mutex;
    std::shared_ptr<CDirectoryIndex> index;
};

CKeptDataDirectoryIndex& KeptDataDirectoryIndex()
{
    static CKeptDataDirectoryIndex kept;
    return kept;
}

} // namespace

std::shared_ptr<CDirectoryIndex> GetDataDirectoryIndex()
{
    CKeptDataDirectoryIndex& kept = KeptDataDirectoryIndex();
    const std::lock_guard<std::mutex> lock(kept.mutex);
    if (!kept.index || kept.index->GetFolder() != g_strDataDir)
        kept.index = std::make_shared<CDirectoryIndex>(g_strDataDir, IsCompetitionFileName);
    return kept.index;
}

void ForgetDataDirectoryIndex()
{
    CKeptDataDirectoryIndex& kept = KeptDataDirectoryIndex();
    const std::lock_guard<std::mutex> lock(kept.mutex);
    kept.index.reset();
}

CFileResult LookUpCompetitionFile(const std::string& name, std::string& folder, bool allowPath, std::string& path,
                                  std::vector<std::string>* unlistedFolders)
{
    path.clear();
    if (allowPath && HasPathSeparatorAfterFirst(name))
        return LookUpPath(name, path);
    if (folder.empty())
        folder = g_strDataDir;
    if (folder != g_strDataDir)
        return LookUpCompetitionFileByWalk(name, folder, allowPath, path, unlistedFolders);
    CDirectoryIndex::CFound found = GetDataDirectoryIndex()->Find(name, 2);
    if (unlistedFolders)
        unlistedFolders->insert(unlistedFolders->end(), found.unlistedFolders.begin(), found.unlistedFolders.end());
    return JudgeFoundFiles(name, found.files, found.unlistedFolders, folder, path);
}

CFileResult LookUpCompetitionFileByWalk(const std::string& name, const std::string& folder, bool allowPath,
                                        std::string& path, std::vector<std::string>* unlistedFolders)
{
    path.clear();
    if (allowPath && HasPathSeparatorAfterFirst(name))
        return LookUpPath(name, path);
    std::vector<std::string> unlisted;
    const std::vector<CDirectoryIndex::CFoundFile> found = FindNamedFiles(name, folder, unlisted);
    if (unlistedFolders)
        unlistedFolders->insert(unlistedFolders->end(), unlisted.begin(), unlisted.end());
    // No link is told from a plain file here: each file is checked as a link.
    return JudgeFoundFiles(name, found, unlisted, std::string(), path);
}

CCompetitionFileIndex::CCompetitionFileIndex(const std::string& folder)
    : m_strFolder(folder)
    , m_index(folder == g_strDataDir ? GetDataDirectoryIndex()
                                     : std::make_shared<CDirectoryIndex>(folder, IsCompetitionFileName))
{
}

// The files of the name as the index finds them (the first two), then the
// ones given to Add that it does not hold yet.
std::vector<CDirectoryIndex::CFoundFile> CCompetitionFileIndex::FindFiles(const std::string& name,
                                                                          std::vector<std::string>* unlisted) const
{
    CDirectoryIndex::CFound found = m_index->Find(name, 2);
    if (unlisted)
        *unlisted = std::move(found.unlistedFolders);
    if (const auto added = m_added.find(ToUpperAscii(name)); added != m_added.end()) {
        for (const std::string& path : added->second) {
            const bool known = std::any_of(found.files.begin(), found.files.end(),
                                           [&](const CDirectoryIndex::CFoundFile& file) { return file.path == path; });
            // No walk found it: it is checked as a link would be.
            if (!known)
                found.files.push_back({path, true});
        }
    }
    return std::move(found.files);
}

CFileResult CCompetitionFileIndex::LookUp(const std::string& name, std::string& path) const
{
    path.clear();
    const std::vector<CDirectoryIndex::CFoundFile> found = FindFiles(name, nullptr);
    // A name not found is Missing here, whatever could not be listed.
    return JudgeFoundFiles(name, found, {}, m_strFolder, path);
}

CFileResult CCompetitionFileIndex::LookUpNameOrPath(const std::string& name, std::string& path) const
{
    path.clear();
    if (HasPathSeparatorAfterFirst(name))
        return LookUpPath(name, path);
    std::vector<std::string> unlisted;
    const std::vector<CDirectoryIndex::CFoundFile> found = FindFiles(name, &unlisted);
    return JudgeFoundFiles(name, found, unlisted, m_strFolder, path);
}

std::string CCompetitionFileIndex::Find(const std::string& name) const
{
    std::string path;
    LookUp(name, path);
    return path;
}

bool CCompetitionFileIndex::Contains(const std::string& name) const
{
    return !FindFiles(name, nullptr).empty();
}

void CCompetitionFileIndex::Add(const std::string& path)
{
    const size_t separator = FindLastPathSeparator(path);
    std::vector<std::string>& paths =
        m_added[ToUpperAscii(separator == std::string::npos ? path : path.substr(separator + 1))];
    if (std::find(paths.begin(), paths.end(), path) == paths.end())
        paths.push_back(path);
}

std::vector<std::string> CCompetitionFileIndex::GetUnlistedFolders() const
{
    return m_index->Find(std::string(), 0).unlistedFolders;
}

void AcceptChosenCompetitionFile(const std::string& path)
{
    ChosenFiles().insert(NormalPath(path));
}

CFileResult LookUpCompetitionFile(const std::string& name, std::string& path)
{
    std::string folder;
    return LookUpCompetitionFile(name, folder, true, path);
}

std::string FindCompetitionFile(const std::string& name, std::string& folder, bool allowPath,
                                std::vector<std::string>* unlistedFolders)
{
    std::string path;
    LookUpCompetitionFile(name, folder, allowPath, path, unlistedFolders);
    return path;
}

std::string FindCompetitionFile(const std::string& name)
{
    std::string folder;
    return FindCompetitionFile(name, folder, true);
}

namespace {

// The read of a file whose path a look-up gave (fileName is the name it was
// asked for).
bool ReadLookedUpFileOrThrow(const std::string& fileName, const std::string& found, CCompetition& competition,
                             CCompetitionOptions options)
{
    const std::string path = ResolveDataPath(found);
    if (path.empty())
        return false;
    CBinaryFile file;
    if (!TryOpen(file, path, CBinaryFile::Mode::Read))
        return false;
    if (options.strFileName.empty())
        options.strFileName = fileName;
    options.strOwnPath = path;
    CArchive ar(file, CArchive::Mode::Load, ReadBufferSize(options));
    SerializeCompetition(ar, competition.header, competition.teams, competition.matches, options);
    return true;
}

} // namespace

bool ReadCompetitionFileOrThrow(const std::string& fileName, CCompetition& competition, CCompetitionOptions options)
{
    std::string found;
    const CFileResult lookUp = LookUpCompetitionFile(fileName, found);
    if (lookUp.status == FileStatus::Duplicate)
        throw CDuplicateFileException(lookUp.path, lookUp.otherPath);
    return ReadLookedUpFileOrThrow(fileName, found, competition, std::move(options));
}

bool ReadFoundCompetitionFileOrThrow(const std::string& path, CCompetition& competition, CCompetitionOptions options)
{
    return ReadLookedUpFileOrThrow(path, path, competition, std::move(options));
}

CFileResult ReadFoundCompetitionFile(const std::string& path, CCompetition& competition, CCompetitionOptions options)
{
    if (options.strFileName.empty())
        options.strFileName = path;
    options.strOwnPath = path;
    return RunFileOperation(FileAccess::Read, path, [&] {
        CBinaryFile file(path, CBinaryFile::Mode::Read);
        CArchive ar(file, CArchive::Mode::Load, ReadBufferSize(options));
        SerializeCompetition(ar, competition.header, competition.teams, competition.matches, options);
    });
}

namespace {

// A whole read of the file at that path for the kept reads.
std::shared_ptr<const CCompetition> ReadForKeeping(const std::string& path)
{
    auto competition = std::make_shared<CCompetition>();
    if (!ReadCompetitionFileOrThrow(path, *competition, {}))
        return nullptr;
    return competition;
}

} // namespace

std::shared_ptr<const CCompetition> ReadKeptCompetitionFileOrThrow(const std::string& path)
{
    return FindOrReadKeptCompetition(path, ReadForKeeping);
}

std::shared_ptr<const CCompetition> ReadKeptCompetitionFile(const std::string& path)
{
    std::shared_ptr<const CCompetition> competition;
    RunFileOperation(FileAccess::Read, path, [&] { competition = ReadKeptCompetitionFileOrThrow(path); });
    return competition;
}

void PrefetchKeptCompetitionFiles(const CStringArray& paths)
{
    PrefetchKeptCompetitions(paths, ReadForKeeping);
}

namespace {

// ReadCompetitionFile; with keepEarlierSeasons the chain comes from, and stays
// in, the kept reads. One index answers the look-ups of the file and its chain
// (the run's, with the run's reads).
CFileResult ReadCompetition(const std::string& fileName, CCompetition& competition, CCompetitionOptions options,
                            bool keepEarlierSeasons)
{
    CCompetitionFileIndex ownIndex(g_strDataDir);
    CCompetitionFileIndex& index = options.pReads ? options.pReads->GetIndex() : ownIndex;
    std::string found;
    if (const CFileResult lookUp = index.LookUpNameOrPath(fileName, found); !lookUp)
        return lookUp;
    const std::string path = ResolveDataPath(found);
    if (options.strFileName.empty())
        options.strFileName = fileName;
    options.strOwnPath = path;
    return RunFileOperation(FileAccess::Read, path, [&] {
        if (options.pReads && !options.headerOnly) {
            // The run's read of the file, copied whole; the file's own damage
            // is found before its chain's.
            if (const auto shared = ReadSharedCompetitionFileOrThrow(*options.pReads, path)) {
                competition = *shared;
                DeriveLeagueId(competition.header, options);
                if (ReadsChain(competition.header, options))
                    ReadEarlierSeasons(competition.header.arrPreviousSeasonFiles, competition.teams,
                                       *options.pEarlierSeasons, path, keepEarlierSeasons, index, options.pReads);
                return;
            }
            // Not there or not to be opened: the read below says which.
        }
        CBinaryFile file(path, CBinaryFile::Mode::Read);
        CArchive ar(file, CArchive::Mode::Load, ReadBufferSize(options));
        SerializeCompetition(ar, competition.header, competition.teams, competition.matches, options,
                             keepEarlierSeasons, index);
    });
}

} // namespace

CCompetitionReads::CCompetitionReads() : m_index(g_strDataDir) {}

std::shared_ptr<const CCompetition> ReadSharedCompetitionFileOrThrow(CCompetitionReads& reads, const std::string& path)
{
    if (const auto read = reads.m_reads.find(path); read != reads.m_reads.end())
        return read->second;
    auto competition = std::make_shared<CCompetition>();
    if (!ReadFoundCompetitionFileOrThrow(path, *competition, {}))
        return nullptr;
    reads.m_reads.emplace(path, competition);
    return competition;
}

CFileResult ReadEarlierSeasonsOf(const std::string& fileName, const CStringArray& previousSeasonFiles,
                                 CEarlierSeasons& seasons)
{
    CCompetitionFileIndex index(g_strDataDir);
    std::string found;
    if (const CFileResult lookUp = index.LookUpNameOrPath(fileName, found); !lookUp)
        return lookUp;
    const std::string path = ResolveDataPath(found);
    return RunFileOperation(FileAccess::Read, path, [&] {
        CTeamArray teams;
        ReadEarlierSeasons(previousSeasonFiles, teams, seasons, path, false, index, nullptr);
    });
}

CFileResult ReadCompetitionFile(const std::string& fileName, CCompetition& competition, CCompetitionOptions options)
{
    return ReadCompetition(fileName, competition, std::move(options), false);
}

CFileResult WriteCompetitionFile(const std::string& fileName, CCompetitionHeader& header, CTeamArray& teams,
                                 CMatchArray& matches)
{
    std::string found;
    const CFileResult lookUp = LookUpCompetitionFile(fileName, found);
    // Writing one of two files of a name would leave the reads to the other,
    // and a file that may lie in a folder that could not be listed must not be
    // made a second time elsewhere.
    if (lookUp.status == FileStatus::Duplicate || lookUp.status == FileStatus::Unreadable)
        return lookUp;
    const std::string path = ResolveDataPath(found.empty() ? fileName : found);
    // Whatever names the file, it is written only inside the database (or
    // where the user chose it).
    if (!MayUsePath(path))
        return CFileResult::Failed(FileStatus::Unwritable, path);
    // A kept read of the file is never handed out again once the file changes.
    ForgetKeptCompetitionFile(path);
    return RunFileOperation(FileAccess::Write, path, [&] {
        CBinaryFile file(path, CBinaryFile::Mode::Write);
        CArchive ar(file, CArchive::Mode::Store);
        CCompetitionOptions options;
        options.strFileName = fileName;
        options.deriveLeagueId = true;
        SerializeCompetition(ar, header, teams, matches, options);
        ar.Close();
        file.Close();
    });
}

CCompetitionHeader GetOpenCompetitionHeader()
{
    CCompetitionHeader header;
    header.strLastResultsDate = g_strLastResultsDate;
    header.strDisplayName = g_strCompetitionName;
    header.nKind = g_nCompetitionKind;
    header.strLeagueId = g_strLeagueId;
    header.nChampionsPromotionPlaces = g_nChampionsPromotionPlaces;
    header.nUefaPromotionBaragePlaces = g_nUefaPromotionBaragePlaces;
    header.nRelegationBaragePlaces = g_nRelegationBaragePlaces;
    header.nDirectRelegationPlaces = g_nDirectRelegationPlaces;
    header.nPointsWin = g_nPointsWin;
    header.nPointsOvertimeWin = g_nPointsOvertimeWin;
    header.nPointsDraw = g_nPointsDraw;
    header.nPointsOvertimeLoss = g_nPointsOvertimeLoss;
    header.arrPreviousSeasonFiles = g_arrPreviousSeasonFiles;
    header.bOvertimeResults = g_bOvertimeResults;
    header.bUseForCalculations = g_bUseForCalculations;
    header.bGoalDetails = g_bGoalDetails;
    header.nOddsRecorded = g_nOddsRecorded;
    header.nPredictionsRange = g_nPredictionsRange;
    header.arrTexts1 = g_arrCompetitionTexts1;
    header.arrTexts2 = g_arrCompetitionTexts2;
    header.arrTexts3 = g_arrCompetitionTexts3;
    header.arrTexts4 = g_arrCompetitionTexts4;
    header.arrTableGroups = g_arrTableGroups;
    header.arrRelatedFiles = g_arrRelatedCompetitionFiles;
    return header;
}

void SetOpenCompetitionHeader(const CCompetitionHeader& header)
{
    g_strLastResultsDate = header.strLastResultsDate;
    g_strCompetitionName = header.strDisplayName;
    g_nCompetitionKind = header.nKind;
    g_strLeagueId = header.strLeagueId;
    g_nChampionsPromotionPlaces = header.nChampionsPromotionPlaces;
    g_nUefaPromotionBaragePlaces = header.nUefaPromotionBaragePlaces;
    g_nRelegationBaragePlaces = header.nRelegationBaragePlaces;
    g_nDirectRelegationPlaces = header.nDirectRelegationPlaces;
    g_nPointsWin = header.nPointsWin;
    g_nPointsOvertimeWin = header.nPointsOvertimeWin;
    g_nPointsDraw = header.nPointsDraw;
    g_nPointsOvertimeLoss = header.nPointsOvertimeLoss;
    g_arrPreviousSeasonFiles = header.arrPreviousSeasonFiles;
    g_bOvertimeResults = header.bOvertimeResults;
    g_bUseForCalculations = header.bUseForCalculations;
    g_bGoalDetails = header.bGoalDetails;
    g_nOddsRecorded = header.nOddsRecorded;
    g_nPredictionsRange = header.nPredictionsRange;
    g_arrCompetitionTexts1 = header.arrTexts1;
    g_arrCompetitionTexts2 = header.arrTexts2;
    g_arrCompetitionTexts3 = header.arrTexts3;
    g_arrCompetitionTexts4 = header.arrTexts4;
    g_arrTableGroups = header.arrTableGroups;
    g_arrRelatedCompetitionFiles = header.arrRelatedFiles;
}

CFileResult OpenCompetitionFile(const std::string& fileName, bool store, bool headerOnly)
{
    if (store) {
        CCompetitionHeader header = GetOpenCompetitionHeader();
        const CFileResult written = WriteCompetitionFile(fileName, header, g_arrTeams, g_arrMatches);
        // The league code derived from the file name on the way.
        if (written)
            SetOpenCompetitionHeader(header);
        return written;
    }

    // Everything is read aside and taken over only when the whole file was read.
    CCompetition competition;
    CEarlierSeasons seasons;
    CCompetitionOptions options;
    options.strFileName = fileName;
    options.deriveLeagueId = true;
    options.headerOnly = headerOnly;
    options.pEarlierSeasons = &seasons;
    // The open competition keeps its earlier seasons for the common matches.
    const CFileResult read = ReadCompetition(fileName, competition, options, !headerOnly);
    if (!read)
        return read;
    SetOpenCompetitionHeader(competition.header);
    g_arrTeams = std::move(competition.teams);
    if (!headerOnly) {
        g_arrMatches = std::move(competition.matches);
        g_arrHistorySeasons = std::move(seasons.seasons);
        g_arrHistoryTeams = std::move(seasons.levelTeams);
        // The reads of the competition opened before go; its own chain stays.
        CStringArray chain;
        for (const CSeasonData& season : g_arrHistorySeasons)
            chain.push_back(season.GetName());
        KeepOnlyCompetitionFiles(chain);
    }
    return read;
}

namespace {

CFileResult Reported(const CFileResult& result)
{
    if (!result)
        ShowError(result.GetProblemText(), kApplicationTitle);
    return result;
}

} // namespace

CFileResult SaveCompetitionFile(const std::string& fileName)
{
    // No competition is open: there is nothing to save and nothing to tell.
    if (fileName.empty())
        return CFileResult::Failed(FileStatus::Unwritable, fileName);
    return Reported(OpenCompetitionFile(fileName, true));
}

CFileResult SaveCompetitionFile(const std::string& fileName, CCompetitionHeader& header, CTeamArray& teams,
                                CMatchArray& matches)
{
    if (fileName.empty())
        return CFileResult::Failed(FileStatus::Unwritable, fileName);
    return Reported(WriteCompetitionFile(fileName, header, teams, matches));
}

bool IsLeagueImportFileValid(CByteStream& file)
{
    std::string version;
    try {
        ReadFileCipherText(file, version);
        file.SeekToBegin();
    } catch (const CFileException&) {
        return true;
    } catch (const CArchiveException&) {
        return true;
    }
    return IsVersionTextInvalid(version);
}
