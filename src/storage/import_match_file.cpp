/*
 * Reads and writes one match record of a results update file straight on a byte stream, with no
 * archive between. The header comes in a fixed order: both teams, the date, both goal counts, one
 * plain flag byte, the overtime kind and the round. Four event lists follow: home goals, away
 * goals, home cards, then away cards. Each list is a checked count followed by that many
 * minute-and-name pairs. Reader and writer must keep the same order, or every later field is read
 * from the wrong offset.
 */
#include "storage/import_match_file.h"

#include "platform/exceptions.h"
#include "storage/field_cipher.h"
#include "storage/record_io.h"

namespace {

void ReadEvents(CByteStream& file, CPlayerEventArray& events, int overtimeFlag)
{
    // The count is read and checked against the bytes left before the list is cleared, so a count
    // that cannot fit throws with the events left as they were.
    const int32_t count = ReadFileCipherCount(file, kEventBytes);
    events.clear();
    events.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        int32_t minute;
        std::string name;
        ReadFileCipherInt(file, minute);
        ReadFileCipherString(file, name);
        CPlayerEvent event;
        // Every event takes the overtime flag of its match, passed in from the record header.
        event.Set(overtimeFlag, minute, name);
        events.push_back(std::move(event));
    }
}

void WriteEvents(CByteStream& file, const CPlayerEventArray& events)
{
    WriteFileCipherInt(file, static_cast<int32_t>(events.size()));
    for (const CPlayerEvent& event : events) {
        WriteFileCipherInt(file, event.GetMinute());
        WriteFileCipherString(file, event.GetPlayerName());
    }
}

} // namespace

void ReadImportMatch(CByteStream& file, CImportMatchData& match)
{
    int32_t homeTeam, awayTeam, date, homeGoals, awayGoals, kind, round;
    unsigned char flag;
    ReadFileCipherInt(file, homeTeam);
    ReadFileCipherInt(file, awayTeam);
    ReadFileCipherInt(file, date);
    ReadFileCipherInt(file, homeGoals);
    ReadFileCipherInt(file, awayGoals);
    // One raw byte, not an enciphered field, sits between the enciphered integers; the reader must
    // take exactly one byte here.
    file.ReadExact(&flag, 1);
    ReadFileCipherInt(file, kind);
    ReadFileCipherInt(file, round);
    match.SetHomeTeam(homeTeam);
    match.SetAwayTeam(awayTeam);
    match.SetDate(date);
    match.SetHomeGoals(homeGoals);
    match.SetAwayGoals(awayGoals);
    match.SetOvertimeFlag(flag);
    match.SetOvertimeKind(kind);
    match.SetRound(round);
    ReadEvents(file, match.GetHomeGoalEvents(), flag);
    ReadEvents(file, match.GetAwayGoalEvents(), flag);
    ReadEvents(file, match.GetHomeCardEvents(), flag);
    ReadEvents(file, match.GetAwayCardEvents(), flag);
}

void WriteImportMatch(CByteStream& file, const CImportMatchData& match)
{
    WriteFileCipherInt(file, match.GetHomeTeam());
    WriteFileCipherInt(file, match.GetAwayTeam());
    WriteFileCipherInt(file, match.GetDate());
    WriteFileCipherInt(file, match.GetHomeGoals());
    WriteFileCipherInt(file, match.GetAwayGoals());
    // Narrowed to the single byte that ReadImportMatch reads back at the same place.
    const unsigned char flag = static_cast<unsigned char>(match.GetFlag());
    file.Write(&flag, 1);
    WriteFileCipherInt(file, match.GetOvertimeKind());
    WriteFileCipherInt(file, match.GetRound());
    // Same list order as ReadImportMatch: home goals, away goals, home cards, away cards.
    WriteEvents(file, match.GetHomeGoalEvents());
    WriteEvents(file, match.GetAwayGoalEvents());
    WriteEvents(file, match.GetHomeCardEvents());
    WriteEvents(file, match.GetAwayCardEvents());
}
