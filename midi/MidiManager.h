#pragma once

#include "midi/MidiPortLayer.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <set>

/** The one owner of the connection to the synthesizer: the output, the synthesizer and thru
    inputs (1-based positions in the input list, 0 = none), the device ID that incoming SysEx
    must carry, and the objects that receive SysEx: the PatchManager, the MultiManager and the
    FirmwareUpdatePage, each seen through what the routing hands it.

    Incoming messages arrive on an input's thread and are posted to the message thread, where
    thru messages are forwarded and SysEx from the synthesizer input is checked and routed. */
class MidiManager : public juce::Component,
                    private MidiPortLayer::InputCallback
{
public:
    static constexpr int initialDeviceId = 17;

    /** The PatchManager as the routing reaches it. */
    class PatchReceiver
    {
    public:
        virtual ~PatchReceiver() = default;

        /** The content component's parameter-receive switch and part, which decide whether a
            received ParameterChange is applied; the part is -1 while none is selected. */
        virtual bool isReceivingParameters() const = 0;
        virtual juce::int8 getPart() const = 0;

        virtual void setParameter (int parameter, int value, bool noSend) = 0;
        virtual void refreshPages() = 0;

        /** data holds the 224 patch bytes and the checksum. */
        virtual void handlePatchDump (const juce::uint8* data, juce::uint8 location1, juce::uint8 location2) = 0;
    };

    /** The MultiManager as the routing reaches it. */
    class MultiReceiver
    {
    public:
        virtual ~MultiReceiver() = default;

        /** data holds the 128 record bytes and the checksum. */
        virtual void handleMultiDump (const juce::uint8* data, juce::uint8 multiNumber) = 0;

        /** data holds the 22 name bytes and the checksum. */
        virtual void handlePatchName (const juce::uint8* data, juce::uint8 bank, juce::uint8 patch) = 0;
    };

    /** The FirmwareUpdatePage as the routing reaches it. */
    class FirmwareReceiver
    {
    public:
        virtual ~FirmwareReceiver() = default;

        /** data points at offset 8 of a message of at least 31 bytes. */
        virtual void handleSystemInfo (const juce::uint8* data) = 0;

        /** digits points at the 11 digit values (offset 8). */
        virtual void setSerialNumber (const juce::uint8* digits) = 0;

        virtual void receiveAck (juce::uint8 status) = 0;
    };

    explicit MidiManager (MidiPortLayer& portLayer);
    ~MidiManager() override;

    /** 0-based position in the output list; -1 (or any position outside the list) closes the
        output and opens none. */
    void setOutputDevice (int position);

    /** 1-based positions in the input list; 0 means none. The former input stays enabled. */
    void setSynthInputDevice (int position);
    void setThruInputDevice (int position);

    void setPatchManager (PatchReceiver* manager) { patchManager = manager; }
    void setMultiManager (MultiReceiver* manager) { multiManager = manager; }
    void setFirmwarePage (FirmwareReceiver* page) { firmwarePage = page; }

    PatchReceiver* getPatchManager() const noexcept { return patchManager; }
    MultiReceiver* getMultiManager() const noexcept { return multiManager; }
    FirmwareReceiver* getFirmwarePage() const noexcept { return firmwarePage; }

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

    PatchReceiver* patchManager = nullptr;
    MultiReceiver* multiManager = nullptr;
    FirmwareReceiver* firmwarePage = nullptr;
    int deviceId = initialDeviceId;

    /** Every input this object was added to, so that the destructor can leave them all. */
    std::set<juce::String> subscribedInputs;

    /** Made on the message thread, copied by the input threads into what they post. */
    juce::Component::SafePointer<MidiManager> selfPointer;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MidiManager)
};
