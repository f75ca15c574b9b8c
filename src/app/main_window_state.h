#pragma once

// The program state behind the main window, without the window: what a new
// window starts from, what the start-up loads, what closing a competition and
// ending the window clear, and the texts the window shows of it. Plain C++:
// the window calls it and shows the outcome.

#include <string>

// A new main window's state: no competition, no chosen teams, no date limit,
// the tools' folders unset, the open competition's flags at their defaults.
void ResetMainWindowState(int startMode);
// Everything the window loaded, gone when the window goes.
void ClearMainWindowState();

// The start-up loads, with the open competition and the tables before them
// emptied: the prediction archive, the bookmakers and the fixtures and, in the
// maintenance mode, the companion odds database and the check colours. Each
// reports its own failure; a companion file that cannot be read is reported
// once and leaves the later tables empty. The tools' folders start at the
// data directory.
void LoadStartUpData(int startMode);

// The open competition's records gone: teams, matches, earlier seasons.
void ClearOpenCompetition();
// Nothing chosen: the teams, the competition's name, file and league code.
void ForgetSelection();
// Everything the exit path clears: the competition list, the favourites, the
// factor statistics and the open competition.
void ClearOnExit();

// "Quorlin", then " - <competition>" when one is open and, in the maintenance
// mode, " (<league code>)" when it has one.
std::string FormatMainWindowTitle();

// The index of the open competition's team of that matching name (not its
// shown name), or -1.
int FindTeamByName(const std::string& name);
// The matching name of the team at that index, or an empty text.
std::string TeamNameAt(int index);
