#include "TestHelpers.h"

#include "midi/MidiManager.h"
#include "sim/VirtualMidiPortLayer.h"

#include <gtest/gtest.h>

TEST (MidiManagerSmoke, SendsNothingWithoutOutput)
{
    VirtualMidiPortLayer ports;
    std::vector<juce::MidiMessage> got;
    ports.addOutput ("Out", [&got] (const juce::MidiMessage& m) { got.push_back (m); });
    MidiManager manager (ports);
    manager.sendMessage (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100));
    EXPECT_TRUE (got.empty());
    manager.setOutputDevice (0);
    manager.sendMessage (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100));
    EXPECT_EQ (got.size(), 1u);
}
