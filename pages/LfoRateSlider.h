#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** LFO rate: value v runs at (v + 1) tenths of a hertz, 0.1Hz to 12.8Hz. A typed rate off
    that scale is refused and the value stays. */
class LfoRateSlider : public juce::Slider
{
public:
    using juce::Slider::Slider;

    double getValueFromText (const juce::String& text) override;
    juce::String getTextFromValue (double value) override;
};
