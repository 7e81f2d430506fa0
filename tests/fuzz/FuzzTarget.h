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
