#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Key-range note of a multi part by its name, C-1 to G9 (60 is C4). A typed text selects
    the first note whose name it begins with; the letter and the sharp sign may be typed in
    either case. A text that names no note is refused and the value stays. */
class NoteSlider : public juce::Slider
{
public:
    using juce::Slider::Slider;

    double getValueFromText (const juce::String& text) override;
    juce::String getTextFromValue (double value) override;
};
