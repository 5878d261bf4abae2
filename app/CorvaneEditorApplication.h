#pragma once

#include "midi/MidiPortLayer.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

class MidiManager;

/** The application: one instance, one window, the MIDI link. The port layer it talks through
    is made by the factory it is given, so the same application drives real or virtual ports. */
class CorvaneEditorApplication : public juce::JUCEApplication
{
public:
    using PortLayerFactory = std::function<std::shared_ptr<MidiPortLayer>()>;

    explicit CorvaneEditorApplication (PortLayerFactory makePortLayer);
    ~CorvaneEditorApplication() override;

    const juce::String getApplicationName() override;
    const juce::String getApplicationVersion() override;
    bool moreThanOneInstanceAllowed() override;
    void initialise (const juce::String& commandLine) override;
    void shutdown() override;
    void anotherInstanceStarted (const juce::String& commandLine) override;
    void systemRequestedQuit() override;

    class MainWindow : public juce::DocumentWindow
    {
    public:
        MainWindow (const juce::String& name, MidiManager* midi);

        void closeButtonPressed() override;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainWindow)
    };

    MainWindow* getMainWindow() const noexcept { return mainWindow.get(); }
    MidiManager* getMidiManager() const noexcept { return midiManager.get(); }

private:
    PortLayerFactory portLayerFactory;
    std::shared_ptr<MidiPortLayer> portLayer;
    std::unique_ptr<MainWindow> mainWindow;
    std::unique_ptr<MidiManager> midiManager;
    juce::TooltipWindow tooltipWindow;
};
