/*
 * Reads one result line in one of three forms into a CMatchReport. ParseMatchReport resets the
 * teams, goals and overtime fields, then dispatches. Free text is searched for team names after
 * dictionary replacement. The two report forms are walked field by field with CFieldReader, and
 * each step returns early when a field is missing or not recognised. Teams are written to the
 * report only after every header field has been read. A line that fails part-way therefore leaves
 * both teams at -1, even though its date or goals may already be set.
 */
#include "maintenance/match_report.h"

#include "maintenance/report_text.h"
#include "maintenance/utf8_case.h"
#include "model/globals.h"
#include "model/helpers.h"
#include "platform/number_text.h"

#include <algorithm>
#include <string_view>

namespace {

using namespace report_text;

// The fields of a report line, read from its start.
class CFieldReader
{
public:
    // Keeps a view into line, so the line must outlive the reader.
    explicit CFieldReader(string_view line) : m_rest(line) {}

    // The next field when it is present (non-empty and followed by a '|').
    bool Next(string_view& field) { return Read(field, false); }
    // Skips a present field, storing its text in m_skipped where nothing reads it; it fails
    // exactly as Next(field) does.
    bool Next() { return Read(m_skipped, false); }
    // The next field, which may be empty; false only when no '|' follows.
    bool NextMayBeEmpty(string_view& field) { return Read(field, true); }

private:
    bool Read(string_view& field, bool mayBeEmpty)
    {
        const size_t end = m_rest.find('|');
        // An empty field fails Next without being consumed: with rest "|x|", Next fails, while
        // NextMayBeEmpty gives "" and leaves "x|".
        if (end == npos || (end == 0 && !mayBeEmpty))
            return false;
        field = m_rest.substr(0, end);
        // end + 1 drops the '|' as well, so the following read starts at the next field.
        m_rest.remove_prefix(end + 1);
        return true;
    }

