/*
 * Tests for the settings dialog, the league settings dialog and the predictions settings dialog,
 * and for the free functions that build their lists and map stored values to list indexes.
 * SettingsTest copies every global the dialogs read or write in its constructor and writes them
 * back in TearDown, so each test may change globals freely. Tests open an 18-team league written
 * to a temp data directory, register two recording table windows, and script modal child dialogs
 * with WhenModalRuns before clicking the button that opens them. Results are read from the
 * getters, the globals, the file read back, and the recorded refreshes and messages.
 */
#include "app/league_settings_dlg.h"
#include "app/predictions_settings_dlg.h"
#include "app/settings_dlg.h"
#include "ui/window_registry.h"

#include "model/globals.h"
#include "platform/qt/qt_ui_service.h"
#include "storage/competition_file.h"
#include "storage/field_cipher.h"
#include "support/dialog_controls.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::string>;
using Numbers = std::vector<int>;

// Relative file name used for writing, opening and reading back; the failing-save test finds the
// same file as m_data.File(kCompetition).
const char* const kCompetition = "Testland Premier 2007.qr";

QComboBox& Combo(QWidget& dialog, const char* name) { return Child<QComboBox>(dialog, name); }

// All item texts in order, so tests compare whole lists rather than only the selection.
Texts ItemTexts(const QComboBox& combo)
{
    Texts texts;
    for (int i = 0; i < combo.count(); ++i)
        texts.push_back(ToStdString(combo.itemText(i)));
    return texts;
}

// Inclusive range as text: NumberTexts(0, 3) gives "0", "1", "2", "3"; from greater than to gives
// an empty list.
Texts NumberTexts(int from, int to)
{
    Texts texts;
    for (int n = from; n <= to; ++n)
        texts.push_back(std::to_string(n));
    return texts;
}

// An empty string when nothing is selected, as with index -1.
std::string Selected(const QComboBox& combo) { return ToStdString(combo.currentText()); }

// Picks an item as the user does: the list's choice signal follows.
void Pick(QComboBox& combo, const std::string& text)
{
    // A missing item fails the assertion and returns from Pick before the combo is touched.
    const int index = combo.findText(ToQString(text), Qt::MatchExactly);
    ASSERT_GE(index, 0) << text << " is not offered";
    combo.setCurrentIndex(index);
    // activated is emitted by hand because setCurrentIndex does not emit it, and the dialogs
    // refill their lists on this signal (the win list narrows after a draw pick).
    emit combo.activated(index);
}

// A table window that records the rebuilds asked of it.
class CRecordingTable : public CViewWindow
{
public:
    // Keeps a reference to the fixture's vector, so that vector must outlive the window.
    CRecordingTable(int kind, std::vector<std::string>& calls) : CViewWindow(kind), m_calls(calls) {}
    void RefreshView(bool rebuild) override
    {
        // Records "<kind> rebuild" or "<kind> recolour"; the saving test expects "20 rebuild" then
        // "60 rebuild" for the two windows.
        m_calls.push_back(std::to_string(GetKind()) + (rebuild ? " rebuild" : " recolour"));
    }

private:
    std::vector<std::string>& m_calls;
};

// A league used for calculations with 3 points a win, 1 a draw, zone places 3, 2, 2, 3 and range
// 250; the display name tells which write the file last came from.
CCompetitionHeader MakeHeader(const std::string& displayName)
{
    CCompetitionHeader header;
    header.strDisplayName = displayName;
    header.nKind = kKindLeague;
    header.bUseForCalculations = 1;
    header.nPointsWin = 3;
    header.nPointsDraw = 1;
    header.nChampionsPromotionPlaces = 3;
    header.nUefaPromotionBaragePlaces = 2;
    header.nRelegationBaragePlaces = 2;
    header.nDirectRelegationPlaces = 3;
    header.nPredictionsRange = 250;
    return header;
}

// Ids run from 0, names from "Team 1", so MakeTeams(18) ends with id 17, "Team 18".
CTeamArray MakeTeams(int count)
{
    CTeamArray teams;
    for (int i = 0; i < count; ++i) {
        CTeamData team;
        team.SetNameAndId(i, "Team " + std::to_string(i + 1));
        teams.push_back(team);
    }
    return teams;
}

