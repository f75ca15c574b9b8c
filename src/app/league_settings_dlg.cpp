/*
 * Edits a working copy of the league's settings: points for a win and a draw, the places of the
 * four table zones and the predictions range. The constructor copies the globals with
 * ReadLeagueSettings, and OnInitDialog fills every combo from that copy. Each item the user picks
 * updates the copy and refills the combos that depend on it, so a win stays worth more than a draw
 * and the zones together never claim more places than there are teams. StoreLeagueSettings writes
 * such a copy back to the globals; OK and Cancel only end the dialog.
 */
#include "app/league_settings_dlg.h"

#include "model/globals.h"
#include "platform/number_text.h"
#include "platform/qt/qt_ui_service.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdint>

// Copies the seven globals field for field; nothing is checked or clamped here.
CLeagueSettingsValues ReadLeagueSettings()
{
    CLeagueSettingsValues values;
    values.nPointsWin = g_nPointsWin;
    values.nPointsDraw = g_nPointsDraw;
    values.nChampionsPromotionPlaces = g_nChampionsPromotionPlaces;
    values.nUefaPromotionBaragePlaces = g_nUefaPromotionBaragePlaces;
    values.nRelegationBaragePlaces = g_nRelegationBaragePlaces;
    values.nDirectRelegationPlaces = g_nDirectRelegationPlaces;
    values.nPredictionsRange = g_nPredictionsRange;
    return values;
}

// The exact reverse of ReadLeagueSettings, so reading and then storing leaves the globals
// unchanged.
void StoreLeagueSettings(const CLeagueSettingsValues& values)
{
    g_nPointsWin = values.nPointsWin;
    g_nPointsDraw = values.nPointsDraw;
    g_nChampionsPromotionPlaces = values.nChampionsPromotionPlaces;
    g_nUefaPromotionBaragePlaces = values.nUefaPromotionBaragePlaces;
    g_nRelegationBaragePlaces = values.nRelegationBaragePlaces;
    g_nDirectRelegationPlaces = values.nDirectRelegationPlaces;
    g_nPredictionsRange = values.nPredictionsRange;
}

// Win points run from 2 to 5, keeping only those above the draw. A draw of 2 gives {3, 4, 5}; a
// draw of 5 or more gives an empty list.
std::vector<int> GetWinPointsChoices(int pointsDraw)
{
    std::vector<int> choices;
    for (int points = 2; points <= 5; ++points) {
        if (points > pointsDraw)
            choices.push_back(points);
    }
    return choices;
}

// Draw points run from 0 to 4, keeping only those below the win. A win of 3 gives {0, 1, 2}; a win
// of 0 gives an empty list.
std::vector<int> GetDrawPointsChoices(int pointsWin)
{
    std::vector<int> choices;
    for (int points = 0; points <= 4; ++points) {
        if (points < pointsWin)
            choices.push_back(points);
    }
    return choices;
}

std::vector<int> GetZonePlacesChoices(int teamCount, const CZonePlaces& places, int zone)
{
    // The sum is kept in 64 bits so that large counts from the file cannot overflow. With 20 teams
    // and the other zones at 4, 2 and 3, the limit is 11 and the choices are 0 to 11. If the other
    // zones already exceed the team count, the limit goes negative and the list is empty.
    int64_t limit = teamCount;
    for (int other = 0; other < kLeagueZoneCount; ++other) {
        if (other != zone)
            limit -= places[static_cast<size_t>(other)];
    }
    // Counts read from a damaged file may be negative; no zone is ever offered
    // more places than there are teams.
    limit = std::min<int64_t>(limit, teamCount);
    std::vector<int> choices;
    for (int64_t count = 0; count <= limit; ++count)
        choices.push_back(static_cast<int>(count));
    return choices;
}

