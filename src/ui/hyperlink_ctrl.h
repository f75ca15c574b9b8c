#pragma once

// A label that works as a web link: link colours that follow the mouse and
// a visit, the hand cursor, a tooltip, and a click that opens the address.

#include "platform/color.h"

#include <QLabel>
#include <QString>

class CHyperlinkCtrl : public QLabel
{
    Q_OBJECT

public:
    explicit CHyperlinkCtrl(QWidget* parent = nullptr);
    ~CHyperlinkCtrl() override;

    void SetURL(const QString& url) { m_strURL = url; }
    const QString& GetURL() const { return m_strURL; }

    // SetToolTipText reaches the tooltip only while tooltips are on.
    void EnableToolTip(bool on) { m_bToolTipsOn = on; }
    void SetToolTipText(const QString& text);

    void SetLinkColor(ColorRef color);
    void SetHoverColor(ColorRef color);
    void SetVisitedColor(ColorRef color);
    // The text colour now: visited, else hovering, else the link's.
    ColorRef CtlColor() const;

    bool IsHovering() const { return m_bHovering; }
    bool IsVisited() const { return m_bVisited; }

    // Hands the address to the desktop; true when it took it.
    static bool OpenURL(const QString& url);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void OnClicked();
    void UpdateTextColor();

    bool m_bToolTipsOn = false;
    bool m_bHovering = false;
    bool m_bVisited = false;
    // A press on the link waiting for its release: a click.
    bool m_bPressed = false;
    QString m_strURL;
    ColorRef m_crHover = 0x0000FF;
    ColorRef m_crLink = 0xFF0000;
    ColorRef m_crVisited = 0x8F2205;
};
