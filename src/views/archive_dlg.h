#pragma once

// The "Archive" dialog: the seasons of the open competition (see
// competition_archive.h), one of which the user chooses to open in its place.
// It is modal and opens nothing itself; RunCompetitionArchive does.

#include <QDialog>

#include <string>

class QListWidget;
class QPushButton;

class CArchiveDlg : public QDialog
{
    Q_OBJECT

public:
    // Builds the list for the open competition (g_strCompetitionFile).
    explicit CArchiveDlg(QWidget* parent = nullptr);

    // The chosen entry's text; empty until an entry was taken with OK or a
    // double click.
    const std::string& GetChosenText() const { return m_strChosen; }
    // The path of the chosen season's file below the data directory; empty
    // when nothing was chosen or no such file is found.
    std::string GetArchiveFilePath() const;

    QListWidget& GetList() { return *m_pList; }

public slots:
    void OnOK();

private:
    void OnInitDialog();

    QListWidget* m_pList = nullptr;
    QPushButton* m_pOkButton = nullptr;
    std::string m_strChosen;
};

// The main window's "COMPETITION ARCHIVE": runs the dialog; a season chosen
// with OK whose file is found is opened through the main window, which closes
// every view; otherwise the open competition is read again from its file (a
// failed read leaves it as it is).
void RunCompetitionArchive();