    string_view m_rest;
    string_view m_skipped;
};

// The field is copied because RecognizeTeam corrects the name in place. index must come in as -1,
// since RecognizeTeam leaves it unchanged when no team matches; both callers start with home =
// away = -1.
bool RecognizeField(string_view field, const std::string& key, const CNameDictionary& dictionary, int& index,
                    const CTeamArray& teams)
{
    std::string name(field);
    RecognizeTeam(name, key, dictionary, index, teams);
    return index >= 0;
}

// --- Free text ---------------------------------------------------------------

struct CTeamInText
{
    int team = -1;
    size_t position = npos;
};

// The first two teams, in team order, whose names followed by a blank stand
// in the text at two different places.
bool FindTeamsInText(const std::string& text, const CTeamArray& teams, CTeamInText& first, CTeamInText& second)
{
    // Only the first occurrence of each name is looked at. With teams "Man" and "Man City" and
    // text "Man City 2-1 Chelsea", both are found at 0, so the second is passed over and the
    // search goes on to Chelsea.
    for (size_t i = 0; i < teams.size(); ++i) {
        const size_t position = text.find(teams[i].GetName() + ' ');
        if (position == npos)
            continue;
        // first and second follow team-list order, not text order; ParseFreeText sorts them by
        // position afterwards.
        if (first.team < 0) {
            first = {static_cast<int>(i), position};
        } else if (position != first.position) {
            second = {static_cast<int>(i), position};
            return true;
        }
    }
    return false;
}

void ParseFreeText(const std::string& key, const std::string& line, const CNameDictionary& dictionary,
                   CMatchReport& report, const CTeamArray& teams)
{
    // A copy, because the dictionary replacement edits the text.
    std::string text = line;
    ReplaceTeamNames(text, key, dictionary);
    CTeamInText home, away;
    if (!FindTeamsInText(text, teams, home, away))
        return;
    // Whichever team stands earlier in the text is taken as home.
    if (away.position < home.position)
        std::swap(home, away);

    const size_t awayEnd = away.position + teams[static_cast<size_t>(away.team)].GetName().size();
    // The date is read from everything after the away name, e.g. " 12 Jan,08" in "Arsenal 2-1
    // Chelsea 12 Jan,08". A result of 0 keeps the date already in report, and the date is set even
    // when no score is found later.
    if (const int32_t date = ParseShortYearDate(text.substr(awayEnd)))
        report.date = date;

    // Overlapping names leave no room for a score.
    const size_t homeEnd = home.position + teams[static_cast<size_t>(home.team)].GetName().size();
    // In "Arsenal 2-1 Chelsea", homeEnd is 7 and away.position is 12, so the score text is " 2-1
    // ".
    const string_view score =
        homeEnd < away.position ? string_view(text).substr(homeEnd, away.position - homeEnd) : string_view();
    // A '-' is preferred; ':' is tried only when the score holds no '-'. Without either, the teams
    // stay -1.
    size_t separator = score.find('-');
    if (separator == npos)
        separator = score.find(':');
    if (separator == npos)
        return;
    const string_view after = score.substr(separator + 1);
    report.homeGoals = ReadNumber(Trim(score.substr(0, separator)));
    // The markers are searched only in the score text after the separator, e.g. " 1 pen " in
    // "Arsenal 2-1 pen Chelsea".
    if (Contains(after, "ot")) {
        report.overtime = 1;
        report.overtimeKind = 1;
    } else if (Contains(after, "pen")) {
        report.overtime = 1;
        report.overtimeKind = 2;
    }
    // Reading stops at the first non-digit, so a trimmed "1 pen" gives 1.
    report.awayGoals = ReadNumber(Trim(after));
    report.homeTeam = home.team;
    report.awayTeam = away.team;
}

// --- Goals report ------------------------------------------------------------

bool IsRegularTimeResult(string_view text)
{
    // A text matching here counts as decided in regular time. Apart from the two "Full Time"
    // spellings, each mark is a substring and may stand anywhere in the text.
    if (text == "Full Time" || text == "Full time")
        return true;
    for (const char* mark : {"Finals", "Final ", "1/2F(1st leg)", "1/2F(2nd leg)", "1/2 F(1st leg)",
                             "1/2 F(2nd leg)", "Season ", "4th Round", "Replay"}) {
        if (Contains(text, mark))
            return true;
    }
    return false;
}

bool ReadOvertimeResult(string_view text, CMatchReport& report)
{
    // Regular time keeps the score read from the score field and leaves overtime at 0.
    if (IsRegularTimeResult(text))
        return true;
    const std::string result(text);
    // Penalties are tried first. If the shoot-out is level, ParsePenaltyResult fails; the text
    // then counts as extra time when it holds an extra-time score.
    if (ParsePenaltyResult(result, report.homeGoals, report.awayGoals))
        report.overtimeKind = 2;
    else if (ParseExtraTimeResult(result, report.homeGoals, report.awayGoals))
        report.overtimeKind = 1;
    else
        return false;
    report.overtime = 1;
    return true;
}

// A player's name and minute, as the goals report gives them; false when the
// entry ends the section (a missing field or a minute below 1).
bool ReadGoalsReportEvent(CFieldReader& fields, string_view name, const CNameMistakeArray& mistakes, int overtime,
                          CPlayerEventArray& events)
{
    string_view minuteField;
    if (!fields.Next(minuteField))
        return false;
    const int minute = ReadNumber(minuteField);
    // A minute of 0, or a field with no leading digits, ends the whole section, not just this
    // entry.
    if (minute < 1)
        return false;
    std::string player(name);
    CorrectPlayerName(player, mistakes);
    events.emplace_back();
    // Every event gets the match's overtime flag, not a per-event one.
    events.back().Set(overtime, minute, player);
    return true;
}

void ReadGoalsReportEvents(CFieldReader& fields, const CNameMistakeArray& mistakes, CMatchReport& report)
{
    bool away = false;
    bool redCards = false;
    string_view field;
    while (fields.Next(field)) {
        // Only the first "RED CARDS" switches sections; a later one would be read as a player
        // name.
        if (!redCards && field == "RED CARDS") {
            redCards = true;
            // The cards section starts again from the home side, so "2.team" must appear a second
            // time for away cards.
            away = false;
            continue;
        }
        if (field == "2.team") {
            away = true;
            continue;
        }
        // A goal's first field is not read: its name is the next one.
        if (!redCards && !fields.Next(field))
            return;
        CPlayerEventArray& events = redCards ? (away ? report.awayRedCards : report.homeRedCards)
                                             : (away ? report.awayGoalsList : report.homeGoalsList);
        // A goal uses three fields (skipped, name, minute), e.g. "x|Smith|23|"; a card uses two,
        // e.g. "Smith|67|".
        if (!ReadGoalsReportEvent(fields, field, mistakes, report.overtime, events))
            return;
    }
}

void ParseGoalsReport(const std::string& key, const std::string& line, const CNameMistakeArray& mistakes,
                      const CNameDictionary& dictionary, CMatchReport& report, const CTeamArray& teams)
{
    CFieldReader fields(line);
    string_view field;
    int home = -1, away = -1;
    if (!fields.Next(field))
        return;
    // A date of 0 rejects the line, and report.date stays 0.
    report.date = ParseDateText(std::string(field));
    if (report.date == 0)
        return;
    if (!fields.Next(field) || !RecognizeField(field, key, dictionary, home, teams))
        return;
    if (!fields.Next(field) || !RecognizeField(field, key, dictionary, away, teams))
        return;
    if (!fields.Next(field) || !ReadScore(field, report.homeGoals, report.awayGoals))
        return;
    // One field is skipped before the result text.
    if (!fields.Next() || !fields.Next(field) || !ReadOvertimeResult(field, report))
        return;
    if (!fields.Next(field) || field != "GOALS")
        return;
    // The teams are set only after "GOALS", so events are read only into recognised matches.
    report.homeTeam = home;
    report.awayTeam = away;
    ReadGoalsReportEvents(fields, mistakes, report);
}

// --- Scorers report ----------------------------------------------------------

// A player's name as the scorers report writes it ("JOHN SMITH") in the form
// of the database ("John Smith"); the first character is kept as it is.
std::string MakePlayerName(string_view text)
{
    // The first character is measured in UTF-8 bytes, so a multibyte initial is kept whole: "JOHN
    // SMITH" becomes "J" + "ohn smith", then "John Smith".
    const size_t first = GetUtf8CharacterLength(text, 0);
    std::string name(text.substr(0, first));
    name += ToLowerUtf8(text.substr(first));
    CapitalizeAfterBlanks(name);
    return name;
}

struct CScorerEntry
{
    int minute = 0;
    bool home = false;
    std::string name;
};

// A goal or card field: "(23) NAME" for the home side, "NAME(23)" for the away
// side, the minute text possibly marked. False when the entry is skipped.
bool ReadScorerEntry(string_view field, bool redCard, CScorerEntry& entry)
{
    const string_view text = Trim(field);
    const size_t open = text.find('(');
    const size_t close = text.find(')');
    // Requires a '(' that comes before the first ')'.
    if (open == npos || close == npos || close < open)
        return false;
    string_view minute = text.substr(open + 1, close - open - 1);
    // The prefix is removed from the front and clamped to the minute's length, so a short minute
    // text is emptied rather than overrun.
    const auto drop = [&minute](size_t count) { minute.remove_prefix(std::min(count, minute.size())); };
    bool penalty = false, ownGoal = false;
    if (redCard) {
        if (Contains(minute, "ET"))
            drop(2);
    } else if (Contains(minute, "ETPen")) {
        penalty = true;
        drop(5);
    } else if (Contains(minute, "ETOwn")) {
        ownGoal = true;
        drop(5);
    } else {
        if (Contains(minute, "Pen")) {
            penalty = true;
            drop(3);
        }
        if (Contains(minute, "Own")) {
            ownGoal = true;
            drop(3);
        }
        if (Contains(minute, "ET"))
            drop(2);
    }
    // "(Pen45) SMITH" leaves the minute "45" and gives 45. A result below 1 skips the entry.
    entry.minute = ReadNumber(minute);
    if (entry.minute < 1)
        return false;
    // After trimming, a '(' at 0 means the home form, with the name after ')'. A '(' anywhere else
    // means the away form, with the name before it.
    entry.home = open == 0;
    const string_view name = entry.home ? text.substr(close + 1) : text.substr(0, open);
    // Names shorter than two UTF-8 characters are skipped.
    if (CountUtf8Characters(std::string(name)) < 2)
        return false;
    entry.name = MakePlayerName(name);
    // A penalty mark wins over an own-goal mark when a minute somehow carries both.
    if (penalty)
        entry.name += " (pen)";
    else if (ownGoal)
        entry.name += " (og)";
    return true;
}

void ReadScorersReportEvents(CFieldReader& fields, CMatchReport& report)
{
    string_view field;
    CScorerEntry entry;
    while (fields.Next(field)) {
        if (field == "RED CARDS")
            break;
        // Goal entries take two fields, a skipped one and then the entry. An entry that does not
        // read is dropped while the loop goes on, but a missing second field ends all reading,
        // cards included.
        if (!fields.Next(field))
            return;
        if (ReadScorerEntry(field, false, entry)) {
            (entry.home ? report.homeGoalsList : report.awayGoalsList).emplace_back();
            (entry.home ? report.homeGoalsList : report.awayGoalsList).back().Set(report.overtime, entry.minute,
                                                                                  entry.name);
        }
    }
    bool away = false;
    // In the card section each field is one entry, and the side comes from "2.team", not from the
    // bracket position.
    while (fields.Next(field)) {
        if (field == "2.team") {
            away = true;
        } else if (ReadScorerEntry(field, true, entry)) {
            CPlayerEventArray& cards = away ? report.awayRedCards : report.homeRedCards;
            cards.emplace_back();
            cards.back().Set(report.overtime, entry.minute, entry.name);
        }
    }
}

// Fields 9 to 11: the regular-time score, the extra-time score and the
// penalties. A level shoot-out has no winner: the line is not taken.
bool ReadScorersReportScore(string_view regular, string_view extraTime, string_view penalties,
                            CMatchReport& report)
{
    string_view score = regular;
    // A field of two characters or fewer counts as no extra-time score. "2-2" is three characters,
    // so it replaces the regular score.
    if (extraTime.size() > 2) {
        score = extraTime;
        report.overtime = 1;
        report.overtimeKind = 1;
    }
    if (!ReadScore(score, report.homeGoals, report.awayGoals))
        return false;
    int homePenalties = 0, awayPenalties = 0;
    if (penalties.size() > 2 && ReadScore(penalties, homePenalties, awayPenalties)) {
        if (homePenalties == awayPenalties)
            return false;
        report.overtime = 1;
        report.overtimeKind = 2;
        // The shoot-out winner gets one goal more: extra time "1-1" with penalties "4-3" gives
        // 2-1.
        ++(awayPenalties < homePenalties ? report.homeGoals : report.awayGoals);
    }
    return true;
}

void ParseScorersReport(const std::string& key, const std::string& line, const CNameDictionary& dictionary,
                        CMatchReport& report, const CTeamArray& teams)
{
    CFieldReader fields(line);
    string_view field;
    if (!fields.Next(field))
        return;
    // A blank date field carries on the date of the lines before.
    const string_view dateText = Trim(field);
    // The date is stored even when the line fails later, so following lines with a blank date
    // field carry it on.
    const int32_t date = dateText.empty() ? report.date : ParseYearFirstDate(std::string(dateText));
    if (date == 0)
        return;
    report.date = date;
    // One field is skipped, then "Fin" is matched in any case.
    if (!fields.Next() || !fields.Next(field) || !EqualsIgnoringCase(std::string(field), "Fin"))
        return;
    int home = -1, away = -1;
    // Two fields are skipped before the home team.
    if (!fields.Next() || !fields.Next() || !fields.Next(field) || !RecognizeField(field, key, dictionary, home, teams))
        return;
    if (!fields.Next(field) || !RecognizeField(field, key, dictionary, away, teams))
        return;
    string_view regular, extraTime, penalties;
    // One field is skipped. The regular score must be non-empty; the extra-time and penalty fields
    // may be empty, but each needs its '|'.
    if (!fields.Next() || !fields.Next(regular) || !fields.NextMayBeEmpty(extraTime) ||
        !fields.NextMayBeEmpty(penalties))
        return;
    if (!ReadScorersReportScore(regular, extraTime, penalties, report))
        return;
    if (!fields.Next(field) || !EqualsIgnoringCase(std::string(field), "SCORERS"))
        return;
    report.homeTeam = home;
    report.awayTeam = away;
    ReadScorersReportEvents(fields, report);
}

} // namespace

