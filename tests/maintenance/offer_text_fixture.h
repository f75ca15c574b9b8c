#pragma once

// A small data directory for reading bookmakers' offer texts: an English
// league with a reserve side, a third division, a two-way league (code after
// "V"), a listed league whose file is missing, and a configuration of the
// bookmaker written by hand.

#include "check_fixture.h"

#include "maintenance/odds_import_config.h"
#include "platform/byte_stream.h"

#include <string>

// Today, as the parser gets it: 14 March 2026.
inline const std::string kOfferToday = "03/14/26";

// The body shared by the configurations of the tests: a dated and an undated
// day header, an ignored section, an ignored line and the league blocks.
inline const std::string kOfferConfigBody = "*DD.MM.YYYY\n"
                                            "%SATURDAY|9|\t6\n"
                                            "%SUNDAY\t7\n"
                                            "$Specials\n"
                                            "~Handicap\n"
                                            "Premier League@ANG*ANG3\n"
                                            "ARSENAL RES.#Arsenal Reserves\n"
                                            "ARSENAL#Arsenal\n"
                                            "CHELSEA#Chelsea\n"
                                            "MANCHESTER#Manchester Utd\n"
                                            "LEEDS#Leeds\n"
                                            "NOTTS#Notts County\n"
                                            "ANG@ANG3\n"
                                            "BURY#Bury\n"
                                            "Wales Cup@WAL\n"
                                            "ARSENAL#Arsenal\n"
                                            "CHELSEA#Chelsea\n"
                                            "Lost League@MIS\n"
                                            "ARSENAL#Arsenal\n"
                                            "Nowhere League@XXX\n";

class OfferTextFixture : public CheckFixture
{
protected:
    void SetUp() override
    {
        CheckFixture::SetUp();
        AddCompetition("England", {{"ANG", "ang.qr", 0}, {"ANG3", "ang3.qr", 0}, {"MIS", "lost.qr", 0}});
        AddCompetition("Wales", {{"WAL", "wal.qr", 0}});
        // Arsenal and Chelsea met on 14 March 2026 (2:1) and on 7 March 2026 (0:0).
        WriteCompetition("ang.qr", MakeHeader("England", 1),
                         {MakeTeam(0, "Arsenal"), MakeTeam(1, "Chelsea"), MakeTeam(2, "Arsenal Reserves"),
                          MakeTeam(3, "Manchester Utd"), MakeTeam(4, "Leeds")},
                         {MakeMatch(20260314, 2, 1), MakeMatch(20260307, 0, 0)});
        WriteCompetition("ang3.qr", MakeHeader("England 3", 1), {MakeTeam(0, "Bury"), MakeTeam(1, "Arsenal")}, {});
        WriteCompetition("wal.qr", MakeHeader("Wales", 1), {MakeTeam(0, "Arsenal"), MakeTeam(1, "Chelsea")}, {});
    }

    // Reads a configuration of the given head (kind and flags) over the shared
    // body.
    COddsImportSettings ReadConfig(const std::string& head, const std::string& body = kOfferConfigBody)
    {
        const std::string path = DataFile("Bookie.config");
        WriteWholeFile(path, head + "ODDS1X2 0 1 2\nODDS12 0 2\n" + body);
        COddsImportSettings config;
        EXPECT_EQ(ReadOddsImportConfig(path, false, config), 0);
        return config;
    }
};
