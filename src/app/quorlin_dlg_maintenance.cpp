// The main window's maintenance strip: the data editors' tools of the
// maintenance mode. The tools' work lies in the maintenance library.

#include "app/quorlin_dlg.h"

#include "maintenance/update_packer.h"
#include "model/globals.h"
#include "platform/byte_stream.h"
#include "platform/directory_walk.h"
#include "platform/exceptions.h"
#include "platform/messages.h"

#include <QHBoxLayout>
#include <QPushButton>

void CQuorlinDlg::BuildMaintenanceStrip()
{
    auto* layout = new QHBoxLayout(m_pMaintenanceStrip);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* compPack = new QPushButton(QStringLiteral("Comp.pack"), m_pMaintenanceStrip);
    compPack->setObjectName(QStringLiteral("compPack"));
    compPack->setAutoDefault(false);
    connect(compPack, &QPushButton::clicked, this, &CQuorlinDlg::OnCompPack);
    layout->addWidget(compPack);
    layout->addStretch();
}

void CQuorlinDlg::PackFolderFiles(CByteStream& log, std::string& folder)
{
    ::PackFolderFiles(log, folder);
}

void CQuorlinDlg::OnCompPack()
{
    // The outcome is the log; only a file that cannot be read is reported,
    // after the log has kept the lines written up to it.
    std::string problem;
    try {
        CBinaryFile log(JoinPath(g_strDataDir, kPackerLogName), CBinaryFile::Mode::Write);
        std::string folder;
        try {
            PackFolderFiles(log, folder);
        } catch (const CFileException& error) {
            problem = error.GetFileName();
        }
        log.Close();
    } catch (const CFileException& error) {
        problem = error.GetFileName();
    }
    if (!problem.empty())
        ShowError("File problem : " + problem, "Error");
}
