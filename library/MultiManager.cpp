#include "library/MultiManager.h"

#include "midi/MidiManager.h"

MultiManager::MultiManager (CorvaneEditor* editorToUse, MidiManager* midiManagerToUse)
    : editor (editorToUse), midiManager (midiManagerToUse)
{
    midiManager->setMultiManager (this);
}

void MultiManager::handleMultiDump (const juce::uint8*, juce::uint8) {}
void MultiManager::handlePatchName (const juce::uint8*, juce::uint8, juce::uint8) {}
