#include "model/record_sorts.h"

void SortMatchesByDate(CMatchArray& matches, int first, int last, bool oldestFirst)
{
    if (oldestFirst)
        SortRecords(matches, first, last,
                    [](const CMatchData& a, const CMatchData& pivot) { return a.GetDate() < pivot.GetDate(); });
    else
        SortRecords(matches, first, last,
                    [](const CMatchData& a, const CMatchData& pivot) { return a.GetDate() > pivot.GetDate(); });
}

void SortMatchesByRound(CMatchArray& matches, int first, int last)
{
    SortRecords(matches, first, last, [](const CMatchData& a, const CMatchData& pivot) {
        if (pivot.GetRound() != 0 && (a.GetRound() == 0 || a.GetRound() > pivot.GetRound()))
            return true;
        return a.GetRound() == pivot.GetRound() && a.GetDate() > pivot.GetDate();
    });
}

void SortTeamsByName(CTeamArray& teams, int first, int last)
{
    SortRecords(teams, first, last, [](const CTeamData& a, const CTeamData& pivot) {
        return a.GetDisplayName() < pivot.GetDisplayName();
    });
}

void SortTeamsByPower(CTeamArray& teams, CTeamArray& parallel, int first, int last)
{
    SortParallelRecords(teams, parallel, first, last, [&](int j, int pivot) {
        const int power = parallel[j].GetOverallPower();
        const int pivotPower = parallel[pivot].GetOverallPower();
        return power > pivotPower ||
               (power == pivotPower && teams[j].GetOverallPower() > teams[pivot].GetOverallPower());
    });
}

void SortImportMatches(std::vector<CImportMatchData>& matches, int first, int last)
{
    SortRecords(matches, first, last, [](const CImportMatchData& a, const CImportMatchData& pivot) {
        return a.GetDate() < pivot.GetDate() ||
               (a.GetDate() == pivot.GetDate() && a.GetHomeTeam() < pivot.GetHomeTeam());
    });
}
