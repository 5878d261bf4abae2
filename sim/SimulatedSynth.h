#pragma once

#include "firmware/SerialNumber.h"
#include "midi/SysEx.h"
#include "sim/SimFirmwareReceiver.h"
#include "sim/SimMultiMemory.h"
#include "sim/SimPatchMemory.h"
#include "sim/VirtualMidiPortLayer.h"
#include "sim/WorkQueue.h"

#include <array>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

/** A Vorsel as the program sees it: it sits on a virtual output and input pair, parses what
    the program sends, and answers on a thread of its own.

    Tests can read back everything it received and script faults into its replies: none at
    all, a delay, a wrong device ID, a message cut short. */
class SimulatedSynth
{
public:
    using Bytes = std::vector<juce::uint8>;

    static constexpr auto defaultPortName = "Vorsel Simulator";

    /** Adds an output and an input of this name to the ports. */
    explicit SimulatedSynth (VirtualMidiPortLayer& ports, const juce::String& portName = defaultPortName);
    ~SimulatedSynth();

    const juce::String& getPortName() const noexcept { return portName; }

    //==============================================================================
    /** The synthesizer's own device ID: it answers only requests that carry it. */
    void setDeviceId (juce::uint8 newDeviceId);
    juce::uint8 getDeviceId() const;

    /** Versions as the 16-bit values the SystemInfo reply carries; build kind 0 Dev, 1 Beta, 2 Live. */
    void setVersions (juce::uint16 software, juce::uint16 controlPanel, juce::uint16 fpga, juce::uint8 buildKind);
    void setSerialNumber (const std::array<juce::uint8, SerialNumber::numDigits>& digitValues);

    //==============================================================================
    /** Faults scripted into the replies, taken in this order: dropped, cut short, given
        another device ID, delayed. A count of -1 means every reply from now on. */
    void dropReplies (int count);
    void truncateReplies (int count, int length);
    void setReplyDeviceId (std::optional<juce::uint8> deviceId);
    void setReplyDelay (int milliseconds);

    //==============================================================================
    /** Every message received so far, in order, byte for byte. */
    std::vector<Bytes> getReceived() const;
    size_t getNumReceived() const;
    /** Waits for the message in hand, then forgets everything received and sent so far. */
    void clearReceived();

    /** Waits until at least this many messages were received and handled. */
    bool waitForHandled (size_t count, int timeoutMs = 20000) const;

    /** Every reply actually sent, after the faults were applied. */
    std::vector<Bytes> getSent() const;

    /** Sends bytes of the test's choosing to the program, as the synthesizer would. */
    void sendUnsolicited (const Bytes& bytes);

    /** Builds a message of the synthesizer's frame carrying its own device ID. */
    Bytes frame (juce::uint8 type, juce::uint8 location1, juce::uint8 location2,
                 const Bytes& data = {}, bool withChecksum = false) const;

    /** Its side of a firmware transfer: scripted acknowledgements and the bytes received. */
    SimFirmwareReceiver& getFirmwareReceiver() noexcept { return firmware; }

    /** The replies it would give, built from its current settings. */
    Bytes makeSystemInfo() const;
    Bytes makeSerialNumber() const;

    /** Its multis, its edit multi and the names of its patches. */
    SimMultiMemory& getMultiMemory() noexcept { return multiMemory; }

    /** Its patch banks and part edit buffers. */
    SimPatchMemory& getPatchMemory() noexcept { return patchMemory; }

private:
    void receive (const juce::MidiMessage& message);
    void handleInTurn (const Bytes& message);
    void handle (const Bytes& message);
    void reply (Bytes message);

    /** What an opened output reaches; cut off when the synthesizer goes, since the program
        may still hold the output. */
    struct Link
    {
        std::mutex lock;
        SimulatedSynth* synth = nullptr;
    };

    VirtualMidiPortLayer& ports;
    const juce::String portName;
    std::shared_ptr<Link> link;

    mutable std::mutex stateLock;
    juce::uint8 deviceId = 17;
    juce::uint16 softwareVersion = 0x0105, controlPanelVersion = 0x0102, fpgaVersion = 0x10AB;
    juce::uint8 buildKind = 2;
    std::array<juce::uint8, SerialNumber::numDigits> serialDigits { { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0 } };
    SimMultiMemory multiMemory;

    int repliesToDrop = 0;
    int repliesToTruncate = 0;
    int truncatedLength = 0;
    std::optional<juce::uint8> replyDeviceId;
    int replyDelayMs = 0;

    std::vector<Bytes> received;
    std::vector<Bytes> sent;
    size_t handledCount = 0;
    mutable std::condition_variable handledChanged;

    SimPatchMemory patchMemory { *this, [this] (Bytes message) { reply (std::move (message)); } };
    SimFirmwareReceiver firmware { [this] (juce::uint8 status) { reply (frame (SysEx::firmwareAck, 0x00, 0x00, { status })); } };

    /** Last, so that it stops before anything it handles with goes. */
    WorkQueue<Bytes> work { [this] (Bytes& message) { handleInTurn (message); } };

    JUCE_DECLARE_NON_COPYABLE (SimulatedSynth)
};
