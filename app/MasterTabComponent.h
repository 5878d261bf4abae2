#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class CorvaneEditor;
class MidiManager;
class FirmwareUpdatePage;

/** The tab component of the main window; it owns the pages and keeps their tabs in the
    window's background colour. */
class MasterTabComponent : public juce::TabbedComponent,
                           private juce::ChangeListener
{
public:
    MasterTabComponent (CorvaneEditor* editor, MidiManager* midiManager);

    void applyTabColours();

    void lookAndFeelChanged() override;
    void currentTabChanged (int newCurrentTabIndex, const juce::String& newCurrentTabName) override;

    FirmwareUpdatePage* getFirmwarePage() const;

private:
    void changeListenerCallback (juce::ChangeBroadcaster*) override {}

    CorvaneEditor* editor;
    MidiManager* midiManager;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MasterTabComponent)
};
