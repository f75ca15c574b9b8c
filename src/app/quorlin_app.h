#pragma once

#include <string>

// The file in the data directory that marks it as in use by a running
// program. It names the holder's process and host, so that the lock of a
// program that ended without releasing it (killed, crashed, the machine
// restarted) is taken over by the next start.
extern const char* const kDataDirectoryLockFileName; // "Quorlin.lock"

// The start-up of the program in a data directory, before the main window.
// First the data directory's lock: two programs on one data directory would
// save over each other's changes unseen, so a start on a data directory that
// another running program holds shows so, as a message, and ends here, having
// read and written no data file. Once the lock is held, the temporary files of
// saves and the work files of imports that a killed program left are removed.
// Then the field cipher, the default settings and "Quorlin.cfg" over them, the
// start mode.
// False, with the reason, when the program cannot start: the data directory is
// in use, or the cipher cannot be set up.
//
// A data directory in which the lock file cannot be made (a folder the user may
// not write in) is used without the lock: no program can save there. So is one
// whose lock no running program holds but that cannot be removed (a directory
// at its name, a folder that keeps its files): the start says to remove it.
bool InitializeApplication(const std::string& dataDirectory, int startMode, std::string& error);
// Releases what InitializeApplication set up, the data directory's lock last.
void ShutdownApplication();
