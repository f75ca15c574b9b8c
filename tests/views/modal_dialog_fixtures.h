#pragma once

#include "ui/window_registry.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

// The main window as a modal dialog that hands nothing back meets it: how
// often it was made busy for one.
class CBusyMain : public IMainWindowSelection
{
public:
    void RecolorCommonMatches(bool) override {}
    void OpenCompetition(const std::string&, const std::string&, int) override {}
    void OnFixtures(const std::function<bool(CChosenFixture&)>& run) override
    {
        ++busy;
        CChosenFixture chosen;
        EXPECT_FALSE(run(chosen));
    }
    int busy = 0;
};
