#include "firmware/FirmwareUpdatePage.h"

#include "midi/MidiManager.h"

FirmwareUpdatePage::FirmwareUpdatePage (CorvaneEditor* editorToUse, MidiManager* midiManagerToUse)
    : editor (editorToUse), midiManager (midiManagerToUse)
{
    midiManager->setFirmwarePage (this);
}

FirmwareUpdatePage::~FirmwareUpdatePage()
{
    if (midiManager->getFirmwarePage() == this)
        midiManager->setFirmwarePage (nullptr);
}

void FirmwareUpdatePage::handleSystemInfo (const juce::uint8*) {}
void FirmwareUpdatePage::setSerialNumber (const juce::uint8*) {}
void FirmwareUpdatePage::receiveAck (juce::uint8) {}
