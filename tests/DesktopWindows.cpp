// Gives the framework's X11 connection the window-manager atoms it needs, creating any that it
// found missing when it connected. The define exposes the framework's X11 declarations that this
// uses.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "DesktopWindows.h"

#include <juce_gui_basics/juce_gui_basics.h>

void prepareDesktopForWindows()
{
   #if JUCE_LINUX
    auto* windowSystem = juce::XWindowSystem::getInstance();
    auto* display = windowSystem->getDisplay();

    // Without a display there is no connection to prepare.
    if (display == nullptr)
        return;

    // The framework keeps the atoms it looked up at connection time and uses some of them
    // without checking that they exist.
    auto& atoms = const_cast<juce::XWindowSystemUtilities::Atoms&> (windowSystem->getAtoms());
    auto* x11 = juce::X11Symbols::getInstance();
    // Holds the framework's X lock while the shared connection is used.
    const juce::XWindowSystemUtilities::ScopedXLock lock;

    // Interns only atoms still None, so an atom the framework already found is kept; passing False
    // to xInternAtom creates a missing atom.
    const auto create = [&] (Atom& atom, const char* name)
    {
        if (atom == None)
            atom = x11->xInternAtom (display, name, False);
    };

    create (atoms.protocols, "WM_PROTOCOLS");
    create (atoms.protocolList[juce::XWindowSystemUtilities::Atoms::TAKE_FOCUS], "WM_TAKE_FOCUS");
    create (atoms.protocolList[juce::XWindowSystemUtilities::Atoms::DELETE_WINDOW], "WM_DELETE_WINDOW");
    create (atoms.protocolList[juce::XWindowSystemUtilities::Atoms::PING], "_NET_WM_PING");
    create (atoms.changeState, "WM_CHANGE_STATE");
    create (atoms.state, "WM_STATE");
    create (atoms.windowType, "_NET_WM_WINDOW_TYPE");
    create (atoms.windowState, "_NET_WM_STATE");
    create (atoms.windowStateHidden, "_NET_WM_STATE_HIDDEN");
   #endif
}
