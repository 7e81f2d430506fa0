#pragma once

#include <cstddef>
#include <cstdint>

// All fuzz targets live in one program (one link instead of one a target);
// the test run picks a target by its name in KULINARO_FUZZ_TARGET.
using TFuzzTarget = int (*)(const std::uint8_t *data, std::size_t size);

bool RegisterFuzzTarget(const char *name, TFuzzTarget target);

// KULINARO_FUZZ_TARGET(mealmaster)(const std::uint8_t *data, std::size_t size) { ... }
// defines the target "fuzz_mealmaster".
#define KULINARO_FUZZ_TARGET(name)                                                                           \
    static int name##FuzzInput(const std::uint8_t *data, std::size_t size);                                 \
    [[maybe_unused]] static const bool name##FuzzRegistered = RegisterFuzzTarget("fuzz_" #name, &name##FuzzInput); \
    static int name##FuzzInput

// A target calls this when its reader made something of the input (a recipe,
// an entry, a value). With KULINARO_FUZZ_EXPECT_READER set, the program fails
// at its end when no input got that far: the test run checks so that each
// target's seeds reach its reader.
void FuzzReaderReached();

// A target's own mutator, in place of libFuzzer's (LLVMFuzzerCustomMutator).
using TFuzzMutator = std::size_t (*)(std::uint8_t *data, std::size_t size, std::size_t maxSize, unsigned seed);

bool RegisterFuzzMutator(const char *name, TFuzzMutator mutator);

// libFuzzer keeps inputs near the size of its seeds. This mutator now and then
// repeats a stretch of the input up to thousands of times, so that exchange
// texts pass the line reader's 1 MiB window and hold thousands of recipes;
// else it mutates as libFuzzer does.
std::size_t GrowingTextMutator(std::uint8_t *data, std::size_t size, std::size_t maxSize, unsigned seed);

// KULINARO_FUZZ_MUTATOR(mealmaster, GrowingTextMutator); after the target.
#define KULINARO_FUZZ_MUTATOR(name, mutator) \
    [[maybe_unused]] static const bool name##MutatorRegistered = RegisterFuzzMutator("fuzz_" #name, mutator)

// Runs before the chosen target's first input, only for that target.
using TFuzzSetUp = void (*)();

bool RegisterFuzzSetUp(const char *name, TFuzzSetUp setUp);

#define KULINARO_FUZZ_SET_UP(name, setUp) \
    [[maybe_unused]] static const bool name##SetUpRegistered = RegisterFuzzSetUp("fuzz_" #name, setUp)
