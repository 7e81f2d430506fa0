// Prints the text on the X server's clipboard, so that a script can read what
// a person copied out of a field of the program with Strg+C. It asks the
// clipboard's owner straight through the X protocol: a check reads the
// clipboard hundreds of times, and a toolkit's start would cost more than that.
#include "XcbAtoms.h"

#include <xcb/xcb.h>

#include <poll.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// The owner's answer, or none within half a minute: the program answers once
// it has handled what came before the question, late on a loaded machine.
XcbReply<xcb_selection_notify_event_t> waitForAnswer(xcb_connection_t *connection)
{
    pollfd descriptor{xcb_get_file_descriptor(connection), POLLIN, 0};
    for (int waited = 0; waited < 30000; waited += 100) {
        while (xcb_generic_event_t *event = xcb_poll_for_event(connection)) {
            if ((event->response_type & 0x7f) == XCB_SELECTION_NOTIFY)
                return {reinterpret_cast<xcb_selection_notify_event_t *>(event), &std::free};
            std::free(event);
        }
        if (xcb_connection_has_error(connection))
            break;
        poll(&descriptor, 1, 100);
    }
    return {nullptr, &std::free};
}

} // namespace

int main()
{
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fputs("kulinaro_clipboard_text: no X server\n", stderr);
        return 2;
    }
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_window_t window = xcb_generate_id(connection);
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, screen->root_visual, 0, nullptr);
    const xcb_atom_t property = XcbAtomNamed(connection, "KULINARO_CLIPBOARD_TEXT");
    xcb_convert_selection(connection, window, XcbAtomNamed(connection, "CLIPBOARD"),
                          XcbAtomNamed(connection, "UTF8_STRING"), property, XCB_CURRENT_TIME);
    xcb_flush(connection);
    int status = 1;
    // Without an owner the server answers at once, with no property.
    if (const auto answer = waitForAnswer(connection); answer && answer->property != XCB_ATOM_NONE) {
        const XcbReply<xcb_get_property_reply_t> text(
            xcb_get_property_reply(connection,
                                   xcb_get_property(connection, 1, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0,
                                                    1 << 16),
                                   nullptr),
            &std::free);
        if (text) {
            std::fwrite(xcb_get_property_value(text.get()), 1, std::size_t(xcb_get_property_value_length(text.get())),
                        stdout);
            status = 0;
        }
    }
    xcb_disconnect(connection);
    return status;
}
