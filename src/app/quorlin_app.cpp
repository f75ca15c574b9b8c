#include "app/quorlin_app.h"

#include "app/stale_lock.h"
#include "model/globals.h"
#include "platform/byte_stream.h"
#include "platform/directory_walk.h"
#include "platform/messages.h"
#include "storage/data_files.h"
#include "storage/field_cipher.h"
#include "update/update_file.h"

#include <QLockFile>
#include <QString>

#include <memory>

const char* const kDataDirectoryLockFileName = "Quorlin.lock";

namespace {

// Held from the start-up to the shutdown.
std::unique_ptr<QLockFile> g_pDataDirectoryLock;

LockOutcome LockDataDirectory(const std::string& dataDirectory)
{
    const std::string path = JoinPath(dataDirectory, kDataDirectoryLockFileName);
    auto lock = std::make_unique<QLockFile>(QString::fromStdString(path));
    // The lock is held for the whole run: the age of the file says nothing,
    // only whether its holder still runs does.
    lock->setStaleLockTime(0);
    const LockOutcome outcome = TakeDataDirectoryLock(*lock, path);
    if (outcome == LockOutcome::Taken)
        g_pDataDirectoryLock = std::move(lock);
    return outcome;
}

} // namespace

bool InitializeApplication(const std::string& dataDirectory, int startMode, std::string& error)
{
    switch (LockDataDirectory(dataDirectory)) {
    case LockOutcome::HeldByAnother:
        error = "Quorlin already runs on this data directory:\n" + dataDirectory + "\nThis start ends.";
        ShowMessage(error, kApplicationTitle, MessageIcon::Warning);
        return false;
    case LockOutcome::Taken:
        // Only now: before, they could be the saves in progress of the program that holds the lock.
        RemoveTemporaryFiles(dataDirectory);
        RemoveImportLeftovers(dataDirectory);
        break;
    case LockOutcome::NotPossible:
    case LockOutcome::Unremovable: break;
    }
    g_strDataDir = dataDirectory;
    // Every data file goes through the field cipher: without it nothing can be
    // read or written, so nothing else starts.
    if (!InitFieldCipher(error)) {
        error = "the data-file cipher cannot be set up: " + error;
        g_pDataDirectoryLock.reset();
        return false;
    }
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
    g_pDataDirectoryLock.reset();
}
