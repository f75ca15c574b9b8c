#pragma once

#include "model/globals.h"
#include "storage/field_cipher.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

// A keyed cipher, a fresh data directory and an empty program state for each test.
class StorageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(InitFieldCipher(error, 777u)) << error;
        g_strDataDir = m_dataDir.Path();
        ClearConfiguration();
        g_nStartMode = 0;
        g_arrBookmakers.clear();
        g_arrTeams.clear();
        g_arrMatches.clear();
        g_arrHistorySeasons.clear();
        g_arrHistoryTeams.clear();
        g_nCompetitionKind = 0;
    }
    void TearDown() override
    {
        ReleaseFieldCipher();
        g_strDataDir.clear();
    }

    std::string DataFile(const std::string& name) const { return m_dataDir.File(name); }

    // The configuration as a start-up finds it before the load: the defaults
    // and empty lists.
    static void ClearConfiguration()
    {
        SetDefaultConfiguration();
        g_arrActualCompetitions.clear();
        g_arrFavoriteCompetitions.clear();
        g_arrFavoriteBookmakers.clear();
    }

    // An integer field holding plain (blanks added up to 8 characters),
    // enciphered as the files hold their fields: with a plain that is no
    // number, a field no writer of the program makes.
    static std::string EncipheredField(std::string plain)
    {
        plain.resize(kNumberFieldSize, ' ');
        g_pCipherContext->Encipher(reinterpret_cast<unsigned char*>(plain.data()), plain.size());
        return plain;
    }

    CTempFolder m_dataDir;
};
