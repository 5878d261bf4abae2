/*
 * Builds the MIDI link and the window in initialise and takes them down in reverse order in
 * shutdown. The factory supplies the port layer, a MidiManager is made over it, and the main
 * window owns a CorvaneEditor given that MidiManager. Only one instance may run, and the window's
 * close button goes through systemRequestedQuit, which quits.
 */
#include "app/CorvaneEditorApplication.h"

#include "app/CorvaneEditor.h"
#include "firmware/DefaultTypeface.h"
#include "midi/MidiManager.h"

namespace
{
    // Window resize limits in pixels.
    constexpr int minimumWidth = 496, minimumHeight = 640;
    constexpr int maximumWidth = 1296, maximumHeight = 1180;
}

CorvaneEditorApplication::CorvaneEditorApplication (PortLayerFactory makePortLayer)
    : portLayerFactory (std::move (makePortLayer))
{
}

CorvaneEditorApplication::~CorvaneEditorApplication()
{
    // Same order as shutdown; after shutdown both are already empty and these resets do nothing.
    mainWindow.reset();
    midiManager.reset();
}

const juce::String CorvaneEditorApplication::getApplicationName()    { return "Vorsel Manager"; }
const juce::String CorvaneEditorApplication::getApplicationVersion() { return "1.0.1"; }
bool CorvaneEditorApplication::moreThanOneInstanceAllowed()          { return false; }

void CorvaneEditorApplication::initialise (const juce::String&)
{
    // The factory is called once per initialise. The MidiManager keeps a reference to the layer,
    // so portLayer must outlive it.
    portLayer = portLayerFactory();
    midiManager = std::make_unique<MidiManager> (*portLayer);
    mainWindow = std::make_unique<MainWindow> (getApplicationName(), midiManager.get());
    DefaultTypeface::apply();
}

void CorvaneEditorApplication::shutdown()
{
    // The window first: its content and library managers are what the MIDI link routes to.
    mainWindow.reset();
    midiManager.reset();
    // Reset last, because the MidiManager held a reference to it.
    portLayer.reset();
}

void CorvaneEditorApplication::anotherInstanceStarted (const juce::String&)
{
}

void CorvaneEditorApplication::systemRequestedQuit()
{
    quit();
}

//==============================================================================
CorvaneEditorApplication::MainWindow::MainWindow (const juce::String& name, MidiManager* midi)
    : juce::DocumentWindow (name,
                            juce::Desktop::getInstance().getDefaultLookAndFeel()
                                .findColour (juce::ResizableWindow::backgroundColourId),
                            juce::DocumentWindow::allButtons)
{
    setResizable (true, false);
    setUsingNativeTitleBar (true);
    // The window owns the editor and deletes it along with itself.
    setContentOwned (new CorvaneEditor (midi), true);
    // Centres the window at the size the editor set in its constructor.
    centreWithSize (getWidth(), getHeight());
    setResizeLimits (minimumWidth, minimumHeight, maximumWidth, maximumHeight);
    setVisible (true);
}

void CorvaneEditorApplication::MainWindow::closeButtonPressed()
{
    juce::JUCEApplication::getInstance()->systemRequestedQuit();
}
