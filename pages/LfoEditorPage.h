#pragma once

#include "library/ParameterDisplay.h"
#include "pages/LfoRateSlider.h"
#include "pages/LfoShapeSlider.h"
#include "pages/LfoSlider.h"
#include "pages/ParameterBindings.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

class PatchManager;

/** The "LFOs" page: shape, rate, operating mode and clock of the patch's three low-frequency
    oscillators, the delay of LFO 1 and the decay of LFO 2 (parameters 90 to 103). Stands in
    PatchManager's LFO slot for its whole life. */
class LfoEditorPage : public juce::Component,
                      public ParameterDisplay
{
public:
    static constexpr int numLfos = 3;
    static constexpr int numModes = 5;        // LFO 1 and 2
    static constexpr int numLfo3Modes = 3;
    static constexpr int numClocks = 13;

    /** The time value 127 of the delay and decay sliders stands for. */
    static constexpr double maxDelayDecaySeconds = 10.0;

    explicit LfoEditorPage (PatchManager* patchManager);
    ~LfoEditorPage() override;

    void lookAndFeelChanged() override {}

    void setParameterDisplay (int parameter, int value) override;

    //==============================================================================
    /** The slider of parameter 90 to 95, 102 or 103; nullptr for any other parameter. */
    juce::Slider* getSlider (int parameter) noexcept;

    /** The radio button standing for a value of parameter 96 to 101; nullptr when that
        parameter has no button for the value. */
    juce::ToggleButton* getButton (int parameter, int value) noexcept;

private:
    void setUpSection (int lfo);
    void setUpCaption (juce::Label& label, const juce::String& text, juce::Rectangle<int> bounds);
    void setUpSlider (juce::Slider& slider, int parameter, juce::Rectangle<int> bounds);

    PatchManager* patchManager;
    ParameterBindings bindings;

    std::array<juce::GroupComponent, numLfos> groupBoxes;

    std::array<LfoShapeSlider, numLfos> shapeSliders;
    std::array<juce::Label, numLfos> shapeCaptions;

    std::array<LfoRateSlider, numLfos> rateSliders;
    std::array<juce::Label, numLfos> rateCaptions;

    // LFO 1 delay, LFO 2 decay.
    std::array<LfoSlider, 2> timeSliders;
    std::array<juce::Label, 2> timeCaptions;

    std::array<std::array<juce::ToggleButton, numModes>, 2> modeButtons;
    std::array<juce::ToggleButton, numLfo3Modes> lfo3ModeButtons;
    std::array<juce::Label, numLfos> modeCaptions;

    std::array<std::array<juce::ToggleButton, numClocks>, numLfos> clockButtons;
    std::array<juce::Label, numLfos> clockCaptions;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LfoEditorPage)
};
