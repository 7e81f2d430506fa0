#pragma once

#include "platform/MachineFaults.h"

#include <new>
#include <utility>

// A refused allocation that unwound through Qt's own code. Qt is built without
// the clean-ups an exception needs, so a lock it held then may stay taken and
// the next call into the same part of Qt wait for ever: whoever catches this
// ends its work without calling there again.
class QtOutOfMemory : public std::bad_alloc
{
public:
    [[nodiscard]] const char *what() const noexcept override { return "out of memory inside Qt"; }
};

// Runs a call into Qt's image writer; out of memory there it throws QtOutOfMemory.
template<typename Call>
decltype(auto) CallImageWriter(Call &&call)
{
    try {
        if (ImageWriterFaults::NextAllocationFails.exchange(false))
            throw std::bad_alloc();
        return std::forward<Call>(call)();
    } catch (const QtOutOfMemory &) {
        throw;
    } catch (const std::bad_alloc &) {
        throw QtOutOfMemory();
    }
}
