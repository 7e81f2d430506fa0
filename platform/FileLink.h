#pragma once

#include <QString>

#include <atomic>

// Gives the file at source a second name, target, which is replaced in one
// step: the backup of a file that is only ever replaced, never written in
// place, without copying its bytes. Symbolic links are followed to the file.
// False where the file system refuses links (or the link cannot be made);
// an older target then stays as it was.
[[nodiscard]] bool LinkFileAtomically(const QString &source, const QString &target);

// File system faults tests let happen on purpose; none in the program.
struct FileLinkFaults {
    // Links are refused as a file system without them refuses them.
    static inline std::atomic<bool> Refused{false};
};
