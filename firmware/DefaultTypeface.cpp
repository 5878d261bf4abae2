/*
 * Sets the program's sans-serif typeface only where it is installed.
 */
#include "firmware/DefaultTypeface.h"

juce::String DefaultTypeface::choose (const juce::StringArray& installedTypefaces)
{
    // An empty result means the framework default is kept.
    return installedTypefaces.contains (name) ? juce::String (name) : juce::String();
}

void DefaultTypeface::apply()
{
    const auto chosen = choose (juce::Font::findAllTypefaceNames());

    if (chosen.isNotEmpty())
        juce::LookAndFeel::getDefaultLookAndFeel().setDefaultSansSerifTypefaceName (chosen);
}
