/*
 * Answers questions about the global competition list g_arrActualCompetitions and its part files,
 * handles competition file names by their ".qr" extension, derives a league code from a file's
 * name and tests the open competition's kind. Lookups by file compare part file names in two ways.
 * The competition-of-file, actual and favourite checks compare exactly; the league code and flag
 * lookups go through VisitPartsOfFile and ignore case. The kind predicates read g_nCompetitionKind
 * and g_bUseForCalculations, so they follow whatever last set those globals.
 */
#include "model/competition_list.h"

#include "model/globals.h"
#include "model/helpers.h"
#include "platform/number_text.h"

#include <algorithm>

// The extension with its dot. StripCompetitionExtension and AddCompetitionExtension search for it
// case-sensitively anywhere in the name, not only at its end.
const char* const kCompetitionExtension = ".qr";

// Entries without parts are skipped, so a later entry of the same name that has parts can still
// answer; an unknown name gives an empty text.
std::string GetFirstCompetitionFile(const std::string& competition)
{
    for (const CActualCompetition& entry : g_arrActualCompetitions) {
        if (entry.GetName() == competition && entry.GetPartCount() > 0)
            return entry.GetPartFileName(0);
    }
    return {};
}

std::string GetCompetitionOfFile(const std::string& fileOrPath)
{
    // Only the file name of the path is compared, and case-sensitively, so a path ending in "a.qr"
    // matches a part "a.qr" but not "A.qr".
    const std::string fileName = GetFileName(fileOrPath);
    for (const CActualCompetition& entry : g_arrActualCompetitions) {
        for (const CCompetitionPartData& part : entry.GetParts()) {
            if (part.GetFileName() == fileName)
                return entry.GetName();
        }
    }
    return {};
}

bool IsActualCompetitionFile(const std::string& fileName)
{
    // An empty name is rejected at once, so parts with an empty file name never count as a match.
    if (fileName.empty())
        return false;
    for (const CActualCompetition& entry : g_arrActualCompetitions) {
        for (const CCompetitionPartData& part : entry.GetParts()) {
            if (part.GetFileName() == fileName)
                return true;
        }
    }
    return false;
}

bool IsFavoriteCompetitionFile(const std::string& fileName)
{
    for (const CActualCompetition& entry : g_arrActualCompetitions) {
        const auto& parts = entry.GetParts();
        const bool hasFile = std::any_of(parts.begin(), parts.end(),
                                         [&](const CCompetitionPartData& part) { return part.GetFileName() == fileName; });
        // The competition's name must appear exactly in g_arrFavoriteCompetitions; otherwise the
        // loop goes on to later competitions that hold the same file.
        if (hasFile && std::find(g_arrFavoriteCompetitions.begin(), g_arrFavoriteCompetitions.end(), entry.GetName()) !=
                           g_arrFavoriteCompetitions.end())
            return true;
    }
    return false;
}

