#pragma once

// The data editors' name dictionaries: plain text files that map the
// spellings of text sources onto the database's names.
//
//   team names        key#wrong#right   (the key is a competition id)
//   player names      wrong#right
//   competition ids   name#id
//
// Each line is read without its line end and not trimmed; a line is taken
// only when every part is non-empty (the last part keeps any further '#').
// Lists keep file order, duplicates included, and every lookup gives the first
// entry in file order.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

// One line of a team-name dictionary.
class CNameEntryData
{
public:
    CNameEntryData() = default;
    CNameEntryData(std::string key, std::string wrongName, std::string rightName)
        : m_strKey(std::move(key)), m_strWrongName(std::move(wrongName)), m_strRightName(std::move(rightName))
    {
    }

    const std::string& GetKey() const { return m_strKey; }
    const std::string& GetWrongName() const { return m_strWrongName; }
    const std::string& GetRightName() const { return m_strRightName; }

    friend bool operator==(const CNameEntryData&, const CNameEntryData&) = default;

private:
    std::string m_strKey;
    std::string m_strWrongName;
    std::string m_strRightName;
};

// One line of the player-name mistakes.
class CNameMistakeData
{
public:
    CNameMistakeData() = default;
    CNameMistakeData(std::string wrongText, std::string rightText)
        : m_strWrongText(std::move(wrongText)), m_strRightText(std::move(rightText))
    {
    }

    const std::string& GetWrongText() const { return m_strWrongText; }
    const std::string& GetRightText() const { return m_strRightText; }

    friend bool operator==(const CNameMistakeData&, const CNameMistakeData&) = default;

private:
    std::string m_strWrongText;
    std::string m_strRightText;
};

// One line of a competition-id file.
class CNameIdData
{
public:
    CNameIdData() = default;
    CNameIdData(std::string name, std::string id) : m_strName(std::move(name)), m_strId(std::move(id)) {}

    const std::string& GetName() const { return m_strName; }
    const std::string& GetId() const { return m_strId; }

    friend bool operator==(const CNameIdData&, const CNameIdData&) = default;

private:
    std::string m_strName;
    std::string m_strId;
};

using CNameMistakeArray = std::vector<CNameMistakeData>;
using CNameIdArray = std::vector<CNameIdData>;

// The entries of a team-name dictionary in file order, indexed by competition
// key so that a lookup looks only at its key's entries. Entries are only ever
// appended, so the index always names the first entry in file order.
class CNameDictionary
{
public:
    void Add(const CNameEntryData& entry);
    void Clear();

    const std::vector<CNameEntryData>& GetEntries() const { return m_arrEntries; }
    size_t GetSize() const { return m_arrEntries.size(); }

    // The right name of the first entry of the key with that wrong name; null
    // when there is none.
    const std::string* FindRightName(const std::string& key, const std::string& wrongName) const;
    // Every entry of the key, in file order and each on the result of the one
    // before, replaces each occurrence of its wrong name in the text.
    void ReplaceNames(std::string& text, const std::string& key) const;

private:
    struct CKeyIndex
    {
        std::vector<size_t> entries;
        // A code of the start of each entry's wrong name, which lets the
        // replacement pass over most entries of a large dictionary unsearched.
        std::vector<uint16_t> wrongNameCodes;
        std::unordered_map<std::string, size_t> firstByWrongName;
    };

    std::vector<CNameEntryData> m_arrEntries;
    std::unordered_map<std::string, CKeyIndex> m_mapKeys;
};

// The dictionary kinds of the tools; any other kind reads "Rnx.dat" too.
constexpr int kRepairNameDictionary = 0;     // "RightNamesVer3.dat"
constexpr int kResultsNameDictionary = 1;    // "Rnx.dat"
constexpr int kPureTextNameDictionary = 10;  // "RightNames.dat"

// The loaders read their file from the data directory and append one entry
// per taken line. A file that cannot be opened or read is reported once
// ("File problem : <path>", the application's title as caption) and adds
// nothing; the tool goes on with what the list holds.
void LoadNameDictionary(CNameDictionary& list, int kind);
// "PlayerNameMistakes.dat".
void LoadPlayerNameMistakes(CNameMistakeArray& list);
// "RightIDs.dat" for kind 0, "Rnx_ID.dat" for any other kind.
void LoadNameIdDictionary(CNameIdArray& list, int kind);

// The two kinds of line whose competition name gives an id.
enum class NameIdLine {
    // "type|competition name|rest": without any '|' the line and the id stay
    // as they are (the id of the previous line carries on). Otherwise the first
    // field is dropped; when a non-empty competition name and its '|' follow,
    // the line becomes the rest after them and the id that of the name (empty
    // when the name has no entry).
    Report,
    // A mark character, then the competition name: the id of the name, empty
    // when it has no entry.
    Header,
};
void LookUpNameId(const CNameIdArray& list, std::string& line, std::string& id, NameIdLine kind);

// The right name of the first entry of the key with exactly that wrong name;
// the name unchanged without one. One correction at most.
void CorrectTeamName(std::string& name, const std::string& key, const CNameDictionary& dictionary);
// CNameDictionary::ReplaceNames.
void ReplaceTeamNames(std::string& text, const std::string& key, const CNameDictionary& dictionary);
// Every pair, in list order and each on the result of the one before,
// replaces each occurrence of its wrong text in the name.
void CorrectPlayerName(std::string& name, const CNameMistakeArray& list);

// Replaces the non-overlapping occurrences of what, found left to right, by
// with; the text put in is not searched again, so a replacement that holds
// what cannot loop. An empty what changes nothing. Gives the number of
// replacements.
size_t ReplaceAll(std::string& text, const std::string& what, const std::string& with);
