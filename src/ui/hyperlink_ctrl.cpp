/*
 * Makes a label act as a web link. The constructor underlines the font and sets the hand cursor.
 * Every colour setter and every change of mouse state goes through UpdateTextColor, which puts
 * CtlColor into the palette. A left press only marks a pending click; a release inside the label
 * turns it into one, which opens the address and marks the link visited, after which the visited
 * colour outranks hovering.
 */
#include "ui/hyperlink_ctrl.h"

#include "platform/messages.h"
#include "platform/qt/qt_ui_service.h"

#include <QMouseEvent>

CHyperlinkCtrl::CHyperlinkCtrl(QWidget* parent)
    : QLabel(parent)
{
    // The address is shown as it is, never as markup.
    setTextFormat(Qt::PlainText);
    // font() returns a copy, so the underline takes effect only once it is set back with setFont.
    QFont linkFont = font();
    linkFont.setUnderline(true);
    setFont(linkFont);
    setCursor(Qt::PointingHandCursor);
    UpdateTextColor();
}

CHyperlinkCtrl::~CHyperlinkCtrl() = default;

void CHyperlinkCtrl::SetToolTipText(const QString& text)
{
    // While tooltips are off the text is dropped, not kept, so turning them on later does not
    // bring it back.
    if (m_bToolTipsOn)
        setToolTip(text);
}

void CHyperlinkCtrl::SetLinkColor(ColorRef color)
{
    m_crLink = color;
    UpdateTextColor();
}

void CHyperlinkCtrl::SetHoverColor(ColorRef color)
{
    m_crHover = color;
    UpdateTextColor();
}

void CHyperlinkCtrl::SetVisitedColor(ColorRef color)
{
    m_crVisited = color;
    UpdateTextColor();
}

ColorRef CHyperlinkCtrl::CtlColor() const
{
    if (m_bVisited)
        return m_crVisited;
    return m_bHovering ? m_crHover : m_crLink;
}

bool CHyperlinkCtrl::OpenURL(const QString& url)
{
    return OpenWithShell(ToStdString(url));
}

void CHyperlinkCtrl::UpdateTextColor()
{
    QPalette colors = palette();
    // WindowText is the palette role a QLabel draws its text with.
    colors.setColor(QPalette::WindowText, ToQColor(CtlColor()));
    setPalette(colors);
    update();
}

void CHyperlinkCtrl::enterEvent(QEnterEvent* event)
{
    QLabel::enterEvent(event);
    m_bHovering = true;
    UpdateTextColor();
}

void CHyperlinkCtrl::leaveEvent(QEvent* event)
{
    QLabel::leaveEvent(event);
    m_bHovering = false;
    // Leaving drops a pending press, so a release after the mouse has left never counts as a
    // click.
    m_bPressed = false;
    UpdateTextColor();
}

void CHyperlinkCtrl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_bPressed = true;
        event->accept();
        return;
    }
    QLabel::mousePressEvent(event);
}

void CHyperlinkCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_bPressed) {
        m_bPressed = false;
        event->accept();
        // A press whose release lands outside the label is cancelled silently.
        if (rect().contains(event->position().toPoint()))
            OnClicked();
        return;
    }
    QLabel::mouseReleaseEvent(event);
}

void CHyperlinkCtrl::OnClicked()
{
    // A failure shows nothing; the link counts as visited all the same.
    OpenURL(m_strURL);
    m_bVisited = true;
    UpdateTextColor();
}
