#include "maintenance/match_report.h"
#include "maintenance/utf8_case.h"

#include <gtest/gtest.h>

namespace {

// A small season: "Hull" comes before "Hull City" on purpose.
CTeamArray ReportTeams()
{
    CTeamArray teams;
    for (const char* name : {"Hull", "Arsenal", "Chelsea", "Hull City", "Leeds", "Manchester United"}) {
        teams.emplace_back();
        teams.back().SetName(name);
    }
    return teams;
}

enum Team { kHull, kArsenal, kChelsea, kHullCity, kLeeds, kManUnited, kNone = -1 };

std::string Describe(const CPlayerEventArray& events)
{
    std::string text;
    for (const CPlayerEvent& event : events)
        text += (text.empty() ? "" : ", ") + event.GetPlayerName() + " " + std::to_string(event.GetMinute());
    return text;
}

// The four event lists as "hg: .. ag: .. hr: .. ar: ..", empty lists left out.
std::string DescribeEvents(const CMatchReport& report)
{
    std::string text;
    const std::pair<const char*, const CPlayerEventArray*> lists[] = {{"hg", &report.homeGoalsList},
                                                                     {"ag", &report.awayGoalsList},
                                                                     {"hr", &report.homeRedCards},
                                                                     {"ar", &report.awayRedCards}};
    for (const auto& [label, events] : lists) {
        if (!events->empty())
            text += (text.empty() ? "" : " ") + std::string(label) + ": " + Describe(*events);
    }
    return text;
}

constexpr auto kFree = MatchReportForm::FreeText;
constexpr auto kGoals = MatchReportForm::GoalsReport;
constexpr auto kScorers = MatchReportForm::ScorersReport;

// Goals report lines share their first fields; scorers report lines too.
const std::string kGoalsHead = "12.01.2008|Arsenal|Chelsea|2-1|x|";
const std::string kScorersHead = "2008-01-12|x|Fin|x|x|Arsenal|Chelsea|x|";

} // namespace

