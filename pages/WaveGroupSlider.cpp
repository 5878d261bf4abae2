/*
 * Shows an oscillator group's wavetable group value as its name from the wave group table.
 */
#include "pages/WaveGroupSlider.h"

#include "pages/SliderText.h"
#include "pages/ValueNameTables.h"

double WaveGroupSlider::getValueFromText (const juce::String&)
{
    return 0.0;
}

juce::String WaveGroupSlider::getTextFromValue (double value)
{
    return SliderText::nameFromTable (waveGroupNames, numWaveGroupNames, value);
}
