#include "update/import_outcome.h"

#include "platform/dates.h"
#include "platform/messages.h"
#include "storage/competition_file_walk.h"

std::string FormatUpdateDate()
{
    return FormatCivilDate(GetToday(), "%d %B %Y");
}

void ShowImportFailure(const CCompetitionFileFailures& leftAlone)
{
    ShowMessage("Import was not succesful !", "Error", MessageIcon::Error);
    if (!leftAlone.IsEmpty())
        ShowError(leftAlone.FormatText(), "Error");
}
