/*
 * Provides test helpers that change process-wide state for an object's lifetime and undo it in the
 * destructor: a fresh temporary folder, a comma-decimal C locale, a dropped effective user id when
 * running as root, and a folder made unlistable. CUnlistableFolder holds a CWithoutRootPowers in
 * an optional, so it can take away the folder's permissions as root, drop root to test them, and
 * regain root before restoring them. ToHex and FromHex convert byte strings to and from upper-case
 * hex pairs.
 */
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

CTempFolder::CTempFolder()
{
    // mkdtemp replaces the trailing X's in place and creates the folder, so the pattern must be a
    // writable buffer, and afterwards it holds the created path.
    std::string pattern = (std::filesystem::temp_directory_path() / "quorlin-test-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary folder");
    m_strPath = pattern;
}

CTempFolder::~CTempFolder()
{
    std::error_code error;
    // The error_code overload ignores a failed removal instead of throwing out of the destructor.
    std::filesystem::remove_all(m_strPath, error);
}

CCommaLocale::CCommaLocale()
{
    // setlocale returns a name in static storage that the next call may overwrite, so it is copied
    // before switching.
    const char* previous = std::setlocale(LC_ALL, nullptr);
    m_strPrevious = previous ? previous : "C";
    const char* set = std::setlocale(LC_ALL, "de_DE.UTF-8");
    EXPECT_NE(set, nullptr) << "the de_DE.UTF-8 test locale is missing (LOCPATH not set?)";
    char buffer[16];
    // Formatting 2.5 proves that the printf family now writes "2,5", not only that setlocale
    // returned a name.
    std::snprintf(buffer, sizeof buffer, "%.1f", 2.5);
    EXPECT_STREQ(buffer, "2,5") << "the test locale does not use a decimal comma";
}

CCommaLocale::~CCommaLocale()
{
    std::setlocale(LC_ALL, m_strPrevious.c_str());
}

CWithoutRootPowers::CWithoutRootPowers()
{
    // A non-root user already meets the permission bits, so nothing is switched and nothing is
    // restored later.
    if (::geteuid() != 0) {
        m_bEffective = true;
        return;
    }
    constexpr uid_t kNobody = 65534;
    m_bSwitched = ::seteuid(kNobody) == 0;
    m_bEffective = m_bSwitched;
}

CWithoutRootPowers::~CWithoutRootPowers()
{
    // This is only tried after a successful switch. It works because the real user id stays root.
    if (m_bSwitched && ::seteuid(0) != 0)
        ADD_FAILURE() << "the test cannot take back the powers of root";
}

void SetPermissions(const std::string& path, unsigned mode)
{
    EXPECT_EQ(::chmod(path.c_str(), static_cast<mode_t>(mode)), 0) << path;
}

CUnlistableFolder::CUnlistableFolder(std::string path) : m_strPath(std::move(path))
{
    // The mode is taken away while still root, as only the owner or root may change it.
    SetPermissions(m_strPath, 0);
    m_user.emplace();
    std::error_code error;
    std::filesystem::directory_iterator listing(m_strPath, error);
    // This is effective only when root's powers are gone and the listing attempt really failed.
    m_bEffective = m_user->IsEffective() && error;
}

CUnlistableFolder::~CUnlistableFolder()
{
    // Root's powers first: only the owner may give the permissions back.
    m_user.reset();
    SetPermissions(m_strPath, 0755);
}

std::string ToHex(const std::string& bytes)
{
    static const char* digits = "0123456789ABCDEF";
    std::string hex;
    for (const unsigned char c : bytes) {
        // Each byte gives its high nibble, then its low one: 0x4E gives "4E". The unsigned char
        // keeps bytes above 0x7F from shifting in sign bits.
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    return hex;
}

std::string FromHex(const std::string& hex)
{
    std::string bytes;
    // Two characters are read per byte, and an odd last character is dropped: "4E9" gives one
    // byte.
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return bytes;
}
