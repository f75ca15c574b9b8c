/*
 * Routes every message, question and desktop request through the one current IMessageService,
 * which starts as a fallback printing to standard error. Each free function forwards to that
 * service, with ShowError and AskYesNo fixing the icon and buttons.
 */
#include "platform/messages.h"

#include <cstdio>

const char* const kApplicationTitle = "Quorlin";

namespace {

class CStandardErrorService : public IMessageService
{
public:
    MessageAnswer ShowMessage(const std::string& text, const std::string& caption, MessageIcon,
                              MessageButtons buttons) override
    {
        std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
        // A yes/no question with nobody to answer it counts as "no", so nothing goes ahead on an
        // assumed yes.
        return buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Ok;
    }
};

CStandardErrorService g_defaultService;
// Only the pointer is stored, nothing is deleted: an installed service must outlive its
// installation.
IMessageService* g_pService = &g_defaultService;

} // namespace

void SetMessageService(IMessageService* service)
{
    // Null brings back the fallback, so g_pService is never null and the forwarding functions use
    // it unchecked.
    g_pService = service ? service : &g_defaultService;
}

IMessageService& GetMessageService()
{
    return *g_pService;
}

MessageAnswer ShowMessage(const std::string& text, const std::string& caption, MessageIcon icon,
                          MessageButtons buttons)
{
    return g_pService->ShowMessage(text, caption, icon, buttons);
}

void ShowError(const std::string& text, const std::string& caption)
{
    g_pService->ShowMessage(text, caption, MessageIcon::Error, MessageButtons::Ok);
}

bool AskYesNo(const std::string& text, const std::string& caption)
{
    return g_pService->ShowMessage(text, caption, MessageIcon::Question, MessageButtons::YesNo) == MessageAnswer::Yes;
}

void PumpMessages()
{
    g_pService->PumpMessages();
}

bool IsQuitRequested()
{
    return g_pService->IsQuitRequested();
}

bool OpenWithShell(const std::string& target)
{
    return g_pService->OpenWithShell(target);
}
