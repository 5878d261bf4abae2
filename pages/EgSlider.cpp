/*
 * Turns typed seconds into a slider value and back through SliderText, with both directions scaled
 * by maxTime.
 */
#include "pages/EgSlider.h"

#include "pages/SliderText.h"

double EgSlider::getValueFromText (const juce::String& text)
{
    return SliderText::timeValue (juce::Slider::getValueFromText (text), maxTime);
}

juce::String EgSlider::getTextFromValue (double value)
{
    return SliderText::timeText (value, maxTime);
}
