#pragma once

#include "library/EditorSettings.h"
#include "library/MultiManager.h"
#include "library/PatchManager.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class MidiManager;
class MasterTabComponent;

/** The main window's content: the logo, the MIDI port and device-ID selectors, the tab
    component, and the two library managers. Its device-ID selector gives the device byte of
    every message the system composes; its part selector and receive switch decide which
    received parameter changes are applied. */
class CorvaneEditor : public juce::Component,
                      public EditorSettings,
                      private juce::ComboBox::Listener,
                      private juce::Button::Listener
{
public:
    explicit CorvaneEditor (MidiManager* midiManager);
    ~CorvaneEditor() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    /** The selected device ID, 0 to 31, or -1 while none is selected. */
    juce::int8 getDeviceId() const;

    std::optional<juce::uint8> getDeviceByte() const override;

    /** The selected part, 0 to 7, or -1 while none is selected. */
    juce::int8 getPart() const override;

    bool isReceivingParameters() const override { return receiveParametersToggle.getToggleState(); }

    void setPartControlsVisible (bool shouldBeVisible);

    PatchManager& getPatchManager() noexcept { return patchManager; }
    MultiManager& getMultiManager() noexcept { return multiManager; }
    MasterTabComponent* getTabs() noexcept { return tabs.get(); }

    /** The controls, for the pages that read them and for tests. */
    juce::ComboBox& getMidiOutputCombo() noexcept { return midiOutputCombo; }
    juce::ComboBox& getMidiInputCombo() noexcept { return midiInputCombo; }
    juce::ComboBox& getMidiThruCombo() noexcept { return midiThruCombo; }
    juce::ComboBox& getDeviceIdCombo() noexcept { return deviceIdCombo; }
    juce::ComboBox& getPartCombo() noexcept { return partCombo; }
    juce::ToggleButton& getReceiveParametersToggle() noexcept { return receiveParametersToggle; }
    juce::Label& getMidiOutputLabel() noexcept { return midiOutputLabel; }
    juce::Label& getMidiInputLabel() noexcept { return midiInputLabel; }
    juce::Label& getDeviceIdLabel() noexcept { return deviceIdLabel; }
    juce::Label& getPartLabel() noexcept { return partLabel; }
    juce::Label& getReceiveParametersLabel() noexcept { return receiveParametersLabel; }
    juce::ImageComponent& getLogo() noexcept { return logo; }

private:
    void comboBoxChanged (juce::ComboBox* box) override;
    void buttonClicked (juce::Button* button) override;

    /** Greys the port chosen in one input selector out of the other one. */
    static void greyChosenPort (juce::ComboBox& otherBox, int chosenItem, int& previousItem);

    std::unique_ptr<MasterTabComponent> tabs;
    juce::ImageComponent logo;
    juce::ComboBox midiOutputCombo;
    juce::Label midiOutputLabel;
    juce::ComboBox midiInputCombo;
    juce::Label midiInputLabel;
    juce::ComboBox midiThruCombo;
    juce::Label midiThruLabel;
    juce::ComboBox deviceIdCombo;
    juce::Label deviceIdLabel;
    juce::ComboBox partCombo;
    juce::Label partLabel;
    juce::ToggleButton receiveParametersToggle;
    juce::Label receiveParametersLabel;
    MultiManager multiManager;
    PatchManager patchManager;
    MidiManager* midiManager;
    int previousInputItem = -1;
    int previousThruItem = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CorvaneEditor)
};
