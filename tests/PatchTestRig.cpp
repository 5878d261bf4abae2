/*
 * Implements the rig and helpers declared in PatchTestRig.h. PatchRig fills the part selector and
 * waits until the MidiManager is linked to the simulated synthesizer, so tests start with a
 * working connection. AllPages plugs recording pages into every PatchManager page slot for its
 * lifetime and clears the slots again. The free functions build byte vectors, distinct patch
 * records and whole patch dumps, and check that message bodies are 7-bit.
 */
#include "PatchTestRig.h"

#include "TestHelpers.h"

#include <algorithm>
#include <iterator>
#include <ostream>

// Lets googletest print a PageCall when a comparison of logs fails.
std::ostream& operator<< (std::ostream& out, const PageCall& call)
{
    return out << call.page << ' ' << call.what << ' ' << call.parameter << ' ' << call.value;
}

PatchRig::PatchRig (int part)
{
    // Item ids run 1..8 for parts 0..7, because a JUCE combo box id of 0 means no selection.
    for (int i = 1; i <= 8; ++i)
        editor.getPartCombo().addItem (juce::String (i), i);

    selectPart (part);
    // Waits until the MidiManager has an output, a synthesizer input index other than 0 and device
    // id 17, so no test sends before the link is up.
    pumpUntil ([this] { return midi.hasOutput() && midi.getSynthInputIndex() != 0 && midi.getDeviceId() == 17; });
}

void PatchRig::selectPart (int part)
{
    // Adds 1 to turn a part into its item id, so part -1 gives id 0 and empties the selector; the
    // combo's listeners are not called.
    editor.getPartCombo().setSelectedId (part + 1, juce::dontSendNotification);
}

void PatchRig::selectDeviceId (int deviceId)
{
    // Uses the same offset of 1 as selectPart, also without notifying listeners.
    editor.getDeviceIdCombo().setSelectedId (deviceId + 1, juce::dontSendNotification);
}

void PatchRig::setReceiving (bool shouldReceive)
{
    editor.getReceiveParametersToggle().setToggleState (shouldReceive, juce::dontSendNotification);
}

std::vector<Bytes> PatchRig::takeReceived()
{
    // Copies the messages before clearing, so the returned list survives the clear.
    auto received = synth.getReceived();
    synth.clearReceived();
    return received;
}

AllPages::AllPages (PatchManager& managerToUse) : manager (managerToUse)
{
    manager.patchPage = &patch;
    manager.oscillatorPage = &oscillator;
    manager.lfoPage = &lfo;
    manager.egPage = &eg;
    manager.modMat123Page = &modMat123;
    manager.modMat456Page = &modMat456;
    manager.eqDistDelayPage = &eq;
    manager.phaserChorusReverbPage = &phaser;
    manager.filterAmpPage = &filter;
    manager.arpeggiatorPage = &arp;
}

AllPages::~AllPages()
{
    // Clears every slot before the recording pages are destroyed, so the manager keeps no pointer
    // to them.
    manager.patchPage = nullptr;
    manager.oscillatorPage = nullptr;
    manager.lfoPage = nullptr;
    manager.egPage = nullptr;
    manager.modMat123Page = nullptr;
    manager.modMat456Page = nullptr;
    manager.eqDistDelayPage = nullptr;
    manager.phaserChorusReverbPage = nullptr;
    manager.filterAmpPage = nullptr;
    manager.arpeggiatorPage = nullptr;
}

PageLog AllPages::calls (const std::string& what) const
{
    PageLog result;

    // Filters on the kind alone and keeps the log's order.
    for (const auto& call : log)
        if (call.what == what)
            result.push_back (call);

    return result;
}

Bytes bytesOf (std::initializer_list<int> values)
{
    Bytes bytes;

    for (auto v : values)
        bytes.push_back ((juce::uint8) v);

    return bytes;
}

Bytes recordBytes (const PatchRecord& record)
{
    return Bytes (record.begin(), record.end());
}

PatchRecord taggedRecord (int tag)
{
    PatchRecord record;

    // Every byte is masked to 7 bits; for example, tag 1 gives byte 2 = (29 + 6 + 1) & 0x7F = 36.
    for (size_t p = 0; p < record.size(); ++p)
        record[p] = (juce::uint8) ((tag * 29 + (int) p * 3 + 1) & 0x7F);

    // The first two bytes carry the tag's low seven bits and the next seven, so any two tags from
    // 0 to 16383 give different records.
    record[0] = (juce::uint8) (tag & 0x7F);
    record[1] = (juce::uint8) ((tag >> 7) & 0x7F);
    return record;
}

Bytes patchDump (juce::uint8 device, juce::uint8 type, juce::uint8 location1, juce::uint8 location2,
                 const PatchRecord& record, std::optional<juce::uint8> checksumOverride)
{
    const juce::uint8 header[] { 0xF0, 0x3E, 0x22, device, type, 0x00, location1, location2 };
    // Holds 8 header bytes, the record, the checksum and the closing F7.
    Bytes bytes (std::size (header) + record.size() + 2);
    auto next = std::copy (std::begin (header), std::end (header), bytes.begin());
    next = std::copy (record.begin(), record.end(), next);

    // Sums only the record bytes, not the header, and keeps the low 7 bits; a checksumOverride
    // lets a caller place any byte there instead.
    unsigned int sum = 0;

    for (auto b : record)
        sum += b;

    *next++ = checksumOverride.value_or ((juce::uint8) (sum & 0x7F));
    *next = 0xF7;
    return bytes;
}

bool allSevenBit (const std::vector<Bytes>& messages)
{
    for (const auto& message : messages)
        for (size_t i = 1; i + 1 < message.size(); ++i)
            if (message[i] >= 0x80)
                return false;

    return true;
}
