#pragma once

#include "midi/MidiPortLayer.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

/** In-process MIDI ports for the simulator build and the tests.

    The peer side (the simulated synthesizer, or a test) creates the ports: an output hands
    whatever the program sends on it to the peer's receiver, synchronously on the sending
    thread; an input takes what the peer sends and delivers it to the program's callbacks on
    a thread of the input's own, as the framework's MIDI input thread does. */
class VirtualMidiPortLayer final : public MidiPortLayer
{
public:
    using Receiver = std::function<void (const juce::MidiMessage&)>;

    VirtualMidiPortLayer();
    ~VirtualMidiPortLayer() override;

    /** Adds an input at the end of the input list. */
    void addInput (const juce::String& name);

    /** Adds an output at the end of the output list; the receiver gets everything sent on it. */
    void addOutput (const juce::String& name, Receiver receiver);

    /** Take a port out of its list, as unplugging a device does; an open output stays usable. */
    void removeInput (const juce::String& name);
    void removeOutput (const juce::String& name);

    /** The peer sends a message into the input of this name; it is delivered later on the
        input's thread. Returns false when there is no such input. */
    bool sendToInput (const juce::String& name, const juce::MidiMessage& message);

    /** Blocks until every input has delivered what it was sent so far. */
    void waitUntilInputsIdle();

    juce::StringArray getInputNames() override;
    juce::Array<juce::MidiDeviceInfo> getOutputs() override;
    std::unique_ptr<Output> openOutput (const juce::String& identifier) override;
    void setInputEnabled (const juce::String& name, bool enabled) override;
    bool isInputEnabled (const juce::String& name) override;
    void addInputCallback (const juce::String& name, InputCallback* callback) override;
    void removeInputCallback (const juce::String& name, InputCallback* callback) override;

private:
    class InputPort;
    struct OutputPort;

    InputPort* findInput (const juce::String& name);

    std::mutex listLock;
    std::vector<std::shared_ptr<InputPort>> inputs;
    std::vector<std::shared_ptr<OutputPort>> outputs;
    std::vector<std::shared_ptr<InputPort>> removedInputs;
    int nextOutputNumber = 0;

    JUCE_DECLARE_NON_COPYABLE (VirtualMidiPortLayer)
};
