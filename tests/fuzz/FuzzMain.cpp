/*
 * Hosts every registered fuzz target in one libFuzzer program. Registrations from static
 * initializers fill three maps keyed by name. LLVMFuzzerInitialize then picks the target named in
 * KULINARO_FUZZ_TARGET, and the libFuzzer entry points forward each input to that target and each
 * mutation to its mutator, if it has one. The maps are function-local statics, so they exist
 * before any other file's static initializer registers into them.
 */
#include "FuzzTarget.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <random>
#include <string>

namespace {

std::map<std::string, TFuzzTarget> &fuzzTargets()
{
    static std::map<std::string, TFuzzTarget> targets;
    return targets;
}

std::map<std::string, TFuzzMutator> &fuzzMutators()
{
    static std::map<std::string, TFuzzMutator> mutators;
    return mutators;
}

std::map<std::string, TFuzzSetUp> &fuzzSetUps()
{
    static std::map<std::string, TFuzzSetUp> setUps;
    return setUps;
}

// Set once by LLVMFuzzerInitialize and read by the entry points for every input.
TFuzzTarget chosenTarget = nullptr;
TFuzzMutator chosenMutator = nullptr;
int inputsThatReachedTheReader = 0;

void failWhenNoInputReachedTheReader()
{
    if (inputsThatReachedTheReader > 0)
        return;
    std::fprintf(stderr, "%s: no input reached the reader\n", std::getenv("KULINARO_FUZZ_TARGET"));
    // _Exit ends the program at once with status 1 from inside the exit handler.
    std::_Exit(1);
}

} // namespace

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t *data, std::size_t size, std::size_t maxSize);

void FuzzReaderReached()
{
    ++inputsThatReachedTheReader;
}

bool RegisterFuzzTarget(const char *name, TFuzzTarget target)
{
    // emplace keeps the first registration of a name and ignores a later one with the same name;
    // returning true lets the macros use the call to initialize a static bool.
    fuzzTargets().emplace(name, target);
    return true;
}

bool RegisterFuzzMutator(const char *name, TFuzzMutator mutator)
{
    fuzzMutators().emplace(name, mutator);
    return true;
}

bool RegisterFuzzSetUp(const char *name, TFuzzSetUp setUp)
{
    fuzzSetUps().emplace(name, setUp);
    return true;
}

std::size_t GrowingTextMutator(std::uint8_t *data, std::size_t size, std::size_t maxSize, unsigned seed)
{
    std::minstd_rand random(seed);
    // Seven of eight calls, and every call on an empty or full input, fall through to libFuzzer's
    // own mutation.
    if (size == 0 || size >= maxSize || random() % 8 != 0)
        return LLVMFuzzerMutate(data, size, maxSize);
    // A stretch of up to a few recipes, repeated right after itself.
    const std::size_t begin = random() % size;
    const std::size_t length = 1 + random() % std::min<std::size_t>(size - begin, 4096);
    // Counts how many copies of the stretch fit in the free space; for example, size 10, maxSize
    // 100 and length 3 give room 30.
    const std::size_t room = (maxSize - size) / length;
    if (room == 0)
        return LLVMFuzzerMutate(data, size, maxSize);
    const std::size_t copies = 1 + random() % std::min<std::size_t>(room, 5000);
    const std::size_t end = begin + length;
    // Moves the tail to open a gap after the stretch: with begin 2, length 3 and 4 copies, the 5
    // tail bytes move from 5 to 17, the copies fill 5..16, and the new size is 22.
    std::memmove(data + end + copies * length, data + end, size - end);
    for (std::size_t i = 1; i <= copies; ++i)
        std::memcpy(data + begin + i * length, data + begin, length);
    return size + copies * length;
}

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    const char *name = std::getenv("KULINARO_FUZZ_TARGET");
    // An unset variable is looked up as an empty name, which no "fuzz_" registration carries, so
    // the run lists the known names and stops with status 2.
    const auto found = fuzzTargets().find(name ? name : "");
    if (found == fuzzTargets().end()) {
        std::fprintf(stderr, "KULINARO_FUZZ_TARGET names none of the fuzz targets:");
        for (const auto &[known, target] : fuzzTargets())
            std::fprintf(stderr, " %s", known.c_str());
        std::fprintf(stderr, "\n");
        std::exit(2);
    }
    chosenTarget = found->second;
    if (std::getenv("KULINARO_FUZZ_EXPECT_READER"))
        std::atexit(failWhenNoInputReachedTheReader);
    if (const auto mutator = fuzzMutators().find(found->first); mutator != fuzzMutators().end())
        chosenMutator = mutator->second;
    // The set-up runs here, before the first input, and only for the chosen target.
    if (const auto setUp = fuzzSetUps().find(found->first); setUp != fuzzSetUps().end())
        setUp->second();
    return 0;
}

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t *data, std::size_t size, std::size_t maxSize,
                                               unsigned int seed)
{
    return chosenMutator ? chosenMutator(data, size, maxSize, seed) : LLVMFuzzerMutate(data, size, maxSize);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    return chosenTarget(data, size);
}
