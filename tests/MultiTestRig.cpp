/*
 * Builds the environment and helpers for the multi tests. The rig connects an editor and a
 * MidiManager to a simulated synthesizer over virtual ports with device ID 17. The free functions
 * build the SysEx messages that the synthesizer or a bank file would produce. settle is the point
 * where the tests wait: deliver sends through the synthesizer and then settles, and received
 * filters what the synthesizer has taken in by its type byte.
 */
#include "MultiTestRig.h"

#include "TestHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

MultiTestRig::MultiTestRig()
{
    // The editor chooses the simulator's ports from the message loop.
    EXPECT_TRUE (pumpUntil ([this] { return midi.hasOutput() && midi.getSynthInputIndex() != 0; }));
    EXPECT_EQ (midi.getDeviceId(), 17);
    EXPECT_EQ (synth.getDeviceId(), 17);
}

void MultiTestRig::setDeviceId (int id)
{
    // Combo item IDs are offset by one, so -1 selects ID 0, which in JUCE clears the selection; in
    // that case the synthesizer keeps its previous ID.
    editor.getDeviceIdCombo().setSelectedId (id + 1, juce::sendNotificationSync);

    if (id >= 0)
        synth.setDeviceId ((juce::uint8) id);
}

void MultiTestRig::deliver (const Bytes& message)
{
    synth.sendUnsolicited (message);
    settle();
}

void MultiTestRig::settle()
{
    // Starts at the largest size_t so the loop runs at least once, even when nothing has been
    // received.
    size_t seen = (size_t) -1;

    // Repeats while a round lets new messages reach the synthesizer, such as a request set off by
    // a reply that has just been handled.
    while (seen != synth.getNumReceived())
    {
        seen = synth.getNumReceived();
        EXPECT_TRUE (synth.waitForHandled (seen));
        ports.waitUntilInputsIdle();

        // Everything posted before this marker has run once the marker has.
        bool drained = false;
        juce::MessageManager::callAsync ([&drained] { drained = true; });
        EXPECT_TRUE (pumpUntil ([&drained] { return drained; }));
    }
}

std::vector<Bytes> MultiTestRig::received (juce::uint8 type) const
{
    std::vector<Bytes> result;

    // Messages too short to hold a type byte are skipped.
    for (auto& message : synth.getReceived())
        if (message.size() > (size_t) SysEx::typeOffset && message[SysEx::typeOffset] == type)
            result.push_back (message);

    return result;
}

Bytes bytesOf (const MultiRecord& record)
{
    return Bytes (record.bytes.begin(), record.bytes.end());
}

MultiRecord seededMulti (int seed)
{
    MultiRecord record;

    // For seed 7, byte 0 is (259 + 0 + 5) % 128 = 8 and byte 1 is 275 % 128 = 19; the modulus
    // keeps every byte within 7 bits.
    for (int i = 0; i < MultiRecord::size; ++i)
        record.bytes[(size_t) i] = (juce::uint8) ((seed * 37 + i * 11 + 5) % 128);

    return record;
}

Bytes multiDumpFromSynth (const SimulatedSynth& synth, juce::uint8 multiNumber, const MultiRecord& record,
                          juce::uint8 location)
{
    return synth.frame (SysEx::multiDumpReply, location, multiNumber, bytesOf (record), true);
}

Bytes patchNameFromSynth (const SimulatedSynth& synth, juce::uint8 bank, juce::uint8 patch, const juce::String& name)
{
    // Names longer than 22 characters are cut, and shorter ones are padded with blanks.
    Bytes characters (22, ' ');

    for (int i = 0; i < juce::jmin (22, name.length()); ++i)
        characters[(size_t) i] = (juce::uint8) name[i];

    return synth.frame (SysEx::patchNameDump, bank, patch, characters, true);
}

Bytes fileDump (juce::uint8 deviceId, juce::uint8 multiNumber, const MultiRecord& record)
{
    const juce::uint8 header[] { 0xF0, 0x3E, 0x22, deviceId, 0x01, 0x00, 0x00, multiNumber };
    // Holds the header, the record, one checksum byte and the closing F7; the checksum covers only
    // the record bytes.
    Bytes message (std::size (header) + record.bytes.size() + 2);
    auto next = std::copy (std::begin (header), std::end (header), message.begin());
    next = std::copy (record.bytes.begin(), record.bytes.end(), next);
    *next++ = SysEx::checksum (record.bytes.data(), record.bytes.size());
    *next = 0xF7;
    return message;
}

int countHighDataBytes (const std::vector<Bytes>& messages)
{
    int count = 0;

    // Starts at 1 and stops before the last byte, so the framing bytes are not counted; messages
    // of fewer than three bytes add nothing.
    for (auto& message : messages)
        for (size_t i = 1; i + 1 < message.size(); ++i)
            if (message[i] >= 0x80)
                ++count;

    return count;
}
