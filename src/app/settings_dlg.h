#pragma once

// "Settings": how predictions are shown and of which type, opened from the
// main window. Its five values are applied by the main window after OK; the
// league settings of the open competition and the predictions calculating
// settings reached from it are applied at once by their buttons.

#include "app/league_settings_dlg.h"

#include <QDialog>

#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QPushButton;

// The goals handicaps, index = g_nGoalsHandicap: "1:0", "2:0", "0:1", "0:2".
const std::vector<const char*>& GetGoalsHandicapTexts();
// The under/over lines offered: "0.5" to "4.5".
const std::vector<const char*>& GetUnderOverLineTexts();
// The item of a line: the one reading exactly as the line with one decimal,
// else "2.5".
int GetUnderOverLineIndex(double line);

// True when the open competition can be written back from memory: a file is
// open and its teams are loaded.
bool IsOpenCompetitionWritable();

// Takes the values into the settings of the open competition, writes its file
// and has the table windows rebuilt; true when that was done. Unchanged values
// and a competition that cannot be written change nothing. When its file is
// gone or cannot be written, that is reported and the settings in memory stay
// those of the file.
bool ApplyLeagueSettings(const CLeagueSettingsValues& values);

class CSettingsDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CSettingsDlg(QWidget* parent = nullptr);
    ~CSettingsDlg() override;

    // Read after OK.
    int GetPredictionType() const { return m_nPredictionType; }
    int GetGoalsHandicap() const { return m_nGoalsHandicap; }
    double GetUnderOverLine() const { return m_dUnderOverLine; }
    int GetPredictView() const { return m_nPredictView; }
    int GetAlwaysCalculate() const { return m_bAlwaysCalculate; }
    // Read however the dialog ended: what the two buttons did at once.
    bool IsPowersRecalculated() const { return m_bPowersRecalculated; }
    bool IsLeagueSettingsChanged() const { return m_bLeagueSettingsChanged; }

public slots:
    void OnAlwaysCalculate();
    void OnPredictView();
    void OnPredictionType();
    void OnGoalsHandicap();
    void OnUnderOver();
    void OnSelChangeHandicap(int index);
    void OnSelChangeUnderOverLine(int index);
    void OnOpenedLeagueSettings();
    void OnPredictionsSettings();
    void accept() override;

private:
    void OnInitDialog();
    void FillHandicapCombo();
    void FillUnderOverCombo();
    // Controls to members (save) or members to controls.
    void DoDataExchange(bool save);
    void EnableLineCombos(bool handicap, bool underOver);

    int m_nPredictView;
    int m_bAlwaysCalculate;
    int m_nPredictionType;
    int m_nGoalsHandicap;
    double m_dUnderOverLine;
    bool m_bLeagueSettingsChanged = false;
    bool m_bPowersRecalculated = false;

    QButtonGroup* m_pPredictViewGroup = nullptr;
    QButtonGroup* m_pPredictionTypeGroup = nullptr;
    QCheckBox* m_pAlwaysCalculateCheck = nullptr;
    QComboBox* m_pHandicapCombo = nullptr;
    QComboBox* m_pUnderOverCombo = nullptr;
    QPushButton* m_pLeagueSettingsButton = nullptr;
};
