/*
 * Hands both directions to SliderText's time conversions, scaled by this slider's maxTime.
 */
#include "pages/LfoSlider.h"

#include "pages/SliderText.h"

double LfoSlider::getValueFromText (const juce::String& text)
{
    return SliderText::timeValue (juce::Slider::getValueFromText (text), maxTime);
}

juce::String LfoSlider::getTextFromValue (double value)
{
    return SliderText::timeText (value, maxTime);
}
