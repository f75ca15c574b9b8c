/*
 * Holds the fixed table of the maintenance checks' finding categories and sets a category's colour
 * in a colour list.
 */
#include "maintenance/check_categories.h"

#include <algorithm>

// A colour entry stores its category's position in this table, so reordering or inserting rows
// changes which stored colour belongs to which category.
const std::array<CCheckCategory, 24> kCheckCategories = {{
    {"Config file", "Najdeny konfig.subor stavkovej"},
    {"Warning 1", "Warning najdeny v konfigu v ~"},
    {"Warning 2", "Warning najdeny v konfigu v $"},
    {"No config line", "Nerozpoznany riadok"},
    {"Config line found", "Rozpoznany riadok"},
    {"No team data", "Nenajdene muzstvo"},
    {"Not all data", "Nenajdene kurzy"},
    {"Odds mismatch", "Chybne kurzy"},
    {"File problem", "Problem so suborom"},
    {"All ok", "Vsetko rozpoznane v poriadku"},
    {"Val odd 1", "Value kurz na 1"},
    {"Val odd X", "Value kurz na X"},
    {"Val odd 2", "Value kurz na 2"},
    {"Val odd 1X", "Value kurz na 1X"},
    {"Val odd X2", "Value kurz na X2"},
    {"Abroad diff", "Rozdiel s zahranicnymi"},
    {"Own calc diff", "Rozdiel oproti odhadu"},
    {"Average diff", "Rozdiel oproti priemeru"},
    {"Selected bookie diff", "Rozdiel oproti zvolenej kancelarii"},
    {"TipEx Min", "TipEx zmenseny kurz"},
    {"TipEx Max", "TipEx zvacseny kurz"},
    {"Corrupted config file", "konfig.subor nebol v poriadku nacitany"},
    {"Today match", "Dnesny zapas"},
    {"Old match", "Stary zapas"},
}};

void SetCategoryColor(std::vector<CColorData>& colors, const std::string& name, int index, ColorRef color)
{
    // Names are compared exactly, case included. Only the first entry found changes colour; its
    // stored index is left as it is, and index is used only for a new entry.
    const auto entry =
        std::find_if(colors.begin(), colors.end(), [&](const CColorData& data) { return data.GetName() == name; });
    if (entry != colors.end())
        entry->SetColor(color);
    else
        colors.emplace_back(name, color, index);
}
