/*
 * Builds one check box per factor tag, each starting checked when its tag is among the factor
 * names already in memory, and keeps the chosen set in m_bMethods as the boxes are toggled. After
 * every toggle OnMethodCheck reads the boxes back and EnableOk decides whether OK may be pressed.
 * On OK, accept turns the chosen boxes into factor names and passes them to
 * RebuildPredictionArchive, showing progress on the bar. accept checks the button's state again
 * before doing anything, because it is a slot that calls other than the button's click can reach.
 */
#include "maintenance/prediction_method_dlg.h"

#include "maintenance/forecast_list.h"
#include "model/globals.h"
#include "platform/exceptions.h"
#include "platform/messages.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The visible caption and the object name of one factor's check box.
struct CMethodBox
{
    const char* caption;
    const char* objectName;
};

// In the order of kFactorTags.
constexpr CMethodBox kMethodBoxes[5] = {
    {"Overall Season Form", "overallSeasonForm"},
    {"Current Form", "currentForm"},
    {"Home vs. Away Form", "homeAwayForm"},
    {"History Overall Form", "historyOverallForm"},
    {"History Home vs. Away Form", "historyHomeAwayForm"},
};
// Only the first three boxes (overall season, current and home vs. away form) count when enabling
// OK; the two history boxes follow them.
constexpr size_t kCurrentSeasonBoxes = 3;

// True when some loaded factor name equals the tag exactly; with no names loaded, every box starts
// unchecked.
bool HasFactorName(const char* tag)
{
    for (const CFactorNameData& name : g_arrFactorNames)
        if (name.GetName() == tag)
            return true;
    return false;
}

} // namespace

CPredictionMethodDlg::CPredictionMethodDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("predictionMethod"));
    setWindowTitle(QStringLiteral("Prediction method"));
    m_pProgress = new QProgressBar(this);
    m_pProgress->setObjectName(QStringLiteral("progress"));
    // The 0-100 range holds only until accept sets the maximum to the number of statistics
    // entries.
    m_pProgress->setRange(0, 100);
    m_pProgress->setValue(0);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pProgress);
    for (size_t i = 0; i < m_checks.size(); ++i) {
        // m_checks, m_bMethods, kMethodBoxes and kFactorTags share one index, so all four must
        // keep the same order.
        m_bMethods[i] = HasFactorName(kFactorTags[i]);
        m_checks[i] = new QCheckBox(QString::fromLatin1(kMethodBoxes[i].caption), this);
        m_checks[i]->setObjectName(QString::fromLatin1(kMethodBoxes[i].objectName));
        m_checks[i]->setChecked(m_bMethods[i]);
        layout->addWidget(m_checks[i]);
        // Connected after setChecked, so setting the initial state never calls OnMethodCheck while
        // later boxes are still null pointers.
        connect(m_checks[i], &QCheckBox::toggled, this, &CPredictionMethodDlg::OnMethodCheck);
    }
    m_pOkButton = new QPushButton(QStringLiteral("OK"), this);
    m_pOkButton->setObjectName(QStringLiteral("ok"));
    m_pOkButton->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancel"));
    cancel->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_pOkButton);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(m_pOkButton, &QPushButton::clicked, this, &CPredictionMethodDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Sets OK from the initial choice; for example, with only history names loaded, OK starts
    // disabled.
    EnableOk();
}

void CPredictionMethodDlg::EnableOk()
{
    bool any = false;
    for (size_t i = 0; i < kCurrentSeasonBoxes; ++i)
        any = any || m_bMethods[i];
    m_pOkButton->setEnabled(any);
}

void CPredictionMethodDlg::OnMethodCheck()
{
    for (size_t i = 0; i < m_checks.size(); ++i)
        m_bMethods[i] = m_checks[i]->isChecked();
    EnableOk();
}

void CPredictionMethodDlg::accept()
{
    if (!m_pOkButton->isEnabled())
        return;
    // An empty map means no "Fix database" ran since the program started: an
    // empty archive would only throw away the one read at start.
    if (g_mapFactorStatistics.empty()) {
        ShowMessage("No statistics in memory: run Fix database first.", "Info", MessageIcon::Information);
        return;
    }
    // The names follow box order, so the archive gets the chosen tags in the order of kFactorTags.
    std::vector<CFactorNameData> names;
    for (size_t i = 0; i < m_checks.size(); ++i)
        if (m_bMethods[i])
            names.emplace_back(kFactorTags[i]);
    try {
        CWaitCursor wait;
        // Progress arrives as the callback's first argument and is shown against one step per
        // statistics entry; the second argument is ignored.
        m_pProgress->setRange(0, static_cast<int>(g_mapFactorStatistics.size()));
        RebuildPredictionArchive(std::move(names), [this](int done, int) { m_pProgress->setValue(done); });
    } catch (const CFileException& error) {
        // The archive and the names stay as they were.
        ShowError("File problem : " + error.GetFileName(), "Error");
        return;
    } catch (const std::exception& error) {
        ShowError(error.what(), "Error");
        return;
    }
    // The dialog closes with OK only after a rebuild that did not throw, and that is what
    // RunPredictionMethodDlg reports.
    QDialog::accept();
}

bool RunPredictionMethodDlg(QWidget* parent)
{
    CPredictionMethodDlg dialog(parent);
    return dialog.exec() == QDialog::Accepted;
}
