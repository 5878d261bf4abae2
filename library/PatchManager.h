#pragma once

#include <juce_core/juce_core.h>

class CorvaneEditor;
class MidiManager;

// SCAFFOLD: replaced whole by the patch store work.
class PatchManager
{
public:
    PatchManager (CorvaneEditor* editor, MidiManager* midiManager);

    CorvaneEditor* getEditor() const noexcept { return editor; }

    void setParameter (int parameter, int value, bool noSend);
    void refreshPages();
    void handlePatchDump (const juce::uint8* data, juce::uint8 location1, juce::uint8 location2);

private:
    CorvaneEditor* editor;
    MidiManager* midiManager;
};
