// Builds Quorlin's sample data directory from the results CSV files; see
// PrintUsage for its arguments.

#include "sample_data.h"
#include "sample_record.h"

#include "model/helpers.h"
#include "storage/field_cipher.h"

#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// "yyyymmdd" of a real calendar day -> its date number; 0 for anything else.
int32_t ParseBuildDay(const char* text)
{
    // Only exactly eight ASCII digits get past this check. A longer, shorter or punctuated text
    // such as "2024-3-1" returns 0 before any arithmetic is done.
    if (std::strlen(text) != 8 || std::strspn(text, "0123456789") != 8)
        return 0;
    // The digits are read as one decimal number, so "20240315" becomes 20240315. That number is
    // then split back into year, month and day.
    int32_t date = 0;
    for (const char* c = text; *c != '\0'; ++c)
        date = date * 10 + (*c - '0');
    int year, month, day;
    SplitDateNumber(date, year, month, day);
    // The number's civil date must equal the normalized date of its own parts, so a day that does
    // not exist in the calendar is refused. A year before 1900 is refused as well.
    if (year < 1900 || GetCivilDate(date) != NormalizeCivilDate(year, month, day))
        return 0;
    return date;
}

// The results read when none are named: those installed beside this program
// (so that an installation works without the source tree and may move), else
// those of the source tree it was built from.
std::string DefaultResultsFolder()
{
    std::error_code error;
    // If /proc/self/exe cannot be read, error is set and the function falls back to the source
    // tree's results.
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (!error) {
        // lexically_normal folds the ".." steps of the installed path without touching the disk.
        const fs::path installed = (program.parent_path() / QUORLIN_INSTALLED_RESULTS).lexically_normal();
        // With an error code this returns false instead of throwing, so a missing installed folder
        // falls through to QUORLIN_SOURCE_RESULTS.
        if (fs::is_directory(installed, error))
            return installed.string();
    }
    return QUORLIN_SOURCE_RESULTS;
}

void PrintUsage(std::FILE* out, const char* program)
{
    std::fprintf(out,
                 "usage: %s [--results <folder>] [<data folder> [<build day yyyymmdd>]]\n"
                 "Builds Quorlin's sample data directory in <data folder> (sample-data by default) from the\n"
                 "results CSV files of five leagues. The results are read from <folder>; by default from the\n"
                 "installation's share/quorlin/results beside this program, else from the source tree's\n"
                 "data/results: here %s\n"
                 "The build day dates the invented demo competitions; today by default.\n"
                 "A data folder that holds a sample as it was built is replaced. One that holds changes of\n"
                 "yours (a file changed, added or removed since the build, as its %s records) is kept\n"
                 "beside it as <data folder>.kept-<today yyyymmdd>, numbered when that name is taken.\n",
                 program, DefaultResultsFolder().c_str(), kSampleRecordFileName);
}

// The one line that says why the old folder was kept and where it is.
void ReportKeptFolder(const std::string& folder, const std::string& kept, const std::vector<std::string>& changes)
{
    const std::string keptName = fs::path(kept).filename().string();
    // A single change that is the record file itself means the folder had no record of a build.
    // That case gets its own message.
    if (changes.size() == 1 && changes.front() == kSampleRecordFileName) {
        std::printf("Kept %s as %s: it holds no record of the sample built there (%s).\n", folder.c_str(),
                    keptName.c_str(), kSampleRecordFileName);
        return;
    }
    // The first change is named and the rest are counted. For example, three changes read "<first>
    // and 2 more".
    std::string which = changes.front();
    if (changes.size() > 1)
        which += " and " + std::to_string(changes.size() - 1) + " more";
    std::printf("Kept %s as %s: it holds changes of yours (%s).\n", folder.c_str(), keptName.c_str(), which.c_str());
}

} // namespace

int main(int argc, char* argv[])
{
    std::string resultsFolder;
    std::vector<const char*> arguments;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            PrintUsage(stdout, argv[0]);
            return 0;
        }
        // A trailing "--results" with no folder after it falls to the next branch and ends with a
        // usage error.
        if (std::strcmp(argv[i], "--results") == 0 && i + 1 < argc)
            resultsFolder = argv[++i];
        else if (argv[i][0] == '-' || arguments.size() == 2) {
            PrintUsage(stderr, argv[0]);
            return 2;
        } else
            arguments.push_back(argv[i]);
    }
    const std::string folder = arguments.empty() ? "sample-data" : arguments[0];
    // A build day that is given but invalid comes back as 0 and stops the run below with status 2.
    const int32_t buildDay = arguments.size() == 2 ? ParseBuildDay(arguments[1]) : GetTodayDateNumber();
    if (buildDay == 0) {
        std::fprintf(stderr, "not a day yyyymmdd: %s\n", arguments[1]);
        return 2;
    }
    if (resultsFolder.empty())
        resultsFolder = DefaultResultsFolder();
    std::error_code error;
    if (!fs::is_directory(resultsFolder, error)) {
        std::fprintf(stderr, "no results folder %s: name one with --results\n", resultsFolder.c_str());
        return 2;
    }
    std::string problem;
    // The cipher is set up before anything is written. Every path past this point reaches
    // ReleaseFieldCipher, because the catch sets status instead of returning.
    if (!InitFieldCipher(problem)) {
        std::fprintf(stderr, "the data-file cipher cannot be set up: %s\n", problem.c_str());
        return 1;
    }
    int status = 0;
    try {
        // Absolute before the old folder moves: "." would follow it.
        std::string dataFolder = fs::absolute(folder).lexically_normal().string();
        // Trailing slashes are dropped, but a lone "/" is kept. For example, "/tmp/data/" becomes
        // "/tmp/data", so the path names the folder itself.
        while (dataFolder.size() > 1 && dataFolder.back() == '/')
            dataFolder.pop_back();
        std::vector<std::string> changes;
        // The kept folder is dated by today, not by the build day.
        const std::string kept = MakeWayForSample(dataFolder, GetTodayDateNumber(), changes);
        if (!kept.empty())
            ReportKeptFolder(folder, kept, changes);
        const int files = BuildSampleDataDirectory(resultsFolder, dataFolder, buildDay);
        // The record is written after the build, so it describes the files just produced. A later
        // run compares the folder against it.
        WriteSampleRecord(dataFolder);
        std::printf("%d competition files written to %s from the results in %s\n", files, folder.c_str(),
                    resultsFolder.c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        status = 1;
    }
    ReleaseFieldCipher();
    return status;
}
