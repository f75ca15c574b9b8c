#pragma once

#include "platform/byte_stream.h"
#include "platform/messages.h"

#include <functional>
#include <string>

// The full path of a file of the data directory.
std::string GetDataFilePath(const std::string& name);

// How a data file reports its failures.
struct CDataFileReport
{
    std::string caption;
    // The first line of the messages: "File problem : <path>" / "Archive problem : <path>"
    // when empty, else this text as it is.
    std::string fileProblem;
    std::string archiveProblem;
    // The line that follows it: what happens now.
    std::string consequence;
};

enum class DataFileLoad { Loaded, Missing, Damaged };

// Reads a data file with read. A file that cannot be opened is reported as a
// file problem. A file that fails part-way (it ends early, holds an impossible
// value or cannot be read) is reported as an archive or file problem and kept
// aside as "<path>.bad", so that nothing written afterwards replaces what may
// still be recovered from it; the message says so.
DataFileLoad LoadDataFile(const std::string& name, const std::function<void(CByteStream&)>& read,
                          const CDataFileReport& report);

// Writes a data file with write; the old file stays until the new one is
// complete. A failure is reported; returns whether the file was written.
bool SaveDataFile(const std::string& name, const std::function<void(CByteStream&)>& write,
                  const CDataFileReport& report);
