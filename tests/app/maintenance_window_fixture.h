#pragma once

// A maintenance-mode main window over a hand-made data directory, for the
// tests of the strip's buttons.

#include "app/quorlin_app.h"
#include "app/quorlin_dlg.h"
#include "maintenance/maintenance_windows.h"
#include "model/globals.h"
#include "platform/byte_stream.h"
#include "storage/data_files.h"
#include "support/test_support.h"
#include "ui/maintenance_commands.h"
#include "views/view_commands.h"

#include <gtest/gtest.h>

#include <QPushButton>

#include <string>
#include <vector>

class MaintenanceWindowFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The version fetch of the start-up goes to a closed local port.
        WriteWholeFile(m_data.File("Server.cfg"), "http://127.0.0.1:9\n");
        std::string error;
        ASSERT_TRUE(InitializeApplication(m_data.Path(), kMaintenanceStartMode, error)) << error;
        WriteData();
        SaveConfiguration();
        RegisterViewCommands();
        RegisterMaintenanceWindows();
        m_pWindow = new CQuorlinDlg(kMaintenanceStartMode);
        m_pWindow->Initialize();
        // The start-up's own reports on the hand-made data directory.
        m_messages.messages.clear();
    }
    void TearDown() override
    {
        delete m_pWindow;
        ShutdownApplication();
    }

    // The data files and the competition list that the window starts with.
    virtual void WriteData() {}

    void Click(MaintenanceCommand command) { m_pWindow->GetMaintenanceButton(command).click(); }

    // Each message shown as "<caption>: <text>".
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const auto& message : m_messages.messages)
            texts.push_back(message.caption + ": " + message.text);
        return texts;
    }

    // As Texts(); the messages are forgotten.
    std::vector<std::string> TakeTexts()
    {
        std::vector<std::string> texts = Texts();
        m_messages.messages.clear();
        return texts;
    }

    std::string Bytes(const std::string& name) const { return ReadWholeFile(m_data.File(name)); }

    CTempFolder m_data;
    // Every open-file question is cancelled until a test sets an answer.
    CScriptedOpenFile m_messages;
    CQuorlinDlg* m_pWindow = nullptr;
};
