#pragma once

/** Makes the X display ready for top-level windows (the progress window) in tests.

    A bare X server, as xvfb-run starts it, has no window manager, so the atom WM_PROTOCOLS
    does not exist when the framework connects and looks it up; the framework then sets that
    property with no atom on every window it opens, the server refuses it, and Xlib ends the
    process. Creating the atom and handing it to the framework's connection is enough. Does
    nothing where a window manager made it already, or off X11. */
void prepareDesktopForWindows();
