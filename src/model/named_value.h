#pragma once

#include <string>
#include <vector>

// A text with a number; for a league-table group, its name and its team count.
class CNamedValueData
{
public:
    CNamedValueData() = default;
    CNamedValueData(int value, std::string text) : m_strText(std::move(text)), m_nValue(value) {}

    void Set(int value, const std::string& text)
    {
        m_nValue = value;
        m_strText = text;
    }
    const std::string& GetText() const { return m_strText; }
    int GetValue() const { return m_nValue; }

    friend bool operator==(const CNamedValueData&, const CNamedValueData&) = default;

private:
    std::string m_strText;
    int m_nValue = 0;
};

using CNamedValueArray = std::vector<CNamedValueData>;
