#include "app/quorlin_app.h"
#include "platform/byte_stream.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QSysInfo>
#include <QThread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

class StartUpTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The version fetch of a start-up goes to a closed local port.
        WriteWholeFile(m_data.File("Server.cfg"), "http://127.0.0.1:9\n");
    }

    bool Start()
    {
        std::string error;
        return InitializeApplication(m_data.Path(), 0, error);
    }

    // What a start refused on m_data shows.
    void ExpectRefusal(const CRecordingMessages& messages) const
    {
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_EQ(messages.messages[0].caption, "Quorlin");
        EXPECT_EQ(messages.messages[0].text,
                  "Quorlin already runs on this data directory:\n" + m_data.Path() + "\nThis start ends.");
    }

    // True when a message of the refusal was shown.
    static bool ShowsRefusal(const CRecordingMessages& messages)
    {
        for (const CRecordingMessages::Message& message : messages.messages) {
            if (message.text.find("already runs") != std::string::npos)
                return true;
        }
        return false;
    }

    std::string LockFile() const { return m_data.File(kDataDirectoryLockFileName); }

    CTempFolder m_data;
};

// A second start on a data directory in use (by a run of many hours) shows
// why it ends and touches no file: the damaged "Quorlin.cfg" that a start
// keeps aside on reading stays, and so does the temporary file of the running
// program's save in progress. Once the first program ends, the next start goes
// ahead, clears what that save left and reads the file.
TEST_F(StartUpTest, ASecondStartOnTheDataDirectoryIsRefusedBeforeItTouchesAFile)
{
    ASSERT_TRUE(Start());
    ASSERT_TRUE(fs::exists(LockFile()));
    // A run holds its data directory however long it has gone on.
    fs::last_write_time(LockFile(), fs::file_time_type::clock::now() - std::chrono::hours(10));
    WriteWholeFile(m_data.File("Quorlin.cfg"), "no configuration");
    const std::string save = m_data.File("Fixtures.dat.tmp-Ab12Cd");
    WriteWholeFile(save, "half a save");

    {
        CRecordingMessages messages;
        std::string error;
        EXPECT_FALSE(InitializeApplication(m_data.Path(), 0, error));
        ExpectRefusal(messages);
    }
    EXPECT_EQ(ReadWholeFile(m_data.File("Quorlin.cfg")), "no configuration");
    EXPECT_FALSE(fs::exists(m_data.File("Quorlin.cfg.bad")));
    EXPECT_TRUE(fs::exists(save));

    ShutdownApplication();
    EXPECT_FALSE(fs::exists(LockFile())) << "the end of a run releases the data directory";
    {
        CRecordingMessages messages;
        EXPECT_TRUE(Start());
        EXPECT_FALSE(fs::exists(save));
        EXPECT_TRUE(fs::exists(m_data.File("Quorlin.cfg.bad"))) << "the start read the damaged file";
    }
    ShutdownApplication();
}

// An import killed half way leaves its download and its unpacked copy (up to
// 512 MB) in the work folder. A start refused beside the running program
// leaves them (they may be that program's import in progress); the next start
// that holds the data directory removes them, and a user's file there stays.
TEST_F(StartUpTest, WorkFilesOfAKilledImportGoAtTheNextStartThatHoldsTheDataDirectory)
{
    ASSERT_TRUE(Start());
    const std::string work = m_data.File("ImportWork");
    fs::create_directories(work);
    const std::string leftovers[] = {work + "/import.lqr.download", work + "/import.lqr.unpacked",
                                     work + "/League2026.cqr.unpacked"};
    for (const std::string& path : leftovers)
        WriteWholeFile(path, "half an import");
    {
        CRecordingMessages messages;
        std::string error;
        EXPECT_FALSE(InitializeApplication(m_data.Path(), 0, error));
    }
    for (const std::string& path : leftovers)
        EXPECT_TRUE(fs::exists(path)) << path;
    ShutdownApplication();

    {
        CRecordingMessages messages;
        ASSERT_TRUE(Start());
    }
    for (const std::string& path : leftovers)
        EXPECT_FALSE(fs::exists(path)) << path;
    EXPECT_FALSE(fs::exists(work)) << "the work folder goes with its files";
    ShutdownApplication();

    fs::create_directories(work);
    WriteWholeFile(work + "/notes.txt", "the user's");
    WriteWholeFile(leftovers[1], "half an import");
    {
        CRecordingMessages messages;
        ASSERT_TRUE(Start());
    }
    EXPECT_FALSE(fs::exists(leftovers[1]));
    EXPECT_EQ(ReadWholeFile(work + "/notes.txt"), "the user's");
    ShutdownApplication();
}

