#pragma once

/** Makes the X display ready for top-level windows (the progress window) in tests.

    A bare X server, as xvfb-run starts it, has no window manager, so atoms such as
    WM_PROTOCOLS and WM_STATE do not exist when the framework connects and looks them up; the
    framework then uses "no atom" on every window it opens, the server refuses it, and Xlib
    ends the process. Creating those atoms and handing them to the framework's connection is
    enough. Does nothing where a window manager made them already, or off X11. */
void prepareDesktopForWindows();
