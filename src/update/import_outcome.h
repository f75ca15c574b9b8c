#pragma once

// How an import run ends for the user, whether its update file was downloaded
// (import_flow.h) or chosen on disk (local_import.h): both flows tell a failure
// and record the day of an update alike.

#include <string>

class CCompetitionFileFailures;

// Today as the last-update dates show it: "05 March 2007".
std::string FormatUpdateDate();

// "Import was not succesful !", then, in a message of its own, the seasons
// and folders the engines left alone (CCompetitionFileFailures::FormatText),
// when there are any.
void ShowImportFailure(const CCompetitionFileFailures& leftAlone);
