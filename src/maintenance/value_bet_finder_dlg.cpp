/*
 * Builds the value bet finder window and keeps its settings in members. PushControls writes every
 * member into its control. CommitControls runs on the checks, radios and number fields. It reads
 * every control back, clamps edited limited fields to kLowerLimits, sets whether the odds bounds
 * can be typed into, and enables "Compare bookies !" when the day of week is valid. Members are
 * pushed only in the constructor and after a configuration file is chosen, so in between a field's
 * text can differ from its member. "Sort Cfg File" stores the chosen path, pushes the members and
 * has SortOddsImportConfig rewrite that file, reporting only a file problem.
 */
#include "maintenance/value_bet_finder_dlg.h"

#include "maintenance/import_text_source.h"
#include "maintenance/odds_import_config.h"
#include "model/globals.h"
#include "model/helpers.h"
#include "platform/dates.h"
#include "platform/messages.h"
#include "platform/qt/qt_ui_service.h"
#include "ui/dialog_button.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The least value each limited field keeps; the start values of the
// comparisons with the calculations lie below theirs and stay until edited.
constexpr std::array<double, CValueBetFinderDlg::kLimitedFieldCount> kLowerLimits = {1.0, 1.5, 2.0, 1.35, 1.75, 2.5};

// Object names of the limited fields, in LimitedField order like kLowerLimits and m_arrLimited, so
// one index gives a field's name, its limit and its member.
constexpr const char* kLimitedFieldNames[CValueBetFinderDlg::kLimitedFieldCount] = {
    "findDifferences1", "findDifferences2", "findDifferences3", "compareToCalcs1", "compareToCalcs2", "compareToCalcs3"};

// Up to 15 significant digits in the shorter of fixed or exponent form, without trailing zeros:
// 1.15 shows as "1.15" rather than the longer digits of its binary double, and 99.9 as "99.9".
QString FormatNumber(double value)
{
    return QString::number(value, 'g', 15);
}

// The field's number, or the member's value when it holds none.
double ReadNumber(const QLineEdit& edit, double current)
{
    // Spaces at either end are dropped first; empty or non-numeric text such as "1,5" fails the
    // conversion, so the member keeps its value, e.g. a current 2.0 stays 2.0.
    bool ok = false;
    const double value = edit.text().trimmed().toDouble(&ok);
    return ok ? value : current;
}

QCheckBox* MakeCheck(const char* text, const char* name, QWidget* parent)
{
    auto* check = new QCheckBox(QString::fromLatin1(text), parent);
    check->setObjectName(QString::fromLatin1(name));
    return check;
}

} // namespace

// A narrow, centred field parented to the dialog, which the caller places in a layout; readOnly is
// true only for the odds bounds, which CommitControls makes editable while Bets interval is
// checked.
QLineEdit* CValueBetFinderDlg::AddNumberField(const char* name, bool readOnly)
{
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setAlignment(Qt::AlignCenter);
    edit->setReadOnly(readOnly);
    edit->setMaximumWidth(60);
    return edit;
}

