#pragma once

#include <juce_audio_devices/juce_audio_devices.h>

#include <memory>

/** What MidiManager needs of the MIDI ports: the framework's ports in the program, virtual
    in-process ports in the simulator build and in tests.

    Inputs are addressed by name, as the port selectors list them; outputs are opened by the
    identifier that goes with a name. */
class MidiPortLayer
{
public:
    /** An open output port. */
    class Output
    {
    public:
        virtual ~Output() = default;

        /** Sends at once; returns when the port has taken the whole message. */
        virtual void sendMessageNow (const juce::MidiMessage& message) = 0;
    };

    /** Receives the messages of the inputs it is added to, on the input's own thread. */
    class InputCallback
    {
    public:
        virtual ~InputCallback() = default;

        virtual void handleIncomingMidiMessage (const juce::String& sourceName,
                                                const juce::MidiMessage& message) = 0;
    };

    virtual ~MidiPortLayer() = default;

    virtual juce::StringArray getInputNames() = 0;

    /** Each output's name and identifier, in the order of the port list. */
    virtual juce::Array<juce::MidiDeviceInfo> getOutputs() = 0;

    juce::StringArray getOutputNames();

    /** Null when the port cannot be opened. */
    virtual std::unique_ptr<Output> openOutput (const juce::String& identifier) = 0;

    virtual void setInputEnabled (const juce::String& name, bool enabled) = 0;
    virtual bool isInputEnabled (const juce::String& name) = 0;

    /** Callbacks reach only inputs that are enabled; adding one to any other input does nothing. */
    virtual void addInputCallback (const juce::String& name, InputCallback* callback) = 0;
    virtual void removeInputCallback (const juce::String& name, InputCallback* callback) = 0;
};
