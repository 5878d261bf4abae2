#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Mid peak frequency of the equaliser in hertz or kilohertz. Typed text is not read back:
    it selects the first value. */
class EqMidSlider : public juce::Slider
{
public:
    using juce::Slider::Slider;

    double getValueFromText (const juce::String& text) override;
    juce::String getTextFromValue (double value) override;
};