CValueBetFinderDlg::CValueBetFinderDlg(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("valueBetFinder"));
    setWindowTitle(QStringLiteral("Value bet finder"));

    QPushButton* betsFile = MakeDialogButton("Bets file", "betsFileButton", this);
    m_pBetsFileEdit = new QLineEdit(this);
    m_pBetsFileEdit->setObjectName(QStringLiteral("betsFile"));
    m_pBetsFileEdit->setReadOnly(true);
    // The bets file path is only shown: the field is read-only and takes the row's spare width
    // (stretch 1).
    m_pBetsFileEdit->setMinimumWidth(330);
    auto* betsRow = new QHBoxLayout;
    betsRow->addWidget(betsFile);
    betsRow->addWidget(m_pBetsFileEdit, 1);

    m_pAllMatchesCheck = MakeCheck("All matches", "allMatches", this);
    m_pAllValuesCheck = MakeCheck("All values", "allValues", this);
    m_pWarningsCheck = MakeCheck("Warnings ..", "warnings", this);
    auto* checks = new QVBoxLayout;
    for (QCheckBox* check : {m_pAllMatchesCheck, m_pAllValuesCheck, m_pWarningsCheck})
        checks->addWidget(check);
    auto* format = new QGroupBox(QStringLiteral("Display format"), this);
    m_pBetPercentageRadio = new QRadioButton(QStringLiteral("Bet/Percentage"), format);
    m_pBetPercentageRadio->setObjectName(QStringLiteral("betPercentage"));
    m_pLimitBetsRadio = new QRadioButton(QStringLiteral("Limit bets"), format);
    m_pLimitBetsRadio->setObjectName(QStringLiteral("limitBets"));
    auto* formatLayout = new QVBoxLayout(format);
    formatLayout->addWidget(m_pBetPercentageRadio);
    formatLayout->addWidget(m_pLimitBetsRadio);
    auto* optionsRow = new QHBoxLayout;
    optionsRow->addStretch();
    optionsRow->addLayout(checks);
    optionsRow->addStretch();
    optionsRow->addWidget(format);
    optionsRow->addStretch();

    m_pBetsIntervalCheck = MakeCheck("Bets interval", "betsInterval", this);
    // Both odds bounds start read-only, matching the start value false of m_bBetsInterval;
    // CommitControls keeps them in step after that.
    m_pLowerOddsEdit = AddNumberField("lowerOdds", true);
    m_pUpperOddsEdit = AddNumberField("upperOdds", true);
    auto* intervalRow = new QHBoxLayout;
    intervalRow->addStretch();
    intervalRow->addWidget(m_pBetsIntervalCheck);
    intervalRow->addWidget(m_pLowerOddsEdit);
    intervalRow->addWidget(m_pUpperOddsEdit);
    intervalRow->addStretch();

    m_pFileOutputCheck = MakeCheck("File output", "fileOutput", this);
    m_pOnlyErrorsCheck = MakeCheck("Only ERR!", "onlyErrors", this);
    auto* outputRow = new QHBoxLayout;
    outputRow->addStretch();
    outputRow->addWidget(m_pFileOutputCheck);
    outputRow->addSpacing(30);
    outputRow->addWidget(m_pOnlyErrorsCheck);
    outputRow->addStretch();

    auto* limits = new QGridLayout;
    m_pFindDifferencesCheck = MakeCheck("Find differences", "findDifferences", this);
    limits->addWidget(m_pFindDifferencesCheck, 0, 0);
    limits->addWidget(new QLabel(QStringLiteral("Compare to calcs"), this), 1, 0);
    // Fields 0 to 2 fill row 0 beside the Find differences check, and fields 3 to 5 fill row 1
    // beside the Compare to calcs label; e.g. field 4 goes to row 4 / 3 = 1, column 1 + 4 % 3 = 2.
    for (int field = 0; field < kLimitedFieldCount; ++field) {
        m_arrLimitedEdits[static_cast<size_t>(field)] = AddNumberField(kLimitedFieldNames[field], false);
        limits->addWidget(m_arrLimitedEdits[static_cast<size_t>(field)], field / 3, 1 + field % 3);
    }
    auto* limitsRow = new QHBoxLayout;
    limitsRow->addStretch();
    limitsRow->addLayout(limits);
    limitsRow->addStretch();

    m_pTipExDiffEdit = AddNumberField("tipExDiff", false);
    m_pDayOfWeekEdit = AddNumberField("dayOfWeek", false);
    auto* dayRow = new QHBoxLayout;
    dayRow->addStretch();
    dayRow->addWidget(new QLabel(QStringLiteral("TipEx diff"), this));
    dayRow->addWidget(m_pTipExDiffEdit);
    dayRow->addSpacing(30);
    dayRow->addWidget(new QLabel(QStringLiteral("Day of week"), this));
    dayRow->addWidget(m_pDayOfWeekEdit);
    dayRow->addStretch();

    QPushButton* sortCfg = MakeDialogButton("Sort Cfg File", "sortCfgFileButton", this);
    m_pConfigFileEdit = new QLineEdit(this);
    m_pConfigFileEdit->setObjectName(QStringLiteral("configFile"));
    m_pConfigFileEdit->setReadOnly(true);
    auto* configRow = new QHBoxLayout;
    configRow->addWidget(sortCfg);
    configRow->addWidget(m_pConfigFileEdit, 1);
    m_pSpecialCommentsCheck = MakeCheck("Turn on special comments", "specialComments", this);

    QPushButton* findValueBets = MakeDialogButton("Find value bets!", "findValueBetsButton", this);
    findValueBets->setEnabled(false);
    m_pCompareBookiesButton = MakeDialogButton("Compare bookies !", "compareBookiesButton", this);
    // Stays disabled until the first commit after a user action, because the constructor sets the
    // day without committing.
    m_pCompareBookiesButton->setEnabled(false);
    auto* commandsRow = new QHBoxLayout;
    commandsRow->addStretch();
    commandsRow->addWidget(findValueBets);
    commandsRow->addSpacing(40);
    commandsRow->addWidget(m_pCompareBookiesButton);
    commandsRow->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(betsRow);
    layout->addLayout(optionsRow);
    layout->addLayout(intervalRow);
    layout->addLayout(outputRow);
    layout->addLayout(limitsRow);
    layout->addLayout(dayRow);
    layout->addLayout(configRow);
    layout->addWidget(m_pSpecialCommentsCheck, 0, Qt::AlignHCenter);
    layout->addLayout(commandsRow);

    // The day of the week of the platform's today.
    m_nDayOfWeek = GetIsoWeekday(GetToday());
    // Pushing after the day is set shows that day in its field; every other field shows its
    // member's default initialiser. setText and setChecked emit neither textEdited nor clicked, so
    // this push triggers no commit and marks no field as edited.
    PushControls();

    // Checks and radios commit on clicked, which only a user action emits, so the setChecked calls
    // in PushControls do not loop back into CommitControls.
    for (QCheckBox* check : {m_pAllMatchesCheck, m_pAllValuesCheck, m_pWarningsCheck, m_pBetsIntervalCheck,
                             m_pFileOutputCheck, m_pOnlyErrorsCheck, m_pFindDifferencesCheck, m_pSpecialCommentsCheck})
        connect(check, &QCheckBox::clicked, this, &CValueBetFinderDlg::CommitControls);
    for (QRadioButton* radio : {m_pBetPercentageRadio, m_pLimitBetsRadio})
        connect(radio, &QRadioButton::clicked, this, &CValueBetFinderDlg::CommitControls);
    // The odds bounds commit on editingFinished, when Return is pressed or focus leaves; the other
    // number fields commit on every keystroke through textEdited.
    for (QLineEdit* edit : {m_pLowerOddsEdit, m_pUpperOddsEdit})
        connect(edit, &QLineEdit::editingFinished, this, &CValueBetFinderDlg::CommitControls);
    for (size_t field = 0; field < m_arrLimitedEdits.size(); ++field) {
        // Each lambda captures its own index by value. The field is marked edited before the
        // commit, so that very commit already clamps it: typing 1.3 into compareToCalcs1 (start
        // 1.2) sets its member to max(1.3, 1.35) = 1.35.
        connect(m_arrLimitedEdits[field], &QLineEdit::textEdited, this, [this, field] {
            m_arrEdited[field] = true;
            CommitControls();
        });
    }
    for (QLineEdit* edit : {m_pTipExDiffEdit, m_pDayOfWeekEdit})
        connect(edit, &QLineEdit::textEdited, this, &CValueBetFinderDlg::CommitControls);
    connect(sortCfg, &QPushButton::clicked, this, &CValueBetFinderDlg::OnSortCfgFile);
}

