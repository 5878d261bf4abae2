// One message from the synthesizer input, handled on the message thread with the
// PatchManager, MultiManager and FirmwareUpdatePage registered. The first input byte sets
// the state: bit 0 the parameter-receive switch, bits 1-3 the part, bit 4 no part chosen,
// bit 5 the device ID (17 or 3), bits 6-7 where the message comes from (the synthesizer
// input, the thru input, a port nobody chose, or the synthesizer input while "No Device" is
// chosen). The rest is the message.

#include "FuzzCheck.h"

#include "app/CorvaneEditor.h"
#include "app/MasterTabComponent.h"
#include "firmware/FirmwareUpdatePage.h"
#include "library/MultiStore.h"
#include "library/PatchStore.h"
#include "midi/MidiManager.h"
#include "sim/VirtualMidiPortLayer.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace
{
    // The three inputs the rig registers; the source bits of an input's first byte pick the name
    // its message arrives under.
    const juce::String synthPort ("Vorsel 1");
    const juce::String thruPort ("Keyboard");
    const juce::String otherPort ("Elsewhere");

    // One editor wired to a MidiManager over virtual ports, built once and reused for every input,
    // so what one input changes is still there for the next.
    struct Rig
    {
        Rig()
        {
            ports.addInput (synthPort);
            ports.addInput (thruPort);
            ports.addInput (otherPort);
            midi = std::make_unique<MidiManager> (ports);
            editor = std::make_unique<CorvaneEditor> (midi.get());

            // Fills the part combo with ids 1 to 8, so setState selects part p with id p + 1.
            for (int i = 1; i <= 8; ++i)
                editor->getPartCombo().addItem (juce::String (i), i);

            // Lets queued messages be dispatched for 10 ms before the thru input is set and the
            // page is fetched.
            juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
            // Index 2 is one that setState never gives the synth input, which only uses 0 and 1.
            midi->setThruInputDevice (2);
            page = editor->getTabs()->getFirmwarePage();
        }

        // Declared first, so it is set up before the ports and the other members and torn down
        // after them.
        juce::ScopedJuceInitialiser_GUI framework;
        VirtualMidiPortLayer ports;
        std::unique_ptr<MidiManager> midi;
        std::unique_ptr<CorvaneEditor> editor;
        FirmwareUpdatePage* page = nullptr;
    };

    /** Made once for the whole run; taken down at exit before the framework's own statics. */
    Rig* rig = nullptr;

    /** Whether a MIDI input could deliver these bytes as one message: a short message starts
        with its status byte and is as long as that byte says. */
    bool isDeliverable (const std::vector<uint8_t>& m)
    {
        // Long and system messages pass. One of up to three bytes must start with a status byte
        // and have exactly that status's length, so a two-byte 90 3C is dropped because a note-on
        // needs three.
        if (m.size() > 3 || m[0] >= 0xF0)
            return true;

        return m[0] >= 0x80 && juce::MidiMessage::getMessageLengthFromFirstByte (m[0]) == (int) m.size();
    }

    /** Everything a message from outside may change. */
    struct Snapshot
    {
        // Copies the patch banks, edit buffer, multis and multi names, plus the firmware page's
        // values and label texts, so that before and after compare by value.
        explicit Snapshot (FirmwareUpdatePage& page)
            : banks (editorBanks), editBuffer (patchEditBuffer), multis (multiBank), editMulti (multiEditBuffer),
              names (multiNames), ackStatus (page.getAckStatus()),
              synthMajor (page.getSynthVersionMajor()), synthMinor (page.getSynthVersionMinor()),
              software (page.getSoftwareVersionLabel().getText()),
              controlPanel (page.getControlPanelVersionLabel().getText()),
              fpga (page.getFpgaVersionLabel().getText()),
              serial (page.getSerialNumberLabel().getText()),
              loadEnabled (page.getLoadButton().isEnabled())
        {
        }

        // Only the fields a SystemInfo, SerialNumber or FirmwareAck may change.
        bool sameFirmwarePage (const Snapshot& o) const
        {
            return ackStatus == o.ackStatus && synthMajor == o.synthMajor && synthMinor == o.synthMinor
                    && software == o.software && controlPanel == o.controlPanel && fpga == o.fpga
                    && serial == o.serial && loadEnabled == o.loadEnabled;
        }

        bool samePatches (const Snapshot& o) const  { return banks == o.banks && editBuffer == o.editBuffer; }
        bool sameMultis (const Snapshot& o) const   { return multis == o.multis && editMulti == o.editMulti && names == o.names; }

        std::array<PatchBank, (size_t) numEditorBanks> banks;
        PatchRecord editBuffer;
        std::array<MultiRecord, numMultis> multis;
        MultiRecord editMulti;
        std::array<MultiName, numMultis> names;
        juce::uint8 ackStatus, synthMajor, synthMinor;
        juce::String software, controlPanel, fpga, serial;
        bool loadEnabled;
    };

    enum class Route { none, parameterChange, patchDump, multiDump, patchName, systemInfo, firmwareAck, serialNumber };

    struct State
    {
        bool receiving;
        int part;            // -1: none chosen
        int deviceId;
        bool fromSynthInput;
        bool noDevice;
    };

    /** Where the checks and the routing send a message, read from their description. */
    Route route (const std::vector<uint8_t>& m, const State& state)
    {
        const auto n = m.size();

        // Nothing arrives from the thru input or an unchosen port, nor while no device is
        // selected, nor when shorter than ten bytes. That floor also keeps m[8] readable for a
        // FirmwareAck.
        if (state.noDevice || ! state.fromSynthInput || n < 10)
            return Route::none;

        // Header F0 3E 22, the current device ID, then a zero at m[5]; the command is m[4].
        if (m[0] != 0xF0 || m[1] != 0x3E || m[2] != 0x22 || m[3] != state.deviceId || m[5] != 0)
            return Route::none;

        switch (m[4])
        {
            // Only with receiving on and a part chosen whose number is the high nibble of m[6];
            // m[6] = 0x11 means part 1.
            case 0x10: return state.receiving && state.part >= 0 && (m[6] >> 4) == state.part ? Route::parameterChange : Route::none;
            // Each dump needs the eight header bytes, its data, its checksum and one more byte: 8
            // + 224 + 2 = 234, 8 + 128 + 2 = 138, 8 + 22 + 2 = 32.
            case 0x40: return n >= 234 ? Route::patchDump : Route::none;
            case 0x41: return n >= 138 ? Route::multiDump : Route::none;
            case 0x42: return n >= 32 ? Route::patchName : Route::none;
            case 0x54: return n >= 31 ? Route::systemInfo : Route::none;
            // A FirmwareAck needs nothing beyond the ten bytes checked above.
            case 0x55: return Route::firmwareAck;
            case 0x58: return n >= 20 ? Route::serialNumber : Route::none;
            default:   return Route::none;
        }
    }

    /** The sum of size bytes from m[8] matches m[8 + size], and the bytes are below 0x80. */
    bool dumpIsGood (const std::vector<uint8_t>& m, size_t size, bool refuseHighBytes)
    {
        unsigned int sum = 0;
        // The length floors in route keep m[8 + size] inside the message for each of the three
        // sizes used.
        bool sevenBit = m[8 + size] < 0x80;

        for (size_t i = 0; i < size; ++i)
        {
            sum += m[8 + i];
            sevenBit = sevenBit && m[8 + i] < 0x80;
        }

        // With refuseHighBytes false, as for patch names, only the low seven bits of the sum are
        // compared.
        return (! refuseHighBytes || sevenBit) && (sum & 0x7F) == m[8 + size];
    }

    void setState (const State& state)
    {
        auto& editor = *rig->editor;
        editor.getReceiveParametersToggle().setToggleState (state.receiving, juce::dontSendNotification);
        // Part -1 becomes id 0, which leaves the combo with nothing selected.
        editor.getPartCombo().setSelectedId (state.part + 1, juce::dontSendNotification);
        rig->midi->setDeviceId (state.deviceId);

        // No Device is index 0 and the synth port index 1. Source 3 still delivers under the synth
        // port's name, so such a message arrives from the right port while no device is chosen.
        const int synthIndex = state.noDevice ? 0 : 1;

        if (rig->midi->getSynthInputIndex() != synthIndex)
            rig->midi->setSynthInputDevice (synthIndex);
    }
}

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    // Built once rather than per input; the atexit handler deletes it when the process ends.
    rig = new Rig();
    std::atexit ([] { delete rig; rig = nullptr; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    // A state byte and at least one message byte are needed.
    if (size < 2)
        return 0;

    const auto choice = data[0];
    const int source = choice >> 6;
    // Example: 0x23 gives receiving on, part (0x23 >> 1) & 7 = 1, device 3, and source 0, the
    // synthesizer input with a device chosen.
    const State state { (choice & 1) != 0, (choice & 0x10) != 0 ? -1 : (choice >> 1) & 7,
                        (choice & 0x20) != 0 ? 3 : 17, source == 0 || source == 3, source == 3 };
    const juce::String& sourceName = source == 1 ? thruPort : source == 2 ? otherPort : synthPort;

    const std::vector<uint8_t> m (data + 1, data + size);

    // Inputs no port could deliver are skipped before the rig is touched.
    if (! isDeliverable (m))
        return 0;

    setState (state);

    auto& page = *rig->page;
    auto& patches = rig->editor->getPatchManager();
    const Snapshot before (page);

    // Called directly on this thread, so the after snapshot sees whatever the handler changed
    // before returning.
    rig->midi->handleIncomingMessage (sourceName, juce::MidiMessage (m.data(), (int) m.size()));

    const Snapshot after (page);

    // Whatever the message, every multi name keeps its terminating zero.
    for (const auto& name : multiNames)
        FUZZ_CHECK (name[multiNameLength] == 0);

    const auto kind = route (m, state);

    // Each area must stay as it was unless the message was routed to a handler that may write it.
    if (kind != Route::parameterChange && kind != Route::patchDump)
        FUZZ_CHECK (after.samePatches (before));

    if (kind != Route::multiDump && kind != Route::patchName)
        FUZZ_CHECK (after.sameMultis (before));

    if (kind != Route::systemInfo && kind != Route::serialNumber && kind != Route::firmwareAck)
        FUZZ_CHECK (after.sameFirmwarePage (before));

    switch (kind)
    {
        case Route::none:
            break;

        case Route::parameterChange:
        {
            auto expected = before.editBuffer;
            // The low bit of m[6] picks the upper 128: m[6] = 0x11 and m[7] = 5 give parameter
            // 133.
            const auto parameter = (size_t) ((m[6] & 1) * 128 + m[7]);

            // A parameter past the edit buffer's end is expected to change nothing.
            if (parameter < expected.size())
                expected[parameter] = m[8];

            FUZZ_CHECK (after.editBuffer == expected);
            FUZZ_CHECK (after.banks == before.banks);
            break;
        }

        case Route::patchDump:
        {
            const bool good = dumpIsGood (m, 224, true);
            auto expectedBanks = before.banks;
            auto expectedEdit = before.editBuffer;
            // A bad checksum or any byte of 0x80 or more leaves the default patch in place of the
            // received bytes.
            PatchRecord received = defaultPatch;

            if (good)
                std::copy (m.begin() + 8, m.begin() + 232, received.begin());

            // Location 7F is the edit buffer, which only takes a good dump. Any other m[6] writes
            // slot m[7] of the target bank, good or not, and a slot of 128 or more changes
            // nothing.
            if (m[6] == 0x7F)
            {
                if (good)
                    expectedEdit = received;
            }
            else if (m[7] < 128)
            {
                expectedBanks[(size_t) patches.getDumpTargetBank()][m[7]] = received;
            }

            FUZZ_CHECK (after.banks == expectedBanks);
            FUZZ_CHECK (after.editBuffer == expectedEdit);
            break;
        }

        case Route::multiDump:
        {
            auto expected = before.multis;

            // Slots of 128 or more change nothing; otherwise slot m[7] gets the received multi, or
            // the default one when the dump is bad.
            if (m[7] < 128)
            {
                MultiRecord received = defaultMulti;

                if (dumpIsGood (m, 128, true))
                    std::copy (m.begin() + 8, m.begin() + 136, received.bytes.begin());

                expected[m[7]] = received;
            }

            FUZZ_CHECK (after.multis == expected);
            FUZZ_CHECK (after.names == before.names && after.editMulti == before.editMulti);
            break;
        }

        case Route::patchName:
        {
            auto expected = before.names;

            // Name characters are taken as they come; only the checksum decides.
            if (dumpIsGood (m, 22, false))
                for (size_t i = 0; i < expected.size(); ++i)
                    if (before.multis[i].getPart0Bank() == m[6] && before.multis[i].getPart0Patch() == m[7])
                    {
                        std::copy (m.begin() + 8, m.begin() + 30, expected[i].begin());
                        expected[i][multiNameLength] = 0;
                    }

            FUZZ_CHECK (after.names == expected);
            FUZZ_CHECK (after.multis == before.multis && after.editMulti == before.editMulti);
            break;
        }

        case Route::systemInfo:
        {
            // The software version sits at data offset 14, message offset 22. Example: 01 02 03
            // give 16643 = 0x4103, so major 0x41 and minor 3.
            const int software = ((m[22] << 14) | (m[23] << 7) | m[24]) & 0xFFFF;
            FUZZ_CHECK (after.synthMajor == (software >> 8) && after.synthMinor == (software & 0xFF));
            // A SystemInfo reply also enables the Load button and leaves the serial number and ack
            // status as they were.
            FUZZ_CHECK (after.loadEnabled && after.serial == before.serial && after.ackStatus == before.ackStatus);
            break;
        }

        case Route::firmwareAck:
            FUZZ_CHECK (after.ackStatus == m[8]);
            // wait (0) returns at once, true only if the event was signalled.
            FUZZ_CHECK (page.getAckEvent().wait (0));
            break;

        case Route::serialNumber:
        {
            juce::String expected;

            // Digits run from m[8] to m[18] and stop at the first value above 9, as
            // SerialNumber::toText does.
            for (size_t i = 8; i < 19 && m[i] <= 9; ++i)
                expected << (char) ('0' + m[i]);

            FUZZ_CHECK (after.serial == expected);
            FUZZ_CHECK (after.software == before.software && after.ackStatus == before.ackStatus);
            break;
        }
    }

    // What the handlers posted (repaints and the like) is dispatched now and then, as the
    // message loop would.
    static int handled = 0;

    // Every 256th input drains the queued messages once without waiting.
    if (++handled % 256 == 0)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (0);

    return 0;
}
