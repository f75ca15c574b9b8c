#include "maintenance/league_info_dlg.h"

#include "maintenance/league_code.h"
#include "model/globals.h"
#include "model/helpers.h"
#include "platform/qt/qt_ui_service.h"
#include "storage/competition_file.h"
#include "storage/data_files.h"
#include "ui/dialog_button.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace {

// Room beside the text of the name edit for its frame and margins, and the cursor.
constexpr int kNameEditPadding = 24;

// A value of the open competition's header takes effect only with the file
// that holds it: the save reports its own failure, and then the program keeps
// what the file holds.
template <class Value>
void SetAndSaveCompetition(Value& global, Value value)
{
    Value old = std::move(global);
    global = std::move(value);
    if (!SaveCompetitionFile(g_strCompetitionFile))
        global = std::move(old);
}

} // namespace

CLeagueInfoDlg::CLeagueInfoDlg(const std::string& leagueName, const std::string& competitionFile,
                               const std::string& leagueId, bool useForCalculations, QWidget* parent)
    : QDialog(parent)
    , m_strCompetitionFile(competitionFile)
{
    setObjectName(QStringLiteral("leagueInfo"));
    setWindowTitle(QStringLiteral("League Info"));
    m_pNameEdit = new QLineEdit(ToQString(leagueName), this);
    m_pNameEdit->setObjectName(QStringLiteral("name"));
    // The editor reads the whole name before changing it: a season's name
    // ("England Premier League 2024-2025") is longer than a line edit's default.
    m_pNameEdit->setMinimumWidth(m_pNameEdit->fontMetrics().horizontalAdvance(m_pNameEdit->text()) + kNameEditPadding);
    m_pLeagueIdEdit = new QLineEdit(ToQString(leagueId), this);
    m_pLeagueIdEdit->setObjectName(QStringLiteral("leagueId"));
    m_pUseForCalculations = new QCheckBox(QStringLiteral("Use for calculations"), this);
    m_pUseForCalculations->setObjectName(QStringLiteral("useForCalculations"));
    m_pUseForCalculations->setChecked(useForCalculations);
    m_pApplyName = MakeDialogButton("Apply name", "applyName", this);
    m_pApplyId = MakeDialogButton("Apply ID", "applyId", this);
    QPushButton* applyCalc = MakeDialogButton("Apply Calc", "applyCalc", this);

    auto* form = new QFormLayout;
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(m_pNameEdit, 1);
    nameRow->addWidget(m_pApplyName);
    form->addRow(QStringLiteral("Name :"), nameRow);
    auto* idRow = new QHBoxLayout;
    idRow->addWidget(m_pLeagueIdEdit, 1);
    idRow->addWidget(m_pApplyId);
    form->addRow(QStringLiteral("ID :"), idRow);
    auto* calcRow = new QHBoxLayout;
    calcRow->addWidget(m_pUseForCalculations, 1);
    calcRow->addWidget(applyCalc);
    form->addRow(QString(), calcRow);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);

    // A competition opened without a display name keeps the name as it is.
    m_pApplyName->setEnabled(!leagueName.empty());
    connect(m_pLeagueIdEdit, &QLineEdit::textChanged, this, &CLeagueInfoDlg::OnChangeLeagueId);
    // A refused name or code stays in its edit to be mended.
    connect(m_pApplyName, &QPushButton::clicked, this, [this] {
        if (CheckTypedName(GetLeagueName(), "Name"))
            done(kApplyNameResult);
    });
    connect(m_pApplyId, &QPushButton::clicked, this, [this] {
        if (CheckTypedName(GetLeagueId(), "ID"))
            done(kApplyIdResult);
    });
    connect(applyCalc, &QPushButton::clicked, this, [this] { done(kApplyCalcResult); });
    OnChangeLeagueId();
}

std::string CLeagueInfoDlg::GetLeagueName() const { return ToStdString(m_pNameEdit->text()); }

std::string CLeagueInfoDlg::GetLeagueId() const { return ToStdString(m_pLeagueIdEdit->text()); }

bool CLeagueInfoDlg::GetUseForCalculations() const { return m_pUseForCalculations->isChecked(); }

void CLeagueInfoDlg::OnChangeLeagueId()
{
    m_pApplyId->setEnabled(IsLeagueIdFree(g_arrActualCompetitions, GetLeagueId(), m_strCompetitionFile));
}

void CLeagueInfoDlg::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void RunLeagueInfo(QWidget* parent)
{
    CLeagueInfoDlg dialog(g_strCompetitionName, g_strCompetitionFile, g_strLeagueId, g_bUseForCalculations != 0,
                          parent);
    switch (dialog.exec()) {
    case CLeagueInfoDlg::kApplyNameResult:
        SetAndSaveCompetition(g_strCompetitionName, dialog.GetLeagueName());
        break;
    case CLeagueInfoDlg::kApplyCalcResult:
        SetAndSaveCompetition(g_bUseForCalculations, dialog.GetUseForCalculations() ? 1 : 0);
        break;
    case CLeagueInfoDlg::kApplyIdResult: {
        // The code is not a field of the competition file: it lives in the competition list.
        const std::string code = dialog.GetLeagueId();
        if (ApplyLeagueId(g_arrActualCompetitions, g_strCompetitionFile, code)) {
            g_strLeagueId = code;
            SaveConfiguration();
        }
        break;
    }
    default:
        // Enter and Esc alike leave everything as it was.
        break;
    }
}
