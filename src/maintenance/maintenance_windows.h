#pragma once

// Gives the main window's maintenance tools the dialogs they open, and a
// league table's team cell the team rename. Call once at start-up, before the
// main window is made.
void RegisterMaintenanceWindows();
