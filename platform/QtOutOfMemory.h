#pragma once

#include "platform/MachineFaults.h"

#include <QImage>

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

// Runs a call into Qt's image writer that writes picture and returns whether
// it was written; out of memory there it throws QtOutOfMemory.
template<typename Call>
bool CallImageWriter(const QImage &picture, Call &&call)
{
    try {
        if (ImageWriterFaults::NextAllocationFails.exchange(false))
            throw std::bad_alloc();
        if (ImageWriterFaults::Refuses(picture.size()))
            return false;
        return std::forward<Call>(call)();
    } catch (const QtOutOfMemory &) {
        throw;
    } catch (const std::bad_alloc &) {
        throw QtOutOfMemory();
    }
}
