#include "FuzzTarget.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

namespace {

std::map<std::string, TFuzzTarget> &fuzzTargets()
{
    static std::map<std::string, TFuzzTarget> targets;
    return targets;
}

TFuzzTarget chosenTarget = nullptr;

} // namespace

bool RegisterFuzzTarget(const char *name, TFuzzTarget target)
{
    fuzzTargets().emplace(name, target);
    return true;
}

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    const char *name = std::getenv("KULINARO_FUZZ_TARGET");
    const auto found = fuzzTargets().find(name ? name : "");
    if (found == fuzzTargets().end()) {
        std::fprintf(stderr, "KULINARO_FUZZ_TARGET names none of the fuzz targets:");
        for (const auto &[known, target] : fuzzTargets())
            std::fprintf(stderr, " %s", known.c_str());
        std::fprintf(stderr, "\n");
        std::exit(2);
    }
    chosenTarget = found->second;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    return chosenTarget(data, size);
}
