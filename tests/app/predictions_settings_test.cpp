/*
 * Tests for the predictions settings dialog, run against a temporary data directory with a field
 * cipher set up per test and the default configuration restored before and after. Each test drives
 * CPredictionsSettingsDlg through its named combo boxes and the recalculate button, answering its
 * confirmation question through queued answers in m_messages. The tests then check the dialog's
 * getters, the global power calculation type and change factor, the league files on disk, and the
 * run mark that a partly failed recalculation leaves for the next start.
 */
#include "app/predictions_settings_dlg.h"
#include "model/globals.h"
#include "platform/byte_stream.h"
#include "storage/competition_file.h"
#include "storage/field_cipher.h"
#include "storage/unfinished_runs.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <QComboBox>
#include <QPushButton>

namespace {

class PredictionsSettingsTest : public ::testing::Test
{
protected:
    // The global data directory is saved before it is pointed at the temp folder, so TearDown can
    // put it back; SetDefaultConfiguration then gives each test the same starting settings.
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(InitFieldCipher(error, 99u)) << error;
        m_savedDataDir = g_strDataDir;
        g_strDataDir = m_folder.Path();
        SetDefaultConfiguration();
    }
    // Configuration and power change factor are reset first, because a recalculation changes them
    // (after Soft the factor reads 0.5); only then are the directory and the cipher given back.
    void TearDown() override
    {
        SetDefaultConfiguration();
        SetPowerChangeFactor();
        g_strDataDir = m_savedDataDir;
        ReleaseFieldCipher();
    }

    // A league used for calculations with one match: a 1:0 win of its first team.
    static void WriteLeague(const std::string& path)
    {
        CCompetitionHeader header;
        header.nKind = 1;
        header.bUseForCalculations = 1;
        CTeamArray teams(2);
        CMatchArray matches(1);
        matches[0].SetTeams(0, 1);
        matches[0].SetGoals(1, 0, {}, {}, {}, {});
        // A bare name such as "League.qr" has an empty parent_path, so create_directories is
        // called only for paths with a folder part, such as "Hidden/League.qr".
        if (const std::filesystem::path folder = std::filesystem::path(path).parent_path(); !folder.empty())
            std::filesystem::create_directories(folder);
        ASSERT_TRUE(WriteCompetitionFile(path, header, teams, matches));
    }

    // Sets the index and then emits activated by hand, since setCurrentIndex does not emit it; the
    // first test shows a combo left untouched keeps the stored value, so a pick only counts once
    // activated arrives.
    static void Pick(CPredictionsSettingsDlg& dialog, const char* combo, const QString& item)
    {
        auto* box = dialog.findChild<QComboBox*>(combo);
        // A failed ASSERT here returns from Pick only; the calling test goes on and its own
        // expectations then fail.
        ASSERT_NE(box, nullptr) << combo;
        const int index = box->findText(item);
        ASSERT_GE(index, 0) << item.toStdString();
        box->setCurrentIndex(index);
        emit box->activated(index);
    }

    CTempFolder m_folder;
    std::string m_savedDataDir;
    // Records every message shown and hands out queued answers to questions; tests set answers
    // before each click and read messages after it.
    CRecordingMessages m_messages;
};

} // namespace

TEST_F(PredictionsSettingsTest, ChoicesComeOutOfTheGetters)
{
    g_nWeightCurrentPower = 9; // outside the list
    CPredictionsSettingsDlg dialog;
    // With 9 not in the list the combo shows its default item "1", but GetWeightCurrentPower still
    // returns 9.
    EXPECT_EQ(dialog.findChild<QComboBox*>("weightCurrent")->currentText(), "1") << "the default item is shown";
    EXPECT_EQ(dialog.GetWeightCurrentPower(), 9) << "an untouched combo keeps the stored value";
    Pick(dialog, "weightOverall", "5");
    Pick(dialog, "deviationLimit", "1.75");
    Pick(dialog, "maxPart", "60%");
    // Picking "Aggresive" makes GetPowerCalcType return 2, while the global type stays 1: a pick
    // changes only the dialog's value.
    Pick(dialog, "powerCalculationType", "Aggresive");
    EXPECT_EQ(dialog.GetWeightOverallPower(), 5);
    EXPECT_EQ(dialog.GetDeviationLimit(), 1.75);
    EXPECT_EQ(dialog.GetMaxPartOfMatchesSet(), 60);
    EXPECT_EQ(dialog.GetPowerCalcType(), 2);
    EXPECT_FALSE(dialog.IsPowersRecalculated()) << "a new type alone recalculates nothing";
    EXPECT_EQ(g_nPowerCalculationType, 1);
}

