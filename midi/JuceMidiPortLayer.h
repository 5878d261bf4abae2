#pragma once

#include "midi/MidiPortLayer.h"

#include <map>

/** The framework's real MIDI ports. Inputs are enabled through an AudioDeviceManager, which
    opens no audio device; names are translated to the framework's identifiers at each call,
    so a list that changed while the program runs is read as it is now. */
class JuceMidiPortLayer final : public MidiPortLayer,
                                private juce::MidiInputCallback
{
public:
    JuceMidiPortLayer();
    ~JuceMidiPortLayer() override;

    juce::StringArray getInputNames() override;
    juce::Array<juce::MidiDeviceInfo> getOutputs() override;
    std::unique_ptr<Output> openOutput (const juce::String& identifier) override;
    void setInputEnabled (const juce::String& name, bool enabled) override;
    bool isInputEnabled (const juce::String& name) override;
    void addInputCallback (const juce::String& name, InputCallback* callback) override;
    void removeInputCallback (const juce::String& name, InputCallback* callback) override;

private:
    void handleIncomingMidiMessage (juce::MidiInput* source, const juce::MidiMessage& message) override;

    /** Empty when no input has this name: an empty identifier means every input to the
        framework, so callers must not pass one on. */
    static juce::String identifierOfInput (const juce::String& name);

    juce::CriticalSection callbackLock;
    std::multimap<juce::String, InputCallback*> callbacks;

    // Declared last so that it goes first: it stops every input thread, including those of
    // ports unplugged since, before the callbacks they read are destroyed.
    juce::AudioDeviceManager deviceManager;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (JuceMidiPortLayer)
};
