/*
 * Checks how CTextSource reads lines: it strips LF and CRLF ends, keeps a lone CR, blanks and any
 * bytes, returns a last line that has no end, and counts lines from 1. A missing file throws
 * CFileException when the source is built, and GetDataDirectoryFile puts a bare name under
 * g_strDataDir.
 */
#include "maintenance/text_source.h"
#include "model/globals.h"
#include "platform/byte_stream.h"
#include "platform/exceptions.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<std::string> ReadAll(const std::string& path)
{
    CTextSource source(path);
    std::vector<std::string> lines;
    std::string line;
    while (source.ReadLine(line)) {
        lines.push_back(line);
        // Checked after every read, so the first line read reports 1.
        EXPECT_EQ(source.GetLineNumber(), static_cast<int>(lines.size()));
    }
    return lines;
}

} // namespace

TEST(TextSourceTest, LinesComeWithoutTheirEndsAndOtherwiseAsHeld)
{
    CTempFolder folder;
    const struct
    {
        const char* name;
        std::string bytes;
        std::vector<std::string> lines;
    } cases[] = {
        {"empty", "", {}},
        {"lf", "a#b\nc\n", {"a#b", "c"}},
        {"crlf", "a#b\r\nc\r\n", {"a#b", "c"}},
        {"last line without an end", "a\r\nb", {"a", "b"}},
        {"blanks and a lone CR kept", "  x \r y\r\n\r\n\n", {"  x \r y", "", ""}},
        {"bytes as held", "M\xC3\xBCller\n\xFF\n", {"M\xC3\xBCller", "\xFF"}},
    };
    for (const auto& c : cases) {
        const std::string path = folder.File(c.name);
        WriteWholeFile(path, c.bytes);
        EXPECT_EQ(ReadAll(path), c.lines) << c.name;
    }
}

TEST(TextSourceTest, AMissingFileFailsWhenOpened)
{
    CTempFolder folder;
    EXPECT_THROW(CTextSource(folder.File("missing.dat")), CFileException);
}

TEST(TextSourceTest, BareNamesLieInTheDataDirectory)
{
    const std::string before = g_strDataDir;
    // The old directory is put back afterwards so later tests see their own data directory.
    g_strDataDir = "/data/dir";
    EXPECT_EQ(GetDataDirectoryFile("Rnx.dat"), "/data/dir/Rnx.dat");
    g_strDataDir = before;
}
