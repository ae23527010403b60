/*
 * Asks the X server whether a compositing manager is present when Qt runs on xcb, and answers true
 * on other platforms. Where the question cannot be put, blending is assumed.
 */
#include "platform/WindowBlending.h"

#include <QGuiApplication>

#ifdef KV_HAVE_XCB
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#include <cstdlib>
#endif

namespace kv::platform {

namespace {

#ifdef KV_HAVE_XCB
// A compositing manager owns the selection _NET_WM_CM_S0 (of the first screen) while it runs.
bool x11CompositorRuns()
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return true;
    static const char name[] = "_NET_WM_CM_S0";
    // The argument 1 asks for an existing atom only, so XCB_ATOM_NONE means that no client has
    // used the name and no compositor runs. The length leaves out the terminating zero.
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, sizeof name - 1, name), nullptr);
    if (!atom)
        return true;
    xcb_get_selection_owner_reply_t* owner =
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, atom->atom), nullptr);
    const bool runs = atom->atom == XCB_ATOM_NONE ? false : owner && owner->owner != XCB_WINDOW_NONE;
    // xcb replies belong to the caller; free accepts a null owner.
    std::free(owner);
    std::free(atom);
    return runs;
}
#endif

}  // namespace

bool desktopBlendsWindows()
{
#ifdef KV_HAVE_XCB
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        return x11CompositorRuns();
#endif
    return true;
}

}  // namespace kv::platform
