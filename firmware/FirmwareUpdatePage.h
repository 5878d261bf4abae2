#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class CorvaneEditor;
class MidiManager;

// SCAFFOLD: replaced whole by the firmware page work.
class FirmwareUpdatePage : public juce::Component
{
public:
    FirmwareUpdatePage (CorvaneEditor* editor, MidiManager* midiManager);
    ~FirmwareUpdatePage() override;

    void handleSystemInfo (const juce::uint8* data);
    void setSerialNumber (const juce::uint8* digits);

    /** Stores a FirmwareAck's status, then signals the acknowledgement event. */
    void receiveAck (juce::uint8 status);

private:
    CorvaneEditor* editor;
    MidiManager* midiManager;
};
