/*
 * Drives the whole editor against a simulated synthesizer on virtual ports to check which incoming
 * SysEx reaches the firmware page. RoutingRig builds dialogs, ports, synthesizer, MidiManager and
 * editor in declaration order and waits until the editor has linked to the synthesizer. settle()
 * lets each injected message be handled on the input side and then on the message thread before a
 * test looks. Tests build replies with small byte helpers and judge only visible effects: the
 * software and serial labels, the ack event and status, the load button and any dialogs.
 */
#include "ScriptedDialogs.h"
#include "TestHelpers.h"

#include "app/CorvaneEditor.h"
#include "app/MasterTabComponent.h"
#include "firmware/FirmwareUpdatePage.h"
#include "midi/MidiManager.h"
#include "sim/SimulatedSynth.h"
#include "sim/VirtualMidiPortLayer.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
    using Bytes = SimulatedSynth::Bytes;

    constexpr auto earlyPort = "Early Port";
    constexpr auto keyboardPort = "Keyboard";

    struct InputBefore
    {
        // Adds a port in member-initialiser order: declared before the synthesizer, 'Early Port'
        // becomes input 1 and pushes the synthesizer to 2, while 'Keyboard', added in the
        // constructor body, comes third.
        InputBefore (VirtualMidiPortLayer& ports, const char* name) { ports.addInput (name); }
    };

    /** Inputs: "Early Port" (1), the synthesizer (2), "Keyboard" (3); the content component
        chooses the synthesizer's input and output itself. */
    struct RoutingRig
    {
        RoutingRig()
        {
            ports.addInput (keyboardPort);
            editor = std::make_unique<CorvaneEditor> (&midiManager);
            page = editor->getTabs()->getFirmwarePage();

            // The editor picks the output and synthesizer input itself, so the message loop is
            // pumped until both are set.
            const bool linked = pumpUntil ([this] { return midiManager.hasOutput() && midiManager.getSynthInputIndex() == 2; });
            EXPECT_TRUE (linked);
        }

        // The editor is released first, while the MidiManager, synthesizer, ports and dialogs it
        // may use still exist.
        ~RoutingRig() { editor.reset(); }

        void send (const juce::String& port, const Bytes& bytes)
        {
            ports.sendToInput (port, juce::MidiMessage (bytes.data(), (int) bytes.size()));
            settle();
        }

        void fromSynth (const Bytes& bytes) { send (synth.getPortName(), bytes); }

        void settle()
        {
            ports.waitUntilInputsIdle();
            bool handled = false;
            // A marker posted behind whatever the input handling queued; once it has run, the
            // earlier posts on the message thread have run too.
            juce::MessageManager::callAsync ([&handled] { handled = true; });
            pumpUntil ([&handled] { return handled; });
        }

        /** Whether a FirmwareAck has been signalled since the last look (the look consumes it). */
        bool ackSignalled() { return page->getAckEvent().wait (0); }

        ScriptedDialogs dialogs;
        VirtualMidiPortLayer ports;
        InputBefore early { ports, earlyPort };
        SimulatedSynth synth { ports };
        MidiManager midiManager { ports };
        std::unique_ptr<CorvaneEditor> editor;
        FirmwareUpdatePage* page = nullptr;
    };

    /** A SystemInfo whose software version reads 12.34 Live, padded to this length. */
    Bytes systemInfo (size_t length = 31, juce::uint8 deviceId = 0x11)
    {
        Bytes bytes (length, 0x00);
        bytes[0] = 0xF0; bytes[1] = 0x3E; bytes[2] = 0x22; bytes[3] = deviceId; bytes[4] = 0x54;
        // Bytes 23 and 24 hold the software version as seven-bit groups, 0x24 * 128 + 0x34 =
        // 0x1234, which the page shows as 12.34.
        bytes[22] = 0x00; bytes[23] = 0x24; bytes[24] = 0x34; bytes[25] = 2;
        bytes.back() = 0xF7;
        return bytes;
    }

    constexpr auto acceptedSoftwareText = "12.34 Live";

    Bytes serialNumber (size_t length, juce::uint8 firstDigit = 9)
    {
        Bytes bytes { 0xF0, 0x3E, 0x22, 0x11, 0x58, 0x00, 0x00, 0x00, firstDigit, 8, 7, 6, 5, 4, 3, 2, 1, 0, 9 };
        // Pads to one byte short of length, and resize trims a prefix that is too long:
        // serialNumber (19) keeps the header and only ten digits before F7.
        while (bytes.size() < length - 1)
            bytes.push_back (5);

        bytes.resize (length - 1);
        bytes.push_back (0xF7);
        return bytes;
    }

    Bytes firmwareAck (size_t length, juce::uint8 status)
    {
        Bytes bytes { 0xF0, 0x3E, 0x22, 0x11, 0x55, 0x00, 0x00, 0x00, status };
        // Same shape as serialNumber: firmwareAck (9, ...) loses even the status byte, leaving
        // eight header bytes and F7.
        while (bytes.size() < length - 1)
            bytes.push_back (0x01);

        bytes.resize (length - 1);
        bytes.push_back (0xF7);
        return bytes;
    }

    Bytes with (Bytes bytes, size_t index, juce::uint8 value)
    {
        bytes[index] = value;
        return bytes;
    }
}

