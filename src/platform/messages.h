#pragma once

#include <string>

// The one way the program shows a message box or asks a question. The
// windowed program installs a service that shows real message boxes; tests
// install one that records what was shown and gives scripted answers. Without
// one, messages go to the standard error stream and questions are answered "no".

enum class MessageIcon { None, Information, Warning, Error, Question };
enum class MessageButtons { Ok, YesNo };
enum class MessageAnswer { Ok, Yes, No };

// The caption of the data-file loaders' messages.
extern const char* const kApplicationTitle;

class IMessageService
{
public:
    virtual ~IMessageService() = default;
    virtual MessageAnswer ShowMessage(const std::string& text, const std::string& caption, MessageIcon icon,
                                      MessageButtons buttons) = 0;
    // Lets waiting user input through during a long operation.
    virtual void PumpMessages() {}
    // True once the user asked the program to quit during a long operation.
    virtual bool IsQuitRequested() const { return false; }
    // Shows or hides the busy cursor.
    virtual void SetWaitCursor(bool /*busy*/) {}
};

// The service in use; null restores the default.
void SetMessageService(IMessageService* service);
IMessageService& GetMessageService();

MessageAnswer ShowMessage(const std::string& text, const std::string& caption,
                          MessageIcon icon = MessageIcon::None, MessageButtons buttons = MessageButtons::Ok);
// An error message box with the icon: "File problem : <name>" and the like.
void ShowError(const std::string& text, const std::string& caption);
// A yes/no question; true for yes.
bool AskYesNo(const std::string& text, const std::string& caption);
// Lets waiting user input through.
void PumpMessages();

// The busy cursor for the object's lifetime.
class CWaitCursor
{
public:
    CWaitCursor() { GetMessageService().SetWaitCursor(true); }
    ~CWaitCursor() { GetMessageService().SetWaitCursor(false); }
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
};