TEST(MatchReportTest, LinesOfEveryFormGiveTheirMatch)
{
    const CTeamArray teams = ReportTeams();
    CNameDictionary dictionary;
    dictionary.Add({"ENG", "Man Utd", "Manchester United"});
    dictionary.Add({"ESP", "Chelsea", "Arsenal"}); // another competition's entry
    const CNameMistakeArray mistakes{{"Jonse", "Jones"}};

    const struct
    {
        std::string line;
        MatchReportForm form;
        int32_t dateIn;
        int home, away;
        int32_t date;
        int homeGoals, awayGoals, overtime, overtimeKind;
        std::string events;
    } cases[] = {
        // Free text: the earlier team is at home; the date after the away team.
        {"Arsenal 2-1 Chelsea 12 Jan,08", kFree, 0, kArsenal, kChelsea, 20080112, 2, 1, 0, 0, ""},
        {"Chelsea 1:1 Arsenal Jan 12,08", kFree, 0, kChelsea, kArsenal, 20080112, 1, 1, 0, 0, ""},
        {"Arsenal 2-1 Chelsea ", kFree, 20070505, kArsenal, kChelsea, 20070505, 2, 1, 0, 0, ""},
        {"Arsenal 1-1 ot Chelsea ", kFree, 1, kArsenal, kChelsea, 1, 1, 1, 1, 1, ""},
        {"Arsenal 1-1 pen Chelsea ", kFree, 1, kArsenal, kChelsea, 1, 1, 1, 1, 2, ""},
        {"Arsenal 1-1 pen ot Chelsea ", kFree, 1, kArsenal, kChelsea, 1, 1, 1, 1, 1, ""},
        // Hull stands at the place of Hull City, which is passed over; the
        // score text then starts with "City", which reads as 0.
        {"Hull City 1-0 Leeds ", kFree, 1, kHull, kLeeds, 1, 0, 0, 0, 0, ""},
        {"Man Utd 3-0 Leeds Jan 15,09", kFree, 0, kManUnited, kLeeds, 20090115, 3, 0, 0, 0, ""},
        // A name is found only when a blank follows it.
        {"Arsenal 2-1 Chelsea", kFree, 1, kNone, kNone, 0, 0, 0, 0, 0, ""},
        {"Arsenal v Chelsea 12 Jan,08", kFree, 1, kNone, kNone, 0, 0, 0, 0, 0, ""},
        {"Chelsea Arsenal 2-1 ", kFree, 1, kNone, kNone, 0, 0, 0, 0, 0, ""},

        // Goals report: "2.team" turns to the away side in both sections; a
        // minute after 90 is cut without overtime; names pass the mistakes.
        {kGoalsHead + "Full Time|GOALS|1|Smith|23|2.team|1|Jonse|95|RED CARDS|Brown|30|2.team|Green|88|", kGoals, 5,
         kArsenal, kChelsea, 20080112, 2, 1, 0, 0, "hg: Smith 23 ag: Jones 90 hr: Brown 30 ar: Green 88"},
        {kGoalsHead + "Full time|GOALS|", kGoals, 5, kArsenal, kChelsea, 20080112, 2, 1, 0, 0, ""},
        {kGoalsHead + "FA Cup Final |GOALS|1|Smith|23|", kGoals, 5, kArsenal, kChelsea, 20080112, 2, 1, 0, 0,
         "hg: Smith 23"},
        {kGoalsHead + "FULL TIME|GOALS|", kGoals, 5, kNone, kNone, 0, 0, 0, 0, 0, ""},
        {kGoalsHead + "FULL TIME AET 3-2|GOALS|", kGoals, 5, kArsenal, kChelsea, 20080112, 3, 2, 1, 1, ""},
        {"12.01.2008|Arsenal|Chelsea|0-0|x|A.E.T. 2-1|GOALS|1|Smith|95|", kGoals, 5, kArsenal, kChelsea, 20080112, 2,
         1, 1, 1, "hg: Smith 95"},
        {kGoalsHead + "A.E.T. 1-1 A.P. 4-3|GOALS|", kGoals, 5, kArsenal, kChelsea, 20080112, 2, 1, 1, 2, ""},
        {kGoalsHead + "A.E.T. 1-1 A.P. 3-3|GOALS|", kGoals, 5, kArsenal, kChelsea, 20080112, 1, 1, 1, 1, ""},
        {"12.01.2008|Man Utd|Hull City|0-0|x|Full Time|GOALS|", kGoals, 5, kManUnited, kHullCity, 20080112, 0, 0, 0,
         0, ""},
        // A minute below 1 or a missing field ends the reading, not the line.
        {kGoalsHead + "Full Time|GOALS|1|Smith|0|1|Jones|50|", kGoals, 5, kArsenal, kChelsea, 20080112, 2, 1, 0, 0,
         ""},
        {kGoalsHead + "Full Time|GOALS|1|Smith|23|1|Jones|", kGoals, 5, kArsenal, kChelsea, 20080112, 2, 1, 0, 0,
         "hg: Smith 23"},
        {kGoalsHead + "Full Time|SCORERS|", kGoals, 5, kNone, kNone, 0, 0, 0, 0, 0, ""},
        {"12.01.2008|Arsenal|Leeds United|2-1|x|Full Time|GOALS|", kGoals, 5, kNone, kNone, 0, 0, 0, 0, 0, ""},
        {"12.01.2008|Arsenal|Chelsea|-1|x|Full Time|GOALS|", kGoals, 5, kNone, kNone, 0, 0, 0, 0, 0, ""},
        {"12.1.2008|Arsenal|Chelsea|2-1|x|Full Time|GOALS|", kGoals, 5, kNone, kNone, 0, 0, 0, 0, 0, ""},

        // Scorers report: home scorers open with the minute, away ones close with it.
        {kScorersHead + "1-1|2-1||SCORERS|x|(23) JOHN SMITH|x|Smith(ETPen 105)|", kScorers, 0, kArsenal, kChelsea,
         20080112, 2, 1, 1, 1, "hg: John Smith 23 ag: Smith (pen) 105"},
        {kScorersHead + "2-1|||SCORERS|x|(23) JOHN SMITH|x|Smith(ETPen 105)|", kScorers, 0, kArsenal, kChelsea,
         20080112, 2, 1, 0, 0, "hg: John Smith 23 ag: Smith (pen) 90"},
        {kScorersHead + "1-1|1-1|4-3|sCoReRs|", kScorers, 0, kArsenal, kChelsea, 20080112, 2, 1, 1, 2, ""},
        {kScorersHead + "1-1|1-1|3-4|SCORERS|", kScorers, 0, kArsenal, kChelsea, 20080112, 1, 2, 1, 2, ""},
        // A level shoot-out has no winner.
        {kScorersHead + "1-1|1-1|4-4|SCORERS|", kScorers, 0, kNone, kNone, 0, 0, 0, 0, 0, ""},
        // Own goals, penalties and extra time in the minute text.
        {kScorersHead + "1-2|1-2 |1|SCORERS|x|(ETOwn 100) DOE|x|DOE(Own 12)|x|(Pen 9) ROE|x|(ET 101) MOE|", kScorers,
         0, kArsenal, kChelsea, 20080112, 1, 2, 1, 1, "hg: Doe (og) 100, Roe (pen) 9, Moe 101 ag: Doe (og) 12"},
        // Skipped entries: no parentheses, "Own" alone, ')' before '(', a
        // one-letter name; the next entry is read.
        {kScorersHead + "2-0|||SCORERS|x|SMITH 12|x|(Own) DOE|x|ROE)7(|x|(8)X|x|DOE(-3)|x|(40) VAN DER BERG|",
         kScorers, 0, kArsenal, kChelsea, 20080112, 2, 0, 0, 0, "hg: Van Der Berg 40"},
        // Red cards: the side is set by "2.team", not by the parentheses.
        {kScorersHead + "0-0|||SCORERS|x|(5) A B|RED CARDS|SMITH(30)|2.team|(ET 100) GREEN|(ETPen 7) BROWN|",
         kScorers, 0, kArsenal, kChelsea, 20080112, 0, 0, 0, 0, "hg: A B 5 hr: Smith 30 ar: Green 90"},
        {kScorersHead + "0-0|||SCORERS|x|(10) MÜLLER|x|ÉMILE ÖZIL(11)|x|DE BRUYNE (33)|", kScorers, 0, kArsenal,
         kChelsea, 20080112, 0, 0, 0, 0, "hg: Müller 10 ag: Émile Özil 11, De Bruyne 33"},
        // A blank date field keeps the date passed in, which must be one.
        {" |x|Fin|x|x|Arsenal|Chelsea|x|2-1|||SCORERS|", kScorers, 20070303, kArsenal, kChelsea, 20070303, 2, 1, 0, 0,
         ""},
        {" |x|Fin|x|x|Arsenal|Chelsea|x|2-1|||SCORERS|", kScorers, 0, kNone, kNone, 0, 0, 0, 0, 0, ""},
        {"|x|Fin|x|x|Arsenal|Chelsea|x|2-1|||SCORERS|", kScorers, 20070303, kNone, kNone, 0, 0, 0, 0, 0, ""},
        {"2008-13|x|Fin|x|x|Arsenal|Chelsea|x|2-1|||SCORERS|", kScorers, 20070303, kNone, kNone, 0, 0, 0, 0, 0, ""},
        {"2008-01-12|x|fIN|x|x|Arsenal|Chelsea|x|2-1|||SCORERS|", kScorers, 0, kArsenal, kChelsea, 20080112, 2, 1, 0,
         0, ""},
        {"2008-01-12|x|Ft|x|x|Arsenal|Chelsea|x|2-1|||SCORERS|", kScorers, 0, kNone, kNone, 0, 0, 0, 0, 0, ""},
        {kScorersHead + "2-1||SCORERS|", kScorers, 0, kNone, kNone, 0, 0, 0, 0, 0, ""},
        {kScorersHead + "2-1|||", kScorers, 0, kNone, kNone, 0, 0, 0, 0, 0, ""},

        // Empty and odd lines of every form.
        {"", kFree, 1, kNone, kNone, 0, 0, 0, 0, 0, ""},
        {"", kGoals, 1, kNone, kNone, 0, 0, 0, 0, 0, ""},
        {"", kScorers, 1, kNone, kNone, 0, 0, 0, 0, 0, ""},
        {"||||||||||||||", kGoals, 1, kNone, kNone, 0, 0, 0, 0, 0, ""},
        {"||||||||||||||", kScorers, 1, kNone, kNone, 0, 0, 0, 0, 0, ""},
        {"Hull ", kFree, 1, kNone, kNone, 0, 0, 0, 0, 0, ""},
    };
    for (const auto& c : cases) {
        CMatchReport report;
        report.date = c.dateIn;
        report.homeGoalsList.emplace_back(1, "left from the line before");
        ParseMatchReport("ENG", c.line, mistakes, dictionary, report, c.form, teams);
        EXPECT_EQ(report.homeTeam, c.home) << c.line;
        EXPECT_EQ(report.awayTeam, c.away) << c.line;
        if (c.home == kNone)
            continue; // what else a line that is not taken gave means nothing
        EXPECT_EQ(report.date, c.date) << c.line;
        EXPECT_EQ(report.homeGoals, c.homeGoals) << c.line;
        EXPECT_EQ(report.awayGoals, c.awayGoals) << c.line;
        EXPECT_EQ(report.overtime, c.overtime) << c.line;
        EXPECT_EQ(report.overtimeKind, c.overtimeKind) << c.line;
        const std::string events = c.form == kFree ? "hg: left from the line before 1" : c.events;
        EXPECT_EQ(DescribeEvents(report), events) << c.line;
    }
}