class SysExRoutingTest : public ::testing::Test
{
protected:
    juce::String shownSoftware() { return rig.page->getSoftwareVersionLabel().getText(); }

    RoutingRig rig;
};

//==============================================================================
TEST_F (SysExRoutingTest, EachCheckDropsWhatFailsIt)
{
    struct Case
    {
        const char* name;
        std::function<void (RoutingRig&)> arrange;
        const char* port;
        Bytes message;
        std::function<void (RoutingRig&)> restore;
    };

    const auto nothing = [] (RoutingRig&) {};
    const auto synthPort = SimulatedSynth::defaultPortName;

    // Each case makes one check fail, sends a reply that would otherwise be taken, then undoes its
    // change. All cases share one rig and run in order, so each restore must leave the rig as the
    // next case expects.
    const std::vector<Case> cases
    {
        { "no synthesizer input chosen, even from the thru input",
          [] (RoutingRig& r) { r.midiManager.setThruInputDevice (3); r.midiManager.setSynthInputDevice (0); },
          keyboardPort, systemInfo(),
          [] (RoutingRig& r) { r.midiManager.setThruInputDevice (0); r.midiManager.setSynthInputDevice (2); } },
        { "from the thru input, not the synthesizer's",
          [] (RoutingRig& r) { r.midiManager.setThruInputDevice (3); },
          keyboardPort, systemInfo(),
          [] (RoutingRig& r) { r.midiManager.setThruInputDevice (0); } },
        // The name is looked up again for every message: the synthesizer's position now
        // names another port.
        { "input list changed under the chosen position",
          [] (RoutingRig& r) { r.ports.removeInput (earlyPort); },
          synthPort, systemInfo(),
          [] (RoutingRig& r) { r.midiManager.setSynthInputDevice (1); } },
        { "nine bytes", nothing, synthPort, firmwareAck (9, 0x05), nothing },
        { "not SysEx", nothing, synthPort, with (systemInfo(), 0, 0xF1), nothing },
        { "another maker", nothing, synthPort, with (systemInfo(), 1, 0x3F), nothing },
        { "another model", nothing, synthPort, with (systemInfo(), 2, 0x21), nothing },
        { "another device", nothing, synthPort, systemInfo (31, 0x10), nothing },
        { "byte 5 not 0", nothing, synthPort, with (systemInfo(), 5, 0x01), nothing },
        { "no PatchManager registered",
          [] (RoutingRig& r) { r.midiManager.setPatchManager (nullptr); },
          synthPort, systemInfo(),
          [] (RoutingRig& r) { r.midiManager.setPatchManager (&r.editor->getPatchManager()); } },
        { "type next to SystemInfo", nothing, synthPort, with (systemInfo(), 4, 0x53), nothing },
        { "type past the routed range", nothing, synthPort, with (systemInfo(), 4, 0x59), nothing },
        { "type below the routed range", nothing, synthPort, with (systemInfo(), 4, 0x0F), nothing },
    };

    for (const auto& test : cases)
    {
        SCOPED_TRACE (test.name);
        test.arrange (rig);
        rig.send (test.port, test.message);

        // A dropped reply leaves everything visible untouched: software '-', no ack, load button
        // disabled and no dialog.
        EXPECT_EQ (shownSoftware(), "-");
        EXPECT_FALSE (rig.ackSignalled());
        EXPECT_FALSE (rig.page->getLoadButton().isEnabled());
        EXPECT_EQ (rig.dialogs.getRequests().size(), 0u);

        // Put right again, the same reply is taken: the case failed on its check alone.
        test.restore (rig);
        rig.fromSynth (systemInfo());
        EXPECT_EQ (shownSoftware(), acceptedSoftwareText);
        // Clears what the accepted reply set, so the next case starts from '-' again.
        rig.page->resetPage();
    }
}

