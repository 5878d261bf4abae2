#pragma once

#include "midi/MidiPortLayer.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <set>

class PatchManager;
class MultiManager;
class FirmwareUpdatePage;

/** The one owner of the connection to the synthesizer: the output, the synthesizer and thru
    inputs (1-based positions in the input list, 0 = none), the device ID that incoming SysEx
    must carry, and the objects that receive SysEx.

    Incoming messages arrive on an input's thread and are posted to the message thread, where
    thru messages are forwarded and SysEx from the synthesizer input is checked and routed. */
class MidiManager : public juce::Component,
                    private MidiPortLayer::InputCallback
{
public:
    static constexpr int initialDeviceId = 17;

    explicit MidiManager (MidiPortLayer& portLayer);
    ~MidiManager() override;

    /** 0-based position in the output list; -1 (or any position outside the list) closes the
        output and opens none. */
    void setOutputDevice (int position);

    /** 1-based positions in the input list; 0 means none. The former input stays enabled. */
    void setSynthInputDevice (int position);
    void setThruInputDevice (int position);

    void setPatchManager (PatchManager* manager) { patchManager = manager; }
    void setMultiManager (MultiManager* manager) { multiManager = manager; }
    void setFirmwarePage (FirmwareUpdatePage* page) { firmwarePage = page; }

    PatchManager* getPatchManager() const noexcept { return patchManager; }
    MultiManager* getMultiManager() const noexcept { return multiManager; }
    FirmwareUpdatePage* getFirmwarePage() const noexcept { return firmwarePage; }

    void setDeviceId (int newDeviceId) noexcept { deviceId = newDeviceId; }
    int getDeviceId() const noexcept { return deviceId; }

    int getSynthInputIndex() const noexcept { return synthInputIndex; }
    int getThruInputIndex() const noexcept { return thruInputIndex; }
    bool hasOutput() const;

    /** Sends at once on the open output; with none open the message is dropped. Safe to call
        from the firmware transfer thread while the message thread sends too. */
    void sendMessage (const juce::MidiMessage& message);

    MidiPortLayer& getPorts() noexcept { return ports; }

    /** Carries one incoming message from an input's thread to the message thread. */
    class IncomingMessageCallback : public juce::CallbackMessage
    {
    public:
        IncomingMessageCallback (juce::Component::SafePointer<MidiManager> ownerToUse,
                                 const juce::MidiMessage& messageToCopy,
                                 const juce::String& sourceName);

        void messageCallback() override;

        juce::Component::SafePointer<MidiManager> owner;
        juce::MidiMessage message;
        juce::String source;
    };

    /** On the message thread: the thru stage, then the SysEx stage. */
    void handleIncomingMessage (const juce::String& sourceName, const juce::MidiMessage& message);

private:
    void handleIncomingMidiMessage (const juce::String& sourceName, const juce::MidiMessage& message) override;

    void setInputDevice (int& storedIndex, int position);
    void handleSysEx (const juce::String& sourceName, const juce::MidiMessage& message);

    /** The name at a 1-based position of the input list as it is now; empty outside it. */
    juce::String inputNameAt (int position);

    MidiPortLayer& ports;
    int synthInputIndex = 0;
    int thruInputIndex = 0;

    juce::CriticalSection outputLock;
    std::unique_ptr<MidiPortLayer::Output> midiOutput;

    PatchManager* patchManager = nullptr;
    MultiManager* multiManager = nullptr;
    FirmwareUpdatePage* firmwarePage = nullptr;
    int deviceId = initialDeviceId;

    /** Every input this object was added to, so that the destructor can leave them all. */
    std::set<juce::String> subscribedInputs;

    /** Made on the message thread, copied by the input threads into what they post. */
    juce::Component::SafePointer<MidiManager> selfPointer;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MidiManager)
};