TEST(MatchReportTest, TheFlagsOfTheLineBeforeAreCleared)
{
    const CTeamArray teams = ReportTeams();
    CMatchReport report;
    report.homeTeam = kArsenal;
    report.homeGoals = 3;
    report.overtime = 1;
    report.overtimeKind = 2;
    ParseMatchReport("", "Arsenal 2-1 Chelsea ", {}, CNameDictionary(), report, kFree, teams);
    EXPECT_EQ(report.overtime, 0);
    EXPECT_EQ(report.overtimeKind, 0);
    ParseMatchReport("", "nothing", {}, CNameDictionary(), report, kFree, teams);
    EXPECT_EQ(report.homeTeam, kNone);
    EXPECT_EQ(report.homeGoals, -1);
    EXPECT_EQ(report.awayGoals, -1);
}

TEST(MatchReportTextTest, DatesOfTheSources)
{
    const struct
    {
        const char* text;
        int32_t yearFirst;
        int32_t shortYear;
    } cases[] = {
        {"2008-01-12", 20080112, 0},
        {"2008/01/12 later", 20080112, 0},
        {"2008-01-1", 0, 0},
        {"2008-00-12", 0, 0},
        {"  12 Jan,08", 0, 20080112},
        {"12   jAN,8", 0, 20080112},
        {"Jan 12,08", 0, 20080112},
        {"Jan12 ,08", 0, 20080102}, // the day is read from the fifth character on
        {"12 January,08", 0, 0},
        {"12 Jan,-31", 0, 0},
        {"12 Jan,-29", 0, 19710112},
        {"12 Jan,8", 0, 0},
        {"12-Jan,08", 0, 0},
        {"0 Jan,2008", 0, 0},
        {"12 Jan,7999", 0, 99990112},
        {"12 Jan,8000", 0, 0},       // a year beyond 9999
        {"1 Aug,5000000", 0, 0},     // a year whose date number would overflow
        {"32 Aug,26", 0, 0},         // a day beyond 31
        {"00002147483647 Aug,26", 0, 0}, // a day whose date number would overflow
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseYearFirstDate(c.text), c.yearFirst) << c.text;
        EXPECT_EQ(ParseShortYearDate(c.text), c.shortYear) << c.text;
    }
}

