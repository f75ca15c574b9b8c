#include "maintenance/name_dictionaries.h"

#include "maintenance/text_source.h"
#include "platform/exceptions.h"
#include "platform/messages.h"

#include <algorithm>
#include <bitset>
#include <string_view>

namespace {

// Calls take(line) for every line of the data directory's file; a file that
// cannot be read is reported and gives no line.
template <class Take>
void ReadDictionaryLines(const std::string& name, Take&& take)
{
    std::string path = GetDataDirectoryFile(name);
    try {
        CTextSource source(path);
        std::string line;
        while (source.ReadLine(line))
            take(line);
    } catch (const CFileException& e) {
        ShowError("File problem : " + e.GetFileName(), kApplicationTitle);
    }
}

// Splits "first#rest" at the first '#'; false unless both parts are non-empty.
bool SplitPair(const std::string& line, std::string& first, std::string& rest)
{
    const size_t mark = line.find('#');
    if (mark == std::string::npos || mark == 0 || mark + 1 == line.size())
        return false;
    first = line.substr(0, mark);
    rest = line.substr(mark + 1);
    return true;
}

const char* GetNameDictionaryFile(int kind)
{
    switch (kind) {
    case kRepairNameDictionary:
        return "RightNamesVer3.dat";
    case kPureTextNameDictionary:
        return "RightNames.dat";
    default:
        return "Rnx.dat";
    }
}

// A dictionary entry can occur in a text only where the text holds the first
// kCodedBytes bytes of its wrong name (all of a shorter one). A 16-bit code of
// those bytes, looked up in the codes of every such piece of the text, rules
// out nearly every entry of a large dictionary without a search.
constexpr size_t kCodedBytes = 8;

// Calls take(code) with the code of the text's first 1, 2, .. up to
// kCodedBytes bytes from pos on.
template <class Take>
void ForEachStartCode(std::string_view text, size_t pos, Take&& take)
{
    uint32_t hash = 2166136261u;
    const size_t end = std::min(text.size(), pos + kCodedBytes);
    for (size_t i = pos; i < end; ++i) {
        hash = (hash ^ static_cast<unsigned char>(text[i])) * 16777619u;
        take(static_cast<uint16_t>(hash ^ (hash >> 16)));
    }
}

uint16_t GetWrongNameCode(std::string_view name)
{
    uint16_t code = 0;
    ForEachStartCode(name, 0, [&code](uint16_t next) { code = next; });
    return code;
}

// The codes of every piece of a text that could start a wrong name.
class CTextCodes
{
public:
    explicit CTextCodes(const std::string& text) { Fill(text); }

    void Fill(const std::string& text)
    {
        m_codes.reset();
        for (size_t pos = 0; pos < text.size(); ++pos)
            ForEachStartCode(text, pos, [this](uint16_t code) { m_codes.set(code); });
    }
    bool MayHold(uint16_t code) const { return m_codes.test(code); }

private:
    std::bitset<0x10000> m_codes;
};

} // namespace

void CNameDictionary::Add(const CNameEntryData& entry)
{
    const size_t position = m_arrEntries.size();
    m_arrEntries.push_back(entry);
    CKeyIndex& index = m_mapKeys[entry.GetKey()];
    index.entries.push_back(position);
    index.wrongNameCodes.push_back(GetWrongNameCode(entry.GetWrongName()));
    // emplace keeps an earlier entry of the same wrong name: the first one rules.
    index.firstByWrongName.emplace(entry.GetWrongName(), position);
}

void CNameDictionary::Clear()
{
    m_arrEntries.clear();
    m_mapKeys.clear();
}

const std::string* CNameDictionary::FindRightName(const std::string& key, const std::string& wrongName) const
{
    const auto index = m_mapKeys.find(key);
    if (index == m_mapKeys.end())
        return nullptr;
    const auto entry = index->second.firstByWrongName.find(wrongName);
    if (entry == index->second.firstByWrongName.end())
        return nullptr;
    return &m_arrEntries[entry->second].GetRightName();
}

void CNameDictionary::ReplaceNames(std::string& text, const std::string& key) const
{
    const auto found = m_mapKeys.find(key);
    if (found == m_mapKeys.end())
        return;
    const CKeyIndex& index = found->second;
    CTextCodes codes(text);
    for (size_t i = 0; i < index.entries.size(); ++i) {
        if (!codes.MayHold(index.wrongNameCodes[i]))
            continue;
        const CNameEntryData& entry = m_arrEntries[index.entries[i]];
        if (ReplaceAll(text, entry.GetWrongName(), entry.GetRightName()) > 0)
            codes.Fill(text);
    }
}

void LoadNameDictionary(CNameDictionary& list, int kind)
{
    ReadDictionaryLines(GetNameDictionaryFile(kind), [&list](const std::string& line) {
        std::string key, names, wrong, right;
        if (SplitPair(line, key, names) && SplitPair(names, wrong, right))
            list.Add(CNameEntryData(key, wrong, right));
    });
}

void LoadPlayerNameMistakes(CNameMistakeArray& list)
{
    ReadDictionaryLines("PlayerNameMistakes.dat", [&list](const std::string& line) {
        std::string wrong, right;
        if (SplitPair(line, wrong, right))
            list.emplace_back(wrong, right);
    });
}

void LoadNameIdDictionary(CNameIdArray& list, int kind)
{
    ReadDictionaryLines(kind == 0 ? "RightIDs.dat" : "Rnx_ID.dat", [&list](const std::string& line) {
        std::string name, id;
        if (SplitPair(line, name, id))
            list.emplace_back(name, id);
    });
}

namespace {

std::string FindId(const CNameIdArray& list, const std::string& name)
{
    for (const CNameIdData& entry : list) {
        if (entry.GetName() == name)
            return entry.GetId();
    }
    return {};
}

} // namespace

void LookUpNameId(const CNameIdArray& list, std::string& line, std::string& id, NameIdLine kind)
{
    if (kind == NameIdLine::Header) {
        id = FindId(list, line.empty() ? line : line.substr(1));
        return;
    }
    const size_t first = line.find('|');
    if (first == std::string::npos)
        return;
    line.erase(0, first + 1);
    const size_t second = line.find('|');
    if (second == std::string::npos || second == 0)
        return;
    const std::string name = line.substr(0, second);
    line.erase(0, second + 1);
    id = FindId(list, name);
}

void CorrectTeamName(std::string& name, const std::string& key, const CNameDictionary& dictionary)
{
    if (const std::string* right = dictionary.FindRightName(key, name))
        name = *right;
}

void ReplaceTeamNames(std::string& text, const std::string& key, const CNameDictionary& dictionary)
{
    dictionary.ReplaceNames(text, key);
}

void CorrectPlayerName(std::string& name, const CNameMistakeArray& list)
{
    for (const CNameMistakeData& pair : list)
        ReplaceAll(name, pair.GetWrongText(), pair.GetRightText());
}

size_t ReplaceAll(std::string& text, const std::string& what, const std::string& with)
{
    if (what.empty())
        return 0;
    size_t count = 0;
    size_t pos = text.find(what);
    while (pos != std::string::npos) {
        text.replace(pos, what.size(), with);
        ++count;
        pos = text.find(what, pos + with.size());
    }
    return count;
}
