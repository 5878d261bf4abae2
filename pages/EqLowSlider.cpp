/*
 * Shows the eqLowFrequencies entry with an "Hz" suffix, or empty text when tableIndex rejects the
 * value; typed text always gives 0.
 */
#include "pages/EqLowSlider.h"

#include "pages/SliderNumberTables.h"
#include "pages/SliderText.h"

double EqLowSlider::getValueFromText (const juce::String&)
{
    return 0.0;
}

juce::String EqLowSlider::getTextFromValue (double value)
{
    const auto index = SliderText::tableIndex (value, sliderTableSize);
    return index < 0 ? juce::String() : juce::String (eqLowFrequencies[index]) + "Hz";
}
