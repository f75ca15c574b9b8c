#pragma once

#include <string>
#include <vector>

// One bookmaker of "Bookmakers.dat".
class CBookmakerData
{
public:
    CBookmakerData() = default;
    CBookmakerData(std::string name, std::string marketCode, std::string webAddress, int id, int carried,
                   std::string keyName)
        : m_strName(std::move(name))
        , m_strMarketCode(std::move(marketCode))
        , m_strWebAddress(std::move(webAddress))
        , m_nId(id)
        , m_nCarried(carried)
        , m_strKeyName(std::move(keyName))
    {
    }
    virtual ~CBookmakerData() = default;

    const std::string& GetName() const { return m_strName; }
    // "WWW", "SVK" or "CZE".
    const std::string& GetMarketCode() const { return m_strMarketCode; }
    const std::string& GetWebAddress() const { return m_strWebAddress; }
    int GetId() const { return m_nId; }
    // Taken over from the companion database; stored and read back only.
    int GetCarried() const { return m_nCarried; }
    // The name under which the maintenance tools look the id up.
    const std::string& GetKeyName() const { return m_strKeyName; }

    friend bool operator==(const CBookmakerData&, const CBookmakerData&) = default;

private:
    std::string m_strName;
    std::string m_strMarketCode;
    std::string m_strWebAddress;
    int m_nId = 0;
    int m_nCarried = 0;
    std::string m_strKeyName;
};

using CBookmakerArray = std::vector<CBookmakerData>;

// The first bookmaker's name of that id, or an empty text.
std::string GetBookmakerName(int id);
// The id of the first bookmaker of that name (ignoring case), or -1.
int GetBookmakerId(const std::string& name);
// The web address of the first bookmaker of that name (ignoring case), or an empty text.
std::string GetBookmakerUrl(const std::string& name);
