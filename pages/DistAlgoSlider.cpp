/*
 * Shows a distortion algorithm's name looked up in a table; typed text is not parsed and always
 * maps to 0.
 */
#include "pages/DistAlgoSlider.h"

#include "pages/SliderText.h"
#include "pages/ValueNameTables.h"

double DistAlgoSlider::getValueFromText (const juce::String&)
{
    return 0.0;
}

juce::String DistAlgoSlider::getTextFromValue (double value)
{
    return SliderText::nameFromTable (distortionAlgorithmNames, numDistortionAlgorithmNames, value);
}
