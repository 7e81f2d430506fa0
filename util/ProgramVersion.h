#pragma once

#include <QString>

#include <cstdint>

// The program's version, taken from the build.

struct ProgramVersionNumbers {
    std::uint16_t major = 0;
    std::uint16_t minor = 0;
    std::uint16_t release = 0;
    std::uint16_t build = 0;
};

enum class VersionTextForm {
    ThreeNumbers = 0, // "4.9.1", also the version of the data file headers
    FourNumbers = 1,  // "4.9.1.1"
    WithBuild = 2,    // "4.9.1 (Build 1)"
};

[[nodiscard]] ProgramVersionNumbers GetProgramVersion();
[[nodiscard]] QString VersionText(const ProgramVersionNumbers &version, VersionTextForm form);
[[nodiscard]] QString ProgramVersionText(VersionTextForm form);
