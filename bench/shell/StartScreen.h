/*
 * Opens one connection to the display, looks up the root window and two atoms, and then answers
 * each call by asking the server again. Each question sends a request and waits for its reply, and
 * a reply that does not come turns into an empty result instead of an error. Nothing about the
 * windows is cached, so two calls may see different screens. Callers check Connected before they
 * ask for windows or pictures.
 */
#pragma once
// What a virtual X display shows, read straight from the X server (xcb), so
// that a benchmark polling it many times a second spends little beside the
// program it times: the viewable top-level windows with their titles and
// rectangles, and the pixels of a part of the screen. Without a window
// manager a program's top-level windows are the root window's children.

#include <QtCore/QRect>
#include <QtCore/QString>
#include <QtGui/QImage>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

struct TScreenWindow
{
    xcb_window_t Id = 0;
    QString Title;
    // Relative to the parent, which for these windows is the root, so it can go straight to
    // Picture.
    QRect Screen;
};

class TStartScreen
{
public:
    // xcb_connect returns an object even when it fails, and that too must be disconnected, so it
    // is owned before the error check. After an error FRoot stays 0, which Connected tests.
    explicit TStartScreen(const QString &ADisplay)
        : FConnection(xcb_connect(ADisplay.toLocal8Bit().constData(), nullptr))
    {
        if (xcb_connection_has_error(FConnection.get()))
            return;
        FRoot = xcb_setup_roots_iterator(xcb_get_setup(FConnection.get())).data->root;
        FUtf8Title = Atom("_NET_WM_NAME");
        FUtf8 = Atom("UTF8_STRING");
    }

    bool Connected() const { return FRoot != 0; }

    // The viewable top-level windows, bottom first.
    std::vector<TScreenWindow> Windows() const
    {
        std::vector<TScreenWindow> windows;
        const Reply<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(Connection(), xcb_query_tree(Connection(), FRoot), nullptr));
        if (!tree)
            return windows;
        // The list lies inside the reply and is valid only as long as tree is.
        const xcb_window_t *children = xcb_query_tree_children(tree.get());
        for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i)
            if (IsViewable(children[i]))
                windows.push_back({children[i], Title(children[i]), Rect(children[i])});
        return windows;
    }

    // The pixels of ARect of the screen; null when the server refused.
    QImage Picture(const QRect &ARect) const
    {
        // Cuts off what lies left of or above the screen and keeps the numbers within the
        // request's 16-bit fields: a window 100 wide at x = -10 becomes 90 wide at 0.
        const QRect area = ARect & QRect(0, 0, 32767, 32767);
        const Reply<xcb_get_image_reply_t> image(xcb_get_image_reply(
            Connection(),
            xcb_get_image(Connection(), XCB_IMAGE_FORMAT_Z_PIXMAP, FRoot, std::int16_t(area.x()), std::int16_t(area.y()),
                          std::uint16_t(area.width()), std::uint16_t(area.height()), ~0u),
            nullptr));
        // The image below is read as 4 bytes a pixel, so 100 by 50 pixels need at least 20,000
        // bytes; other depths are refused.
        if (!image || image->depth != 24
            || xcb_get_image_data_length(image.get()) < area.width() * area.height() * 4)
            return {};
        // This QImage only points into the reply, which is freed on return, so the result must be
        // a deep copy.
        return QImage(xcb_get_image_data(image.get()), area.width(), area.height(), area.width() * 4,
                      QImage::Format_RGB32)
            .copy();
    }

private:
    struct TFree
    {
        // xcb allocates replies with malloc, so they need free, not delete.
        void operator()(void *APointer) const { std::free(APointer); }
    };
    template <typename T> using Reply = std::unique_ptr<T, TFree>;
    struct TDisconnect
    {
        void operator()(xcb_connection_t *AConnection) const { xcb_disconnect(AConnection); }
    };

    xcb_connection_t *Connection() const { return FConnection.get(); }

    xcb_atom_t Atom(const char *AName) const
    {
        // The 0 asks the server to create the atom if no program has used the name yet.
        const Reply<xcb_intern_atom_reply_t> atom(xcb_intern_atom_reply(
            Connection(), xcb_intern_atom(Connection(), 0, std::uint16_t(std::strlen(AName)), AName), nullptr));
        return atom ? atom->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

    bool IsViewable(xcb_window_t AWindow) const
    {
        const Reply<xcb_get_window_attributes_reply_t> attributes(xcb_get_window_attributes_reply(
            Connection(), xcb_get_window_attributes(Connection(), AWindow), nullptr));
        // A window may close between the tree query and this one; its missing reply counts as not
        // viewable.
        return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    }

    QString Title(xcb_window_t AWindow) const
    {
        // The length is in 4-byte units, so at most 4,096 bytes of title are read. A property of
        // another type than FUtf8 comes back without a value and gives an empty title.
        const Reply<xcb_get_property_reply_t> title(xcb_get_property_reply(
            Connection(), xcb_get_property(Connection(), 0, AWindow, FUtf8Title, FUtf8, 0, 1024), nullptr));
        if (!title)
            return {};
        return QString::fromUtf8(static_cast<const char *>(xcb_get_property_value(title.get())),
                                 xcb_get_property_value_length(title.get()));
    }

    QRect Rect(xcb_window_t AWindow) const
    {
        const Reply<xcb_get_geometry_reply_t> geometry(
            xcb_get_geometry_reply(Connection(), xcb_get_geometry(Connection(), AWindow), nullptr));
        return geometry ? QRect(geometry->x, geometry->y, geometry->width, geometry->height) : QRect();
    }

    std::unique_ptr<xcb_connection_t, TDisconnect> FConnection;
    xcb_window_t FRoot = 0;
    xcb_atom_t FUtf8Title = XCB_ATOM_NONE;
    xcb_atom_t FUtf8 = XCB_ATOM_NONE;
};
