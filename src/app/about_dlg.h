#pragma once

// The About window: the program's name, version and date, the product's web
// address as a link, the newest version known from the download server and
// the maker's line.

#include <QDialog>
#include <QFont>
#include <QString>

class CHyperlinkCtrl;
class QLabel;

class CAboutDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CAboutDlg(QWidget* parent = nullptr);
    ~CAboutDlg() override;

    // The newest version fetched at start, or "Unknown" when none was.
    static QString GetLatestVersionText();

private:
    void OnInitDialog();
    // The "Close" button; Escape and the close box cancel instead.
    void OnClose();

    QLabel* m_pNameLine = nullptr;
    CHyperlinkCtrl* m_pWebLink = nullptr;
    QLabel* m_pLatestVersion = nullptr;
    QFont m_fontName;
    QFont m_fontLink;
};
