#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Wavetable group of an oscillator group by name. Typed text is not read back: it selects the first value. */
class WaveGroupSlider : public juce::Slider
{
public:
    using juce::Slider::Slider;

    double getValueFromText (const juce::String& text) override;
    juce::String getTextFromValue (double value) override;
};