// Every global the dialogs read or write, put back after each test.
class SettingsTest : public ::testing::Test
{
protected:
    // The copies are taken before SetUp changes anything, so TearDown restores the values the
    // process had before the test.
    SettingsTest()
        : m_header(GetOpenCompetitionHeader()), m_dataDir(g_strDataDir), m_competitionFile(g_strCompetitionFile),
          m_teams(g_arrTeams), m_matches(g_arrMatches), m_historySeasons(g_arrHistorySeasons),
          m_historyTeams(g_arrHistoryTeams), m_predictView(g_nPredictView),
          m_alwaysCalculate(g_bAlwaysCalculatePredictions), m_predictionType(g_nPredictionType),
          m_goalsHandicap(g_nGoalsHandicap), m_underOverLine(g_dUnderOverLine),
          m_powerCalculationType(g_nPowerCalculationType), m_powerChangeFactor(g_dPowerChangeFactor),
          m_weights{g_nWeightOverallPower, g_nWeightCurrentPower, g_nWeightHomeAwayPower, g_nWeightPrevOverallPower,
                    g_nWeightPrevHomeAwayPower},
          m_deviationLimit(g_dDeviationLimit), m_maxPart(g_nMaxPartOfMatchesSet)
    {
    }

    // No file name, no teams or matches, and a header named "nothing open": a test starts with
    // nothing open, so the league settings button starts disabled.
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(InitFieldCipher(error, 777u)) << error;
        g_strDataDir = m_data.Path();
        g_strCompetitionFile.clear();
        g_arrTeams.clear();
        g_arrMatches.clear();
        SetOpenCompetitionHeader(MakeHeader("nothing open"));
    }

    void TearDown() override
    {
        CloseOtherWindows(-1);
        // The cipher is released before the globals are written back.
        ReleaseFieldCipher();
        SetOpenCompetitionHeader(m_header);
        g_strDataDir = m_dataDir;
        g_strCompetitionFile = m_competitionFile;
        g_arrTeams = m_teams;
        g_arrMatches = m_matches;
        g_arrHistorySeasons = m_historySeasons;
        g_arrHistoryTeams = m_historyTeams;
        g_nPredictView = m_predictView;
        g_bAlwaysCalculatePredictions = m_alwaysCalculate;
        g_nPredictionType = m_predictionType;
        g_nGoalsHandicap = m_goalsHandicap;
        g_dUnderOverLine = m_underOverLine;
        g_nPowerCalculationType = m_powerCalculationType;
        g_dPowerChangeFactor = m_powerChangeFactor;
        g_nWeightOverallPower = m_weights[0];
        g_nWeightCurrentPower = m_weights[1];
        g_nWeightHomeAwayPower = m_weights[2];
        g_nWeightPrevOverallPower = m_weights[3];
        g_nWeightPrevHomeAwayPower = m_weights[4];
        g_dDeviationLimit = m_deviationLimit;
        g_nMaxPartOfMatchesSet = m_maxPart;
    }

    // Writes an 18-team league with 3, 2, 2 and 3 zone places and opens it.
    void OpenCompetition(bool headerOnly = false)
    {
        CCompetitionHeader header = MakeHeader("as opened");
        CTeamArray teams = MakeTeams(18);
        CMatchArray matches;
        ASSERT_TRUE(WriteCompetitionFile(kCompetition, header, teams, matches));
        // headerOnly is passed on so the "header only" case can open the file without its full
        // contents, which must then refuse any save.
        ASSERT_TRUE(OpenCompetitionFile(kCompetition, false, headerOnly));
        g_strCompetitionFile = kCompetition;
    }

    // Rewrites the file behind the open competition's back, so that any write
    // from memory shows: the file then reads "as opened" again.
    static void ChangeFileOnDisk()
    {
        CCompetitionHeader header = MakeHeader("changed on disk");
        CTeamArray teams = MakeTeams(4);
        CMatchArray matches;
        ASSERT_TRUE(WriteCompetitionFile(kCompetition, header, teams, matches));
    }

    // EXPECT rather than ASSERT, since this function returns a value; a failed read leaves a
    // default competition to compare.
    static CCompetition ReadBack()
    {
        CCompetition competition;
        EXPECT_TRUE(ReadCompetitionFile(kCompetition, competition));
        return competition;
    }

    // One recording window for each of the two table kinds, overall first, then power.
    void OpenTableWindows()
    {
        for (int kind : {kOverallTableWindow, kPowerTableWindow})
            OpenViewWindow(kind, [&] { return new CRecordingTable(kind, m_refreshes); });
    }

    // Starts from the league settings held in memory and applies one change, so a test alters a
    // single field.
    static CLeagueSettingsValues Changed(void (*change)(CLeagueSettingsValues&))
    {
        CLeagueSettingsValues values = ReadLeagueSettings();
        change(values);
        return values;
    }

    CTempFolder m_data;
    CRecordingMessages m_messages;
    std::vector<std::string> m_refreshes;

