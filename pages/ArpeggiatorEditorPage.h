#pragma once

#include "library/ArpeggiatorPageDisplay.h"
#include "pages/ParameterBindings.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

class PatchManager;

/** The "Arp" page: the patch's arpeggiator (parameters 11 to 18). Switching the arpeggiator
    on first sets the key mode to polyphonic, since the synthesizer cannot arpeggiate a
    monophonic patch. Stands in PatchManager's arpeggiator slot for its whole life. */
class ArpeggiatorEditorPage : public juce::Component,
                              public ArpeggiatorPageDisplay
{
public:
    static constexpr int numModes = 5;
    static constexpr int numRanges = 3;
    static constexpr int numRatios = 9;

    explicit ArpeggiatorEditorPage (PatchManager* patchManager);
    ~ArpeggiatorEditorPage() override;

    void lookAndFeelChanged() override {}

    void setParameterDisplay (int parameter, int value) override;
    void showClockRatioButtons (int value) override;
    void showArpeggiatorOff() override;

    //==============================================================================
    juce::ToggleButton& getEnableToggle() noexcept     { return enableToggle; }
    juce::ToggleButton& getClockSyncToggle() noexcept  { return clockSyncToggle; }

    /** The radio button standing for a value of parameter 12, 13 or 18; nullptr for a
        value the group has no button for. */
    juce::ToggleButton* getModeButton (int value) noexcept;
    juce::ToggleButton* getRangeButton (int value) noexcept;
    juce::ToggleButton* getRatioButton (int value) noexcept;

    /** The slider of parameter 14, 15 or 16; nullptr for any other parameter. */
    juce::Slider* getSlider (int parameter) noexcept;

private:
    struct Row;

    void write (int parameter, int value);
    void setUpRow (const Row& row);

    PatchManager* patchManager;
    ParameterBindings bindings;

    juce::GroupComponent groupBox;

    juce::ToggleButton enableToggle;
    juce::Label enableCaption;

    std::array<juce::ToggleButton, numModes> modeButtons;
    juce::Label modeCaption;

    std::array<juce::ToggleButton, numRanges> rangeButtons;
    juce::Label rangeCaption;

    juce::Slider tempoSlider;
    juce::Label tempoCaption;
    juce::Slider patternSlider;
    juce::Label patternCaption;
    juce::Slider noteLengthSlider;
    juce::Label noteLengthCaption;

    juce::ToggleButton clockSyncToggle;
    juce::Label clockSyncCaption;

    std::array<juce::ToggleButton, numRatios> ratioButtons;
    juce::Label ratioCaption;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ArpeggiatorEditorPage)
};
