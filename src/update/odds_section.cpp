/*
 * Reads and writes the body of an odds update file: a section count, then per section a
 * competition name and a record count, then per record its date, time, teams, round and counted
 * bookmaker entries. Every field goes through the file cipher. Each count is checked against the
 * smallest size of one element before its vector is sized.
 */
#include "update/odds_section.h"

#include "platform/exceptions.h"
#include "storage/field_cipher.h"
#include "storage/record_io.h"
#include "update/import_support.h"

namespace {

// The smallest entries that a count may announce.
constexpr size_t kSectionBytes = kStringFieldSize + kNumberFieldSize;
// A record holds its time code plus five numbers: date, home team, away team, round and its entry
// count.
constexpr size_t kOddsRecordBytes = kCodeFieldSize + 5 * kNumberFieldSize;
// An entry has nine number fields, one per member of COddsUpdateEntry.
constexpr size_t kEntryBytes = 9 * kNumberFieldSize;
// Keeps this reader's entry size equal to the shared kOddsEntryBytes.
static_assert(kEntryBytes == kOddsEntryBytes);

void ReadEntry(CByteStream& file, COddsUpdateEntry& entry)
{
    ReadFileCipherInt(file, entry.bookmakerId);
    ReadFileCipherDouble(file, entry.home);
    ReadFileCipherDouble(file, entry.draw);
    ReadFileCipherDouble(file, entry.away);
    ReadFileCipherDouble(file, entry.startHome);
    ReadFileCipherDouble(file, entry.startDraw);
    ReadFileCipherDouble(file, entry.startAway);
    ReadFileCipherInt(file, entry.combination);
    ReadFileCipherInt(file, entry.inOffer);
}

void ReadRecord(CByteStream& file, COddsUpdateRecord& record)
{
    ReadFileCipherInt(file, record.date);
    ReadFileCipherCode(file, record.time);
    ReadFileCipherInt(file, record.homeTeam);
    ReadFileCipherInt(file, record.awayTeam);
    ReadFileCipherInt(file, record.round);
    // The entries are default-made first, then each is filled in place by ReadEntry.
    record.odds.assign(static_cast<size_t>(ReadFileCipherCount(file, kEntryBytes)), {});
    for (COddsUpdateEntry& entry : record.odds)
        ReadEntry(file, entry);
}

} // namespace

void WriteOddsSection(CByteStream& file, const std::vector<COddsUpdateSection>& sections)
{
    WriteFileCipherInt(file, static_cast<int32_t>(sections.size()));
    for (const COddsUpdateSection& section : sections)
        WriteOddsUpdateSection(file, section);
}

// Fields go out in exactly the order that ReadRecord and ReadEntry take them back; changing one
// side alone shifts every later field.
void WriteOddsUpdateSection(CByteStream& file, const COddsUpdateSection& section)
{
    WriteFileCipherString(file, section.fileName);
    WriteFileCipherInt(file, static_cast<int32_t>(section.records.size()));
    for (const COddsUpdateRecord& record : section.records) {
        WriteFileCipherInt(file, record.date);
        WriteFileCipherCode(file, record.time);
        WriteFileCipherInt(file, record.homeTeam);
        WriteFileCipherInt(file, record.awayTeam);
        WriteFileCipherInt(file, record.round);
        WriteFileCipherInt(file, static_cast<int32_t>(record.odds.size()));
        for (const COddsUpdateEntry& entry : record.odds) {
            WriteFileCipherInt(file, entry.bookmakerId);
            WriteFileCipherDouble(file, entry.home);
            WriteFileCipherDouble(file, entry.draw);
            WriteFileCipherDouble(file, entry.away);
            WriteFileCipherDouble(file, entry.startHome);
            WriteFileCipherDouble(file, entry.startDraw);
            WriteFileCipherDouble(file, entry.startAway);
            WriteFileCipherInt(file, entry.combination);
            WriteFileCipherInt(file, entry.inOffer);
        }
    }
}

void ReadOddsSection(CByteStream& file, std::vector<COddsUpdateSection>& sections)
{
    sections.assign(static_cast<size_t>(ReadFileCipherCount(file, kSectionBytes)), {});
    for (COddsUpdateSection& section : sections) {
        std::string name;
        ReadFileCipherString(file, name);
        // A ".." name makes the whole read throw, before any competition is touched.
        if (NamesParentFolder(name))
            throw CArchiveException(CArchiveException::badData, file.GetFilePath());
        // Only the bare name is kept, so a folder in front of it never picks the file.
        section.fileName = CutToBareName(name);
        section.records.assign(static_cast<size_t>(ReadFileCipherCount(file, kOddsRecordBytes)), {});
        for (COddsUpdateRecord& record : section.records)
            ReadRecord(file, record);
        // COddsRun::Run advances the progress bar to this position once the section is imported.
        section.endPosition = file.GetPosition();
    }
}
