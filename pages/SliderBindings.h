#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>
#include <vector>

/** Which slider of a page stands for which patch parameter, and with which offset: the slider
    shows the parameter value less the offset, and a moved slider sends its value, truncated
    toward zero, plus the offset. */
class SliderBindings
{
public:
    struct Write
    {
        int parameter;
        int value;
    };

    void add (juce::Slider& slider, int parameter, int offset = 0);

    /** Shows the value on every slider bound to the parameter, without notification. */
    void show (int parameter, int value) const;

    /** The first slider bound to the parameter, or nullptr. */
    juce::Slider* find (int parameter) const;

    /** What a moved slider writes; nothing for a slider that is not bound here. */
    std::optional<Write> writeFor (const juce::Slider* slider) const;

private:
    struct Binding
    {
        juce::Slider* slider;
        int parameter;
        int offset;
    };

    std::vector<Binding> bindings;
};
