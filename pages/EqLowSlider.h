#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Low shelf frequency of the equaliser in hertz. Typed text is not read back: it selects
    the first value. */
class EqLowSlider : public juce::Slider
{
public:
    using juce::Slider::Slider;

    double getValueFromText (const juce::String& text) override;
    juce::String getTextFromValue (double value) override;
};