private:
    CCompetitionHeader m_header;
    std::string m_dataDir;
    std::string m_competitionFile;
    CTeamArray m_teams;
    CMatchArray m_matches;
    std::vector<CSeasonData> m_historySeasons;
    std::vector<CSeasonTeams> m_historyTeams;
    int m_predictView;
    int m_alwaysCalculate;
    int m_predictionType;
    int m_goalsHandicap;
    double m_underOverLine;
    int m_powerCalculationType;
    double m_powerChangeFactor;
    // Order: overall, current, home/away, previous overall, previous home/away, the same order
    // TearDown restores.
    int m_weights[5];
    double m_deviationLimit;
    int m_maxPart;
};

// The five range items in list order; index 2, "Standard (250)", is also the fallback.
const Texts kRangeTexts = {"Tiny (50)", "Small (150)", "Standard (250)", "Big (500)", "Huge (1000)"};

} // namespace

// --- Settings: the five values ------------------------------------------------------------

TEST_F(SettingsTest, SettingsShowTheStoredValuesAndReturnTheUsersChanges)
{
    g_nPredictView = 1;
    g_bAlwaysCalculatePredictions = 0;
    g_nPredictionType = 3;
    g_nGoalsHandicap = 1;
    g_dUnderOverLine = 3.5;

    CSettingsDlg dialog;
    EXPECT_EQ(dialog.windowTitle(), "Settings");
    QComboBox& handicap = Combo(dialog, "goalsHandicapCombo");
    QComboBox& line = Combo(dialog, "underOverLineCombo");
    EXPECT_TRUE(Child<QRadioButton>(dialog, "oddsRadio").isChecked());
    EXPECT_TRUE(Child<QRadioButton>(dialog, "underOverTypeRadio").isChecked());
    EXPECT_FALSE(Child<QCheckBox>(dialog, "alwaysCalculateCheck").isChecked());
    EXPECT_EQ(ItemTexts(handicap), (Texts{"1:0", "2:0", "0:1", "0:2"}));
    EXPECT_EQ(Selected(handicap), "2:0");
    EXPECT_EQ(ItemTexts(line), (Texts{"0.5", "1.5", "2.5", "3.5", "4.5"}));
    EXPECT_EQ(Selected(line), "3.5");
    EXPECT_FALSE(handicap.isEnabled());
    EXPECT_TRUE(line.isEnabled());

    // Each type enables only its own list.
    Child<QRadioButton>(dialog, "goalsHandicapTypeRadio").click();
    EXPECT_TRUE(handicap.isEnabled());
    EXPECT_FALSE(line.isEnabled());
    Child<QRadioButton>(dialog, "homeAwayTypeRadio").click();
    EXPECT_FALSE(handicap.isEnabled());
    EXPECT_FALSE(line.isEnabled());
    Child<QRadioButton>(dialog, "underOverTypeRadio").click();
    EXPECT_FALSE(handicap.isEnabled());
    EXPECT_TRUE(line.isEnabled());
    Pick(line, "0.5");
    Child<QRadioButton>(dialog, "goalsHandicapTypeRadio").click();
    Pick(handicap, "0:2");

    // The box starts unchecked; three clicks turn it on, off, on, so it ends checked.
    Child<QRadioButton>(dialog, "percentagesRadio").click();
    QCheckBox& always = Child<QCheckBox>(dialog, "alwaysCalculateCheck");
    always.click();
    EXPECT_TRUE(always.isChecked());
    always.click();
    always.click();
    EXPECT_TRUE(always.isChecked());

    Child<QPushButton>(dialog, "okButton").click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Type 2 follows the last radio clicked (goals handicap), handicap 3 is the index of "0:2",
    // and view 0 follows the percentages radio.
    EXPECT_EQ(dialog.GetPredictionType(), 2);
    EXPECT_EQ(dialog.GetGoalsHandicap(), 3);
    EXPECT_EQ(dialog.GetUnderOverLine(), 0.5);
    EXPECT_EQ(dialog.GetPredictView(), 0);
    EXPECT_EQ(dialog.GetAlwaysCalculate(), 1);
    EXPECT_FALSE(dialog.IsPowersRecalculated());
    EXPECT_FALSE(dialog.IsLeagueSettingsChanged());
    // The main window applies them; the dialog itself does not.
    EXPECT_EQ(g_nPredictionType, 3);
    EXPECT_EQ(g_nPredictView, 1);
}

