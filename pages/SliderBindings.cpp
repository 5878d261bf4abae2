/*
 * Holds a flat list of slider, parameter and offset bindings, searched in order on every call. The
 * page's display path calls show, a moved slider goes through writeFor, and find looks a slider
 * up. Bound sliders must outlive the bindings, since only their pointers are kept.
 */
#include "pages/SliderBindings.h"

void SliderBindings::add (juce::Slider& slider, int parameter, int offset)
{
    bindings.push_back ({ &slider, parameter, offset });
}

void SliderBindings::show (int parameter, int value) const
{
    for (const auto& binding : bindings)
        if (binding.parameter == parameter)
            binding.slider->setValue (value - binding.offset, juce::dontSendNotification);
}

juce::Slider* SliderBindings::find (int parameter) const
{
    for (const auto& binding : bindings)
        if (binding.parameter == parameter)
            return binding.slider;

    return nullptr;
}

std::optional<SliderBindings::Write> SliderBindings::writeFor (const juce::Slider* slider) const
{
    for (const auto& binding : bindings)
        if (binding.slider == slider)
            return Write { binding.parameter, (int) slider->getValue() + binding.offset };

    return std::nullopt;
}
