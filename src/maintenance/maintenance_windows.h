#pragma once

// Gives the main window's maintenance tools the dialogs they open. Call once
// at start-up, before the main window is made.
void RegisterMaintenanceWindows();
