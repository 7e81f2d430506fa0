#pragma once

#include <QtGlobal>

// What reading outside data (a file, a paste, a drop) may hold in memory: eight
// times its bytes and 64 MB, the bound every reader of outside data keeps.
namespace OutsideData {

inline constexpr qint64 BytesPerByte = 8;
inline constexpr qint64 Allowance = 64LL << 20;

[[nodiscard]] constexpr qint64 BoundOf(qint64 bytes)
{
    return (bytes > 0 ? bytes : 0) * BytesPerByte + Allowance;
}

}