namespace {

// The first part of each competition whose file name equals the name ignoring case.
template <class Take>
void VisitPartsOfFile(const std::vector<CActualCompetition>& list, const std::string& fileName, Take take)
{
    // Within one competition only the first matching part is offered. If take returns true the
    // whole search stops; if it returns false the search goes on with the next competition.
    for (const CActualCompetition& entry : list) {
        for (const CCompetitionPartData& part : entry.GetParts()) {
            if (EqualsIgnoringCase(part.GetFileName(), fileName)) {
                if (take(part))
                    return;
                // Leaves only this competition's parts, so the next competition is still searched.
                break;
            }
        }
    }
}

// Up to two texts per league; an unused second slot stays null and is skipped by the text check in
// DeriveLeagueIdFromName.
struct CNameTest
{
    const char* texts[2];
    const char* code;
};

// Competition files named after their league imply its code; the tests run in
// this order and the last one that matches wins.
const CNameTest kNameTests[] = {
    {{"England Premier League"}, "ANG"},
    {{"England 1st Division"}, "ANG2"},
    {{"England 2nd Division"}, "ANG3"},
    {{"England 3rd Division"}, "ANG4"},
    {{"England Conference"}, "ANG5"},
    {{"Argentina Apertura", "Argentina Clausura"}, "ARG"},
    {{"Belgian Jupiler League"}, "BEL"},
    {{"Belgian 2nd Division"}, "BEL2"},
    {{"Brazilian Serie A"}, "BRA"},
    {{"Brazilian Paulista"}, "BRPL"},
    {{"Bulgarian Premier League"}, "BUL"},
    {{"Czech Liga"}, "CES"},
    {{"Czech 2nd Liga"}, "CES2"},
    {{"Chile Apertura", "Chile Clausura"}, "CHI"},
    {{"Croatian 1.HNL"}, "CHO"},
    {{"Cyprus 1st Division"}, "CYP"},
    {{"Danish SAS Ligaen"}, "DAN"},
    {{"Danish 1st Division"}, "DAN2"},
    {{"Estonian Meistriliiga"}, "EST"},
    {{"Finnish Veikkausliiga"}, "FIN"},
    {{"Finnish Ykkonen"}, "FIN2"},
    {{"French Ligue 1"}, "FRA"},
    {{"French Ligue 2"}, "FRA2"},
    {{"French Ligue 3"}, "FRA3"},
    {{"Greek 1st Katigoria"}, "GRE"},
    {{"Greek B Division"}, "GRE2"},
    {{"Dutch Eredivisie"}, "HOL"},
    {{"Dutch 1st Divisie"}, "HOL2"},
    {{"Ireland Eircom League"}, "IRS"},
    {{"Ireland 1st Division"}, "IRS2"},
    {{"Iceland Premier League"}, "ISL"},
    {{"Israel Ligat Al"}, "IZR"},
    {{"Israel Liga Leumit"}, "IZR2"},
    {{"Japanese J-League"}, "JAP1"},
    {{"Lithuanian A Lyga"}, "LIT"},
    {{"Latvian Virsliga"}, "LOT"},
    {{"Hungarian Liga"}, "MAD"},
    {{"Colombia Apertura", "Colombia Clausura"}, "KOL"},
    {{"Mexico Apertura", "Mexico Clausura"}, "MEX"},
    {{"German Bundesliga 1"}, "NEM"},
    {{"German Bundesliga 2"}, "NEM2"},
    {{"German Regionalliga Nord"}, "NEM3S"},
    {{"German Regionalliga Sued"}, "NEM3J"},
    {{"Northern Ireland Premier League"}, "SEI"},
    {{"Norwegian Tippeligaen"}, "NOR"},
    {{"Norwegian 1st Division"}, "NOR2"},
    {{"Peru Clausura", "Peru Apertura"}, "PER"},
    {{"Polish 1st Liga"}, "POL"},
    {{"Portuguese Superliga"}, "POR"},
    {{"Portuguese 2nd Liga"}, "POR2"},
    {{"Austrian Bundesliga"}, "RAK"},
    {{"Austrian 1st Division"}, "RAK2"},
    {{"Romania Divizia A"}, "RUM"},
    {{"Russian League"}, "RUS"},
    {{"Scottish Premier League"}, "SKO"},
    {{"Scottish 1st Division"}, "SKO2"},
    {{"Scottish 2nd Division"}, "SKO3"},
    {{"Scottish 3rd Division"}, "SKO4"},
    {{"Singapore S-League"}, "SING"},
    {{"Slovenian Liga"}, "SLO"},
    {{"Spanish Primera Division"}, "SPA"},
    {{"Spanish Segunda Division"}, "SPA2"},
    {{"Swiss Super League"}, "SVA"},
    {{"Swiss Challenge League"}, "SVA2"},
    {{"Swedish Allsvenskan"}, "SVE"},
    {{"Swedish Superettan"}, "SVE2"},
    {{"Slovakian Superliga"}, "SVK"},
    {{"Slovakian 2nd Liga"}, "SVK2"},
    {{"Italian Serie A"}, "TAL"},
    {{"Italian Serie B"}, "TAL2"},
    {{"Italian Serie C1 A"}, "TAL3A"},
    {{"Italian Serie C1 B"}, "TAL3B"},
    {{"Turkish Super Lig"}, "TUR"},
    {{"Turkish 2nd Lig"}, "TUR2"},
    {{"Ukraine Premier League"}, "UKR"},
    {{"USA Major League Soccer"}, "USA"},
    {{"Wales Premier League"}, "WAL"},
    {{"Uruguay Apertura", "Uruguay Clausura"}, "URU"},
    {{"Ecuador Clausura"}, "EKVC"},
    {{"Ecuador Apertura"}, "EKVA"},
    {{"Serbia Prva Liga"}, "SRB"},
};

} // namespace

