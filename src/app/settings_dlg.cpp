#include "app/settings_dlg.h"

#include "app/predictions_settings_dlg.h"
#include "model/globals.h"
#include "platform/messages.h"
#include "platform/number_text.h"
#include "platform/qt/qt_ui_service.h"
#include "storage/competition_file.h"
#include "storage/data_files.h"
#include "ui/window_registry.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int kGoalsHandicapType = 2;
constexpr int kUnderOverType = 3;
constexpr int kDefaultUnderOverIndex = 2; // "2.5"

// Checks the button of the value; a value without a button leaves none checked.
void SetCheckedId(QButtonGroup& group, int id)
{
    if (QAbstractButton* button = group.button(id)) {
        button->setChecked(true);
        return;
    }
    group.setExclusive(false);
    for (QAbstractButton* button : group.buttons())
        button->setChecked(false);
    group.setExclusive(true);
}

QRadioButton* AddRadio(QButtonGroup& group, int id, const char* text, const char* name, QWidget* parent)
{
    auto* radio = new QRadioButton(text, parent);
    radio->setObjectName(name);
    group.addButton(radio, id);
    return radio;
}

} // namespace

const std::vector<const char*>& GetGoalsHandicapTexts()
{
    static const std::vector<const char*> texts = {"1:0", "2:0", "0:1", "0:2"};
    return texts;
}

const std::vector<const char*>& GetUnderOverLineTexts()
{
    static const std::vector<const char*> texts = {"0.5", "1.5", "2.5", "3.5", "4.5"};
    return texts;
}

int GetUnderOverLineIndex(double line)
{
    const std::string text = FormatFixed(line, 1);
    const std::vector<const char*>& texts = GetUnderOverLineTexts();
    for (size_t index = 0; index < texts.size(); ++index) {
        if (text == texts[index])
            return static_cast<int>(index);
    }
    return kDefaultUnderOverIndex;
}

bool IsOpenCompetitionWritable()
{
    // Writing goes from memory to the file, so only a competition whose teams
    // were read may be written: a file name with an empty team list is a
    // header-only read (or a half-closed competition), and writing it would
    // wipe the file's teams and matches. A competition without any teams loses
    // nothing by not being written.
    return !g_strCompetitionFile.empty() && !g_arrTeams.empty();
}

bool ApplyLeagueSettings(const CLeagueSettingsValues& values)
{
    // Refused before anything is stored, so the settings in memory never
    // drift from a file that is not written.
    if (!IsOpenCompetitionWritable())
        return false;
    const CLeagueSettingsValues previous = ReadLeagueSettings();
    if (values == previous)
        return false;
    // A file that has gone away is not written anew somewhere else.
    if (FindCompetitionFile(g_strCompetitionFile).empty()) {
        ShowError(CFileResult::Failed(FileStatus::Missing, g_strCompetitionFile).GetProblemText(), kApplicationTitle);
        return false;
    }
    StoreLeagueSettings(values);
    CFileResult saved;
    {
        // Saved under the name it was opened with: that finds the same file
        // and derives the same league code as the opening did.
        CWaitCursor wait;
        saved = SaveCompetitionFile(g_strCompetitionFile);
    }
    if (!saved) {
        // Reported by the save; the values in force stay those of the file.
        StoreLeagueSettings(previous);
        return false;
    }
    RefreshTableWindows(true, false);
    return true;
}

