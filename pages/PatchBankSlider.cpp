/*
 * Shows a patch bank number as a letter and reads a typed letter back as a number, for a slider.
 */
#include "pages/PatchBankSlider.h"

#include "pages/SliderText.h"

namespace
{
    constexpr int numBankLetters = 26;
}

double PatchBankSlider::getValueFromText (const juce::String& text)
{
    // The typed text "c" is upper-cased to 'C' and gives 2; anything outside A to Z keeps the
    // current value.
    const auto bank = (int) SliderText::toUpperAscii (text[0]) - 'A';

    if (bank >= 0 && bank < numBankLetters)
        return bank;

    return getValue();
}

juce::String PatchBankSlider::getTextFromValue (double value)
{
    // A value that SliderText::tableIndex maps below 0 is shown as empty text.
    const auto bank = SliderText::tableIndex (value, numBankLetters);
    return bank < 0 ? juce::String() : juce::String::charToString ((juce::juce_wchar) ('A' + bank));
}
