#pragma once

// The main window of the program started on a copy of the sample data
// directory, for the tests of its commands.

#include "app/quorlin_app.h"
#include "app/quorlin_dlg.h"
#include "platform/byte_stream.h"
#include "sample_data.h"
#include "storage/field_cipher.h"
#include "support/test_support.h"
#include "views/view_commands.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QPushButton>

#include <filesystem>
#include <string>
#include <vector>

// The program started in a copy of the sample data directory.
class MainWindowFixture : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        std::string error;
        ASSERT_TRUE(InitFieldCipher(error)) << error;
        s_pData = new CTempFolder;
        BuildSampleDataDirectory(QUORLIN_SAMPLE_RESULTS, s_pData->Path());
        ReleaseFieldCipher();
        // The version fetch of the start-up goes to a closed local port.
        WriteWholeFile(s_pData->File("Server.cfg"), "http://127.0.0.1:9\n");
    }
    static void TearDownTestSuite() { delete s_pData; }

    void SetUp() override
    {
        // Each test works on its own copy: tests rename teams and damage files.
        std::filesystem::copy(s_pData->Path(), m_data.Path(), std::filesystem::copy_options::recursive);
        std::string error;
        ASSERT_TRUE(InitializeApplication(m_data.Path(), 0, error)) << error;
        RegisterViewCommands();
        m_pWindow = new CQuorlinDlg(0);
        m_pWindow->Initialize();
        m_pWindow->show();
        QApplication::setActiveWindow(m_pWindow);
    }
    void TearDown() override
    {
        delete m_pWindow;
        ShutdownApplication();
    }

    // Starts the program again on the data directory; returns the texts that
    // the start showed.
    std::vector<std::string> StartAgain()
    {
        delete m_pWindow;
        m_pWindow = nullptr;
        ShutdownApplication();
        m_messages.messages.clear();
        std::string error;
        EXPECT_TRUE(InitializeApplication(m_data.Path(), 0, error)) << error;
        m_pWindow = new CQuorlinDlg(0);
        m_pWindow->Initialize();
        std::vector<std::string> texts;
        for (const CRecordingMessages::Message& message : m_messages.messages)
            texts.push_back(message.text);
        return texts;
    }

    void Choose(QComboBox& combo, const QString& team)
    {
        const int index = combo.findText(team);
        ASSERT_GE(index, 0) << team.toStdString();
        combo.setCurrentIndex(index);
        emit combo.activated(index);
    }

    bool Enabled(MainCommand command) const { return m_pWindow->GetButton(command).isEnabled(); }

    inline static CTempFolder* s_pData = nullptr;
    CTempFolder m_data;
    CRecordingMessages m_messages;
    CQuorlinDlg* m_pWindow = nullptr;
};
