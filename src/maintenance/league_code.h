#pragma once

// The league code of a competition file in the competition list, as the
// data editors change it.

#include "model/competition_list.h"

#include <string>
#include <vector>

// Whether a competition file may take the code: false for an empty code and
// for a code that a part of another file already has (codes and file names
// compare ignoring case; the competition file may be a path, only its file
// name counts).
bool IsLeagueIdFree(const std::vector<CActualCompetition>& list, const std::string& code,
                    const std::string& competitionFile);

// Every part of the list whose file name is the competition file's (ignoring
// case) takes the code. Returns whether any part did; with none the list is
// unchanged.
bool ApplyLeagueId(std::vector<CActualCompetition>& list, const std::string& competitionFile,
                   const std::string& code);
