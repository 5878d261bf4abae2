#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The program's default sans-serif typeface, "Avenir Next".

    On a system without it the framework's Linux font code finds no face and draws no text at
    all in the default font, so the name is set only where the typeface is installed; elsewhere
    the framework's own default stays. */
class DefaultTypeface
{
public:
    static constexpr auto name = "Avenir Next";

    /** The name to set given the typefaces installed, or empty to keep the framework's default. */
    static juce::String choose (const juce::StringArray& installedTypefaces);

    /** Sets it on the default look-and-feel. */
    static void apply();
};
