#include "pages/MidiChannelSlider.h"

namespace
{
    constexpr int numChannels = 16;
}

double MidiChannelSlider::getValueFromText (const juce::String& text)
{
    const auto channel = text.getDoubleValue();

    if (channel <= numChannels)
        return channel - 1.0;

    return getValue();
}

juce::String MidiChannelSlider::getTextFromValue (double value)
{
    if (value >= numChannels)
        return "Off";

    // Below channel 1 there is nothing to show (and a cast of such a double could overflow).
    if (! (value > -1.0))
        return {};

    return juce::String ((int) value + 1);
}