TEST_F(SettingsTest, ValuesWithoutAnItemAreKeptUntilTheUserPicksOne)
{
    struct Case
    {
        double line;
        int index;
    };
    // Each listed line maps to its own item, 4.49 still maps to 4, and anything else, including
    // 2.0, 0, negatives and 15, falls back to index 2 ("2.5").
    const Case cases[] = {{0.5, 0}, {1.5, 1}, {4.5, 4}, {4.49, 4}, {2.0, 2}, {0.0, 2}, {-1.5, 2}, {15.0, 2}};
    for (const Case& c : cases)
        EXPECT_EQ(GetUnderOverLineIndex(c.line), c.index) << c.line;

    g_nPredictionType = 2;
    g_nGoalsHandicap = 7;
    g_dUnderOverLine = 2.0;
    {
        CSettingsDlg dialog;
        EXPECT_EQ(Combo(dialog, "goalsHandicapCombo").currentIndex(), -1);
        EXPECT_EQ(Selected(Combo(dialog, "underOverLineCombo")), "2.5");
        Child<QPushButton>(dialog, "okButton").click();
        EXPECT_EQ(dialog.GetGoalsHandicap(), 7);
        EXPECT_EQ(dialog.GetUnderOverLine(), 2.0);
    }
    CSettingsDlg dialog;
    Child<QRadioButton>(dialog, "underOverTypeRadio").click();
    Pick(Combo(dialog, "underOverLineCombo"), "1.5");
    Child<QRadioButton>(dialog, "goalsHandicapTypeRadio").click();
    // "1:0" is item 0, so the handicap comes back as 0 and the line as the picked 1.5.
    Pick(Combo(dialog, "goalsHandicapCombo"), "1:0");
    Child<QPushButton>(dialog, "okButton").click();
    EXPECT_EQ(dialog.GetUnderOverLine(), 1.5);
    EXPECT_EQ(dialog.GetGoalsHandicap(), 0);
}

TEST_F(SettingsTest, OpenedLeagueSettingsAreOfferedOnlyWithACompetitionOpen)
{
    {
        // SetUp left nothing open, so the button is disabled here.
        CSettingsDlg dialog;
        EXPECT_FALSE(Child<QPushButton>(dialog, "leagueSettingsButton").isEnabled());
    }
    OpenCompetition();
    CSettingsDlg dialog;
    EXPECT_TRUE(Child<QPushButton>(dialog, "leagueSettingsButton").isEnabled());
}

// --- League settings: the lists -------------------------------------------------------------

TEST_F(SettingsTest, PointsListsKeepTheDrawBelowTheWin)
{
    // Win choices run 2 to 5 above the draw, draw choices 0 to 4 below the win: a draw of 3 leaves
    // win {4, 5}, a win of 3 leaves draw {0, 1, 2}; a value of 5 or more leaves no win item, 0 or
    // less no draw item.
    const struct
    {
        int other;
        Numbers win;
        Numbers draw;
    } cases[] = {
        {-1, {2, 3, 4, 5}, {}},     {0, {2, 3, 4, 5}, {}},     {1, {2, 3, 4, 5}, {0}},
        {2, {3, 4, 5}, {0, 1}},     {3, {4, 5}, {0, 1, 2}},    {4, {5}, {0, 1, 2, 3}},
        {5, {}, {0, 1, 2, 3, 4}},   {9, {}, {0, 1, 2, 3, 4}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetWinPointsChoices(c.other), c.win) << c.other;
        EXPECT_EQ(GetDrawPointsChoices(c.other), c.draw) << c.other;
    }

    g_nPointsWin = 3;
    g_nPointsDraw = 1;
    {
        CLeagueSettingsDlg dialog;
        QComboBox& win = Combo(dialog, "winPointsCombo");
        QComboBox& draw = Combo(dialog, "drawPointsCombo");
        EXPECT_EQ(ItemTexts(win), (Texts{"2", "3", "4", "5"}));
        EXPECT_EQ(Selected(win), "3");
        EXPECT_EQ(ItemTexts(draw), (Texts{"0", "1", "2"}));
        EXPECT_EQ(Selected(draw), "1");

        // Draw 2 drops "2" from the win list while win 3 stays selected; win 5 then widens the
        // draw list to 0 to 4 with draw 2 kept.
        Pick(draw, "2");
        EXPECT_EQ(ItemTexts(win), (Texts{"3", "4", "5"}));
        EXPECT_EQ(Selected(win), "3");
        Pick(win, "5");
        EXPECT_EQ(ItemTexts(draw), (Texts{"0", "1", "2", "3", "4"}));
        EXPECT_EQ(Selected(draw), "2");
        EXPECT_EQ(dialog.GetPointsWin(), 5);
        EXPECT_EQ(dialog.GetPointsDraw(), 2);
    }
    {
        CLeagueSettingsDlg dialog;
        // A fresh dialog starts again from the stored 3 and 1; win 2 narrows the draw list to {0,
        // 1}, and draw 1 stays selected.
        Pick(Combo(dialog, "winPointsCombo"), "2");
        EXPECT_EQ(ItemTexts(Combo(dialog, "drawPointsCombo")), (Texts{"0", "1"}));
        EXPECT_EQ(Selected(Combo(dialog, "drawPointsCombo")), "1");
        EXPECT_EQ(dialog.GetPointsWin(), 2);
        EXPECT_EQ(dialog.GetPointsDraw(), 1);
    }

    // A win of 0 has no item: nothing selected, nothing to draw below it, and
    // the value returned as it was.
    g_nPointsWin = 0;
    CLeagueSettingsDlg dialog;
    EXPECT_EQ(Combo(dialog, "winPointsCombo").currentIndex(), -1);
    EXPECT_EQ(Combo(dialog, "drawPointsCombo").count(), 0);
    EXPECT_EQ(dialog.GetPointsWin(), 0);
}

