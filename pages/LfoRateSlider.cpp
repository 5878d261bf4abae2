/*
 * Converts between rate values and their hertz text; value v shows as (v + 1) / 10 Hz.
 */
#include "pages/LfoRateSlider.h"

namespace
{
    constexpr double tenthsPerHertz = 10.0;
    constexpr double lowestRate = 0.1;
    constexpr double numRates = 128.0;
}

double LfoRateSlider::getValueFromText (const juce::String& text)
{
    // Typing 2.5 gives 2.5 × 10 − 1 = 24, and 24 shows back as 2.5Hz.
    const auto value = text.getDoubleValue() * tenthsPerHertz - 1.0;

    if (value >= 0.0 && value < numRates)
        return value;

    return getValue();
}

juce::String LfoRateSlider::getTextFromValue (double value)
{
    return juce::String (value / tenthsPerHertz + lowestRate) + "Hz";
}
