/*
 * Builds the rename dialog: a read-only old name, a new-name edit capped at kTeamNameMaxBytes by a
 * validator, and OK and Cancel buttons. Every text change reruns UpdateOkButton. OK is enabled
 * only for a team index inside g_arrTeams and a non-empty name that no other team bears. OnOK
 * repeats these checks and the typed-name check, then renames the team in g_arrTeams through
 * RenameTeam before accepting.
 */
#include "maintenance/team_name_change_dlg.h"

#include "maintenance/team_rename.h"
#include "model/globals.h"
#include "model/helpers.h"
#include "platform/qt/qt_ui_service.h"
#include "ui/byte_length_validator.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CTeamNameChangeDlg::CTeamNameChangeDlg(int team, QWidget* parent)
    : QDialog(parent)
    , m_nTeam(team)
{
    setObjectName(QStringLiteral("teamNameChange"));
    setWindowTitle(QStringLiteral("Team name change"));
    // An index outside g_arrTeams leaves the old name empty; UpdateOkButton then keeps OK disabled
    // for good.
    const bool known = team >= 0 && static_cast<size_t>(team) < g_arrTeams.size();
    m_pOldNameEdit = new QLineEdit(known ? ToQString(g_arrTeams[static_cast<size_t>(team)].GetDisplayName()) : QString(),
                                   this);
    m_pOldNameEdit->setObjectName(QStringLiteral("oldName"));
    m_pOldNameEdit->setReadOnly(true);
    m_pNewNameEdit = new QLineEdit(this);
    m_pNewNameEdit->setObjectName(QStringLiteral("newName"));
    // The name is stored in a 64-byte field: what does not fit is cut while typing, not on the save.
    auto* validator = new CByteLengthValidator(kTeamNameMaxBytes, m_pNewNameEdit);
    m_pNewNameEdit->setValidator(validator);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Old name"), m_pOldNameEdit);
    form->addRow(QStringLiteral("New name"), m_pNewNameEdit);
    form->addRow(QString(), new QLabel(validator->GetRuleText(), this));
    m_pButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_pButtons);
    connect(m_pNewNameEdit, &QLineEdit::textChanged, this, &CTeamNameChangeDlg::UpdateOkButton);
    connect(m_pButtons, &QDialogButtonBox::accepted, this, &CTeamNameChangeDlg::OnOK);
    connect(m_pButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The new name starts empty, so OK starts disabled.
    UpdateOkButton();
    // The old name is read-only and stands first: the editor types the new one at once.
    m_pNewNameEdit->setFocus();
}

bool CTeamNameChangeDlg::IsOkEnabled() const
{
    return m_pButtons->button(QDialogButtonBox::Ok)->isEnabled();
}

void CTeamNameChangeDlg::UpdateOkButton()
{
    const std::string name = ToStdString(m_pNewNameEdit->text());
    const bool known = m_nTeam >= 0 && static_cast<size_t>(m_nTeam) < g_arrTeams.size();
    // IsTeamNameTaken skips this team's own index, so changing only the letter case of the current
    // name is accepted.
    m_pButtons->button(QDialogButtonBox::Ok)
        ->setEnabled(known && !name.empty() && !IsTeamNameTaken(g_arrTeams, name, m_nTeam));
}

void CTeamNameChangeDlg::OnOK()
{
    // OnOK is public and may be called without the button, so the enabled state is checked again
    // here.
    if (!IsOkEnabled())
        return;
    const std::string name = ToStdString(m_pNewNameEdit->text());
    // Refused, the name stays in the edit to be mended.
    if (!CheckTypedName(name, "New name"))
        return;
    // RenameTeam stores the name cut to its field, repeating the index, empty and taken checks
    // already passed here.
    RenameTeam(g_arrTeams, m_nTeam, name);
    accept();
}
