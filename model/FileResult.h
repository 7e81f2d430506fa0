#pragma once

// Results of loading and saving a data file; the numbers are the ones the
// windows show and the callers compare with.
enum class TFileResult : int {
    Success = 1,
    Missing = 3,
    ReadError = 4,
    CannotCreate = 5,
    SectionUnreadable = 6,
    WriteError = 7,
    DependentNotWritten = 12,
    WrongKind = 13,
};