void CValueBetFinderDlg::PushControls()
{
    // Numbers go through FormatNumber and the day as a plain integer. The radio pair comes from
    // m_nDisplayFormat: 0 checks Bet/Percentage, 1 checks Limit bets, and any other value leaves
    // both unchecked.
    m_pBetsFileEdit->setText(ToQString(m_strBetsFile));
    m_pAllMatchesCheck->setChecked(m_bAllMatches);
    m_pBetPercentageRadio->setChecked(m_nDisplayFormat == 0);
    m_pLimitBetsRadio->setChecked(m_nDisplayFormat == 1);
    m_pAllValuesCheck->setChecked(m_bAllValues);
    m_pWarningsCheck->setChecked(m_bWarnings);
    m_pBetsIntervalCheck->setChecked(m_bBetsInterval);
    m_pLowerOddsEdit->setText(FormatNumber(m_dLowerOdds));
    m_pUpperOddsEdit->setText(FormatNumber(m_dUpperOdds));
    m_pFileOutputCheck->setChecked(m_bFileOutput);
    m_pOnlyErrorsCheck->setChecked(m_bOnlyErrors);
    m_pFindDifferencesCheck->setChecked(m_bFindDifferences);
    for (size_t field = 0; field < m_arrLimitedEdits.size(); ++field)
        m_arrLimitedEdits[field]->setText(FormatNumber(m_arrLimited[field]));
    m_pTipExDiffEdit->setText(FormatNumber(m_dTipExDiff));
    m_pDayOfWeekEdit->setText(QString::number(m_nDayOfWeek));
    m_pConfigFileEdit->setText(ToQString(m_strConfigFile));
    m_pSpecialCommentsCheck->setChecked(m_bSpecialComments);
}

