#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Attack, decay or release time of an envelope generator, shown in seconds on a curve that
    gives short times fine steps: value v stands for maxTime x (v / 127) squared. */
class EgSlider : public juce::Slider
{
public:
    using juce::Slider::Slider;

    double getValueFromText (const juce::String& text) override;
    juce::String getTextFromValue (double value) override;

    /** Seconds that value 127 stands for; the page sets it before the slider is shown. */
    double maxTime = 1.0;
};
