#include "app/CorvaneEditorApplication.h"
#include "sim/SimulatedSynth.h"
#include "sim/VirtualMidiPortLayer.h"

namespace
{
    /** Virtual ports with a simulated synthesizer on them; the synthesizer goes first. */
    struct SimulatorRig
    {
        VirtualMidiPortLayer ports;
        SimulatedSynth synth { ports };
    };
}

// The simulator build: the same program, talking to a simulated synthesizer.
juce::JUCEApplicationBase* juce_CreateApplication();
juce::JUCEApplicationBase* juce_CreateApplication()
{
    return new CorvaneEditorApplication ([]
    {
        auto rig = std::make_shared<SimulatorRig>();
        return std::shared_ptr<MidiPortLayer> (rig, &rig->ports);
    });
}

JUCE_MAIN_FUNCTION_DEFINITION