TEST_F(SettingsTest, ZoneListsLeaveNoMorePlacesThanTeams)
{
    // The upper bound is teams minus the other three zones: 18 − (2+2+3) = 11 for champions; 4 −
    // (3+2+0) = −1 gives an empty list, 4 − (3+1+0) = 0 gives {0}, and the negative count still
    // leaves 6 for 6 teams.
    const struct
    {
        int teams;
        CZonePlaces places;
        int zone;
        int upper; // -1: empty list
    } cases[] = {
        {18, {3, 2, 2, 3}, kChampionsPromotionZone, 11},
        {18, {3, 2, 2, 3}, kUefaPromotionBarageZone, 10},
        {18, {3, 2, 2, 3}, kRelegationBarageZone, 10},
        {18, {3, 2, 2, 3}, kDirectRelegationZone, 11},
        {18, {0, 0, 0, 0}, kChampionsPromotionZone, 18},
        {4, {3, 2, 0, 0}, kRelegationBarageZone, -1},
        {4, {3, 1, 0, 0}, kDirectRelegationZone, 0},
        {0, {0, 0, 0, 0}, kUefaPromotionBarageZone, 0},
        {6, {-1000000, 0, 0, 0}, kDirectRelegationZone, 6},
    };
    for (const auto& c : cases) {
        Numbers expected;
        for (int n = 0; n <= c.upper; ++n)
            expected.push_back(n);
        EXPECT_EQ(GetZonePlacesChoices(c.teams, c.places, c.zone), expected) << c.teams << " zone " << c.zone;
    }

    OpenCompetition();
    CLeagueSettingsDlg dialog;
    const char* names[] = {"championsPromotionPlacesCombo", "uefaPromotionBaragePlacesCombo",
                           "relegationBaragePlacesCombo", "directRelegationPlacesCombo"};
    const struct
    {
        int upper;
        const char* selected;
    } start[] = {{11, "3"}, {10, "2"}, {10, "2"}, {11, "3"}};
    for (int zone = 0; zone < 4; ++zone) {
        EXPECT_EQ(ItemTexts(Combo(dialog, names[zone])), NumberTexts(0, start[zone].upper)) << names[zone];
        EXPECT_EQ(Selected(Combo(dialog, names[zone])), start[zone].selected) << names[zone];
    }

    // A new count makes the other three lists follow.
    Pick(Combo(dialog, names[0]), "5");
    const int after[] = {11, 8, 8, 9};
    for (int zone = 0; zone < 4; ++zone)
        EXPECT_EQ(ItemTexts(Combo(dialog, names[zone])), NumberTexts(0, after[zone])) << names[zone];
    EXPECT_EQ(Selected(Combo(dialog, names[0])), "5");
    EXPECT_EQ(Selected(Combo(dialog, names[3])), "3");
    // Direct relegation 9 cuts champions to 18 − (2+2+9) = 5 and the UEFA barage to 18 − (5+2+9) =
    // 2.
    Pick(Combo(dialog, names[3]), "9");
    EXPECT_EQ(ItemTexts(Combo(dialog, names[0])), NumberTexts(0, 5));
    EXPECT_EQ(ItemTexts(Combo(dialog, names[1])), NumberTexts(0, 2));

    const CLeagueSettingsValues values = dialog.GetValues();
    EXPECT_EQ(values.nChampionsPromotionPlaces, 5);
    EXPECT_EQ(values.nUefaPromotionBaragePlaces, 2);
    EXPECT_EQ(values.nRelegationBaragePlaces, 2);
    EXPECT_EQ(values.nDirectRelegationPlaces, 9);
}

