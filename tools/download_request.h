#pragma once

// Which file of the download folder a request of the program names, for the
// local download server (serve_downloads.cpp).

#include <optional>
#include <string>

// The file name that a request target names: "/download/<name>" (any query
// ignored) is <name>, except for the opened-league import's script
// "/download/import_league.php?...&liga=<value>", which names the
// percent-decoded value of its "liga" field. Nothing for any other target, for
// a script without that field, for a malformed escape, and for a name that is
// empty or holds '/', '\', ".." or a NUL, so that a name never leaves the folder.
std::optional<std::string> GetDownloadFileName(const std::string& target);
