#pragma once

// The main window: open a competition, choose a home and an away team, read
// their prediction row and common matches, and reach every other window.

#include "app/color_list_ctrl.h"
#include "app/window_registry.h"

#include <QDialog>

#include <map>
#include <string>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;

class CQuorlinDlg : public QDialog, public IMainWindowSelection
{
    Q_OBJECT

public:
    explicit CQuorlinDlg(int startMode, QWidget* parent = nullptr);
    ~CQuorlinDlg() override;

    // The start-up loads and the window's first state; call once before the window is shown.
    void Initialize();

    // The user-level open: closes the current competition, loads the file and
    // reports a failure. A file that cannot be read leaves nothing open.
    void OpenCompetition(const std::string& file, const std::string& competition, int keepKind);
    // Loads a competition file into the program state and, with fillControls,
    // sets the window up for it. False when it could not be read.
    bool LoadCompetition(const std::string& file, bool fillControls, bool disableTeamButtons, int keepKind);
    void CloseCompetition(int keepKind);
    void ClearCompetition();
    void ClearLists();
    void SaveCompetition(const std::string& file);

    // Chooses both teams at once (a fixture's teams) and, in a league used for
    // calculations, the fixture's date as the date limit.
    void SelectFixtureTeams(int homeTeam, int awayTeam, int date);

    void RecolorCommonMatches(bool rebuild) override;
    void ShowPrediction();

    // The exit path: asks, saves the configuration, closes every view and ends the window.
    void OnCancel();

    CColorListCtrl& GetPredictionList() { return *m_pPredictionList; }
    CColorListCtrl& GetCommonMatchesList() { return *m_pCommonMatchesList; }
    QComboBox& GetHomeCombo() { return *m_pHomeCombo; }
    QComboBox& GetAwayCombo() { return *m_pAwayCombo; }
    QPushButton* GetButton(const QString& text) const;

protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    QPushButton* AddButton(const QString& text, bool enabled);
    void BuildLayout();
    void SetupShortcuts();
    void SetTitle();
    void ResetSelection(bool disableTeamButtons);
    void EnableTeamButtons();
    void FillPartCombo(const std::string& competition, const std::string& file);
    void SelectTeamOnSide(bool home);
    void ApplyMatchDate();
    void SetPredictionShortcut(int type, int view);
    void EnableCommand(const QString& text, bool enable);
    bool RunModal(QDialog& dialog);

    void OnOpenCompetition();
    void OnSelEndOkPart(int index);
    void OnMatchDate();
    void OnMatchDateChanged();
    void OnColumnClickCommonMatches(int column);
    void OnContextMenuCommonMatches(const QPoint& position);
    void OnColor(ColorRef& color);
    void OnPrintCommonMatches();
    void OnExportCommonMatchesCsv();
    void OnDefaultSortOrdering();
    void OnHelp();
    void OnAbout();
    void OnSettings();
    void OnTeamSettings();
    void UpdateSeasonTeamNames();

    bool m_bReady = false;
    bool m_bClosing = false;
    int m_nStartMode;
    std::string m_strOpenPartName;
    std::string m_strActualCompetition;

    std::map<QString, QPushButton*> m_buttons;
    QComboBox* m_pHomeCombo = nullptr;
    QComboBox* m_pAwayCombo = nullptr;
    QComboBox* m_pPartCombo = nullptr;
    QCheckBox* m_pMatchDateCheck = nullptr;
    QDateEdit* m_pMatchDateEdit = nullptr;
    CColorListCtrl* m_pPredictionList = nullptr;
    CColorListCtrl* m_pCommonMatchesList = nullptr;
    QWidget* m_pMaintenanceStrip = nullptr;
};