void ParseMatchReport(const std::string& key, const std::string& line, const CNameMistakeArray& mistakes,
                      const CNameDictionary& dictionary, CMatchReport& report, MatchReportForm form,
                      const CTeamArray& teams)
{
    // The date and event lists are left untouched here; each form decides what to do with them.
    report.homeTeam = report.awayTeam = -1;
    report.homeGoals = report.awayGoals = -1;
    report.overtime = report.overtimeKind = 0;
    if (form == MatchReportForm::FreeText) {
        ParseFreeText(key, line, dictionary, report, teams);
        // Free text returns before the event lists are cleared, so it keeps those of the previous
        // call.
        return;
    }
    report.homeGoalsList.clear();
    report.awayGoalsList.clear();
    report.homeRedCards.clear();
    report.awayRedCards.clear();
    if (form == MatchReportForm::GoalsReport) {
        // Only the goals report zeroes the date; the scorers report keeps it so that a blank date
        // field can reuse it.
        report.date = 0;
        ParseGoalsReport(key, line, mistakes, dictionary, report, teams);
    } else {
        ParseScorersReport(key, line, dictionary, report, teams);
    }
}

void ParseMatchReport(const std::string& key, const std::string& line, const CNameMistakeArray& mistakes,
                      const CNameDictionary& dictionary, CMatchReport& report, MatchReportForm form)
{
    // Uses the global team list of the open competition.
    ParseMatchReport(key, line, mistakes, dictionary, report, form, g_arrTeams);
}

void RecognizeTeam(std::string& name, const std::string& key, const CNameDictionary& dictionary, int& index,
                   const CTeamArray& teams)
{
    // The name is corrected in place, so the caller sees the corrected text even when no team
    // matches.
    CorrectTeamName(name, key, dictionary);
    // The first team with an equal name wins; index stays as it was when none matches.
    for (size_t i = 0; i < teams.size(); ++i) {
        if (teams[i].GetName() == name) {
            index = static_cast<int>(i);
            return;
        }
    }
}

void RecognizeTeam(std::string& name, const std::string& key, const CNameDictionary& dictionary, int& index)
{
    RecognizeTeam(name, key, dictionary, index, g_arrTeams);
}
