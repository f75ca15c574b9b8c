/*
 * Edits the prediction weights, the previous-season limits and the power calculation type. The
 * constructor copies the globals into members, and each combo writes its member only when the user
 * picks an item. OnRecalculate puts the chosen type into g_nPowerCalculationType, then
 * RunPowerRecalculation walks every season behind a run mark while CRecalcWaitDlg shows the file
 * being worked on. While that runs, m_bBusy blocks accept, reject and closing the window. A
 * recalculation that was stopped or that left failures keeps its mark, so it is finished at the
 * next start.
 */
#include "app/predictions_settings_dlg.h"

#include "model/globals.h"
#include "platform/messages.h"
#include "platform/qt/busy_run.h"
#include "platform/number_text.h"
#include "platform/qt/qt_ui_service.h"
#include "storage/data_files.h"
#include "storage/power_recalculation.h"
#include "storage/unfinished_runs.h"
#include "ui/window_registry.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <string>

// A frameless top-level window with a fixed line of text and a second line that changes for each
// file.
CRecalcWaitDlg::CRecalcWaitDlg(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    auto* layout = new QVBoxLayout(this);
    auto* fixed = new QLabel(QStringLiteral("Please wait, recalculating powers .."), this);
    fixed->setAlignment(Qt::AlignCenter);
    m_pText = new QLabel(this);
    m_pText->setObjectName(QStringLiteral("progressText"));
    m_pText->setAlignment(Qt::AlignCenter);
    layout->addWidget(fixed);
    layout->addWidget(m_pText);
    setMinimumWidth(380);
}

void CRecalcWaitDlg::SetText(const QString& text)
{
    // repaint paints at once, since the walk runs on this thread and events are handled only
    // inside the progress callback.
    m_pText->setText(text);
    m_pText->repaint();
}

