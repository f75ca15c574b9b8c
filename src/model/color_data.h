#pragma once

#include "platform/color.h"

#include <string>
#include <vector>

// One category of the maintenance checks' messages with its colour.
class CColorData
{
public:
    CColorData() = default;
    CColorData(std::string name, ColorRef color, int index) : m_strName(std::move(name)), m_clrColor(color), m_nIndex(index) {}

    const std::string& GetName() const { return m_strName; }
    void SetName(const std::string& name) { m_strName = name; }
    ColorRef GetColor() const { return m_clrColor; }
    void SetColor(ColorRef color) { m_clrColor = color; }
    // The category's position in the colours dialog's list when the entry was made.
    int GetIndex() const { return m_nIndex; }
    void SetIndex(int index) { m_nIndex = index; }

    friend bool operator==(const CColorData&, const CColorData&) = default;

private:
    std::string m_strName;
    ColorRef m_clrColor = static_cast<ColorRef>(-1);
    int m_nIndex = -1;
};