CSettingsDlg::CSettingsDlg(QWidget* parent)
    : QDialog(parent), m_nPredictView(g_nPredictView), m_bAlwaysCalculate(g_bAlwaysCalculatePredictions),
      m_nPredictionType(g_nPredictionType), m_nGoalsHandicap(g_nGoalsHandicap), m_dUnderOverLine(g_dUnderOverLine)
{
    setWindowTitle("Settings");

    auto* predictView = new QGroupBox("Predict view", this);
    predictView->setObjectName("predictViewGroup");
    m_pPredictViewGroup = new QButtonGroup(this);
    auto* predictViewLayout = new QVBoxLayout(predictView);
    predictViewLayout->addWidget(AddRadio(*m_pPredictViewGroup, 0, "Percentages", "percentagesRadio", predictView));
    predictViewLayout->addWidget(AddRadio(*m_pPredictViewGroup, 1, "Odds", "oddsRadio", predictView));
    predictViewLayout->addStretch(1);

    auto* predictionType = new QGroupBox("Prediction type", this);
    predictionType->setObjectName("predictionTypeGroup");
    m_pPredictionTypeGroup = new QButtonGroup(this);
    m_pHandicapCombo = new QComboBox(predictionType);
    m_pHandicapCombo->setObjectName("goalsHandicapCombo");
    m_pUnderOverCombo = new QComboBox(predictionType);
    m_pUnderOverCombo->setObjectName("underOverLineCombo");
    auto* typeLayout = new QGridLayout(predictionType);
    typeLayout->addWidget(
        AddRadio(*m_pPredictionTypeGroup, 0, "Standard 1 X 2", "standardTypeRadio", predictionType), 0, 0);
    typeLayout->addWidget(AddRadio(*m_pPredictionTypeGroup, 1, "Home vs Away ", "homeAwayTypeRadio", predictionType),
                          1, 0);
    typeLayout->addWidget(AddRadio(*m_pPredictionTypeGroup, kGoalsHandicapType, "Goals handicap",
                                   "goalsHandicapTypeRadio", predictionType),
                          2, 0);
    typeLayout->addWidget(m_pHandicapCombo, 2, 1);
    typeLayout->addWidget(
        AddRadio(*m_pPredictionTypeGroup, kUnderOverType, "Under/Over", "underOverTypeRadio", predictionType), 3, 0);
    typeLayout->addWidget(m_pUnderOverCombo, 3, 1);

    m_pAlwaysCalculateCheck = new QCheckBox("Always calculate predictions (also for first 8 rounds, where predictions "
                                            "are not so accurate because of current power)",
                                            this);
    m_pAlwaysCalculateCheck->setObjectName("alwaysCalculateCheck");

    auto* predictionsSettingsButton = new QPushButton("Predictions settings", this);
    predictionsSettingsButton->setObjectName("predictionsSettingsButton");
    predictionsSettingsButton->setAutoDefault(false);
    m_pLeagueSettingsButton = new QPushButton("Opened league settings", this);
    m_pLeagueSettingsButton->setObjectName("leagueSettingsButton");
    m_pLeagueSettingsButton->setAutoDefault(false);
    auto* okButton = new QPushButton("OK", this);
    okButton->setObjectName("okButton");
    okButton->setDefault(true);

    auto* groups = new QHBoxLayout;
    groups->addWidget(predictView);
    groups->addWidget(predictionType, 1);
    auto* settingsButtons = new QHBoxLayout;
    settingsButtons->addStretch(1);
    settingsButtons->addWidget(predictionsSettingsButton);
    settingsButtons->addStretch(1);
    settingsButtons->addWidget(m_pLeagueSettingsButton);
    settingsButtons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("F1 - Help", this), 0, Qt::AlignLeft);
    layout->addLayout(groups);
    layout->addSpacing(8);
    layout->addWidget(m_pAlwaysCalculateCheck);
    layout->addSpacing(8);
    layout->addLayout(settingsButtons);
    layout->addSpacing(8);
    layout->addWidget(okButton, 0, Qt::AlignHCenter);

    connect(m_pAlwaysCalculateCheck, &QCheckBox::clicked, this, &CSettingsDlg::OnAlwaysCalculate);
    for (QAbstractButton* radio : m_pPredictViewGroup->buttons())
        connect(radio, &QAbstractButton::clicked, this, &CSettingsDlg::OnPredictView);
    for (int type : {0, 1})
        connect(m_pPredictionTypeGroup->button(type), &QAbstractButton::clicked, this,
                &CSettingsDlg::OnPredictionType);
    connect(m_pPredictionTypeGroup->button(kGoalsHandicapType), &QAbstractButton::clicked, this,
            &CSettingsDlg::OnGoalsHandicap);
    connect(m_pPredictionTypeGroup->button(kUnderOverType), &QAbstractButton::clicked, this,
            &CSettingsDlg::OnUnderOver);
    connect(m_pHandicapCombo, qOverload<int>(&QComboBox::activated), this, &CSettingsDlg::OnSelChangeHandicap);
    connect(m_pUnderOverCombo, qOverload<int>(&QComboBox::activated), this,
            &CSettingsDlg::OnSelChangeUnderOverLine);
    connect(m_pLeagueSettingsButton, &QPushButton::clicked, this, &CSettingsDlg::OnOpenedLeagueSettings);
    connect(predictionsSettingsButton, &QPushButton::clicked, this, &CSettingsDlg::OnPredictionsSettings);
    connect(okButton, &QPushButton::clicked, this, &CSettingsDlg::accept);

    OnInitDialog();
}

CSettingsDlg::~CSettingsDlg() = default;

void CSettingsDlg::OnInitDialog()
{
    DoDataExchange(false);
    FillHandicapCombo();
    FillUnderOverCombo();
    EnableLineCombos(m_nPredictionType == kGoalsHandicapType, m_nPredictionType == kUnderOverType);
    m_pLeagueSettingsButton->setEnabled(!g_strCompetitionFile.empty());
}

