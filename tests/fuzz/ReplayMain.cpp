// Feeds every file in the folders (or the files) named on the command line to a fuzz target
// once, as libFuzzer would, so that the corpus and every input that ever failed are checked
// without libFuzzer. Fails when nothing at all was replayed.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace {

namespace fs = std::filesystem;

// The regular files of a folder, in name order and without hidden ones, or the file itself.
std::vector<fs::path> Inputs(const fs::path& path) {
    if (fs::is_regular_file(path))
        return {path};
    std::vector<fs::path> inputs;
    if (fs::is_directory(path))
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(path))
            if (entry.is_regular_file() && entry.path().filename().string().front() != '.')
                inputs.push_back(entry.path());
    std::sort(inputs.begin(), inputs.end());
    return inputs;
}

// The input in a buffer of exactly its size, so that a read past its end is caught.
void Replay(const fs::path& path) {
    std::ifstream stream(path, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(stream), {}};
    const auto data = std::make_unique<uint8_t[]>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), data.get());
    std::printf("replaying %s (%zu bytes)\n", path.c_str(), bytes.size());
    std::fflush(stdout);
    LLVMFuzzerTestOneInput(data.get(), bytes.size());
}

} // namespace

int main(int argc, char** argv) {
    if (LLVMFuzzerInitialize)
        LLVMFuzzerInitialize(&argc, &argv);
    size_t replayed = 0;
    for (int i = 1; i < argc; ++i)
        for (const fs::path& input : Inputs(argv[i])) {
            Replay(input);
            ++replayed;
        }
    std::printf("%zu inputs replayed\n", replayed);
    std::fflush(stdout);
    return replayed > 0 ? 0 : 1;
}
