/*
 * Derives the output names from getOutputs, keeping the port list's order.
 */
#include "midi/MidiPortLayer.h"

juce::StringArray MidiPortLayer::getOutputNames()
{
    juce::StringArray names;

    for (const auto& info : getOutputs())
        names.add (info.name);

    return names;
}
