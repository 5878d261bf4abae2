#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Patch bank of a multi part as its letter, A for 0. Only the first typed character counts;
    one that is not a letter is refused and the value stays. */
class PatchBankSlider : public juce::Slider
{
public:
    using juce::Slider::Slider;

    double getValueFromText (const juce::String& text) override;
    juce::String getTextFromValue (double value) override;
};