namespace {

// One item of the range combo: its label and the range it stands for.
struct CRangeChoice
{
    const char* pszText;
    int nRange;
};

// The order of this array is the order of the combo's items, so an item's index is an index into
// it.
constexpr CRangeChoice kRangeChoices[] = {
    {"Tiny (50)", 50}, {"Small (150)", 150}, {"Standard (250)", 250}, {"Big (500)", 500}, {"Huge (1000)", 1000},
};
// Fallbacks for an unknown range or index. They must stay in step: entry 2 of kRangeChoices is the
// 250 entry.
constexpr int kStandardRangeIndex = 2;
constexpr int kStandardRange = 250;

// Empties the combo box, lists the numbers ("%ld") and selects the one of the
// value; a value that is not listed leaves the box without a selection.
void FillNumberCombo(QComboBox& combo, const std::vector<int>& numbers, int selected)
{
    combo.clear();
    for (int number : numbers)
        combo.addItem(ToQString(FormatLong(number)));
    // The match is on text, so the selected value is formatted exactly as the items are.
    combo.setCurrentIndex(combo.findText(ToQString(FormatLong(selected)), Qt::MatchExactly));
}

// The number is parsed back from the item's text, not stored separately, so it relies on
// FormatLong and ParseLong agreeing.
int SelectedNumber(const QComboBox& combo, int index)
{
    return ParseLong(ToStdString(combo.itemText(index)).c_str());
}

} // namespace

const std::vector<const char*>& GetPredictionsRangeTexts()
{
    // Built once, on the first call, from the labels in kRangeChoices. The pointers refer to
    // string literals, so the returned list stays valid for the whole run.
    static const std::vector<const char*> texts = [] {
        std::vector<const char*> list;
        for (const CRangeChoice& choice : kRangeChoices)
            list.push_back(choice.pszText);
        return list;
    }();
    return texts;
}

// A range that is not listed maps to the standard item; a range of 300, for example, gives index
// 2.
int GetPredictionsRangeIndex(int range)
{
    for (int index = 0; index < static_cast<int>(std::size(kRangeChoices)); ++index) {
        if (kRangeChoices[index].nRange == range)
            return index;
    }
    return kStandardRangeIndex;
}

// An index outside the array, such as -1 for "no selection", gives 250.
int GetPredictionsRangeOfIndex(int index)
{
    if (index < 0 || index >= static_cast<int>(std::size(kRangeChoices)))
        return kStandardRange;
    return kRangeChoices[index].nRange;
}

