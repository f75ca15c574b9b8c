#pragma once

// The program's help: one page, "quorlin.html", shown by the desktop's
// browser. HELP in the main window and F1 in any window open it.

#include <QObject>

#include <string>

extern const char* const kHelpPageName; // "quorlin.html"

// Where the help page is looked for: the data directory's own page (one the
// start command or the user put beside the data), then the page installed
// with the program, at <program folder>/../share/quorlin/help/, so that an
// installation finds its page wherever it was moved to.
std::string GetDataDirectoryHelpPage(const std::string& dataDirectory);
std::string GetInstalledHelpPage(const std::string& programDirectory);
// The first of the two that exists; empty when neither does.
std::string FindHelpPage(const std::string& dataDirectory, const std::string& programDirectory);

// Opens the help page of the data directory or of the running program's
// installation with the desktop; when there is none, or the desktop cannot
// open it, says so in a message.
void OpenHelp();

// F1 opens the help in every window of the program, whichever of its controls
// has the focus: the key is caught for the whole application while the object
// lives, so no window needs code of its own for it. While a run holds the
// user's input (CBusyRun), F1 is refused as any other key is, and opens the
// help only in the window the run keeps live.
class CHelpKey : public QObject
{
    Q_OBJECT

public:
    explicit CHelpKey(QObject* parent = nullptr);
    ~CHelpKey() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