TEST_F(PredictionsSettingsTest, RecalculateAsksAndReportsEveryFailure)
{
    WriteLeague("League.qr");

    CPredictionsSettingsDlg dialog;
    Pick(dialog, "powerCalculationType", "Soft");
    // One answer is queued per click: No cancels the run, leaving the global type at 1 and only
    // the question in the messages.
    m_messages.answers = {MessageAnswer::No};
    dialog.findChild<QPushButton*>("recalculateButton")->click();
    EXPECT_FALSE(dialog.IsPowersRecalculated());
    EXPECT_EQ(g_nPowerCalculationType, 1);
    ASSERT_EQ(m_messages.messages.size(), 1u);
    EXPECT_EQ(m_messages.messages[0].text,
              "Do you really want to change Power calculation type ?\nIt will take some time ..");

    // Yes lets the run go on: the global type becomes 0, the value for "Soft", and the power
    // change factor 0.5.
    m_messages.answers = {MessageAnswer::Yes};
    dialog.findChild<QPushButton*>("recalculateButton")->click();
    EXPECT_TRUE(dialog.IsPowersRecalculated());
    EXPECT_EQ(g_nPowerCalculationType, 0);
    EXPECT_EQ(g_dPowerChangeFactor, 0.5);
    EXPECT_EQ(m_messages.messages.back().text, "Powers succesfully recalculated");
    CCompetition league;
    ASSERT_TRUE(ReadCompetitionFile("League.qr", league));
    EXPECT_EQ(league.teams[0].GetOverallPower(), 1025) << "replayed under Soft";
    EXPECT_FALSE(dialog.IsBusy());
    EXPECT_TRUE(dialog.findChild<QPushButton*>("okButton")->isEnabled());

    // A .qr file that is not a valid competition; it is expected to be reported as an archive
    // problem under its full path, with its bytes left as written.
    WriteWholeFile(m_folder.File("Broken.qr"), "broken");
    m_messages.answers = {MessageAnswer::Yes};
    dialog.findChild<QPushButton*>("recalculateButton")->click();
    const std::string& report = m_messages.messages.back().text;
    EXPECT_NE(report.find("Archive problem : " + m_folder.File("Broken.qr")), std::string::npos) << report;
    EXPECT_EQ(ReadWholeFile(m_folder.File("Broken.qr")), "broken");

    // A type picked after the recalculation is not the one the powers carry.
    Pick(dialog, "powerCalculationType", "Aggresive");
    // GetPowerCalcType still gives 0, the type last recalculated, rather than 2 for the new pick.
    EXPECT_EQ(dialog.GetPowerCalcType(), 0);
}

TEST_F(PredictionsSettingsTest, AFolderThatCannotBeListedIsNamedAndNeverToldAsRecalculated)
{
    WriteLeague(m_folder.File("Hidden/League.qr"));
    const std::string league = ReadWholeFile(m_folder.File("Hidden/League.qr"));
    // The data directory is the user's own: the run's mark goes there.
    SetPermissions(m_folder.Path(), 0777);

    CPredictionsSettingsDlg dialog;
    Pick(dialog, "powerCalculationType", "Soft");
    m_messages.answers = {MessageAnswer::Yes};
    {
        // The folder stays unlistable only for this block's scope; where permissions have no
        // effect the test skips before clicking.
        const CUnlistableFolder locked(m_folder.File("Hidden"));
        if (!locked.IsEffective())
            GTEST_SKIP() << "file permissions cannot be made to bite here";
        dialog.findChild<QPushButton*>("recalculateButton")->click();
    }
    // Two messages: the question, then the partial report, which names the folder itself because
    // its contents could not be listed.
    ASSERT_EQ(m_messages.messages.size(), 2u);
    EXPECT_EQ(m_messages.messages[1].text, "Powers recalculated, but these files could not be recalculated:\n"
                                           "File problem : " + m_folder.File("Hidden") +
                                               "\nThe recalculation will be finished at the next start.");
    // The league inside the folder was never reached, so its bytes match the copy read before the
    // run.
    EXPECT_EQ(ReadWholeFile(m_folder.File("Hidden/League.qr")), league);
    EXPECT_FALSE(dialog.IsBusy());
}

// A season that cannot be written (a full disk, a folder made read-only) keeps
// its powers under the old type while the configuration names the new one:
// the run keeps its mark, and the walk that the next start makes over it
// finishes the run.
TEST_F(PredictionsSettingsTest, ARecalculationThatCouldNotWriteASeasonKeepsItsMarkUntilAWalkWritesIt)
{
    WriteLeague(m_folder.File("Locked/League.qr"));
    const std::string league = ReadWholeFile(m_folder.File("Locked/League.qr"));
    SetPermissions(m_folder.Path(), 0777);

    CPredictionsSettingsDlg dialog;
    Pick(dialog, "powerCalculationType", "Soft");
    m_messages.answers = {MessageAnswer::Yes};
    // Locked is made read-only so the league inside cannot be replaced; the skip branch restores
    // 0755 first, as the normal path does right after the click.
    SetPermissions(m_folder.File("Locked"), 0555);
    {
        const CWithoutRootPowers user;
        if (!user.IsEffective()) {
            SetPermissions(m_folder.File("Locked"), 0755);
            GTEST_SKIP() << "file permissions cannot be made to bite here";
        }
        dialog.findChild<QPushButton*>("recalculateButton")->click();
    }
    SetPermissions(m_folder.File("Locked"), 0755);
    EXPECT_EQ(ReadWholeFile(m_folder.File("Locked/League.qr")), league);
    EXPECT_EQ(m_messages.messages.back().text, "Powers recalculated, but these files could not be recalculated:\n"
                                               "File problem : " + m_folder.File("Locked/League.qr") +
                                                   "\nThe recalculation will be finished at the next start.");
    const std::optional<CRunMark> mark = FindRunMark(LongRun::PowerRecalculation);
    ASSERT_TRUE(mark) << "nothing else would ever bring the season to the new type";
    EXPECT_TRUE(mark->leftUndone);
    // The test expects the mark's detail to be exactly "0".
    EXPECT_EQ(mark->detail, "0");
    // The flag is set although one season failed: the run went ahead, and its mark stays for the
    // rest.
    EXPECT_TRUE(dialog.IsPowersRecalculated());

    // What the next start runs on finding the mark.
    EXPECT_TRUE(RunPowerRecalculation());
    EXPECT_EQ(m_messages.messages.back().text, "Powers succesfully recalculated");
    // A walk that writes every season removes the mark, so a further start finds none.
    EXPECT_FALSE(FindRunMark(LongRun::PowerRecalculation));
    CCompetition replayed;
    ASSERT_TRUE(ReadCompetitionFile(m_folder.File("Locked/League.qr"), replayed));
    EXPECT_EQ(replayed.teams[0].GetOverallPower(), 1025) << "replayed under Soft";
}
