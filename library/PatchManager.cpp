#include "library/PatchManager.h"

#include "midi/MidiManager.h"

PatchManager::PatchManager (CorvaneEditor* editorToUse, MidiManager* midiManagerToUse)
    : editor (editorToUse), midiManager (midiManagerToUse)
{
    midiManager->setPatchManager (this);
}

void PatchManager::setParameter (int, int, bool) {}
void PatchManager::refreshPages() {}
void PatchManager::handlePatchDump (const juce::uint8*, juce::uint8, juce::uint8) {}
