// Builds Quorlin's sample data directory from the results CSV files.
//   make_sample_data <results folder> <data folder>

#include "sample_data.h"

#include "storage/field_cipher.h"

#include <cstdio>
#include <exception>

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <results folder> <data folder>\n", argv[0]);
        return 2;
    }
    std::string error;
    if (!InitFieldCipher(error)) {
        std::fprintf(stderr, "the data-file cipher cannot be set up: %s\n", error.c_str());
        return 1;
    }
    try {
        const int files = BuildSampleDataDirectory(argv[1], argv[2]);
        std::printf("%d competition files written to %s\n", files, argv[2]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        ReleaseFieldCipher();
        return 1;
    }
    ReleaseFieldCipher();
    return 0;
}
