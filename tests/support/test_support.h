#pragma once

#include <clocale>
#include <filesystem>
#include <optional>
#include <string>

// A fresh, empty folder below the system's temporary folder, removed with the object.
class CTempFolder
{
public:
    CTempFolder();
    ~CTempFolder();
    CTempFolder(const CTempFolder&) = delete;
    CTempFolder& operator=(const CTempFolder&) = delete;

    const std::string& Path() const { return m_strPath; }
    std::string File(const std::string& name) const { return m_strPath + "/" + name; }

private:
    std::string m_strPath;
};

// Switches the process to a locale whose decimal separator is a comma for the
// object's lifetime (as Qt may do from the environment). Fails the test when
// the locale is missing: the build compiles one for the tests.
class CCommaLocale
{
public:
    CCommaLocale();
    ~CCommaLocale();

private:
    std::string m_strPrevious;
};

// File permissions as an ordinary user meets them. Root ignores them, so when
// the tests run as root the effective user becomes "nobody" for the object's
// lifetime. IsEffective() is false when that could not be arranged, and a
// test that relies on it skips.
class CWithoutRootPowers
{
public:
    CWithoutRootPowers();
    ~CWithoutRootPowers();
    CWithoutRootPowers(const CWithoutRootPowers&) = delete;
    CWithoutRootPowers& operator=(const CWithoutRootPowers&) = delete;

    bool IsEffective() const { return m_bEffective; }

private:
    bool m_bSwitched = false;
    bool m_bEffective = false;
};

// Sets the permission bits of a file or folder (as chmod does); fails the test
// when that is refused.
void SetPermissions(const std::string& path, unsigned mode);

// A folder that cannot be listed for the object's lifetime: its permissions
// are taken away (0) and so are root's powers (CWithoutRootPowers); both come
// back with the object, the folder as 0755. IsEffective() is false when the
// folder can be listed all the same, and a test that relies on it skips. The
// folders above it must let an ordinary user through.
class CUnlistableFolder
{
public:
    explicit CUnlistableFolder(std::string path);
    ~CUnlistableFolder();
    CUnlistableFolder(const CUnlistableFolder&) = delete;
    CUnlistableFolder& operator=(const CUnlistableFolder&) = delete;

    bool IsEffective() const { return m_bEffective; }

private:
    std::string m_strPath;
    std::optional<CWithoutRootPowers> m_user;
    bool m_bEffective = false;
};

// Bytes as upper-case hex ("4EF99745...").
std::string ToHex(const std::string& bytes);
std::string FromHex(const std::string& hex);

#include "platform/messages.h"

#include <optional>
#include <vector>

// Records every message box and answers questions from a script (default: no).
// Installed for the object's lifetime.
class CRecordingMessages : public IMessageService
{
public:
    struct Message
    {
        std::string text;
        std::string caption;
        MessageIcon icon;
    };

    CRecordingMessages() { SetMessageService(this); }
    ~CRecordingMessages() override { SetMessageService(nullptr); }

    MessageAnswer ShowMessage(const std::string& text, const std::string& caption, MessageIcon icon,
                              MessageButtons buttons) override
    {
        messages.push_back({text, caption, icon});
        if (buttons == MessageButtons::Ok)
            return MessageAnswer::Ok;
        if (answers.empty())
            return MessageAnswer::No;
        const MessageAnswer answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    }

    bool OpenWithShell(const std::string& target) override
    {
        openedTargets.push_back(target);
        return true;
    }

    // Records the initial colour asked with; answers colorChoice, or cancels
    // when it holds none.
    bool AskColor(ColorRef initial, ColorRef& chosen) override
    {
        colorsAskedWith.push_back(initial);
        if (!colorChoice)
            return false;
        chosen = *colorChoice;
        return true;
    }

    std::vector<Message> messages;
    std::vector<MessageAnswer> answers;
    std::optional<ColorRef> colorChoice;
    std::vector<ColorRef> colorsAskedWith;
    // What was handed to the desktop to open.
    std::vector<std::string> openedTargets;
};

// Records messages as above and answers every open-file question with answer
// (empty: cancelled), noting each question as "<filter>@<folder>".
class CScriptedOpenFile : public CRecordingMessages
{
public:
    std::string AskOpenFileName(const std::string&, const std::string& filter, const std::string& folder) override
    {
        asked.push_back(filter + "@" + folder);
        return answer;
    }

    std::vector<std::string> asked;
    std::string answer;
};
