// SPDX-License-Identifier: GPL-3.0-or-later
// sinuflex_windowtool: waits on an X server for a shown top-level window whose title begins with a given
// text and prints its title. It sees the Linux program's windows and those of sinuflex.exe under Wine
// alike; scripts/test-windows.sh waits with it for sinuflex.exe's main window.
//
//   sinuflex_windowtool TITLE_PREFIX      exit 0 when found, 1 after 60 s
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace {

// Polls the direct children of the root window, pausing 100 ms between passes, until one qualifies
// or the deadline passes. main resolves two atoms once, and Title uses them to read each
// candidate's name. Each request is followed at once by its blocking reply; xcb hands that reply
// over as malloc memory, which this alias frees on every path, including continue and return.
template <typename T> using TReply = std::unique_ptr<T, decltype(&std::free)>;

// The 0 (only_if_exists) makes the server create an atom no client has named yet, so the result
// stays usable for windows that appear later.
xcb_atom_t Atom(xcb_connection_t *connection, const char *name) {
    const TReply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::uint16_t(std::strlen(name)), name), nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The window's title: _NET_WM_NAME (UTF-8), else WM_NAME.
std::optional<std::string> Title(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t netWmName,
                                 xcb_atom_t utf8) {
    // Order is preference. A property stored under another type comes back with a zero-length
    // value, so it counts as absent and the next pair is tried.
    const std::pair<xcb_atom_t, xcb_atom_t> names[] = {{netWmName, utf8}, {XCB_ATOM_WM_NAME, XCB_ATOM_STRING}};
    for (const auto &[property, type] : names) {
        // The length 1024 counts 32-bit units, so at most 4096 bytes of a title are read.
        const TReply<xcb_get_property_reply_t> reply(
            xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, property, type, 0, 1024), nullptr),
            &std::free);
        // The value carries no terminating zero, hence the explicit length.
        if (reply && xcb_get_property_value_length(reply.get()) > 0)
            return std::string(static_cast<const char *>(xcb_get_property_value(reply.get())),
                               std::size_t(xcb_get_property_value_length(reply.get())));
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s TITLE_PREFIX\n", argv[0]);
        return 2;
    }
    const std::string prefix = argv[1];
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    // xcb_connect never returns null; failure shows only through this call.
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "%s: cannot connect to the X server\n", argv[0]);
        return 2;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const xcb_atom_t netWmName = Atom(connection, "_NET_WM_NAME");
    const xcb_atom_t utf8 = Atom(connection, "UTF8_STRING");

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
        const TReply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr),
                                                  &std::free);
        // Points into the tree reply, so it is valid only while tree lives.
        const xcb_window_t *children = tree ? xcb_query_tree_children(tree.get()) : nullptr;
        for (int i = 0; tree && i < xcb_query_tree_children_length(tree.get()); ++i) {
            const TReply<xcb_get_window_attributes_reply_t> attributes(
                xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, children[i]), nullptr),
                &std::free);
            // A window can vanish after the tree query; its reply is then null and it is skipped.
            // Override-redirect windows are typically menus and tooltips.
            if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE || attributes->override_redirect)
                continue;
            const std::optional<std::string> title = Title(connection, children[i], netWmName, utf8);
            // A title shorter than the prefix fails too: "Si" against "Sin" compares unequal.
            if (!title || title->compare(0, prefix.size(), prefix) != 0)
                continue;
            std::printf("%s\n", title->c_str());
            xcb_disconnect(connection);
            return 0;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    xcb_disconnect(connection);
    std::fprintf(stderr, "%s: no window titled \"%s...\" within 60 s\n", argv[0], prefix.c_str());
    return 1;
}