TEST(MatchReportTextTest, ExtraTimeAndPenaltyResults)
{
    // Goals start at 9 for each call; a failing call may leave them changed
    // only where a penalty text held an extra-time score.
    const struct
    {
        const char* text;
        bool extraTime;
        int extraHome, extraAway;
        bool penalties;
        int penaltyHome, penaltyAway;
    } cases[] = {
        {"A.E.T. 2-1", true, 2, 1, false, 9, 9},
        {"AET 0-0 A. P. 5-4 (sudden death)", true, 0, 0, true, 1, 0},
        {"after 1-1, A. E. T. 1-2", true, 1, 2, false, 9, 9},
        {"A.E.T 3-3 AP 2-4", true, 3, 3, true, 3, 4},
        {"A.E.T.-2-1", false, 9, 9, false, 9, 9},
        {"A.E.T.", false, 9, 9, false, 9, 9},
        {"A.P. 4-3", false, 9, 9, true, 10, 9},
        {"A.P.", false, 9, 9, false, 9, 9},
        {"AET 1-1 A.P. 3-3", true, 1, 1, false, 1, 1},
        {"AET 1-1 A.P.-3", true, 1, 1, false, 1, 1},
    };
    for (const auto& c : cases) {
        int home = 9, away = 9;
        EXPECT_EQ(ParseExtraTimeResult(c.text, home, away), c.extraTime) << c.text;
        EXPECT_EQ(home, c.extraHome) << c.text;
        EXPECT_EQ(away, c.extraAway) << c.text;
        home = away = 9;
        EXPECT_EQ(ParsePenaltyResult(c.text, home, away), c.penalties) << c.text;
        EXPECT_EQ(home, c.penaltyHome) << c.text;
        EXPECT_EQ(away, c.penaltyAway) << c.text;
    }
}

