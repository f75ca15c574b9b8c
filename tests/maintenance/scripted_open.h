#pragma once

// The message service of the builder buttons' tests: the open-file question is
// answered with a scripted path, and each question's filter and folder kept.

#include "support/test_support.h"

#include <string>
#include <utility>
#include <vector>

class CScriptedOpen : public CRecordingMessages
{
public:
    std::string AskOpenFileName(const std::string&, const std::string& filter, const std::string& folder) override
    {
        asked.push_back({filter, folder});
        return answer;
    }

    std::vector<std::pair<std::string, std::string>> asked; // filter, folder
    std::string answer;
};
