#pragma once

#include "platform/color.h"

#include <string>

// The one way the program shows a message box, asks a question, asks for a
// file or a colour, or hands a document to the desktop. The windowed program
// installs a service with real dialogs; tests install one that records what was
// shown and gives scripted answers. Without one, messages go to the standard
// error stream, questions are answered "no" and dialogs are cancelled.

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

    // A file to write or read; an empty text when cancelled. The filter is in
    // the classic form "Description (*.ext)|*.ext||".
    virtual std::string AskSaveFileName(const std::string& /*caption*/, const std::string& /*filter*/,
                                        const std::string& /*defaultExtension*/, const std::string& /*folder*/)
    {
        return {};
    }
    virtual std::string AskOpenFileName(const std::string& /*caption*/, const std::string& /*filter*/,
                                        const std::string& /*folder*/)
    {
        return {};
    }
    // A colour chosen from a dialog seeded with initial; false when cancelled.
    // kDefaultColor gives no initial colour: the dialog starts at its own default.
    virtual bool AskColor(ColorRef /*initial*/, ColorRef& /*chosen*/) { return false; }
    // Opens a document or web address with the desktop's default application.
    virtual bool OpenWithShell(const std::string& /*target*/) { return false; }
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
// True once the user asked the program to quit during a long operation.
bool IsQuitRequested();
// Opens a document or web address with the desktop's default application.
bool OpenWithShell(const std::string& target);

// The busy cursor for the object's lifetime.
class CWaitCursor
{
public:
    CWaitCursor() { GetMessageService().SetWaitCursor(true); }
    ~CWaitCursor() { GetMessageService().SetWaitCursor(false); }
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
};