TEST(MatchReportTextTest, CaseChangesKeepWholeCharacters)
{
    const struct
    {
        const char* text;
        const char* capitalized;
        const char* lower;
        const char* upper;
    } cases[] = {
        {"de bruyne ", "de Bruyne ", "de bruyne ", "DE BRUYNE "},
        {"a  b", "a  B", "a  b", "A  B"},
        {"x \xC3\xA9mile \xC3\xB6zil", "x \xC3\x89mile \xC3\x96zil", "x \xC3\xA9mile \xC3\xB6zil",
         "X \xC3\x89MILE \xC3\x96ZIL"},
        {"\xC5\x81\xC3\x93" "D\xC5\xB9 \xC5\xBE\xC3\xBF", "\xC5\x81\xC3\x93" "D\xC5\xB9 \xC5\xBD\xC3\xBF",
         "\xC5\x82\xC3\xB3\x64\xC5\xBA \xC5\xBE\xC3\xBF", "\xC5\x81\xC3\x93\x44\xC5\xB9 \xC5\xBD\xC5\xB8"},
        {"\xD0\x98\xD0\x92\xD0\x90\xD0\x9D \xD1\x91", "\xD0\x98\xD0\x92\xD0\x90\xD0\x9D \xD0\x81",
         "\xD0\xB8\xD0\xB2\xD0\xB0\xD0\xBD \xD1\x91", "\xD0\x98\xD0\x92\xD0\x90\xD0\x9D \xD0\x81"},
        // ß has no capital of one character; a broken sequence stays as held.
        {"stra\xC3\x9F" "e \xC3", "stra\xC3\x9F" "e \xC3", "stra\xC3\x9F" "e \xC3", "STRA\xC3\x9F" "E \xC3"},
        {"\xE2\x82\xAC \xF0\x9F\x98\x80x", "\xE2\x82\xAC \xF0\x9F\x98\x80x", "\xE2\x82\xAC \xF0\x9F\x98\x80x",
         "\xE2\x82\xAC \xF0\x9F\x98\x80X"},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        CapitalizeAfterBlanks(text);
        EXPECT_EQ(text, c.capitalized) << c.text;
        EXPECT_EQ(ToLowerUtf8(c.text), c.lower) << c.text;
        EXPECT_EQ(ToUpperUtf8(c.text), c.upper) << c.text;
    }
}