// The program itself holds its data directory for the whole run; killed, it
// cannot release it, and the next start takes the lock over.
TEST_F(StartUpTest, TheRunningProgramHoldsTheDataDirectoryAndALockOfAKilledOneDoesNotBlock)
{
    QProcess program;
    program.setWorkingDirectory(QString::fromStdString(m_data.Path()));
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(QStringLiteral(QUORLIN_PROGRAM), {});
    ASSERT_TRUE(program.waitForStarted());
    // The lock file names its holder's process first. A guard against a
    // hanging test, not a speed limit.
    const std::string holder = std::to_string(program.processId()) + "\n";
    const auto patience = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!fs::exists(LockFile()) || ReadWholeFile(LockFile()).rfind(holder, 0) != 0) {
        ASSERT_EQ(program.state(), QProcess::Running) << "the program ended before it held the data directory";
        ASSERT_LT(std::chrono::steady_clock::now(), patience) << "the program did not take the data directory";
        QThread::msleep(20);
    }

    {
        CRecordingMessages messages;
        EXPECT_FALSE(Start());
        ExpectRefusal(messages);
    }

    program.kill(); // SIGKILL: the program cannot release anything
    ASSERT_TRUE(program.waitForFinished());
    EXPECT_TRUE(fs::exists(LockFile())) << "the killed program's lock is left behind";
    {
        CRecordingMessages messages;
        EXPECT_TRUE(Start());
        EXPECT_FALSE(ShowsRefusal(messages));
    }
    ShutdownApplication();
}

// A lock file that names nobody is left by no running program: without a
// holder to ask, only whether a live process holds the file locked tells, and
// none does, so the start takes it over and says which lock that was. A link
// goes, never the file it leads to. A file held by a live process (a program
// that has made its lock and not yet written its number) is still refused.
TEST_F(StartUpTest, ALockThatNamesNobodyIsTakenOverUnlessALiveProcessHoldsIt)
{
    const std::string elsewhere = m_data.File("elsewhere.txt");
    struct Case
    {
        const char* label;
        std::function<void(const std::string& lock)> make;
        const char* form; // in the message; empty: refused
        bool heldLive = false;
    };
    const std::vector<Case> cases = {
        {"empty", [](const std::string& lock) { WriteWholeFile(lock, ""); }, "(an empty file)"},
        {"no number", [](const std::string& lock) { WriteWholeFile(lock, "quorlin\nhost\n"); },
         "(a file without a process number)"},
        {"a link to nothing", [&](const std::string& lock) { fs::create_symlink(elsewhere, lock); },
         "(a link to "},
        {"a link to a file",
         [&](const std::string& lock) {
             WriteWholeFile(elsewhere, "kept");
             fs::create_symlink(elsewhere, lock);
         },
         "(a link to "},
        {"empty, held by a live process", [](const std::string& lock) { WriteWholeFile(lock, ""); }, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        c.make(LockFile());
        // A descriptor of this process stands for a program that holds the file.
        const int holder = c.heldLive ? ::open(LockFile().c_str(), O_RDONLY) : -1;
        if (c.heldLive) {
            ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);
        }
        CRecordingMessages messages;
        const bool started = Start();
        if (holder >= 0)
            ::close(holder);
        if (c.heldLive) {
            EXPECT_FALSE(started);
            ExpectRefusal(messages);
            EXPECT_EQ(ReadWholeFile(LockFile()), "");
        } else {
            EXPECT_TRUE(started);
            ASSERT_FALSE(messages.messages.empty());
            EXPECT_EQ(messages.messages[0].text.rfind("The lock of this data directory named no running program and "
                                                      "was taken over:\n" + LockFile() + "\n" + c.form, 0),
                      0u)
                << messages.messages[0].text;
            EXPECT_FALSE(ShowsRefusal(messages));
            EXPECT_FALSE(fs::is_symlink(LockFile()));
            EXPECT_EQ(ReadWholeFile(LockFile()).rfind(std::to_string(::getpid()) + "\n", 0), 0u) << "this run's lock";
            ShutdownApplication();
        }
        if (fs::exists(elsewhere)) {
            EXPECT_EQ(ReadWholeFile(elsewhere), "kept");
        }
        fs::remove(LockFile());
        fs::remove(elsewhere);
    }
}

