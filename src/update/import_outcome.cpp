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

int RecordImport(int result, const CImportMarks& marks, std::string* updateDate, CCompetitionFileFailures& leftAlone,
                 ConfigurationChange change)
{
    if (marks.IsEmpty() && result != kUpdateDone)
        return result;
    const std::string oldDate = updateDate ? *updateDate : std::string();
    if (updateDate && result == kUpdateDone)
        *updateDate = FormatUpdateDate();
    const CFileResult saved = SaveConfiguration();
    // The save has said its failure. Where the import put nothing into the
    // configuration, nothing of the import is lost with it: the import stands
    // finished, and a mark kept would name it as cut short at the next start.
    if (change == ConfigurationChange::None) {
        marks.EndMarks();
        return result;
    }
    if (!leftAlone.Add(saved)) {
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
