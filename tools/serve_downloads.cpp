// Serves a folder on 127.0.0.1 as the download server does, until it is
// killed: "/download/<name>" (any query ignored) is the file <name> of the
// folder, and the opened-league import's "/download/import_league.php?...&liga=<name>"
// the league file <name> (see download_request.h), read afresh for every
// request, so a folder built again is served as it is now; anything else,
// and a name that would leave the folder, is not found.
//   serve_downloads <folder> [<port>]
// Without a port it takes a free one. Its first line of output is its address,
// "http://127.0.0.1:<port>", the line a data directory's "Server.cfg" wants.

#include "download_request.h"
#include "loopback_http_server.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

int main(int argc, char* argv[])
{
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s <folder> [<port>]\n", argv[0]);
        return 2;
    }
    int port = 0;
    if (argc == 3) {
        char* end = nullptr;
        const long value = std::strtol(argv[2], &end, 10);
        if (*argv[2] == '\0' || *end != '\0' || value < 1 || value > 65535) {
            std::fprintf(stderr, "not a port: %s\n", argv[2]);
            return 2;
        }
        port = static_cast<int>(value);
    }
    try {
        const fs::path folder = fs::absolute(argv[1]);
        if (!fs::is_directory(folder))
            throw std::runtime_error("not a folder: " + folder.string());
        const CLoopbackServer server(
            [folder](const std::string& target) -> std::optional<CHttpReply> {
                const std::optional<std::string> name = GetDownloadFileName(target);
                std::error_code error;
                if (!name || !fs::is_regular_file(folder / *name, error))
                    return NotFoundReply();
                return CHttpReply::File((folder / *name).string());
            },
            port);
        std::printf("%s\n", server.Url("").c_str());
        std::fflush(stdout);
        while (true)
            ::pause();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
