#pragma once

// The data files of the data directory other than the competition files:
// one way to read and write them and to tell the user what went wrong.

#include "platform/byte_stream.h"
#include "platform/messages.h"
#include "storage/file_result.h"

#include <functional>
#include <string>

// The full path of a file of the data directory.
std::string GetDataFilePath(const std::string& name);
// A path relative to the data directory made whole; an absolute one (or an
// empty one) as it is.
std::string ResolveDataPath(const std::string& path);

// How a data file words its failures. The first line of a message is
// "File problem : <path>" or "Archive problem : <path>" unless a fixed text is
// given; the consequence line follows it.
struct CDataFileMessages
{
    CDataFileMessages(std::string caption, std::string loadConsequence, std::string saveConsequence,
                      std::string fixedFileProblem = {}, std::string fixedArchiveProblem = {})
        : caption(std::move(caption))
        , loadConsequence(std::move(loadConsequence))
        , saveConsequence(std::move(saveConsequence))
        , fixedFileProblem(std::move(fixedFileProblem))
        , fixedArchiveProblem(std::move(fixedArchiveProblem))
    {
    }

    std::string caption;
    // What the loader does after a failure: "New default ... will be created."
    std::string loadConsequence;
    // What a failed save means: "No ... file available."
    std::string saveConsequence;
    std::string fixedFileProblem;
    std::string fixedArchiveProblem;
};

// Reads a data file with read, which throws the platform's file and archive
// errors. Every failure is reported in a message box:
// - Missing: the caller writes its default file.
// - Unreadable (the file exists but cannot be opened or read): the file is
//   left exactly as it is and held: SaveDataFile does not replace it for the
//   rest of the run, so a passing permission or disk problem cannot turn a
//   good file into defaults.
// - Damaged: the file is kept aside as "<path>.bad", or "<path>.bad.1",
//   "<path>.bad.2" and so on when that name is taken by an earlier damaged
//   copy, and the message names it; so nothing written afterwards replaces
//   what may still be recovered from it or from an earlier copy. A link keeps
//   its place: the bytes it leads to are copied aside, and a save writes
//   through it. When the file cannot be kept aside it is held instead.
// What read put into memory before a failure stays there: a caller that must
// not keep part of a file drops it before it writes the file anew.
CFileResult LoadDataFile(const std::string& name, const std::function<void(CByteStream&)>& read,
                         const CDataFileMessages& messages);

// Writes a data file with write; the old file stays until the new one is
// complete. A failure is reported in a message box and returned. A file held
// by LoadDataFile is not written and no message is shown (the load said so).
CFileResult SaveDataFile(const std::string& name, const std::function<void(CByteStream&)>& write,
                         const CDataFileMessages& messages);
