#pragma once

// "Team-Graph" (window kind 80): the powers of the two teams chosen in the
// main window drawn as curves, with their season averages, and the switches
// and colours of the four curves below the plot. The window has a fixed size.

#include "ui/window_registry.h"
#include "views/team_graph.h"

#include <array>

class QCheckBox;
class QKeyEvent;
class QPainter;

class CTeamGraphDlg : public CViewWindow
{
    Q_OBJECT

public:
    // Draws the pair chosen in the main window; both must be teams.
    explicit CTeamGraphDlg(QWidget* parent = nullptr);

    int GetHomeTeam() const { return m_nHomeTeam; }
    int GetAwayTeam() const { return m_nAwayTeam; }
    const CGraphRect& GetPlot() const { return m_plot; }
    const CGraphSeries& GetSeries() const { return m_series; }
    const CGraphSwitches& GetSwitches() const { return m_switches; }
    // What a paint draws now.
    CGraphPicture GetPicture() const;

    // Follows the main window's new pair; while either team is not chosen
    // the graph keeps the pair it shows.
    void SelectTeams() override;

    // The controls' commands, public for the tests as a click would call them.
    void OnSwitchClicked(int curve, GraphSwitch which);
    void OnColor(int curve);

    // Draws the picture; the canvas over the whole window calls it.
    void Paint(QPainter& painter) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void CreateCurveControls(int curve);
    void Rebuild();
    void Repaint();

    int m_nHomeTeam;
    int m_nAwayTeam;
    CGraphSwitches m_switches;
    CGraphRect m_plot;
    CGraphSeries m_series;
    std::array<std::array<QCheckBox*, kGraphSwitchCount>, kGraphCurveCount> m_pSwitchBoxes {};
    QWidget* m_pCanvas = nullptr;
};

// True when the main window's home and away choices are both teams of the
// open competition.
bool IsTeamPairChosen();

// The "GRAPH" button: while a pair is chosen, raises the graph of that pair
// or replaces a graph of another pair; otherwise does nothing.
void OpenTeamGraph();
