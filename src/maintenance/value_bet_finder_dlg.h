#pragma once

// "Value bet finder": the settings of a value-bet search over bookmakers'
// offer texts. Its one working command, "Sort Cfg File", writes a bookmaker's
// odds-text configuration back sorted and normalised; the other controls keep
// their values while the dialog is open.

#include <QDialog>

#include <array>
#include <string>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class CValueBetFinderDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CValueBetFinderDlg(QWidget* parent = nullptr);

    // The number fields with a lower limit, in the order of the window.
    enum LimitedField
    {
        kFindDifferences1,
        kFindDifferences2,
        kFindDifferences3,
        kCompareToCalcs1,
        kCompareToCalcs2,
        kCompareToCalcs3,
        kLimitedFieldCount
    };
    double GetLimitedValue(LimitedField field) const { return m_arrLimited[field]; }
    int GetDayOfWeek() const { return m_nDayOfWeek; }
    const std::string& GetConfigFile() const { return m_strConfigFile; }

    void OnSortCfgFile();

private:
    // Takes every control's value into its member; a field that does not hold
    // a number keeps its member's value. Limits apply to the members only: a
    // field shows its corrected value when the members are next pushed.
    void CommitControls();
    void PushControls();
    QLineEdit* AddNumberField(const char* name, bool readOnly);

    std::string m_strBetsFile;
    bool m_bAllMatches = true;
    int m_nDisplayFormat = 0;
    bool m_bAllValues = true;
    bool m_bWarnings = false;
    bool m_bBetsInterval = false;
    double m_dLowerOdds = 1.0;
    double m_dUpperOdds = 99.9;
    bool m_bFileOutput = false;
    bool m_bOnlyErrors = true;
    bool m_bFindDifferences = true;
    std::array<double, kLimitedFieldCount> m_arrLimited {1.15, 1.5, 2.0, 1.2, 1.55, 2.2};
    std::array<bool, kLimitedFieldCount> m_arrEdited {};
    double m_dTipExDiff = 0.15;
    int m_nDayOfWeek = 0;
    std::string m_strConfigFile;
    bool m_bSpecialComments = true;

    QLineEdit* m_pBetsFileEdit = nullptr;
    QCheckBox* m_pAllMatchesCheck = nullptr;
    QRadioButton* m_pBetPercentageRadio = nullptr;
    QRadioButton* m_pLimitBetsRadio = nullptr;
    QCheckBox* m_pAllValuesCheck = nullptr;
    QCheckBox* m_pWarningsCheck = nullptr;
    QCheckBox* m_pBetsIntervalCheck = nullptr;
    QLineEdit* m_pLowerOddsEdit = nullptr;
    QLineEdit* m_pUpperOddsEdit = nullptr;
    QCheckBox* m_pFileOutputCheck = nullptr;
    QCheckBox* m_pOnlyErrorsCheck = nullptr;
    QCheckBox* m_pFindDifferencesCheck = nullptr;
    std::array<QLineEdit*, kLimitedFieldCount> m_arrLimitedEdits {};
    QLineEdit* m_pTipExDiffEdit = nullptr;
    QLineEdit* m_pDayOfWeekEdit = nullptr;
    QLineEdit* m_pConfigFileEdit = nullptr;
    QCheckBox* m_pSpecialCommentsCheck = nullptr;
    QPushButton* m_pCompareBookiesButton = nullptr;
};

// "Value bets": runs the dialog modally over parent.
bool RunValueBetFinderDlg(QWidget* parent);
