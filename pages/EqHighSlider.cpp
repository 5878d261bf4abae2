/*
 * Shows the eqHighFrequencies entry for the value through SliderText, or empty text when
 * tableIndex rejects it; typed text always gives 0.
 */
#include "pages/EqHighSlider.h"

#include "pages/SliderNumberTables.h"
#include "pages/SliderText.h"

double EqHighSlider::getValueFromText (const juce::String&)
{
    return 0.0;
}

juce::String EqHighSlider::getTextFromValue (double value)
{
    const auto index = SliderText::tableIndex (value, sliderTableSize);
    return index < 0 ? juce::String() : SliderText::frequencyText (eqHighFrequencies[index]);
}
