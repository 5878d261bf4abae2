/*
 * Shows the eqMidFrequencies entry through SliderText, or empty text when tableIndex rejects the
 * value; typed text always gives 0.
 */
#include "pages/EqMidSlider.h"

#include "pages/SliderNumberTables.h"
#include "pages/SliderText.h"

double EqMidSlider::getValueFromText (const juce::String&)
{
    return 0.0;
}

juce::String EqMidSlider::getTextFromValue (double value)
{
    const auto index = SliderText::tableIndex (value, sliderTableSize);
    return index < 0 ? juce::String() : SliderText::frequencyText (eqMidFrequencies[index]);
}
