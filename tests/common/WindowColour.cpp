// Prints how many pixels of a window on the X server show a colour, so that a
// script can tell whether a window shows a picture of that colour as a person
// sees it: what the screen shows where the window stands, read straight
// through the X protocol.
//   kulinaro_window_colour <window id> <colour as rrggbb>
// A pixel counts when each of its channels lies within 16 of the colour's, as
// a scaled picture's inner pixels do.
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

template<typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

constexpr int Tolerance = 16;

int fail(const char *text)
{
    std::fprintf(stderr, "kulinaro_window_colour: %s\n", text);
    return 2;
}

bool near(std::uint8_t channel, unsigned long wanted)
{
    return std::abs(int(channel) - int(wanted & 0xff)) <= Tolerance;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 3)
        return fail("usage: kulinaro_window_colour <window id> <rrggbb>");
    const auto window = xcb_window_t(std::stoul(argv[1], nullptr, 0));
    const unsigned long colour = std::stoul(argv[2], nullptr, 16);
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection))
        return fail("no X server");
    const xcb_setup_t *setup = xcb_get_setup(connection);
    const xcb_screen_t *screen = xcb_setup_roots_iterator(setup).data;
    const Reply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr), &std::free);
    const Reply<xcb_translate_coordinates_reply_t> place(
        xcb_translate_coordinates_reply(connection, xcb_translate_coordinates(connection, window, screen->root, 0, 0),
                                        nullptr),
        &std::free);
    if (!geometry || !place)
        return fail("no such window");
    // The screen's part of the window: a window partly off the screen has no pixels there.
    const int left = std::max(0, int(place->dst_x));
    const int top = std::max(0, int(place->dst_y));
    const int right = std::min(int(screen->width_in_pixels), place->dst_x + geometry->width);
    const int bottom = std::min(int(screen->height_in_pixels), place->dst_y + geometry->height);
    if (right <= left || bottom <= top)
        return fail("the window is not on the screen");
    const Reply<xcb_get_image_reply_t> image(
        xcb_get_image_reply(connection,
                            xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, screen->root, std::int16_t(left),
                                          std::int16_t(top), std::uint16_t(right - left),
                                          std::uint16_t(bottom - top), ~0U),
                            nullptr),
        &std::free);
    // A screen of 24 bits a pixel keeps each in 32, blue first.
    if (!image || image->depth != 24 || setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST)
        return fail("the screen is not read as 24-bit pixels");
    const std::uint8_t *pixels = xcb_get_image_data(image.get());
    const int count = xcb_get_image_data_length(image.get()) / 4;
    long shown = 0;
    for (int i = 0; i < count; ++i) {
        const std::uint8_t *pixel = pixels + 4 * i;
        if (near(pixel[0], colour) && near(pixel[1], colour >> 8) && near(pixel[2], colour >> 16))
            ++shown;
    }
    std::printf("%ld\n", shown);
    xcb_disconnect(connection);
    return 0;
}