CPredictionsSettingsDlg::CPredictionsSettingsDlg(QWidget* parent)
    : QDialog(parent)
    , m_nPowerCalcType(g_nPowerCalculationType)
    , m_nWeightOverall(g_nWeightOverallPower)
    , m_nWeightCurrent(g_nWeightCurrentPower)
    , m_nWeightHomeAway(g_nWeightHomeAwayPower)
    , m_nWeightPrevOverall(g_nWeightPrevOverallPower)
    , m_nWeightPrevHomeAway(g_nWeightPrevHomeAwayPower)
    , m_dDeviationLimit(g_dDeviationLimit)
    , m_nMaxPart(g_nMaxPartOfMatchesSet)
{
    setWindowTitle(QStringLiteral("Predictions calculating settings"));

    const QStringList weights = {"1", "2", "3", "4", "5"};
    // A combo changes its value only when the user picks an item, so a stored
    // value outside the list survives an untouched combo.
    const auto weightCombo = [&](int& member, const char* fallback, const char* name) {
        // A stored value missing from the list, for example 7, shows the fallback "3", while the
        // member keeps 7 until the user picks an item.
        QComboBox* combo = AddChoice(weights, ToQString(FormatLong(member)), QString::fromLatin1(fallback));
        combo->setObjectName(QString::fromLatin1(name));
        connect(combo, qOverload<int>(&QComboBox::activated), this,
                [&member, combo](int index) { member = combo->itemText(index).toInt(); });
        return combo;
    };
    auto* weighting = new QGroupBox(QStringLiteral("Power weighting"), this);
    auto* weightForm = new QFormLayout(weighting);
    weightForm->addRow(weightCombo(m_nWeightOverall, "3", "weightOverall"), new QLabel(QStringLiteral("Overal Power")));
    weightForm->addRow(weightCombo(m_nWeightCurrent, "1", "weightCurrent"), new QLabel(QStringLiteral("Current Power")));
    weightForm->addRow(weightCombo(m_nWeightHomeAway, "3", "weightHomeAway"),
                       new QLabel(QStringLiteral("Home vs Away Power")));
    weightForm->addRow(weightCombo(m_nWeightPrevOverall, "2", "weightPrevOverall"),
                       new QLabel(QStringLiteral("Prev.season avg Overal Power")));
    weightForm->addRow(weightCombo(m_nWeightPrevHomeAway, "1", "weightPrevHomeAway"),
                       new QLabel(QStringLiteral("Prev.season avg Home vs Away Power")));

    auto* seasons = new QGroupBox(QStringLiteral("Competition's previous seasons matches"), this);
    auto* seasonsForm = new QFormLayout(seasons);
    // Formatted with two decimals so that a stored 1.5 finds "1.50"; a stored 1.3 shows the
    // fallback instead.
    QComboBox* deviation = AddChoice({"1.00", "1.25", "1.50", "1.75", "2.00"}, ToQString(FormatFixed(m_dDeviationLimit, 2)),
                                     QStringLiteral("1.50"));
    deviation->setObjectName(QStringLiteral("deviationLimit"));
    connect(deviation, qOverload<int>(&QComboBox::activated), this,
            [this, deviation](int index) { m_dDeviationLimit = ParseDouble(ToStdString(deviation->itemText(index)).c_str()); });
    // A stored 40 finds "40%"; on a pick, chopped(1) drops the percent sign before the conversion.
    QComboBox* part = AddChoice({"20%", "30%", "40%", "50%", "60%"}, ToQString(FormatLong(m_nMaxPart)) + '%',
                                QStringLiteral("40%"));
    part->setObjectName(QStringLiteral("maxPart"));
    connect(part, qOverload<int>(&QComboBox::activated), this,
            [this, part](int index) { m_nMaxPart = part->itemText(index).chopped(1).toInt(); });
    seasonsForm->addRow(deviation, new QLabel(QStringLiteral("Deviation limit")));
    seasonsForm->addRow(part, new QLabel(QStringLiteral("Max.part of matches set")));

    auto* type = new QGroupBox(QStringLiteral("Power calculation type"), this);
    auto* typeLayout = new QHBoxLayout(type);
    // Unlike the weights, an out-of-range type is changed to Standard (1) here, because it indexes
    // types just below.
    if (m_nPowerCalcType < 0 || m_nPowerCalcType > 2)
        m_nPowerCalcType = 1;
    const QStringList types = {"Soft", "Standard", "Aggresive"};
    m_pTypeCombo = AddChoice(types, types[m_nPowerCalcType], types[1]);
    m_pTypeCombo->setObjectName(QStringLiteral("powerCalculationType"));
    connect(m_pTypeCombo, qOverload<int>(&QComboBox::activated), this, [this](int index) { m_nPowerCalcType = index; });
    m_pRecalculateButton = new QPushButton(QStringLiteral("Recalculate"), type);
    m_pRecalculateButton->setObjectName(QStringLiteral("recalculateButton"));
    // Not an auto-default button, so Enter goes to OK rather than starting a recalculation.
    m_pRecalculateButton->setAutoDefault(false);
    connect(m_pRecalculateButton, &QPushButton::clicked, this, &CPredictionsSettingsDlg::OnRecalculate);
    typeLayout->addWidget(m_pTypeCombo);
    typeLayout->addWidget(m_pRecalculateButton);

    m_pOkButton = new QPushButton(QStringLiteral("OK"), this);
    m_pOkButton->setObjectName(QStringLiteral("okButton"));
    m_pOkButton->setDefault(true);
    connect(m_pOkButton, &QPushButton::clicked, this, &CPredictionsSettingsDlg::accept);

    auto* grid = new QHBoxLayout;
    grid->addWidget(weighting);
    auto* right = new QVBoxLayout;
    right->addWidget(seasons);
    right->addWidget(type);
    grid->addLayout(right);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(m_pOkButton, 0, Qt::AlignHCenter);
}

QComboBox* CPredictionsSettingsDlg::AddChoice(const QStringList& items, const QString& selected, const QString& fallback)
{
    auto* combo = new QComboBox(this);
    combo->addItems(items);
    const int index = combo->findText(selected);
    // findText gives -1 when the text is absent, and then the fallback's index is used. If the
    // fallback is absent too, the combo is left with no current item.
    combo->setCurrentIndex(index >= 0 ? index : combo->findText(fallback));
    return combo;
}

