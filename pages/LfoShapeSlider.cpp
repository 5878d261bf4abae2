/*
 * Shows a shape value by its name in lfoShapeNames; typed text always yields value 0.
 */
#include "pages/LfoShapeSlider.h"

#include "pages/SliderText.h"
#include "pages/ValueNameTables.h"

double LfoShapeSlider::getValueFromText (const juce::String&)
{
    return 0.0;
}

juce::String LfoShapeSlider::getTextFromValue (double value)
{
    return SliderText::nameFromTable (lfoShapeNames, numLfoShapeNames, value);
}