TEST_F(SettingsTest, PredictionRangeItemsAndValues)
{
    const struct
    {
        int range;
        int index;
    } ranges[] = {{50, 0}, {150, 1}, {250, 2}, {500, 3}, {1000, 4}, {0, 2}, {100, 2}, {-50, 2}};
    for (const auto& c : ranges)
        EXPECT_EQ(GetPredictionsRangeIndex(c.range), c.index) << c.range;
    const struct
    {
        int index;
        int range;
    } indexes[] = {{0, 50}, {1, 150}, {2, 250}, {3, 500}, {4, 1000}, {5, 250}, {-1, 250}};
    for (const auto& c : indexes)
        EXPECT_EQ(GetPredictionsRangeOfIndex(c.index), c.range) << c.index;

    g_nPredictionsRange = 150;
    {
        CLeagueSettingsDlg dialog;
        EXPECT_EQ(ItemTexts(Combo(dialog, "predictionsRangeCombo")), kRangeTexts);
        EXPECT_EQ(Selected(Combo(dialog, "predictionsRangeCombo")), "Small (150)");
    }
    // A stored 0 shows "Standard (250)" but GetPredictionsRange returns 0 until a pick; picking
    // Standard afterwards gives 250.
    g_nPredictionsRange = 0;
    CLeagueSettingsDlg dialog;
    QComboBox& range = Combo(dialog, "predictionsRangeCombo");
    EXPECT_EQ(Selected(range), "Standard (250)");
    EXPECT_EQ(dialog.GetPredictionsRange(), 0);
    Pick(range, "Big (500)");
    EXPECT_EQ(dialog.GetPredictionsRange(), 500);
    Pick(range, "Standard (250)");
    EXPECT_EQ(dialog.GetPredictionsRange(), 250);
}

TEST_F(SettingsTest, LeagueSettingsEnabledByTheCompetitionKind)
{
    const struct
    {
        int kind;
        int useForCalculations;
        bool points;
        bool zones;
        bool range;
    } cases[] = {
        {kKindLeague, 1, true, true, true},     {kKindLeague, 0, true, true, false},
        {kKindLeagueOvertime, 1, false, false, false}, {kKindCup, 1, true, false, false},
        {kKindCupOvertime, 1, false, false, false},
    };
    OpenCompetition();
    for (const auto& c : cases) {
        // Set on the globals after OpenCompetition so each new dialog reads the case's kind and
        // flag when built.
        g_nCompetitionKind = c.kind;
        g_bUseForCalculations = c.useForCalculations;
        CLeagueSettingsDlg dialog;
        for (const char* name : {"winPointsCombo", "drawPointsCombo"})
            EXPECT_EQ(Combo(dialog, name).isEnabled(), c.points) << name << " kind " << c.kind;
        for (const char* name : {"championsPromotionPlacesCombo", "uefaPromotionBaragePlacesCombo",
                                 "relegationBaragePlacesCombo", "directRelegationPlacesCombo"})
            EXPECT_EQ(Combo(dialog, name).isEnabled(), c.zones) << name << " kind " << c.kind;
        EXPECT_EQ(Combo(dialog, "predictionsRangeCombo").isEnabled(), c.range) << "kind " << c.kind;
    }
}

// --- League settings: saving ----------------------------------------------------------------

TEST_F(SettingsTest, ChangedLeagueSettingsAreWrittenToTheOpenCompetition)
{
    OpenCompetition();
    OpenTableWindows();
    CSettingsDlg settings;
    // The script is registered before the click that opens the modal league dialog; it runs inside
    // that dialog's modal loop.
    WhenModalRuns<CLeagueSettingsDlg>([](CLeagueSettingsDlg& league) {
        EXPECT_EQ(league.windowTitle(), "League Settings");
        Pick(Combo(league, "winPointsCombo"), "2");
        Pick(Combo(league, "drawPointsCombo"), "0");
        Pick(Combo(league, "championsPromotionPlacesCombo"), "4");
        Pick(Combo(league, "directRelegationPlacesCombo"), "1");
        Pick(Combo(league, "predictionsRangeCombo"), "Huge (1000)");
        Child<QPushButton>(league, "okButton").click();
    });
    Child<QPushButton>(settings, "leagueSettingsButton").click();

    EXPECT_TRUE(settings.IsLeagueSettingsChanged());
    // Win, draw, champions, UEFA barage, relegation barage, direct relegation, range; both barages
    // stay at the opened 2.
    const CLeagueSettingsValues expected{2, 0, 4, 2, 2, 1, 1000};
    EXPECT_EQ(ReadLeagueSettings(), expected);
    const CCompetition file = ReadBack();
    const CCompetitionHeader& h = file.header;
    EXPECT_EQ((CLeagueSettingsValues{h.nPointsWin, h.nPointsDraw, h.nChampionsPromotionPlaces,
                                     h.nUefaPromotionBaragePlaces, h.nRelegationBaragePlaces,
                                     h.nDirectRelegationPlaces, h.nPredictionsRange}),
              expected);
    // Only the league settings change: the display name and teams keep what was opened.
    EXPECT_EQ(h.strDisplayName, "as opened");
    EXPECT_EQ(file.teams, g_arrTeams);
    // Both recording windows get a rebuild and neither a recolour.
    EXPECT_EQ(m_refreshes, (std::vector<std::string>{"20 rebuild", "60 rebuild"}));
    EXPECT_TRUE(m_messages.messages.empty());
}

