#include "views/archive_dlg.h"

#include "model/competition_list.h"
#include "model/globals.h"
#include "model/helpers.h"
#include "platform/messages.h"
#include "platform/qt/qt_ui_service.h"
#include "storage/competition_file.h"
#include "ui/window_registry.h"
#include "views/competition_archive.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

CArchiveDlg::CArchiveDlg(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Archive"));
    setObjectName(QStringLiteral("archiveDialog"));

    m_pList = new QListWidget(this);
    m_pList->setObjectName(QStringLiteral("archiveList"));
    m_pList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pOkButton = new QPushButton(QStringLiteral("OK"), this);
    m_pOkButton->setObjectName(QStringLiteral("okButton"));
    m_pOkButton->setDefault(true);
    m_pOkButton->setEnabled(false);
    auto* closeButton = new QPushButton(QStringLiteral("Close"), this);
    closeButton->setObjectName(QStringLiteral("closeButton"));
    closeButton->setAutoDefault(false);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(m_pOkButton);
    buttons->addWidget(closeButton);
    buttons->addStretch(1);
    buttons->addWidget(new QLabel(QStringLiteral("F1 - Help"), this));
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_pList, 1);
    layout->addLayout(buttons);
    resize(396, 322);

    connect(m_pList, &QListWidget::itemSelectionChanged, this,
            [this] { m_pOkButton->setEnabled(!m_pList->selectedItems().isEmpty()); });
    connect(m_pList, &QListWidget::itemDoubleClicked, this, &CArchiveDlg::OnOK);
    connect(m_pOkButton, &QPushButton::clicked, this, &CArchiveDlg::OnOK);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);

    OnInitDialog();
}

void CArchiveDlg::OnInitDialog()
{
    const CWaitCursor wait;
    for (const std::string& name : BuildArchiveList(g_strCompetitionFile))
        m_pList->addItem(ToQString(name));
}

void CArchiveDlg::OnOK()
{
    const QList<QListWidgetItem*> selected = m_pList->selectedItems();
    if (selected.isEmpty())
        return;
    m_strChosen = ToStdString(selected.front()->text());
    accept();
}

std::string CArchiveDlg::GetArchiveFilePath() const
{
    return FindArchiveFile(m_strChosen);
}

void RunCompetitionArchive()
{
    CArchiveDlg dialog;
    std::string path;
    if (dialog.exec() == QDialog::Accepted) {
        const CWaitCursor wait;
        path = dialog.GetArchiveFilePath();
    }
    if (!path.empty() && GetMainWindow()) {
        // Handed over by name, as the other windows open competitions: the
        // main window looks it up below the data directory again.
        GetMainWindow()->OpenCompetition(GetFileName(path), GetCompetitionOfFile(path), -1);
        return;
    }
    // The dialog read the seasons into records of its own, so the open
    // competition is still whole; it is read again all the same, to show the
    // file as it stands. A read that fails changes nothing.
    const CWaitCursor wait;
    OpenCompetitionFile(g_strCompetitionFile, false);
}
