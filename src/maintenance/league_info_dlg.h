#pragma once

// "League Info": the open competition's display name, league code and "Use
// for calculations" flag, each applied by its own button, which ends the
// dialog with its own result.

#include <QDialog>

#include <string>

class QCheckBox;
class QLineEdit;
class QPushButton;

class CLeagueInfoDlg : public QDialog
{
    Q_OBJECT

public:
    // The results of the three buttons; Esc and the close box end the dialog
    // with QDialog::Rejected, Enter with QDialog::Accepted.
    static constexpr int kApplyIdResult = 10;
    static constexpr int kApplyNameResult = 11;
    static constexpr int kApplyCalcResult = 12;

    // competitionFile: the open competition's file (not shown); the league
    // code may be applied only when no other file of the competition list
    // has it.
    CLeagueInfoDlg(const std::string& leagueName, const std::string& competitionFile, const std::string& leagueId,
                   bool useForCalculations, QWidget* parent = nullptr);

    // The values as the controls hold them.
    std::string GetLeagueName() const;
    std::string GetLeagueId() const;
    bool GetUseForCalculations() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void OnChangeLeagueId();

    std::string m_strCompetitionFile;
    QLineEdit* m_pNameEdit = nullptr;
    QLineEdit* m_pLeagueIdEdit = nullptr;
    QCheckBox* m_pUseForCalculations = nullptr;
    QPushButton* m_pApplyName = nullptr;
    QPushButton* m_pApplyId = nullptr;
};

// The maintenance mode's league information of the open competition (the
// globals): "Apply name" and "Apply Calc" take the value and write the
// competition file, keeping the old value when that fails; "Apply ID" gives
// the code to the competition list's parts of the file and saves the
// configuration. The caller checks the mode and that a competition is open.
void RunLeagueInfo(QWidget* parent);