// Returns true when the walk reached its end, even with failures. Returns false when the mark
// could not be written or the user asked to quit.
bool RunPowerRecalculation()
{
    // Durable before the first season changes: the mark names the new type,
    // and the configuration holds it, so a run killed half way is finished
    // under that type at the next start instead of leaving the seasons on
    // two types that the next import would mix further.
    const CFileResult marked = MarkRunStarted(LongRun::PowerRecalculation, std::to_string(g_nPowerCalculationType));
    // With no mark written, no season is touched and the configuration is not saved.
    if (!marked) {
        ShowError(marked.GetProblemText() + "\nThe powers were not recalculated.", "Error");
        return false;
    }
    SaveConfiguration();

    std::vector<CRecalculationFailure> failures;
    bool stopped = false;
    {
        CWaitCursor wait;
        // Nothing else may start over the seasons the walk loads and rewrites.
        const CBusyRun busy;
        CloseOtherWindows(-1);
        CRecalcWaitDlg waitWindow;
        waitWindow.show();
        // For each file, shows the name after the last '/', or the whole path when there is none,
        // because npos plus 1 is 0. It then handles pending events so the window paints and a quit
        // request is seen; returning false stops the walk.
        failures = RecalculateAllPowers({}, [&waitWindow, &stopped](const std::string& path) {
            waitWindow.SetText(ToQString(path.substr(path.find_last_of('/') + 1)));
            PumpMessages();
            stopped = IsQuitRequested();
            return !stopped;
        });
    }
    if (stopped) {
        // The mark stays: the next start finishes the walk.
        ShowMessage("Powers recalculation was stopped: it will be finished at the next start.", "Info",
                    MessageIcon::Warning);
        return false;
    }
    // The files that could not be read or written were left as they were,
    // under the old type, while the configuration names the new one: the mark
    // stays, so that the next start walks them again.
    MarkRunReachedEnd(LongRun::PowerRecalculation, !failures.empty(), std::to_string(g_nPowerCalculationType));
    if (failures.empty()) {
        ShowMessage("Powers succesfully recalculated", "Info", MessageIcon::Information);
    } else {
        std::string text = "Powers recalculated, but these files could not be recalculated:";
        for (const CRecalculationFailure& failure : failures)
            text += "\n" + failure.reason;
        ShowMessage(text + "\nThe recalculation will be finished at the next start.", "Info", MessageIcon::Warning);
    }
    return true;
}

void CPredictionsSettingsDlg::OnRecalculate()
{
    // A second click that arrives while the walk handles events is ignored.
    if (m_bBusy)
        return;
    if (!AskYesNo("Do you really want to change Power calculation type ?\nIt will take some time ..",
                  "Power calculation type change"))
        return;
    const int oldType = g_nPowerCalculationType;
    m_bBusy = true;
    // The global is set before the run because RunPowerRecalculation writes this type into the
    // mark and saves it in the configuration. SetPowerChangeFactor then follows the new type.
    g_nPowerCalculationType = m_nPowerCalcType;
    SetPowerChangeFactor();
    for (QWidget* control : {static_cast<QWidget*>(m_pOkButton), static_cast<QWidget*>(m_pRecalculateButton),
                             static_cast<QWidget*>(m_pTypeCombo)})
        control->setEnabled(false);

    // The old type comes back only when the run failed and no mark remains, which means the mark
    // could not be written. A stopped run keeps its mark and the new type, since the next start
    // finishes the walk under that type.
    if (!RunPowerRecalculation() && !FindRunMark(LongRun::PowerRecalculation)) {
        // Nothing was recalculated: the seasons keep the old type, and so does the program.
        g_nPowerCalculationType = oldType;
        SetPowerChangeFactor();
    } else {
        m_bRecalculated = true;
        // Records the type the seasons are now being moved to, also when the mark was kept for the
        // next start.
        m_nRecalculatedType = m_nPowerCalcType;
    }
    m_bBusy = false;
    for (QWidget* control : {static_cast<QWidget*>(m_pOkButton), static_cast<QWidget*>(m_pRecalculateButton),
                             static_cast<QWidget*>(m_pTypeCombo)})
        control->setEnabled(true);
}

void CPredictionsSettingsDlg::accept()
{
    // The OK button is disabled during the run, but accept can still be reached in other ways, so
    // it checks m_bBusy as well.
    if (!m_bBusy)
        QDialog::accept();
}

void CPredictionsSettingsDlg::reject()
{
    // The dialog cannot be left while the recalculation runs.
    if (!m_bBusy)
        QDialog::reject();
}

void CPredictionsSettingsDlg::closeEvent(QCloseEvent* event)
{
    // The window's close button is ignored while the recalculation runs.
    if (m_bBusy)
        event->ignore();
    else
        QDialog::closeEvent(event);
}
