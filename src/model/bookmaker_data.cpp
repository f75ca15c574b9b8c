/*
 * Looks bookmakers up in the global list g_arrBookmakers: by id for the name, and by name
 * (ignoring case) for the id and the web address. Each lookup stops at the first match in list
 * order, so a later duplicate is never reached.
 */
#include "model/bookmaker_data.h"

#include "model/globals.h"
#include "platform/number_text.h"

#include <algorithm>

namespace {

// Shared by the two name lookups; returns a pointer into g_arrBookmakers that a reallocation of
// that vector would leave dangling.
const CBookmakerData* FindByName(const std::string& name)
{
    const auto found = std::find_if(g_arrBookmakers.begin(), g_arrBookmakers.end(),
                                    [&](const CBookmakerData& b) { return EqualsIgnoringCase(b.GetName(), name); });
    return found == g_arrBookmakers.end() ? nullptr : &*found;
}

} // namespace

std::string GetBookmakerName(int id)
{
    const auto found = std::find_if(g_arrBookmakers.begin(), g_arrBookmakers.end(),
                                    [&](const CBookmakerData& b) { return b.GetId() == id; });
    return found == g_arrBookmakers.end() ? std::string() : found->GetName();
}

int GetBookmakerId(const std::string& name)
{
    const CBookmakerData* bookmaker = FindByName(name);
    return bookmaker ? bookmaker->GetId() : -1;
}

std::string GetBookmakerUrl(const std::string& name)
{
    const CBookmakerData* bookmaker = FindByName(name);
    return bookmaker ? bookmaker->GetWebAddress() : std::string();
}
