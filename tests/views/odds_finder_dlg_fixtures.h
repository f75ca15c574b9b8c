#pragma once

// The odds finder dialog's fixtures and the dialogs' answers, for the
// dialog's own tests and for its hand-over to the main window.

#include "odds_finder_fixtures.h"
#include "view_window_fixtures.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>

#include <functional>

namespace {

// Lets a test act while a search lets input through.
class CFinderSearchMessages : public CScriptedDialogs
{
public:
    void PumpMessages() override
    {
        if (onPump)
            onPump();
    }
    std::function<void()> onPump;
};

// The fixtures: alpha A1-A2 (home odds 1.80 and 2.20), alpha A2-A4, beta
// B1-B2, gamma G1-G2.
class OddsFinderDlgTest : public OddsFinderFolder
{
protected:
    void SetUp() override
    {
        OddsFinderFolder::SetUp();
        g_arrFixtures = {FinderFixture("alpha.qr", 0, 1, "A1", "A2", {1.8, 2.2}),
                         FinderFixture("alpha.qr", 1, 3, "A2", "A4"), FinderFixture("beta.qr", 0, 1, "B1", "B2"),
                         FinderFixture("gamma.qr", 0, 1, "G1", "G2")};
    }

    static void Choose(QWidget& dialog, const char* name, const QString& text)
    {
        auto* combo = dialog.findChild<QComboBox*>(name);
        ASSERT_NE(combo, nullptr) << name;
        const int index = combo->findText(text);
        ASSERT_GE(index, 0) << name << " " << text.toStdString();
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }
    static QString Shown(QWidget& dialog, const char* name)
    {
        return dialog.findChild<QComboBox*>(name)->currentText();
    }
    static QPushButton& Button(QWidget& dialog, const char* name)
    {
        return *dialog.findChild<QPushButton*>(name);
    }

    CFinderSearchMessages m_messages;
};

} // namespace
