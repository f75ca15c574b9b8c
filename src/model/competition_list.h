#pragma once

#include <string>
#include <vector>

// One part file of a competition: its league code, file name and flag (the
// maintenance tools visit parts whose flag is above 0).
class CCompetitionPartData
{
public:
    CCompetitionPartData() = default;
    CCompetitionPartData(std::string leagueCode, std::string fileName, int flag)
        : m_strLeagueCode(std::move(leagueCode)), m_strFileName(std::move(fileName)), m_nFlag(flag)
    {
    }

    const std::string& GetLeagueCode() const { return m_strLeagueCode; }
    void SetLeagueCode(const std::string& leagueCode) { m_strLeagueCode = leagueCode; }
    const std::string& GetFileName() const { return m_strFileName; }
    int GetFlag() const { return m_nFlag; }

    friend bool operator==(const CCompetitionPartData&, const CCompetitionPartData&) = default;

private:
    std::string m_strLeagueCode;
    std::string m_strFileName;
    int m_nFlag = 0;
};

// One entry of the competition list: a competition and its part files.
class CActualCompetition
{
public:
    CActualCompetition() = default;
    explicit CActualCompetition(std::string name) : m_strName(std::move(name)) {}

    void SetName(const std::string& name) { m_strName = name; }
    const std::string& GetName() const { return m_strName; }
    void ClearParts() { m_arrParts.clear(); }
    void AddPart(const std::string& leagueCode, const std::string& fileName, int flag)
    {
        m_arrParts.emplace_back(leagueCode, fileName, flag);
    }
    int GetPartCount() const { return static_cast<int>(m_arrParts.size()); }
    const std::string& GetPartLeagueCode(int i) const { return m_arrParts.at(static_cast<size_t>(i)).GetLeagueCode(); }
    void SetPartLeagueCode(int i, const std::string& leagueCode)
    {
        m_arrParts.at(static_cast<size_t>(i)).SetLeagueCode(leagueCode);
    }
    const std::string& GetPartFileName(int i) const { return m_arrParts.at(static_cast<size_t>(i)).GetFileName(); }
    int GetPartFlag(int i) const { return m_arrParts.at(static_cast<size_t>(i)).GetFlag(); }
    const std::vector<CCompetitionPartData>& GetParts() const { return m_arrParts; }

    friend bool operator==(const CActualCompetition&, const CActualCompetition&) = default;

private:
    std::string m_strName;
    std::vector<CCompetitionPartData> m_arrParts;
};

// A competition name with file names, collected while an update file is read.
class CActualCompetitionFiles
{
public:
    void SetName(const std::string& name) { m_strName = name; }
    const std::string& GetName() const { return m_strName; }
    void AddFileName(const std::string& fileName) { m_arrFileNames.push_back(fileName); }
    const std::vector<std::string>& GetFileNames() const { return m_arrFileNames; }
    void Clear()
    {
        m_strName.clear();
        m_arrFileNames.clear();
    }

private:
    std::string m_strName;
    std::vector<std::string> m_arrFileNames;
};

// --- Lookups in the competition list ---------------------------------------

// Part 0's file of the first competition of that name that has parts.
std::string GetFirstCompetitionFile(const std::string& competition);
// The competition that has a part with the file name of the path (case-sensitive).
std::string GetCompetitionOfFile(const std::string& fileOrPath);
bool IsActualCompetitionFile(const std::string& fileName);
// Some competition with that file is a favourite.
bool IsFavoriteCompetitionFile(const std::string& fileName);
// The first non-empty league code recorded for the file (ignoring case), or empty.
std::string GetLeagueIdOfFile(const std::string& fileName);
// The same in another list: one that an import is about to make the list.
std::string GetLeagueIdOfFile(const std::vector<CActualCompetition>& list, const std::string& fileName);
// The flag recorded for the file (ignoring case), or 0.
int GetPartFlagOfFile(const std::string& fileName);

// The league code that a competition file's name implies, or empty.
std::string DeriveLeagueIdFromName(const std::string& fileName);

// --- Competition file names (extension ".qr") ------------------------------

extern const char* const kCompetitionExtension;
// The file name of the path cut before its first ".qr".
std::string StripCompetitionExtension(const std::string& path);
// The name with ".qr" appended unless it already holds ".qr".
std::string AddCompetitionExtension(const std::string& name);
// True when the name's extension (the text after its last '.') is "qr" in any
// letter case; a name without '.' has none.
bool IsCompetitionFileName(const std::string& fileName);

// --- Competition kinds ------------------------------------------------------
// 1 league, 2 league with overtime results, 3 cup-like, 4 cup-like with
// overtime results; the predicates read the open competition's kind.

constexpr int kKindLeague = 1;
constexpr int kKindLeagueOvertime = 2;
constexpr int kKindCup = 3;
constexpr int kKindCupOvertime = 4;

bool IsPlainLeague();
bool IsNotPlainLeague();
bool HasNoOvertime();
bool HasOvertime();
bool HasOvertimeResults();
bool IsCupCompetition();
bool IsCalculatedLeague();
bool IsCalculatedLeagueOf(int kind, int useForCalculations);

// True unless the text is a version "major.minor" of digits only; the results
// import goes on with a one-league update file only when this is false.
bool IsVersionTextInvalid(const std::string& text);
