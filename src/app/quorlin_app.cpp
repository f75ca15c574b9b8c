#include "app/quorlin_app.h"

#include "model/globals.h"
#include "storage/data_files.h"
#include "storage/field_cipher.h"

bool InitializeApplication(const std::string& dataDirectory, int startMode, std::string& error)
{
    g_strDataDir = dataDirectory;
    // Every data file goes through the field cipher: without it nothing can be
    // read or written, so nothing else starts.
    if (!InitFieldCipher(error))
        return false;
    SetDefaultConfiguration();
    g_nStartMode = startMode;
    LoadConfiguration();
    if (startMode == kMaintenanceStartMode) {
        g_strLastResultsUpdate.clear();
        g_strLastOddsUpdate.clear();
    }
    return true;
}

void ShutdownApplication()
{
    ReleaseFieldCipher();
}
