#pragma once

// "League Settings": the points for a win and a draw, the table places of the
// four zones and the prediction range of the open competition. The dialog
// changes no setting; the Settings dialog stores, saves and broadcasts what it
// returns.

#include <QDialog>

#include <array>
#include <vector>

class QComboBox;

// The seven values of the open competition that the dialog edits.
struct CLeagueSettingsValues
{
    int nPointsWin = 0;
    int nPointsDraw = 0;
    int nChampionsPromotionPlaces = 0;
    int nUefaPromotionBaragePlaces = 0;
    int nRelegationBaragePlaces = 0;
    int nDirectRelegationPlaces = 0;
    int nPredictionsRange = 0;

    friend bool operator==(const CLeagueSettingsValues&, const CLeagueSettingsValues&) = default;
};

// The seven values from the open competition's settings, and back.
CLeagueSettingsValues ReadLeagueSettings();
void StoreLeagueSettings(const CLeagueSettingsValues& values);

// --- What the combo boxes offer --------------------------------------------

// Win points 2 to 5 above the draw points, ascending.
std::vector<int> GetWinPointsChoices(int pointsDraw);
// Draw points 0 to 4 below the win points, ascending.
std::vector<int> GetDrawPointsChoices(int pointsWin);

// The four zones of the league table, in the order of their combo boxes.
enum LeagueZone {
    kChampionsPromotionZone,
    kUefaPromotionBarageZone,
    kRelegationBarageZone,
    kDirectRelegationZone,
    kLeagueZoneCount
};
using CZonePlaces = std::array<int, kLeagueZoneCount>;

// The place counts a zone may take: 0 up to the team count less the other
// three zones, so the zones together never take more places than there are
// teams. Empty when the other zones already take more.
std::vector<int> GetZonePlacesChoices(int teamCount, const CZonePlaces& places, int zone);

// The prediction range's texts, index to value: 50, 150, 250, 500, 1000.
const std::vector<const char*>& GetPredictionsRangeTexts();
// The item of a range; a range that has none shows as "Standard (250)".
int GetPredictionsRangeIndex(int range);
// The range of an item; anything but the four others is the standard 250.
int GetPredictionsRangeOfIndex(int index);

class CLeagueSettingsDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CLeagueSettingsDlg(QWidget* parent = nullptr);
    ~CLeagueSettingsDlg() override;

    int GetPointsWin() const { return m_values.nPointsWin; }
    int GetPointsDraw() const { return m_values.nPointsDraw; }
    int GetChampionsPromotionPlaces() const { return m_values.nChampionsPromotionPlaces; }
    int GetUefaPromotionBaragePlaces() const { return m_values.nUefaPromotionBaragePlaces; }
    int GetRelegationBaragePlaces() const { return m_values.nRelegationBaragePlaces; }
    int GetDirectRelegationPlaces() const { return m_values.nDirectRelegationPlaces; }
    int GetPredictionsRange() const { return m_values.nPredictionsRange; }
    // The seven getters together.
    const CLeagueSettingsValues& GetValues() const { return m_values; }

public slots:
    void OnSelEndOkWin(int index);
    void OnSelEndOkDraw(int index);
    void OnSelEndOkPlaces(int zone, int index);
    void OnSelEndOkRange(int index);

private:
    void OnInitDialog();
    void InitPointsCombos();
    void RefreshPlacesCombos();
    void FillPlacesCombos();
    void FillRangeCombo();
    CZonePlaces GetZonePlaces() const;
    int& ZoneMember(int zone);

    CLeagueSettingsValues m_values;

    QComboBox* m_pWinCombo = nullptr;
    QComboBox* m_pDrawCombo = nullptr;
    std::array<QComboBox*, kLeagueZoneCount> m_arrPlacesCombos{};
    QComboBox* m_pRangeCombo = nullptr;
};
