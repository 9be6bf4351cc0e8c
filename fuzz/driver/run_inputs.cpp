// The entry point of a fuzz target in the ordinary build, where there is no libFuzzer: it runs the
// target once on the empty input, as libFuzzer begins, and once on every file under the folders
// and files it is given, in name order. ctest runs each target over its corpus this way, so a
// target that stops building, or fails on an input it was once given, fails the build's tests.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

namespace fs = std::filesystem;

// The files of `place`, itself when it is a file; empty and false when it is neither.
bool collect(const fs::path& place, std::vector<fs::path>& files)
{
    std::error_code error;
    if (fs::is_regular_file(place, error)) {
        files.push_back(place);
        return true;
    }
    if (!fs::is_directory(place, error))
        return false;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(place, error)) {
        if (entry.is_regular_file(error))
            files.push_back(entry.path());
    }
    return !error;
}

// The input in a block of exactly its size, so that a read past its end is one past the block.
bool runOn(const fs::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    if (!stream.eof() && stream.fail())
        return false;
    const std::unique_ptr<uint8_t[]> data(new uint8_t[bytes.size()]);
    std::copy(bytes.begin(), bytes.end(), data.get());
    LLVMFuzzerTestOneInput(data.get(), bytes.size());
    return true;
}

}

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <corpus folder or input file>...\n", argv[0]);
        return 2;
    }
    std::vector<fs::path> inputs;
    for (int i = 1; i < argc; ++i) {
        if (!collect(argv[i], inputs)) {
            std::fprintf(stderr, "%s: no such file or folder, or it cannot be read\n", argv[i]);
            return 2;
        }
    }
    std::sort(inputs.begin(), inputs.end());
    const std::unique_ptr<uint8_t[]> empty(new uint8_t[0]);
    LLVMFuzzerTestOneInput(empty.get(), 0);
    for (const fs::path& input : inputs) {
        // Named before it runs: a crash's output ends with the input that caused it.
        std::fprintf(stderr, "%s\n", input.c_str());
        std::fflush(stderr);
        if (!runOn(input)) {
            std::fprintf(stderr, "%s cannot be read\n", input.c_str());
            return 2;
        }
    }
    std::fprintf(stderr, "%zu inputs ran\n", inputs.size() + 1);
    return 0;
}