TEST_F(SettingsTest, LeagueSettingsUnchangedOrCancelledSaveNothing)
{
    OpenCompetition();
    // The disk now holds another header, so the name read back shows whether either dialog run
    // wrote from memory.
    ChangeFileOnDisk();
    OpenTableWindows();
    const CLeagueSettingsValues before = ReadLeagueSettings();
    CSettingsDlg settings;

    WhenModalRuns<CLeagueSettingsDlg>([](CLeagueSettingsDlg& league) {
        // Picking the shown values changes nothing.
        Pick(Combo(league, "winPointsCombo"), "3");
        Pick(Combo(league, "predictionsRangeCombo"), "Standard (250)");
        Child<QPushButton>(league, "okButton").click();
    });
    Child<QPushButton>(settings, "leagueSettingsButton").click();

    // A change followed by Cancel must also save nothing and refresh nothing.
    WhenModalRuns<CLeagueSettingsDlg>([](CLeagueSettingsDlg& league) {
        Pick(Combo(league, "winPointsCombo"), "5");
        Child<QPushButton>(league, "cancelButton").click();
    });
    Child<QPushButton>(settings, "leagueSettingsButton").click();

    EXPECT_FALSE(settings.IsLeagueSettingsChanged());
    EXPECT_EQ(ReadLeagueSettings(), before);
    EXPECT_EQ(ReadBack().header.strDisplayName, "changed on disk");
    EXPECT_TRUE(m_refreshes.empty());
}

TEST_F(SettingsTest, ACompetitionNotFullyOpenIsNeverWritten)
{
    const auto win5 = [](CLeagueSettingsValues& values) { values.nPointsWin = 5; };
    const struct
    {
        const char* name;
        std::function<void()> prepare;
        const char* message;
    } cases[] = {
        {"no file name", [] { g_strCompetitionFile.clear(); }, nullptr},
        {"header only", [this] { OpenCompetition(true); }, nullptr},
        {"teams dropped", [] { g_arrTeams.clear(); }, nullptr},
        {"file gone", [] { g_strCompetitionFile = "Elsewhere 2007.qr"; }, "File problem : Elsewhere 2007.qr"},
    };
    for (const auto& c : cases) {
        // The competition is reopened each round before prepare, so the "header only" case reopens
        // on top of a full open.
        OpenCompetition();
        c.prepare();
        // The disk is changed after prepare, so the display name read back shows whether
        // ApplyLeagueSettings wrote.
        ChangeFileOnDisk();
        const CLeagueSettingsValues before = ReadLeagueSettings();
        OpenTableWindows();
        m_refreshes.clear();
        m_messages.messages.clear();

        EXPECT_FALSE(ApplyLeagueSettings(Changed(win5))) << c.name;
        EXPECT_EQ(ReadBack().header.strDisplayName, "changed on disk") << c.name;
        EXPECT_EQ(g_nPointsWin, before.nPointsWin) << c.name << ": memory stays what the file holds";
        EXPECT_TRUE(m_refreshes.empty()) << c.name;
        // The "file gone" case must not create the file it could not find.
        EXPECT_FALSE(std::filesystem::exists(m_data.File("Elsewhere 2007.qr"))) << c.name;
        if (c.message) {
            ASSERT_EQ(m_messages.messages.size(), 1u) << c.name;
            EXPECT_EQ(m_messages.messages[0].text, c.message) << c.name;
        } else {
            EXPECT_TRUE(m_messages.messages.empty()) << c.name;
        }
    }
}

