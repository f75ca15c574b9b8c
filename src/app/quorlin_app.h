#pragma once

#include <string>

// The start-up of the program in a data directory, before the main window:
// the field cipher, the default settings and "Quorlin.cfg" over them, the
// start mode. False, with the reason, when the cipher cannot be set up.
bool InitializeApplication(const std::string& dataDirectory, int startMode, std::string& error);
// Releases what InitializeApplication set up.
void ShutdownApplication();
