#pragma once

#include "platform/messages.h"

#include <QColor>
#include <QString>

#include <functional>

class QPrinter;
class QWidget;

// The message and dialog service of the windowed program: Qt message boxes,
// file and colour dialogs, the busy cursor, the desktop's "open", and the
// event pump of long operations with the quit request.
class CQtUiService : public IMessageService
{
public:
    CQtUiService();
    ~CQtUiService() override;

    MessageAnswer ShowMessage(const std::string& text, const std::string& caption, MessageIcon icon,
                              MessageButtons buttons) override;
    void PumpMessages() override;
    bool IsQuitRequested() const override { return m_bQuitRequested; }
    void SetWaitCursor(bool busy) override;
    std::string AskSaveFileName(const std::string& caption, const std::string& filter,
                                const std::string& defaultExtension, const std::string& folder) override;
    std::string AskOpenFileName(const std::string& caption, const std::string& filter,
                                const std::string& folder) override;
    bool AskColor(ColorRef initial, ColorRef& chosen) override;
    bool OpenWithShell(const std::string& target) override;

    // A request to quit (the last window closed or the session ends) while a
    // long operation pumps events.
    void RequestQuit() { m_bQuitRequested = true; }
    void ClearQuitRequest() { m_bQuitRequested = false; }

private:
    bool m_bQuitRequested = false;
};

// "Description (*.ext)|*.ext||" -> "Description (*.ext)".
QString QtFilterFromClassic(const std::string& filter);

// Texts of the data files are UTF-8.
inline QString ToQString(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<int>(text.size())); }
inline std::string ToStdString(const QString& text) { return text.toUtf8().toStdString(); }

// 0x00BBGGRR <-> QColor.
QColor ToQColor(ColorRef color);
ColorRef FromQColor(const QColor& color);

// The print dialog of a print job. Tests replace it (for example to print to a
// PDF file without a dialog); pass an empty function to restore the real one.
using CPrintDialogFunction = std::function<bool(QPrinter& printer, QWidget* parent)>;
void SetPrintDialogFunction(CPrintDialogFunction function);
bool ExecPrintDialog(QPrinter& printer, QWidget* parent);
