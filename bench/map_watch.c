/* Waits, on the display of $DISPLAY, for a window of the given title to be
 * viewable and prints the time it saw it, CLOCK_REALTIME in nanoseconds:
 *
 *     map_watch TITLE
 *
 * Prints "ready" first, once it listens. It looks when the root window's
 * children are mapped or reparented (a window manager maps a frame), and
 * every 50 ms besides, so it adds nothing to the X server's work while a
 * program starts, unlike polling with xdotool. */
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <xcb/xcb.h>

static xcb_connection_t* connection;
static const char* title;

static int HasTitle(xcb_window_t window) {
    xcb_get_property_reply_t* name = xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, window, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 256), NULL);
    if (!name) return 0;
    const int length = xcb_get_property_value_length(name);
    const int same =
        length == (int)strlen(title) && memcmp(xcb_get_property_value(name), title, (size_t)length) == 0;
    free(name);
    return same;
}

static int IsViewable(xcb_window_t window) {
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), NULL);
    const int viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    free(attributes);
    return viewable;
}

/* The window or one below it: a window manager's frame holds the program's
 * window one or two levels down. */
static int Shows(xcb_window_t window, int levels) {
    if (IsViewable(window) && HasTitle(window)) return 1;
    if (levels == 0) return 0;
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, window), NULL);
    if (!tree) return 0;
    const xcb_window_t* children = xcb_query_tree_children(tree);
    const int count = xcb_query_tree_children_length(tree);
    int found = 0;
    for (int i = 0; i < count && !found; ++i) found = Shows(children[i], levels - 1);
    free(tree);
    return found;
}

int main(int argc, char** argv) {
    if (argc != 2) {
        fputs("usage: map_watch TITLE\n", stderr);
        return 2;
    }
    title = argv[1];
    connection = xcb_connect(NULL, NULL);
    if (xcb_connection_has_error(connection)) {
        fputs("map_watch: cannot open the display\n", stderr);
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);
    puts("ready");
    fflush(stdout);

    struct pollfd events = {xcb_get_file_descriptor(connection), POLLIN, 0};
    for (;;) {
        int look = poll(&events, 1, 50) == 0;
        xcb_generic_event_t* event;
        while ((event = xcb_poll_for_event(connection))) {
            const int type = event->response_type & 0x7f;
            if (type == XCB_MAP_NOTIFY || type == XCB_REPARENT_NOTIFY) look = 1;
            free(event);
        }
        if (xcb_connection_has_error(connection)) return 1;
        if (look && Shows(root, 3)) {
            struct timespec now;
            clock_gettime(CLOCK_REALTIME, &now);
            printf("%lld\n", (long long)now.tv_sec * 1000000000LL + now.tv_nsec);
            return 0;
        }
    }
}