CLeagueSettingsDlg::CLeagueSettingsDlg(QWidget* parent)
    : QDialog(parent), m_values(ReadLeagueSettings())
{
    setWindowTitle("League Settings");

    // Each combo is a child of the dialog, which owns and deletes it. It sizes itself to its
    // longest item.
    const auto makeCombo = [this](const char* name) {
        auto* combo = new QComboBox(this);
        combo->setObjectName(name);
        combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        return combo;
    };
    m_pWinCombo = makeCombo("winPointsCombo");
    m_pDrawCombo = makeCombo("drawPointsCombo");
    // The loops below reach this array with indexes 0 to kLeagueZoneCount - 1, using the zone
    // constants as those same slots.
    m_arrPlacesCombos[kChampionsPromotionZone] = makeCombo("championsPromotionPlacesCombo");
    m_arrPlacesCombos[kUefaPromotionBarageZone] = makeCombo("uefaPromotionBaragePlacesCombo");
    m_arrPlacesCombos[kRelegationBarageZone] = makeCombo("relegationBaragePlacesCombo");
    m_arrPlacesCombos[kDirectRelegationZone] = makeCombo("directRelegationPlacesCombo");
    m_pRangeCombo = makeCombo("predictionsRangeCombo");

    auto* points = new QGroupBox("Points", this);
    points->setObjectName("pointsGroup");
    auto* pointsLayout = new QGridLayout(points);
    pointsLayout->addWidget(new QLabel("Win", points), 0, 0);
    pointsLayout->addWidget(m_pWinCombo, 0, 1);
    pointsLayout->addWidget(new QLabel("Draw", points), 1, 0);
    pointsLayout->addWidget(m_pDrawCombo, 1, 1);

    auto* range = new QGroupBox("Predictions calculating range", this);
    range->setObjectName("predictionsRangeGroup");
    auto* rangeLayout = new QVBoxLayout(range);
    rangeLayout->addWidget(m_pRangeCombo, 0, Qt::AlignHCenter);

    // The first two zones serve a top division or a lower one: each label
    // names both.
    auto* zones = new QGroupBox("Cups/Promotions/Relegations", this);
    zones->setObjectName("zonesGroup");
    auto* zonesLayout = new QGridLayout(zones);
    // The two relegation zones have a single label; a null entry adds no label.
    const char* const zoneLabels[kLeagueZoneCount][2] = {
        {"Champions League", "Direct promotion"},
        {"UEFA Cup", "Promotion barage"},
        {"Relegation barage", nullptr},
        {"Direct relegation", nullptr},
    };
    for (int zone = 0; zone < kLeagueZoneCount; ++zone) {
        auto* labels = new QVBoxLayout;
        labels->setSpacing(0);
        for (const char* text : zoneLabels[zone]) {
            if (text != nullptr)
                labels->addWidget(new QLabel(text, zones));
        }
        zonesLayout->addLayout(labels, zone, 0);
        zonesLayout->addWidget(m_arrPlacesCombos[static_cast<size_t>(zone)], zone, 1);
    }

    auto* okButton = new QPushButton("OK", this);
    okButton->setObjectName("okButton");
    okButton->setDefault(true);
    auto* cancelButton = new QPushButton("Cancel", this);
    cancelButton->setObjectName("cancelButton");
    cancelButton->setAutoDefault(false);

    auto* left = new QVBoxLayout;
    left->addWidget(points);
    left->addWidget(range);
    left->addStretch(1);
    auto* groups = new QHBoxLayout;
    groups->addLayout(left);
    groups->addWidget(zones);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(okButton);
    buttons->addStretch(2);
    buttons->addWidget(cancelButton);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(groups);
    layout->addSpacing(8);
    layout->addLayout(buttons);

    // Only the user's choice of an item changes a value; refilling a list
    // never does.
    connect(m_pWinCombo, qOverload<int>(&QComboBox::activated), this, &CLeagueSettingsDlg::OnSelEndOkWin);
    connect(m_pDrawCombo, qOverload<int>(&QComboBox::activated), this, &CLeagueSettingsDlg::OnSelEndOkDraw);
    for (int zone = 0; zone < kLeagueZoneCount; ++zone) {
        // The lambda captures zone by value, so each combo reports its own zone along with the
        // index picked.
        connect(m_arrPlacesCombos[static_cast<size_t>(zone)], qOverload<int>(&QComboBox::activated), this,
                [this, zone](int index) { OnSelEndOkPlaces(zone, index); });
    }
    connect(m_pRangeCombo, qOverload<int>(&QComboBox::activated), this, &CLeagueSettingsDlg::OnSelEndOkRange);
    // Neither button writes the globals; the values picked stay in m_values.
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    // Runs last, once every combo exists and is connected.
    OnInitDialog();
}

CLeagueSettingsDlg::~CLeagueSettingsDlg() = default;

void CLeagueSettingsDlg::OnInitDialog()
{
    InitPointsCombos();
    RefreshPlacesCombos();
    FillRangeCombo();
}

void CLeagueSettingsDlg::InitPointsCombos()
{
    // Each points list is built from the other's current value, so the two lists exclude each
    // other's conflicts from the start.
    FillNumberCombo(*m_pWinCombo, GetWinPointsChoices(m_values.nPointsDraw), m_values.nPointsWin);
    FillNumberCombo(*m_pDrawCombo, GetDrawPointsChoices(m_values.nPointsWin), m_values.nPointsDraw);
    // Overtime results bring their own points, which are not edited here.
    const bool enable = HasNoOvertime();
    m_pWinCombo->setEnabled(enable);
    m_pDrawCombo->setEnabled(enable);
}

void CLeagueSettingsDlg::OnSelEndOkWin(int index)
{
    // A negative index means no item, so nothing changes.
    if (index < 0)
        return;
    const int win = SelectedNumber(*m_pWinCombo, index);
    // An invalid value is not stored. The draw list is rebuilt below the win just picked and keeps
    // the current draw selected only if it is still listed. The win combo is not refilled, so its
    // selection stays.
    if (win >= 2 && win <= 5 && win > m_values.nPointsDraw)
        m_values.nPointsWin = win;
    FillNumberCombo(*m_pDrawCombo, GetDrawPointsChoices(win), m_values.nPointsDraw);
}

