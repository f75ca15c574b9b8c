// Builds Quorlin's sample data directory from the results CSV files.
//   make_sample_data <results folder> <data folder> [<build day yyyymmdd>]
// The build day dates the generated demo competitions; today by default.

#include "sample_data.h"

#include "model/helpers.h"
#include "storage/field_cipher.h"

#include <cstdio>
#include <cstring>
#include <exception>

namespace {

// "yyyymmdd" of a real calendar day -> its date number; 0 for anything else.
int32_t ParseBuildDay(const char* text)
{
    if (std::strlen(text) != 8 || std::strspn(text, "0123456789") != 8)
        return 0;
    int32_t date = 0;
    for (const char* c = text; *c != '\0'; ++c)
        date = date * 10 + (*c - '0');
    int year, month, day;
    SplitDateNumber(date, year, month, day);
    if (year < 1900 || GetCivilDate(date) != NormalizeCivilDate(year, month, day))
        return 0;
    return date;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: %s <results folder> <data folder> [<build day yyyymmdd>]\n", argv[0]);
        return 2;
    }
    const int32_t buildDay = argc == 4 ? ParseBuildDay(argv[3]) : GetTodayDateNumber();
    if (buildDay == 0) {
        std::fprintf(stderr, "not a day yyyymmdd: %s\n", argv[3]);
        return 2;
    }
    std::string error;
    if (!InitFieldCipher(error)) {
        std::fprintf(stderr, "the data-file cipher cannot be set up: %s\n", error.c_str());
        return 1;
    }
    try {
        const int files = BuildSampleDataDirectory(argv[1], argv[2], buildDay);
        std::printf("%d competition files written to %s\n", files, argv[2]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        ReleaseFieldCipher();
        return 1;
    }
    ReleaseFieldCipher();
    return 0;
}