std::string GetLeagueIdOfFile(const std::string& fileName)
{
    // Searches the global list; the overload below lets a caller search a list that is not yet the
    // global one.
    return GetLeagueIdOfFile(g_arrActualCompetitions, fileName);
}

std::string GetLeagueIdOfFile(const std::vector<CActualCompetition>& list, const std::string& fileName)
{
    std::string code;
    // Only a non-empty code ends the search. A matching part with an empty code lets later
    // competitions supply one, and if none does the result stays empty.
    VisitPartsOfFile(list, fileName, [&](const CCompetitionPartData& part) {
        code = part.GetLeagueCode();
        return !code.empty();
    });
    return code;
}

int GetPartFlagOfFile(const std::string& fileName)
{
    int flag = 0;
    // The first matching part ends the search even when its flag is 0; with no match the result is
    // 0.
    VisitPartsOfFile(g_arrActualCompetitions, fileName, [&](const CCompetitionPartData& part) {
        flag = part.GetFlag();
        return true;
    });
    return flag;
}

std::string DeriveLeagueIdFromName(const std::string& fileName)
{
    std::string code;
    // Every test is tried with no early exit, so the last matching league wins: a name holding
    // both "Italian Serie A" and "Italian Serie B" gives "TAL2". Matching is a case-sensitive
    // substring search.
    for (const CNameTest& test : kNameTests) {
        for (const char* text : test.texts) {
            if (text && fileName.find(text) != std::string::npos) {
                code = test.code;
                // Leaves only the loop over this league's texts; the remaining leagues are still
                // tested.
                break;
            }
        }
    }
    return code;
}

std::string StripCompetitionExtension(const std::string& path)
{
    // The directory part is dropped first, and the cut is at the first ".qr", so "a.qr.bak"
    // becomes "a".
    const std::string name = GetFileName(path);
    const size_t extension = name.find(kCompetitionExtension);
    return extension == std::string::npos ? name : name.substr(0, extension);
}

std::string AddCompetitionExtension(const std::string& name)
{
    // Any ".qr" inside the name counts, so "a.qr.bak" comes back unchanged rather than as
    // "a.qr.bak.qr".
    if (name.find(kCompetitionExtension) != std::string::npos)
        return name;
    return name + kCompetitionExtension;
}

bool IsCompetitionFileName(const std::string& fileName)
{
    // Only the text after the last '.' decides, so "a.b.QR" passes and "a.qr.bak" fails.
    const size_t point = fileName.rfind('.');
    return point != std::string::npos && EqualsIgnoringCase(fileName.substr(point + 1), "qr");
}

bool IsPlainLeague() { return g_nCompetitionKind == kKindLeague; }
// Covers kinds 2 to 4: league with overtime, cup, and cup with overtime.
bool IsNotPlainLeague() { return g_nCompetitionKind >= kKindLeagueOvertime && g_nCompetitionKind <= kKindCupOvertime; }
bool HasNoOvertime() { return g_nCompetitionKind == kKindLeague || g_nCompetitionKind == kKindCup; }
bool HasOvertime() { return g_nCompetitionKind == kKindLeagueOvertime || g_nCompetitionKind == kKindCupOvertime; }
bool HasOvertimeResults() { return HasOvertime(); }
bool IsCupCompetition() { return g_nCompetitionKind == kKindCup || g_nCompetitionKind == kKindCupOvertime; }
bool IsCalculatedLeague() { return IsCalculatedLeagueOf(g_nCompetitionKind, g_bUseForCalculations); }
// Only a plain league (kind 1) with a non-zero calculation setting counts.
bool IsCalculatedLeagueOf(int kind, int useForCalculations) { return kind == kKindLeague && useForCalculations != 0; }

bool IsVersionTextInvalid(const std::string& text)
{
    // Only the first '.' splits the text. So "1.2" gives false, ".5" and "1." fail the position
    // checks, and "1.2.3" fails because its second part "2.3" holds a '.'.
    const size_t point = text.find('.');
    if (point == std::string::npos || point == 0 || point + 1 >= text.size())
        return true;
    const auto allDigits = [](const std::string& part) { return std::all_of(part.begin(), part.end(), IsDigit); };
    return !(allDigits(text.substr(0, point)) && allDigits(text.substr(point + 1)));
}