void CValueBetFinderDlg::CommitControls()
{
    m_bAllMatches = m_pAllMatchesCheck->isChecked();
    // Any state other than Limit bets checked, including neither radio checked, reads as format 0.
    m_nDisplayFormat = m_pLimitBetsRadio->isChecked() ? 1 : 0;
    m_bAllValues = m_pAllValuesCheck->isChecked();
    m_bWarnings = m_pWarningsCheck->isChecked();
    m_bBetsInterval = m_pBetsIntervalCheck->isChecked();
    m_dLowerOdds = ReadNumber(*m_pLowerOddsEdit, m_dLowerOdds);
    m_dUpperOdds = ReadNumber(*m_pUpperOddsEdit, m_dUpperOdds);
    m_bFileOutput = m_pFileOutputCheck->isChecked();
    m_bOnlyErrors = m_pOnlyErrorsCheck->isChecked();
    m_bFindDifferences = m_pFindDifferencesCheck->isChecked();
    for (size_t field = 0; field < m_arrLimitedEdits.size(); ++field) {
        // The fallback is the member, which for an edited field is already clamped, so text that
        // fails to parse keeps the clamped value rather than the start value.
        const double typed = ReadNumber(*m_arrLimitedEdits[field], m_arrLimited[field]);
        // Only an edited field is held to its limit: the start values below
        // their limits stay until the user changes them. An edited field is
        // held on every commit, as its text may still show what was typed.
        m_arrLimited[field] = m_arrEdited[field] ? std::max(typed, kLowerLimits[field]) : typed;
    }
    m_dTipExDiff = ReadNumber(*m_pTipExDiffEdit, m_dTipExDiff);
    bool ok = false;
    // The day must be a whole number; "3.5" or empty text fails, and the previous day stays.
    const int day = m_pDayOfWeekEdit->text().trimmed().toInt(&ok);
    if (ok)
        m_nDayOfWeek = day;
    m_bSpecialComments = m_pSpecialCommentsCheck->isChecked();

    // The members of the odds bounds keep their last committed values even while their fields are
    // read-only.
    m_pLowerOddsEdit->setReadOnly(!m_bBetsInterval);
    m_pUpperOddsEdit->setReadOnly(!m_bBetsInterval);
    // A day outside 1 to 7, e.g. 0 or 8, disables Compare bookies !.
    m_pCompareBookiesButton->setEnabled(m_nDayOfWeek >= 1 && m_nDayOfWeek <= 7);
}

void CValueBetFinderDlg::OnSortCfgFile()
{
    const std::string path = AskOpenFileInFolder("Config Files (*.config)|*.config||", g_strOddsConfigFolder);
    // An empty path, as from a cancelled choice, changes nothing.
    if (path.empty())
        return;
    m_strConfigFile = path;
    // The path is stored and pushed before sorting, so the field shows the file even when sorting
    // fails. The push also rewrites every other field from its member, so clamped limits now show.
    PushControls();
    // A file without a column keyword is no configuration: it stays as it is, unreported.
    const CConfigSortResult sorted = SortOddsImportConfig(path, m_bSpecialComments);
    // Any other status, success included, shows no message.
    if (sorted.status == ConfigSortStatus::FileProblem)
        ShowError(sorted.GetProblemText(), "Error");
}

bool RunValueBetFinderDlg(QWidget* parent)
{
    // The dialog lives on the stack for the modal run, so its settings go with it; only whether it
    // ended accepted reaches the caller.
    CValueBetFinderDlg dialog(parent);
    return dialog.exec() == QDialog::Accepted;
}
