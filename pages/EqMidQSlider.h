#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Q factor of the equaliser's mid peak, two decimals. A typed Q selects the nearest value
    of the scale. */
class EqMidQSlider : public juce::Slider
{
public:
    using juce::Slider::Slider;

    double getValueFromText (const juce::String& text) override;
    juce::String getTextFromValue (double value) override;
};
