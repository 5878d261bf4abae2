#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** LFO clock by name: free running or a division of the MIDI clock. Typed text is not read back: it selects the first value. */
class LfoSyncSlider : public juce::Slider
{
public:
    using juce::Slider::Slider;

    double getValueFromText (const juce::String& text) override;
    juce::String getTextFromValue (double value) override;
};
