#pragma once

// How an import run ends for the user, whether its update file was downloaded
// (import_flow.h) or chosen on disk (local_import.h): both flows tell a failure
// and record the day of an update alike.

#include <string>

class CCompetitionFileFailures;
class CImportMarks;

// Today as the last-update dates show it: "05 March 2007".
std::string FormatUpdateDate();

// What an import changes of what the configuration holds.
enum class ConfigurationChange
{
    // The competition list, and a last-update date when one is given: the
    // results, new-leagues and odds imports.
    Held,
    // Nothing: the opened-league import, which replaces one season.
    None,
};

// The import's last write, after its engines, before its outcome is told: the
// configuration, which holds what the import changed in it (the competition
// list; on kUpdateDone today's date in updateDate, the last results or odds
// update, when one is given). Only then do the marks of the engines' runs go
// (CImportMarks::EndMarks), so that a crash with the Import dialog still open
// is named at the next start. A configuration that cannot be written (said by
// the save) keeps the marks and the date as they were, goes to leftAlone, and
// makes the import kUpdateFailed; unless the import changed nothing that the
// configuration holds (ConfigurationChange::None): then the save's own message
// is all, and the import's result and the end of its marks stand. Returns the
// import's result; nothing is written when no engine reached its end and the
// import is not done.
int RecordImport(int result, const CImportMarks& marks, std::string* updateDate, CCompetitionFileFailures& leftAlone,
                 ConfigurationChange change);

// "Import was not succesful !", then, in a message of its own, the seasons
// and folders the engines left alone (CCompetitionFileFailures::FormatText),
// when there are any.
void ShowImportFailure(const CCompetitionFileFailures& leftAlone);