void CLeagueSettingsDlg::OnSelEndOkDraw(int index)
{
    if (index < 0)
        return;
    const int draw = SelectedNumber(*m_pDrawCombo, index);
    // Mirrors OnSelEndOkWin: the draw is stored only within range and below the stored win. The
    // win list is then rebuilt so it offers only wins above that draw.
    if (draw >= 0 && draw <= 4 && draw < m_values.nPointsWin)
        m_values.nPointsDraw = draw;
    FillNumberCombo(*m_pWinCombo, GetWinPointsChoices(m_values.nPointsDraw), m_values.nPointsWin);
}

CZonePlaces CLeagueSettingsDlg::GetZonePlaces() const
{
    // The array's order follows the zone constants, the same order ZoneMember uses.
    return {m_values.nChampionsPromotionPlaces, m_values.nUefaPromotionBaragePlaces, m_values.nRelegationBaragePlaces,
            m_values.nDirectRelegationPlaces};
}

int& CLeagueSettingsDlg::ZoneMember(int zone)
{
    // Any zone past the first three falls to direct relegation; OnSelEndOkPlaces rejects zones out
    // of range before calling this.
    switch (zone) {
    case kChampionsPromotionZone:
        return m_values.nChampionsPromotionPlaces;
    case kUefaPromotionBarageZone:
        return m_values.nUefaPromotionBaragePlaces;
    case kRelegationBarageZone:
        return m_values.nRelegationBaragePlaces;
    default:
        return m_values.nDirectRelegationPlaces;
    }
}

void CLeagueSettingsDlg::RefreshPlacesCombos()
{
    // All four combos are rebuilt on every change because each zone's limit depends on the other
    // three.
    FillPlacesCombos();
    // Only a plain league has one table with zones to mark.
    const bool enable = IsPlainLeague();
    for (QComboBox* combo : m_arrPlacesCombos)
        combo->setEnabled(enable);
}

void CLeagueSettingsDlg::FillPlacesCombos()
{
    // The team count comes from the loaded teams. With no teams and every zone at 0, each combo
    // offers only 0.
    const int teamCount = static_cast<int>(g_arrTeams.size());
    const CZonePlaces places = GetZonePlaces();
    for (int zone = 0; zone < kLeagueZoneCount; ++zone) {
        FillNumberCombo(*m_arrPlacesCombos[static_cast<size_t>(zone)],
                        GetZonePlacesChoices(teamCount, places, zone), places[static_cast<size_t>(zone)]);
    }
}

void CLeagueSettingsDlg::OnSelEndOkPlaces(int zone, int index)
{
    if (zone < 0 || zone >= kLeagueZoneCount || index < 0)
        return;
    // With 20 teams, raising the first zone from 4 to 6 lowers each other zone's limit by 2. The
    // refresh below makes those new limits show.
    ZoneMember(zone) = SelectedNumber(*m_arrPlacesCombos[static_cast<size_t>(zone)], index);
    RefreshPlacesCombos();
}

void CLeagueSettingsDlg::FillRangeCombo()
{
    m_pRangeCombo->clear();
    for (const char* text : GetPredictionsRangeTexts())
        m_pRangeCombo->addItem(text);
    // A range without an item shows as the standard one but stays as it is
    // until the user picks an item.
    m_pRangeCombo->setCurrentIndex(GetPredictionsRangeIndex(m_values.nPredictionsRange));
    m_pRangeCombo->setEnabled(IsCalculatedLeague());
}

void CLeagueSettingsDlg::OnSelEndOkRange(int index)
{
    if (index < 0)
        return;
    // Only the range is stored, not the item's index, so a later GetPredictionsRangeIndex finds
    // the same item again.
    m_values.nPredictionsRange = GetPredictionsRangeOfIndex(index);
}
