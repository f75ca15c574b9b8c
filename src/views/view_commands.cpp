#include "views/view_commands.h"

#include "app/main_commands.h"
#include "views/power_table_dlg.h"

void RegisterViewCommands()
{
    SetMainCommandOpener(MainCommand::PowerTable, OpenPowerTable);
}