void CSettingsDlg::DoDataExchange(bool save)
{
    if (save) {
        // No checked button reads as -1.
        m_nPredictView = m_pPredictViewGroup->checkedId();
        m_nPredictionType = m_pPredictionTypeGroup->checkedId();
        m_bAlwaysCalculate = m_pAlwaysCalculateCheck->isChecked() ? 1 : 0;
        return;
    }
    SetCheckedId(*m_pPredictViewGroup, m_nPredictView);
    SetCheckedId(*m_pPredictionTypeGroup, m_nPredictionType);
    m_pAlwaysCalculateCheck->setChecked(m_bAlwaysCalculate != 0);
}

void CSettingsDlg::EnableLineCombos(bool handicap, bool underOver)
{
    m_pHandicapCombo->setEnabled(handicap);
    m_pUnderOverCombo->setEnabled(underOver);
}

void CSettingsDlg::FillHandicapCombo()
{
    m_pHandicapCombo->clear();
    for (const char* text : GetGoalsHandicapTexts())
        m_pHandicapCombo->addItem(text);
    // A handicap outside the list shows no item and stays until one is picked.
    const int count = m_pHandicapCombo->count();
    m_pHandicapCombo->setCurrentIndex(m_nGoalsHandicap >= 0 && m_nGoalsHandicap < count ? m_nGoalsHandicap : -1);
}

void CSettingsDlg::FillUnderOverCombo()
{
    m_pUnderOverCombo->clear();
    for (const char* text : GetUnderOverLineTexts())
        m_pUnderOverCombo->addItem(text);
    // A line that is not offered shows "2.5" but stays until a line is picked.
    m_pUnderOverCombo->setCurrentIndex(GetUnderOverLineIndex(m_dUnderOverLine));
}

void CSettingsDlg::OnAlwaysCalculate()
{
    m_bAlwaysCalculate = m_bAlwaysCalculate != 0 ? 0 : 1;
    DoDataExchange(false);
}

void CSettingsDlg::OnPredictView()
{
    DoDataExchange(true);
}

void CSettingsDlg::OnPredictionType()
{
    DoDataExchange(true);
    EnableLineCombos(false, false);
}

void CSettingsDlg::OnGoalsHandicap()
{
    DoDataExchange(true);
    EnableLineCombos(true, false);
}

void CSettingsDlg::OnUnderOver()
{
    DoDataExchange(true);
    EnableLineCombos(false, true);
}

void CSettingsDlg::OnSelChangeHandicap(int index)
{
    m_nGoalsHandicap = index;
}

void CSettingsDlg::OnSelChangeUnderOverLine(int index)
{
    if (index < 0)
        return;
    m_dUnderOverLine = ParseDouble(ToStdString(m_pUnderOverCombo->itemText(index)).c_str());
}

void CSettingsDlg::OnOpenedLeagueSettings()
{
    // After a recalculation the open competition in memory holds the powers
    // from before it while its file holds the new ones: writing it would undo
    // the recalculation. The main window closes it when this dialog ends.
    if (m_bPowersRecalculated || g_strCompetitionFile.empty())
        return;
    CLeagueSettingsDlg dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (ApplyLeagueSettings(dialog.GetValues()))
        m_bLeagueSettingsChanged = true;
}

void CSettingsDlg::OnPredictionsSettings()
{
    CPredictionsSettingsDlg dialog(this);
    const int result = dialog.exec();
    // A recalculation has rewritten the competition files however the dialog
    // ended, and a later run without one does not undo it: the main window
    // must close the open competition.
    if (dialog.IsPowersRecalculated()) {
        m_bPowersRecalculated = true;
        m_pLeagueSettingsButton->setEnabled(false);
    }
    if (result != QDialog::Accepted)
        return;
    if (dialog.IsPowersRecalculated()) {
        g_nPowerCalculationType = dialog.GetPowerCalcType();
        // The power updates follow the type in force.
        SetPowerChangeFactor();
    }
    g_nWeightOverallPower = dialog.GetWeightOverallPower();
    g_nWeightCurrentPower = dialog.GetWeightCurrentPower();
    g_nWeightHomeAwayPower = dialog.GetWeightHomeAwayPower();
    g_nWeightPrevOverallPower = dialog.GetWeightPrevOverallPower();
    g_nWeightPrevHomeAwayPower = dialog.GetWeightPrevHomeAwayPower();
    g_dDeviationLimit = dialog.GetDeviationLimit();
    g_nMaxPartOfMatchesSet = dialog.GetMaxPartOfMatchesSet();
    SaveConfiguration();
}

void CSettingsDlg::accept()
{
    DoDataExchange(true);
    QDialog::accept();
}
