#pragma once

// "Predictions calculating settings": the weights of the prediction factors,
// the limits of the archive search and the power calculation type, whose change
// recalculates every league used for calculations in the data directory.

#include <QDialog>
#include <QLabel>

class QComboBox;
class QPushButton;

// The small window shown while powers are recalculated.
class CRecalcWaitDlg : public QWidget
{
public:
    explicit CRecalcWaitDlg(QWidget* parent = nullptr);
    // Shows a progress text (the file being recalculated) at once.
    void SetText(const QString& text);

private:
    QLabel* m_pText = nullptr;
};

// Replays every league used for calculations under the power calculation type
// in force, under the wait window, and tells how it went. A mark of the run
// with the type (storage/unfinished_runs.h) and the configuration are written
// first, so that a run killed on the way is finished at the next start; a run
// that could not read or write a file keeps its mark too. False when the run
// could not start (said) or was stopped before its end (its mark stays).
bool RunPowerRecalculation();

class CPredictionsSettingsDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CPredictionsSettingsDlg(QWidget* parent = nullptr);

    // After a recalculation, the type the powers were recalculated with: a type
    // picked afterwards without "Recalculate" must not reach the settings.
    int GetPowerCalcType() const { return m_bRecalculated ? m_nRecalculatedType : m_nPowerCalcType; }
    bool IsPowersRecalculated() const { return m_bRecalculated; }
    int GetWeightOverallPower() const { return m_nWeightOverall; }
    int GetWeightCurrentPower() const { return m_nWeightCurrent; }
    int GetWeightHomeAwayPower() const { return m_nWeightHomeAway; }
    int GetWeightPrevOverallPower() const { return m_nWeightPrevOverall; }
    int GetWeightPrevHomeAwayPower() const { return m_nWeightPrevHomeAway; }
    double GetDeviationLimit() const { return m_dDeviationLimit; }
    int GetMaxPartOfMatchesSet() const { return m_nMaxPart; }
    bool IsBusy() const { return m_bBusy; }

public slots:
    void OnRecalculate();
    void accept() override;
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QComboBox* AddChoice(const QStringList& items, const QString& selected, const QString& fallback);

    int m_nPowerCalcType;
    int m_nWeightOverall;
    int m_nWeightCurrent;
    int m_nWeightHomeAway;
    int m_nWeightPrevOverall;
    int m_nWeightPrevHomeAway;
    double m_dDeviationLimit;
    int m_nMaxPart;
    bool m_bBusy = false;
    bool m_bRecalculated = false;
    int m_nRecalculatedType = 1;

    QComboBox* m_pTypeCombo = nullptr;
    QPushButton* m_pRecalculateButton = nullptr;
    QPushButton* m_pOkButton = nullptr;
};
