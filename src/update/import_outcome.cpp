#include "update/import_outcome.h"

#include "platform/dates.h"
#include "platform/messages.h"
#include "storage/competition_file_walk.h"
#include "storage/data_files.h"
#include "update/import_support.h"
#include "update/update_file.h"

std::string FormatUpdateDate()
{
    return FormatCivilDate(GetToday(), "%d %B %Y");
}

int RecordImport(int result, const CImportMarks& marks, std::string* updateDate, CCompetitionFileFailures& leftAlone)
{
    if (marks.IsEmpty() && result != kUpdateDone)
        return result;
    const std::string oldDate = updateDate ? *updateDate : std::string();
    if (updateDate && result == kUpdateDone)
        *updateDate = FormatUpdateDate();
    if (!leftAlone.Add(SaveConfiguration())) {
        if (updateDate)
            *updateDate = oldDate;
        return kUpdateFailed;
    }
    marks.EndMarks();
    return result;
}

void ShowImportFailure(const CCompetitionFileFailures& leftAlone)
{
    ShowMessage("Import was not succesful !", "Error", MessageIcon::Error);
    if (!leftAlone.IsEmpty())
        ShowError(leftAlone.FormatText(), "Error");
}
