/*
 * Shows the eqMidQFactors entry with two decimals. Typed text is parsed by juce::Slider and handed
 * with that table to SliderText::nearestEntry, whose result becomes the value.
 */
#include "pages/EqMidQSlider.h"

#include "pages/SliderNumberTables.h"
#include "pages/SliderText.h"

double EqMidQSlider::getValueFromText (const juce::String& text)
{
    return SliderText::nearestEntry (eqMidQFactors, juce::Slider::getValueFromText (text));
}

juce::String EqMidQSlider::getTextFromValue (double value)
{
    const auto index = SliderText::tableIndex (value, sliderTableSize);
    return index < 0 ? juce::String() : SliderText::formatNumber ("%.2f", eqMidQFactors[index]);
}
