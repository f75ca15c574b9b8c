#pragma once

// Recognition of the data editors' result lines: one line of a text source
// becomes one match of a competition, with its teams, date, goals, overtime
// and, for the two report forms, its scorers and red cards.
//
// Numbers in a line are read as the C library's atol reads them (leading
// blanks, an optional sign, the digits up to the first other character; none
// give 0). Texts compare exactly and case-sensitively unless said otherwise.
//
// The report forms are fields ending in '|'. A field is present when the rest
// of the line holds a '|' after at least one character, so a field that is
// read is non-empty and followed by its '|' (the last one too).

#include "maintenance/name_dictionaries.h"
#include "model/match_data.h"
#include "model/team_data.h"

#include <cstdint>
#include <string>

enum class MatchReportForm {
    // Running text: "<home> <score> <away> <date>", e.g. "Arsenal 2-1 Chelsea 12 Jan,08".
    FreeText,
    // Date|home|away|score|x|result text|GOALS|entries..|RED CARDS|entries..|
    GoalsReport,
    // Date|x|Fin|x|x|home|away|x|score|extra-time score|penalties|SCORERS|entries..|RED CARDS|entries..|
    ScorersReport,
};

// What a line gave. date goes in and out: see ParseMatchReport.
struct CMatchReport
{
    int homeTeam = -1; // index into the team list; -1 not recognised
    int awayTeam = -1;
    int32_t date = 0;
    int homeGoals = -1; // -1 not read
    int awayGoals = -1;
    int overtime = 0;     // 1 when the match went beyond 90 minutes
    int overtimeKind = 0; // 0 none, 1 decided after extra time, 2 by penalties
    CPlayerEventArray homeGoalsList;
    CPlayerEventArray awayGoalsList;
    CPlayerEventArray homeRedCards;
    CPlayerEventArray awayRedCards;

    // Both teams found. Callers take a match only when, besides, the date is
    // 1 or more and both goal counts are 0 or more.
    bool IsRecognized() const { return homeTeam >= 0 && awayTeam >= 0; }
};

// Reads one line into report. Every call first sets both teams and goal counts
// to -1 and the overtime flag and kind to 0; a line that is not recognised
// leaves both teams -1 (the other fields then mean nothing).
//
// - FreeText: team names first pass through the key's dictionary entries (each
//   occurrence replaced); a team is found only where its name is followed by a
//   blank. A date after the away team replaces report.date; else it stays.
//   The event lists are left as they are.
// - GoalsReport: report.date is set from the line (0 first); the event lists
//   are emptied; player names pass through the mistake pairs.
// - ScorersReport: the event lists are emptied; a blank date field keeps
//   report.date (the line fails when that is 0).
//
// Team names are corrected through the dictionary entries of key before they
// are looked up in teams (see RecognizeTeam). Reads any line safely, however
// short or odd.
void ParseMatchReport(const std::string& key, const std::string& line, const CNameMistakeArray& mistakes,
                      const CNameDictionary& dictionary, CMatchReport& report, MatchReportForm form,
                      const CTeamArray& teams);
// The same over the open competition's teams (g_arrTeams).
void ParseMatchReport(const std::string& key, const std::string& line, const CNameMistakeArray& mistakes,
                      const CNameDictionary& dictionary, CMatchReport& report, MatchReportForm form);

// Corrects the name through the first dictionary entry of the key with that
// wrong name, then sets index to the first team whose matching name equals
// it; index is left as it was when no team has that name.
void RecognizeTeam(std::string& name, const std::string& key, const CNameDictionary& dictionary, int& index,
                   const CTeamArray& teams);
// The same over the open competition's teams (g_arrTeams).
void RecognizeTeam(std::string& name, const std::string& key, const CNameDictionary& dictionary, int& index);

// "YYYY-MM-DD" with any separators (characters 0-3, 5-6 and 8-9; later
// characters ignored) -> date number; 0 when the text is shorter than 10
// characters or a part is not above 0.
int32_t ParseYearFirstDate(const std::string& text);
// "Jan 12,08" or "12 Jan,08" (after leading blanks; the year is 2000 plus the
// number after the ',') -> date number; 0 when the text, trimmed at the left,
// has 8 characters or fewer, the form does not fit, the year is not above
// 1970 or beyond 9999, or the month or day is not above 0 or the day beyond 31.
int32_t ParseShortYearDate(const std::string& text);
// An extra-time marker ("A.E.T.", "AET", "A. E. T.", "A.E.T ", tried in this
// order) followed by "H-A": true with the goals set; false, goals unchanged,
// when no marker is followed by a score.
bool ParseExtraTimeResult(const std::string& text, int& homeGoals, int& awayGoals);
// A penalty marker ("A.P.", "A. P.", "AP ": the first that occurs) followed by
// the shoot-out score "H-A". The goals become the extra-time score when the
// text holds one, and the shoot-out winner gets one goal more. False when the
// text has 4 characters or fewer, holds no marker or score, or the shoot-out
// is level (the goals may then hold the extra-time score).
bool ParsePenaltyResult(const std::string& text, int& homeGoals, int& awayGoals);
// Every character directly after a blank becomes upper case (whole UTF-8
// characters).
void CapitalizeAfterBlanks(std::string& text);
