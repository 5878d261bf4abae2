/*
 * Shows a clock value by its name in lfoClockDivisionNames; typed text always yields value 0.
 */
#include "pages/LfoSyncSlider.h"

#include "pages/SliderText.h"
#include "pages/ValueNameTables.h"

double LfoSyncSlider::getValueFromText (const juce::String&)
{
    return 0.0;
}

juce::String LfoSyncSlider::getTextFromValue (double value)
{
    return SliderText::nameFromTable (lfoClockDivisionNames, numLfoClockDivisionNames, value);
}
