#pragma once

// Gives the main window's buttons the views they open. Call once at start-up,
// before the main window is made.
void RegisterViewCommands();
