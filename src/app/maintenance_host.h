#pragma once

// What the maintenance strip's tools need of the main window, and nothing
// more: the window their dialogs open over, its ready flag, and the open
// competition, which the tools close, load one season after another into,
// reopen and save. The main window implements it.

#include "storage/file_result.h"

#include <string>

class QWidget;

class IMaintenanceHost
{
public:
    virtual ~IMaintenanceHost() = default;

    // The main window: the parent of the tools' dialogs.
    virtual QWidget* GetWindow() = 0;
    // Down while a tool runs a dialog or a long run (CNotReady).
    virtual void SetReady(bool ready) = 0;

    // As the main window's own commands do (quorlin_dlg.h).
    virtual void OpenCompetition(const std::string& file, const std::string& competition, int keepKind) = 0;
    virtual CFileResult LoadCompetition(const std::string& file, bool fillControls, bool disableTeamButtons,
                                        int keepKind) = 0;
    virtual void CloseCompetition(int keepKind) = 0;
    virtual CFileResult SaveCompetition(const std::string& file) = 0;
    // The entry of the competition list the open competition was opened from.
    virtual const std::string& GetOpenedCompetition() const = 0;
    // Shows the title anew: a tool changed the open competition's name or code.
    virtual void ShowTitle() = 0;
};

// The window's ready flag is down while one of its handlers runs a dialog, so
// that Escape does not ask to leave from under it.
class CNotReady
{
public:
    explicit CNotReady(IMaintenanceHost& host) : m_host(host) { m_host.SetReady(false); }
    ~CNotReady() { m_host.SetReady(true); }
    CNotReady(const CNotReady&) = delete;
    CNotReady& operator=(const CNotReady&) = delete;

private:
    IMaintenanceHost& m_host;
};