TEST_F(SettingsTest, ALeagueSettingsSaveThatFailsIsReportedAndUndone)
{
    OpenCompetition();
    const CLeagueSettingsValues before = ReadLeagueSettings();
    const std::string path = m_data.File(kCompetition);
    const std::string bytes = ReadWholeFile(path);
    OpenTableWindows();
    m_refreshes.clear();
    // The folder takes no new file: the save cannot replace the old one.
    SetPermissions(m_data.Path(), 0555);
    bool applied = false;
    {
        // The apply runs inside this scope; where permissions do not bite the test skips before
        // anything is written.
        const CWithoutRootPowers user;
        if (!user.IsEffective())
            GTEST_SKIP() << "file permissions cannot be made to bite here";
        applied = ApplyLeagueSettings(Changed([](CLeagueSettingsValues& values) { values.nPointsWin = 5; }));
    }
    // Permissions are restored right after the scope, before any assertion below can return early.
    SetPermissions(m_data.Path(), 0700);
    EXPECT_FALSE(applied) << "a change that was not saved is not reported as made";
    EXPECT_EQ(ReadLeagueSettings(), before) << "memory stays what the file holds";
    EXPECT_EQ(ReadWholeFile(path), bytes);
    EXPECT_TRUE(m_refreshes.empty());
    ASSERT_EQ(m_messages.messages.size(), 1u);
    EXPECT_EQ(m_messages.messages[0].text, "File problem : " + path);
}

// --- Predictions calculating settings ------------------------------------------------------

TEST_F(SettingsTest, PredictionsSettingsAppliedOnOkAndRecalculationRememberedHoweverTheyEnd)
{
    const struct
    {
        const char* name;
        bool recalculate;
        bool ok;
    } cases[] = {
        {"ok", false, true},
        {"closed", false, false},
        {"recalculated, ok", true, true},
        {"recalculated, closed", true, false},
    };
    for (const auto& c : cases) {
        OpenCompetition();
        const std::string configuration = m_data.File("Quorlin.cfg");
        // Removed each round, so its existence afterwards shows whether a dialog saved it.
        std::filesystem::remove(configuration);
        // Starting values: type 1, weight 3, max part 40; OK is expected to bring weight 5 and
        // 60%.
        g_nPowerCalculationType = 1;
        g_nWeightOverallPower = 3;
        g_nMaxPartOfMatchesSet = 40;
        m_messages.answers = {MessageAnswer::Yes};

        CSettingsDlg settings;
        ASSERT_TRUE(Child<QPushButton>(settings, "leagueSettingsButton").isEnabled());
        WhenModalRuns<CPredictionsSettingsDlg>([&c](CPredictionsSettingsDlg& dialog) {
            Pick(Combo(dialog, "powerCalculationType"), "Aggresive");
            if (c.recalculate) {
                Child<QPushButton>(dialog, "recalculateButton").click();
                // Put back, so that only the copy made on OK can bring the
                // recalculated type into force.
                g_nPowerCalculationType = 1;
            }
            Pick(Combo(dialog, "weightOverall"), "5");
            Pick(Combo(dialog, "maxPart"), "60%");
            if (c.ok)
                Child<QPushButton>(dialog, "okButton").click();
            else
                dialog.reject();
        });
        Child<QPushButton>(settings, "predictionsSettingsButton").click();

        EXPECT_EQ(settings.IsPowersRecalculated(), c.recalculate) << c.name;
        EXPECT_EQ(g_nWeightOverallPower, c.ok ? 5 : 3) << c.name;
        EXPECT_EQ(g_nMaxPartOfMatchesSet, c.ok ? 60 : 40) << c.name;
        // A recalculation saves the configuration with its new type before
        // the walk, however the dialogs end.
        EXPECT_EQ(std::filesystem::exists(configuration), c.ok || c.recalculate) << c.name;
        // Only a recalculation followed by OK brings type 2 into the global; the other rounds
        // leave 1.
        EXPECT_EQ(g_nPowerCalculationType, c.recalculate && c.ok ? 2 : 1) << c.name;
        // A recalculation rewrote the open competition's file: its league
        // settings must not be written from memory over it.
        EXPECT_EQ(Child<QPushButton>(settings, "leagueSettingsButton").isEnabled(), !c.recalculate) << c.name;
    }
}

TEST_F(SettingsTest, ARecalculationIsNotForgottenByALaterRun)
{
    // One Yes is queued for the recalculation question; no competition is open in this test.
    m_messages.answers = {MessageAnswer::Yes};
    CSettingsDlg settings;
    WhenModalRuns<CPredictionsSettingsDlg>([](CPredictionsSettingsDlg& dialog) {
        Child<QPushButton>(dialog, "recalculateButton").click();
        Child<QPushButton>(dialog, "okButton").click();
    });
    Child<QPushButton>(settings, "predictionsSettingsButton").click();
    // The second run only presses OK, yet the flag from the first run must stay set.
    WhenModalRuns<CPredictionsSettingsDlg>([](CPredictionsSettingsDlg& dialog) {
        Child<QPushButton>(dialog, "okButton").click();
    });
    Child<QPushButton>(settings, "predictionsSettingsButton").click();
    EXPECT_TRUE(settings.IsPowersRecalculated());
}
