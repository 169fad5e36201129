// Runs a fuzz target's entry point over every file of the folders it is given
// (the target's seeds and the crash inputs kept among them), as an ordinary
// test of the normal build: a crash fails it, so CI sees a regression that
// only the fuzzer would otherwise find. One program holds every target; the
// first argument names the one to run.

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

using TFuzzEntry = int (*)(const std::uint8_t *AData, std::size_t ASize);

#define QUILL_FUZZ_TARGET(name) extern "C" int name##_TestOneInput(const std::uint8_t *AData, std::size_t ASize);
#include "FuzzTargets.inc"
#undef QUILL_FUZZ_TARGET

namespace {

struct TFuzzTarget
{
    const char *FName;
    TFuzzEntry FEntry;
};

#define QUILL_FUZZ_TARGET(name) {#name, &name##_TestOneInput},
constexpr TFuzzTarget kTargets[] = {
#include "FuzzTargets.inc"
};
#undef QUILL_FUZZ_TARGET

TFuzzEntry EntryOf(const char *AName)
{
    for (const TFuzzTarget &target : kTargets) {
        if (std::strcmp(target.FName, AName) == 0)
            return target.FEntry;
    }
    return nullptr;
}

int RunSeeds(TFuzzEntry AEntry, const char *AFolder)
{
    int inputs = 0;
    std::error_code error;
    for (const auto &entry : std::filesystem::directory_iterator(AFolder, error)) {
        if (!entry.is_regular_file())
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::printf("%s\n", entry.path().c_str());
        std::fflush(stdout);
        AEntry(reinterpret_cast<const std::uint8_t *>(bytes.data()), bytes.size());
        ++inputs;
    }
    return inputs;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <fuzz target> <seed folder>...\n", argv[0]);
        return 2;
    }
    const TFuzzEntry entry = EntryOf(argv[1]);
    if (!entry) {
        std::fprintf(stderr, "%s: no fuzz target named %s\n", argv[0], argv[1]);
        return 2;
    }
    int inputs = 0;
    for (int i = 2; i < argc; ++i)
        inputs += RunSeeds(entry, argv[i]);
    std::printf("%d inputs\n", inputs);
    return 0;
}
