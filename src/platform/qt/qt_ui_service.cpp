/*
 * Puts the program's message service and its dialogs on Qt: message boxes, file and colour
 * dialogs, the override cursor and the desktop's "open", each dialog parented to the active window
 * and run modally. Free functions beside the service turn classic filter strings, UTF-8 texts and
 * 0x00BBGGRR colours into Qt's forms. The print dialog can be replaced through a stored function.
 * Constructing the service registers it as the message service, and destroying it unregisters it.
 */
#include "platform/qt/qt_ui_service.h"

#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QUrl>

namespace {

// Built on the first call and empty until SetPrintDialogFunction stores one, so ExecPrintDialog
// falls back to the real dialog.
CPrintDialogFunction& PrintDialogFunction()
{
    static CPrintDialogFunction function;
    return function;
}

// The lines a message box shows at most; a longer text (the files a tool
// over the whole database could not change) would push the box's buttons off
// the screen, so the box shows its start and the whole text as its details.
constexpr int kMaxShownMessageLines = 12;

QMessageBox::Icon ToQtIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::Error: return QMessageBox::Critical;
    case MessageIcon::Question: return QMessageBox::Question;
    case MessageIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

QString QtFilterFromClassic(const std::string& filter)
{
    // Descriptions stand at the even places and patterns at the odd ones, and only the
    // descriptions are kept, as Qt reads the patterns from their parentheses: "Text
    // (*.txt)|*.txt|All (*.*)|*.*||" gives "Text (*.txt);;All (*.*)".
    const QStringList parts = ToQString(filter).split('|', Qt::SkipEmptyParts);
    QStringList filters;
    for (int i = 0; i < parts.size(); i += 2)
        filters << parts[i];
    return filters.join(QStringLiteral(";;"));
}

QColor ToQColor(ColorRef color)
{
    // Red is the low byte: 0x00336699 gives red 0x99, green 0x66 and blue 0x33.
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

ColorRef FromQColor(const QColor& color)
{
    return MakeRgb(static_cast<unsigned>(color.red()), static_cast<unsigned>(color.green()),
                   static_cast<unsigned>(color.blue()));
}

CQtUiService::CQtUiService()
{
    // The object serves as the message service from its construction until its destructor hands
    // nullptr back.
    SetMessageService(this);
}

CQtUiService::~CQtUiService()
{
    SetMessageService(nullptr);
}

MessageAnswer CQtUiService::ShowMessage(const std::string& text, const std::string& caption, MessageIcon icon,
                                        MessageButtons buttons)
{
    QMessageBox box(ToQtIcon(icon), ToQString(caption), ToQString(text),
                    buttons == MessageButtons::YesNo ? (QMessageBox::Yes | QMessageBox::No) : QMessageBox::Ok,
                    QApplication::activeWindow());
    const QStringList lines = box.text().split(QLatin1Char('\n'));
    // A 20-line text shows its first 12 lines followed by "...", and the whole text goes to the
    // details.
    if (lines.size() > kMaxShownMessageLines) {
        box.setDetailedText(box.text());
        box.setText(lines.mid(0, kMaxShownMessageLines).join(QLatin1Char('\n')) + QStringLiteral("\n..."));
    }
    const int result = box.exec();
    // An Ok box answers Ok however it was closed; in a Yes/No box, anything but Yes (closing the
    // box too) answers No.
    if (buttons == MessageButtons::Ok)
        return MessageAnswer::Ok;
    return result == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No;
}

void CQtUiService::PumpMessages()
{
    QApplication::processEvents(QEventLoop::AllEvents);
}

void CQtUiService::SetWaitCursor(bool busy)
{
    // Qt stacks override cursors, so each call with true needs one call with false to bring the
    // normal cursor back.
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

std::string CQtUiService::AskSaveFileName(const std::string& caption, const std::string& filter,
                                          const std::string& defaultExtension, const std::string& folder)
{
    QFileDialog dialog(QApplication::activeWindow(), ToQString(caption), ToQString(folder),
                       QtFilterFromClassic(filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(ToQString(defaultExtension));
    // An empty name means the dialog was cancelled; the default extension is added to a name typed
    // without one.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return ToStdString(dialog.selectedFiles().first());
}

std::string CQtUiService::AskOpenFileName(const std::string& caption, const std::string& filter,
                                          const std::string& folder)
{
    return ToStdString(QFileDialog::getOpenFileName(QApplication::activeWindow(), ToQString(caption),
                                                    ToQString(folder), QtFilterFromClassic(filter)));
}

bool CQtUiService::AskColor(ColorRef initial, ColorRef& chosen)
{
    QColorDialog dialog(QApplication::activeWindow());
    // kDefaultColor stands for no colour of its own, so the dialog keeps its own starting colour.
    if (initial != kDefaultColor)
        dialog.setCurrentColor(ToQColor(initial));
    // On cancel, chosen is left as it was.
    if (dialog.exec() != QDialog::Accepted || !dialog.selectedColor().isValid())
        return false;
    chosen = FromQColor(dialog.selectedColor());
    return true;
}

bool CQtUiService::OpenWithShell(const std::string& target)
{
    const QString text = ToQString(target);
    // A target that contains "://" is taken as a URL, and anything else as a file path made
    // absolute against the working directory.
    const QUrl url = text.contains(QStringLiteral("://")) ? QUrl(text) : QUrl::fromLocalFile(QFileInfo(text).absoluteFilePath());
    return QDesktopServices::openUrl(url);
}

void SetPrintDialogFunction(CPrintDialogFunction function)
{
    PrintDialogFunction() = std::move(function);
}

bool ExecPrintDialog(QPrinter& printer, QWidget* parent)
{
    if (PrintDialogFunction())
        return PrintDialogFunction()(printer, parent);
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}