// Opens a named pipe, for writing and for reading, again and again once a
// start has not returned within a minute: a start that waits on the pipe then
// goes on, and the test fails in place of hanging. A guard against a hanging
// test, not a speed limit.
class CPipeWatchdog
{
public:
    explicit CPipeWatchdog(std::string pipe)
        : m_thread([this, pipe = std::move(pipe)] {
              std::unique_lock<std::mutex> lock(m_mutex);
              auto wait = std::chrono::seconds(60);
              while (!m_ended.wait_for(lock, wait, [this] { return m_bDone; })) {
                  m_bFired = true;
                  wait = std::chrono::seconds(1);
                  for (const int mode : {O_WRONLY, O_RDONLY}) {
                      const int fd = ::open(pipe.c_str(), mode | O_NONBLOCK);
                      if (fd >= 0)
                          ::close(fd);
                  }
              }
          })
    {
    }
    ~CPipeWatchdog() { Stop(); }
    // True when the start had to be woken.
    bool Stop()
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_bDone = true;
        }
        m_ended.notify_all();
        if (m_thread.joinable())
            m_thread.join();
        return m_bFired;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_ended;
    bool m_bDone = false;
    bool m_bFired = false;
    std::thread m_thread;
};

// No kind of file at the lock's name makes the start wait, and none refuses it
// unless a live program holds it: a named pipe, a link to one and a file this
// user cannot read are taken over (only the entry goes, never what a link
// leads to); a directory, and the lock of an ended program in a folder that
// keeps its files, cannot be removed, so the start goes on without the lock
// and says to remove it. A file held by a live process stays refused.
TEST_F(StartUpTest, NoKindOfLockFileHangsOrRefusesTheStartWithoutCause)
{
    const std::string pipe = m_data.File("elsewhere.pipe");
    const auto endedProcess = [] {
        const pid_t child = ::fork();
        if (child == 0)
            ::_exit(0);
        ::waitpid(child, nullptr, 0);
        return child;
    };
    // Open to all, so that the watchdog can wake a start that waits on it.
    const auto makePipe = [](const std::string& path) {
        ASSERT_EQ(::mkfifo(path.c_str(), 0666), 0);
        SetPermissions(path, 0666);
    };
    enum class Outcome { TakenOver, AskedToRemove, Refused };
    struct Case
    {
        const char* label;
        std::function<void(const std::string& lock)> make;
        Outcome outcome;
        const char* form;
        unsigned folderMode = 0777; // as an ordinary user meets it
        bool heldLive = false;
    };
    const std::vector<Case> cases = {
        {"a named pipe", [&](const std::string& lock) { makePipe(lock); }, Outcome::TakenOver, "(a named pipe)"},
        {"a link to a named pipe",
         [&](const std::string& lock) {
             makePipe(pipe);
             fs::create_symlink(pipe, lock);
         },
         Outcome::TakenOver, "(a link to "},
        {"a file this user cannot read",
         [](const std::string& lock) {
             WriteWholeFile(lock, "123\nquorlin\nhost\n");
             SetPermissions(lock, 0);
         },
         Outcome::TakenOver, "(a file this user cannot read)"},
        {"a file this user cannot read, held by a live process",
         [](const std::string& lock) {
             WriteWholeFile(lock, "");
             SetPermissions(lock, 0600);
         },
         Outcome::Refused, "", 0777, true},
        {"a directory",
         [](const std::string& lock) {
             fs::create_directory(lock);
             WriteWholeFile(lock + "/kept.txt", "kept");
         },
         Outcome::AskedToRemove, "(a directory)"},
        {"the lock of an ended program in a folder that keeps its files",
         [&](const std::string& lock) {
             WriteWholeFile(lock, std::to_string(endedProcess()) + "\nquorlin\n" +
                                      QSysInfo::machineHostName().toStdString() + "\n");
             SetPermissions(lock, 0666);
         },
         Outcome::AskedToRemove, "(the lock of a program that no longer runs)", 0555},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        c.make(LockFile());
        const bool isPipe = fs::is_fifo(LockFile()) || fs::is_fifo(pipe);
        // A descriptor of this process stands for a program that holds the file.
        const int holder = c.heldLive ? ::open(LockFile().c_str(), O_RDONLY) : -1;
        if (c.heldLive) {
            ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);
        }
        SetPermissions(m_data.Path(), c.folderMode);
        CRecordingMessages messages;
        bool started = false;
        {
            const CWithoutRootPowers user;
            if (!user.IsEffective()) {
                SetPermissions(m_data.Path(), 0755);
                GTEST_SKIP() << "file permissions cannot be made to bite here";
            }
            std::optional<CPipeWatchdog> watchdog;
            if (isPipe)
                watchdog.emplace(fs::is_fifo(pipe) ? pipe : LockFile());
            started = Start();
            if (watchdog) {
                EXPECT_FALSE(watchdog->Stop()) << "the start waited on the pipe";
            }
            if (started)
                ShutdownApplication();
        }
        SetPermissions(m_data.Path(), 0755);
        if (holder >= 0)
            ::close(holder);
        EXPECT_EQ(started, c.outcome != Outcome::Refused);
        EXPECT_EQ(ShowsRefusal(messages), c.outcome == Outcome::Refused);
        ASSERT_FALSE(messages.messages.empty());
        const std::string& text = messages.messages[0].text;
        switch (c.outcome) {
        case Outcome::TakenOver:
            EXPECT_EQ(text.rfind("The lock of this data directory named no running program and was taken over:\n" +
                                     LockFile() + "\n" + c.form,
                                 0),
                      0u)
                << text;
            EXPECT_FALSE(fs::exists(fs::symlink_status(LockFile()))) << "this run's lock is gone with the run";
            break;
        case Outcome::AskedToRemove:
            EXPECT_EQ(text.rfind("The lock of this data directory names no running program, but it cannot be "
                                 "removed:\n" + LockFile() + "\n" + c.form + "\nRemove it.",
                                 0),
                      0u)
                << text;
            EXPECT_TRUE(fs::exists(LockFile())) << "left as it was";
            break;
        case Outcome::Refused: EXPECT_TRUE(fs::exists(LockFile())); break;
        }
        if (fs::exists(fs::symlink_status(pipe))) {
            EXPECT_TRUE(fs::is_fifo(pipe)) << "what the link led to stays";
        }
        fs::remove_all(LockFile());
        fs::remove(pipe);
        fs::remove(m_data.File("Quorlin.cfg"));
    }
}

// A data directory in which the lock file cannot be made is used without it:
// no program can save there, so none can lose another's changes.
TEST_F(StartUpTest, ADataDirectoryThatCannotTakeTheLockStillStarts)
{
    SetPermissions(m_data.Path(), 0555);
    bool started = false;
    {
        const CWithoutRootPowers user;
        if (!user.IsEffective()) {
            SetPermissions(m_data.Path(), 0755);
            GTEST_SKIP() << "file permissions cannot be made to bite here";
        }
        CRecordingMessages messages;
        started = Start();
        EXPECT_FALSE(ShowsRefusal(messages));
    }
    SetPermissions(m_data.Path(), 0755);
    EXPECT_TRUE(started);
    EXPECT_FALSE(fs::exists(LockFile()));
    if (started)
        ShutdownApplication();
}

} // namespace
