/*
 * Turns a request target into the name of a file inside the download folder. GetDownloadFileName
 * cuts the target at its first '?' and requires the "/download/" prefix. For the league import
 * script it takes the name from the "liga" query field, found by QueryField and decoded by
 * PercentDecoded. Every name then has to pass StaysInFolder.
 */
#include "download_request.h"

#include <string_view>

namespace {

constexpr std::string_view kDownloadPath = "/download/";
constexpr std::string_view kLeagueScript = "import_league.php";

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The program sends a blank as "%20", so a '+' is itself.
std::optional<std::string> PercentDecoded(std::string_view text)
{
    std::string decoded;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            decoded += text[i];
            continue;
        }
        // A '%' needs two characters after it: in "ab%4" (size 4, i = 2) the test 4 >= 4 fails the
        // whole text.
        if (i + 2 >= text.size())
            return std::nullopt;
        const int high = HexValue(text[i + 1]), low = HexValue(text[i + 2]);
        if (high < 0 || low < 0)
            return std::nullopt;
        // "%2F" gives 2 * 16 + 15 = 47, a '/'. Decoding comes before StaysInFolder, so such a name
        // is still refused.
        decoded += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return decoded;
}

// The raw value of a field of the query, or nothing when it is absent.
std::optional<std::string_view> QueryField(std::string_view query, std::string_view key)
{
    while (!query.empty()) {
        const size_t end = query.find('&');
        const std::string_view field = query.substr(0, end);
        const size_t equals = field.find('=');
        // Only the first field with the key counts. A bare "liga" without '=' gives an empty
        // value, which StaysInFolder then refuses.
        if (field.substr(0, equals) == key)
            return equals == std::string_view::npos ? std::string_view() : field.substr(equals + 1);
        if (end == std::string_view::npos)
            break;
        query.remove_prefix(end + 1);
    }
    return std::nullopt;
}

bool StaysInFolder(const std::string& name)
{
    // The length 3 keeps the NUL in the set, which a plain literal would end at. ".." is refused
    // anywhere, so "a..b" is refused too.
    return !name.empty() && name.find_first_of(std::string_view("/\\\0", 3)) == std::string::npos &&
           name.find("..") == std::string::npos;
}

} // namespace

std::optional<std::string> GetDownloadFileName(const std::string& target)
{
    const std::string_view whole = target;
    const size_t mark = whole.find('?');
    const std::string_view path = whole.substr(0, mark);
    if (path.substr(0, kDownloadPath.size()) != kDownloadPath)
        return std::nullopt;
    std::optional<std::string> name(path.substr(kDownloadPath.size()));
    if (*name == kLeagueScript) {
        const std::optional<std::string_view> league =
            QueryField(mark == std::string_view::npos ? std::string_view() : whole.substr(mark + 1), "liga");
        name = league ? PercentDecoded(*league) : std::nullopt;
    }
    if (!name || !StaysInFolder(*name))
        return std::nullopt;
    return name;
}
