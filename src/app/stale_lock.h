#pragma once

// The data directory's lock file when it names nobody: an empty file, one
// without a process number, or a link. No running program leaves such a lock
// (a program writes its number right after it has made and locked the file),
// so without this every later start would be refused for ever.

#include <string>

class QLockFile;

// Called when lock.tryLock() failed: a lock file at path whose holder cannot be
// read is removed and the lock taken, unless a live process holds the file
// locked (a program between making the file and writing its number) or
// another start is removing it just now. On success the start is told, in a
// message, which lock was taken over. False when the lock stays as it was; a
// lock that names a holder is left to QLockFile, which has judged it.
bool TakeOverLockNamingNobody(QLockFile& lock, const std::string& path);
