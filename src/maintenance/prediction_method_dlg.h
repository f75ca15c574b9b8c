#pragma once

// "Prediction method": the data editors choose which factors the prediction
// archive tells apart; OK rebuilds the archive from the factor statistics of
// the last "Fix database" run and sets the factor names. The caller writes
// "Forecast.dat" when the dialog ends with OK.

#include <QDialog>

#include <array>

class QCheckBox;
class QProgressBar;
class QPushButton;

class CPredictionMethodDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CPredictionMethodDlg(QWidget* parent = nullptr);

    // OK needs one of the three current-season factors; the history factors
    // alone do not make a method.
    void EnableOk();
    // Reads the check boxes back into the choice.
    void OnMethodCheck();

public slots:
    // Without statistics in memory it says so and changes nothing; else it
    // rebuilds the archive, sets the names and ends with OK.
    void accept() override;

private:
    QProgressBar* m_pProgress = nullptr;
    QPushButton* m_pOkButton = nullptr;
    // In the order of the factor tags: "_AF_", "_CF_", "_HA_", "_HIA_", "_HIH_".
    std::array<QCheckBox*, 5> m_checks {};
    std::array<bool, 5> m_bMethods {};
};

// Runs the dialog modally; true when it ended with OK.
bool RunPredictionMethodDlg(QWidget* parent);
