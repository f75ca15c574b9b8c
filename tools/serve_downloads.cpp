// Serves a folder on 127.0.0.1 as the download server does, until it is
// killed: "/download/<name>" (any query ignored) is the file <name> that the
// folder held at the start, read afresh for every request, so a folder built
// again is served as it is now; anything else is not found.
//   serve_downloads <folder> [<port>]
// Without a port it takes a free one. Its first line of output is its address,
// "http://127.0.0.1:<port>", the line a data directory's "Server.cfg" wants.

#include "loopback_http_server.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <map>
#include <string>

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
    std::map<std::string, CHttpReply> replies;
    try {
        for (const auto& entry : fs::directory_iterator(argv[1])) {
            if (entry.is_regular_file())
                replies.emplace("/download/" + entry.path().filename().string(),
                                CHttpReply::File(fs::absolute(entry.path()).string()));
        }
        const CLoopbackServer server(std::move(replies), port, NotFoundReply());
        std::printf("%s\n", server.Url("").c_str());
        std::fflush(stdout);
        while (true)
            ::pause();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
