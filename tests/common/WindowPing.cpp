// Asks a window of the program whether it answers (_NET_WM_PING), so that a
// check knows the program has handled the keys and clicks sent before: the
// program answers from its event loop, in the order the X server delivered.
// It is asked twice, as the keys of the first turn of the loop reach their
// widgets after its answer. Exits with 0 once answered, 1 when no answer came
// within a minute (a loaded machine) or the window is gone, 2 without an X
// server or a window id.
// Argument: the window's id, as xdotool prints it.
#include "XcbAtoms.h"

#include <xcb/xcb.h>

#include <poll.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// A ping the window's owner answers by sending it back to the root window.
struct TPing {
    xcb_atom_t Protocols;
    xcb_atom_t Ping;
    xcb_window_t Window;
    std::uint32_t Mark;
};

// False when the window is gone.
bool send(xcb_connection_t *connection, const TPing &ping)
{
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = ping.Window;
    message.type = ping.Protocols;
    message.data.data32[0] = ping.Ping;
    message.data.data32[1] = ping.Mark;
    message.data.data32[2] = ping.Window;
    const XcbReply<xcb_generic_error_t> error(
        xcb_request_check(connection, xcb_send_event_checked(connection, 0, ping.Window, XCB_EVENT_MASK_NO_EVENT,
                                                             reinterpret_cast<const char *>(&message))),
        &std::free);
    return !error;
}

bool isAnswer(const xcb_generic_event_t &event, const TPing &ping)
{
    if ((event.response_type & 0x7f) != XCB_CLIENT_MESSAGE)
        return false;
    const auto &message = reinterpret_cast<const xcb_client_message_event_t &>(event);
    return message.type == ping.Protocols && message.data.data32[0] == ping.Ping
           && message.data.data32[1] == ping.Mark && message.data.data32[2] == ping.Window;
}

bool answered(xcb_connection_t *connection, const TPing &ping)
{
    if (!send(connection, ping))
        return false;
    pollfd descriptor{xcb_get_file_descriptor(connection), POLLIN, 0};
    for (int waited = 0; waited < 60000; waited += 100) {
        while (xcb_generic_event_t *event = xcb_poll_for_event(connection)) {
            const bool answer = isAnswer(*event, ping);
            std::free(event);
            if (answer)
                return true;
        }
        if (xcb_connection_has_error(connection))
            return false;
        poll(&descriptor, 1, 100);
    }
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    const xcb_window_t window = argc == 2 ? xcb_window_t(std::strtoul(argv[1], nullptr, 0)) : 0;
    if (window == 0) {
        std::fputs("usage: kulinaro_window_ping <window id>\n", stderr);
        return 2;
    }
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fputs("kulinaro_window_ping: no X server\n", stderr);
        return 2;
    }
    // The answer goes to the root window, to those that listen to its structure
    // (Qt) or to its children's (what the window manager protocol names).
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const std::uint32_t listen = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, screen->root, XCB_CW_EVENT_MASK, &listen);
    const xcb_atom_t protocols = XcbAtomNamed(connection, "WM_PROTOCOLS");
    const xcb_atom_t ping = XcbAtomNamed(connection, "_NET_WM_PING");
    bool ok = true;
    for (std::uint32_t round = 1; ok && round <= 2; ++round)
        ok = answered(connection, {protocols, ping, window, 0x4b554c00U + round});
    xcb_disconnect(connection);
    return ok ? 0 : 1;
}
