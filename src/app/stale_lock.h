#pragma once

// Taking the data directory's lock, and taking over a lock that no running
// program holds. A program makes its lock as a regular file, holds the
// platform's file locks on it from the first moment and writes its process
// number right after; anything else at the lock's path (an empty file, one
// without a process number, a link, a named pipe, a directory, a file this
// user cannot read, the lock of a program that no longer runs) is left by no
// running program, and without this every later start would be refused for
// ever, or would wait for ever on a pipe that nobody writes to.

#include <string>

class QLockFile;

enum class LockOutcome {
    Taken,         // the lock is this run's (maybe taken over: the start was told which)
    HeldByAnother, // a live program holds it
    NotPossible,   // no lock can be made here (a folder the user may not write in)
    Unremovable,   // no live program holds it, but it cannot be removed: the start was told to remove it
};

// Takes the lock at path. What stands there is looked at before the lock is
// opened: a path that is no regular file the user can read is never opened
// for reading, so no kind of file can make the start wait. A lock taken over
// is named in a message, and so is one that must be removed by hand.
LockOutcome TakeDataDirectoryLock(QLockFile& lock, const std::string& path);
