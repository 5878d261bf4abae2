#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** MIDI channel of a multi part: values 0 to 15 are channels 1 to 16, 16 is "Off". A typed
    channel above 16 is refused and the value stays. */
class MidiChannelSlider : public juce::Slider
{
public:
    using juce::Slider::Slider;

    double getValueFromText (const juce::String& text) override;
    juce::String getTextFromValue (double value) override;
};