TEST_F (SysExRoutingTest, ReplyForAnotherDeviceIsTakenOnceThatDeviceIsSelected)
{
    rig.fromSynth (systemInfo (31, 0x05));
    EXPECT_EQ (shownSoftware(), "-");

    // Combo item IDs are the device ID plus one, since a JUCE ComboBox cannot use ID 0; selecting
    // 6 makes 0x05 the expected device.
    rig.editor->getDeviceIdCombo().setSelectedId (5 + 1, juce::sendNotificationSync);
    rig.fromSynth (systemInfo (31, 0x05));
    EXPECT_EQ (shownSoftware(), acceptedSoftwareText);
}

//==============================================================================
TEST_F (SysExRoutingTest, FirmwareRepliesNeedTheirMinimumLength)
{
    // SystemInfo: at least 31 bytes; a longer one is read only as far as its layout.
    rig.fromSynth (systemInfo (30));
    EXPECT_EQ (shownSoftware(), "-");

    rig.fromSynth (systemInfo (31));
    EXPECT_EQ (shownSoftware(), acceptedSoftwareText);
    EXPECT_TRUE (rig.page->getLoadButton().isEnabled());

    rig.page->resetPage();
    auto longer = systemInfo (40);
    // Bytes from index 30 up to the last are set to 0x7F, past the 31-byte layout, and the label
    // ignores them.
    std::fill (longer.begin() + 30, longer.end() - 1, (juce::uint8) 0x7F);
    rig.fromSynth (longer);
    EXPECT_EQ (shownSoftware(), acceptedSoftwareText);

    // SerialNumber: at least 20 bytes; eleven digits whatever follows them.
    auto& serial = rig.page->getSerialNumberLabel();
    rig.fromSynth (serialNumber (19));
    EXPECT_EQ (serial.getText(), "-");
    rig.fromSynth (serialNumber (20));
    EXPECT_EQ (serial.getText(), "98765432109");
    // 26 bytes with first digit 1: the eleven digits are read and the six padding bytes after them
    // ignored.
    rig.fromSynth (serialNumber (26, 1));
    EXPECT_EQ (serial.getText(), "18765432109");

    // FirmwareAck: at least 10 bytes; its status is stored, then the event signalled, whether
    // or not a transfer waits for it.
    rig.fromSynth (firmwareAck (9, 0x05));
    EXPECT_FALSE (rig.ackSignalled());

    // A zero status and a longer 14-byte ack are stored too, and each one signals exactly once.
    for (const auto& [length, status] : { std::pair<size_t, juce::uint8> { 10, 0x05 }, { 10, 0x00 }, { 14, 0x7E } })
    {
        SCOPED_TRACE (length);
        rig.fromSynth (firmwareAck (length, status));
        EXPECT_EQ (rig.page->getAckStatus(), status);
        EXPECT_TRUE (rig.ackSignalled());
        EXPECT_FALSE (rig.ackSignalled());
    }

    // None of it changed the wizard beyond what SystemInfo opens.
    EXPECT_FALSE (rig.page->getStepLabel (1).isEnabled());
    EXPECT_EQ (rig.dialogs.getRequests().size(), 0u);
}

//==============================================================================
TEST_F (SysExRoutingTest, ThruInputIsForwardedUnchangedButNotRouted)
{
    rig.midiManager.setThruInputDevice (3);
    // Drops what the synthesizer received while the editor connected, so the counts below start at
    // zero.
    rig.synth.clearReceived();

    const Bytes noteOn { 0x90, 0x3C, 0x64 };
    rig.send (keyboardPort, noteOn);
    rig.send (keyboardPort, systemInfo (33));

    ASSERT_TRUE (rig.synth.waitForHandled (2));
    // Both messages arrive byte for byte, the 33-byte SystemInfo included, yet the page does not
    // take it because it came in on the thru input.
    EXPECT_EQ (rig.synth.getReceived(), (std::vector<Bytes> { noteOn, systemInfo (33) }));
    EXPECT_EQ (shownSoftware(), "-");

    // What the synthesizer sends is taken in, not echoed back to it.
    rig.fromSynth (systemInfo());
    EXPECT_EQ (shownSoftware(), acceptedSoftwareText);
    EXPECT_EQ (rig.synth.getNumReceived(), 2u);

    // With no output open nothing is forwarded.
    rig.editor->getMidiOutputCombo().setSelectedId (1, juce::sendNotificationSync);
    rig.send (keyboardPort, noteOn);
    EXPECT_EQ (rig.synth.getNumReceived(), 2u);
}
