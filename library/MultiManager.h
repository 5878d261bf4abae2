#pragma once

#include <juce_core/juce_core.h>

class CorvaneEditor;
class MidiManager;

// SCAFFOLD: replaced whole by the multi store work.
class MultiManager
{
public:
    MultiManager (CorvaneEditor* editor, MidiManager* midiManager);

    void handleMultiDump (const juce::uint8* data, juce::uint8 multiNumber);
    void handlePatchName (const juce::uint8* data, juce::uint8 bank, juce::uint8 patch);

private:
    CorvaneEditor* editor;
    MidiManager* midiManager;
};
