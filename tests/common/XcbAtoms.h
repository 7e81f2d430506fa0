#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

// An X reply, freed as xcb asks.
template<typename T>
using XcbReply = std::unique_ptr<T, decltype(&std::free)>;

// The atom of that name, XCB_ATOM_NONE when the server gives none.
inline xcb_atom_t XcbAtomNamed(xcb_connection_t *connection, const char *name)
{
    const XcbReply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::uint16_t(std::strlen(name)), name),
                              nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}
