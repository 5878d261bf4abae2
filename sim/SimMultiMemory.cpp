/*
 * Holds the simulated synthesizer's multis and patch names behind one mutex. The constructor fills
 * every multi from makeMulti. handle applies incoming multi dumps and parameter changes and
 * composes replies to dump and name requests. The test accessors read and replace the same state.
 * A record is 8 parts of 16 field bytes, part p starting at byte p x 16. Names come from the names
 * map, or from a generated default when a patch has none.
 */
#include "sim/SimMultiMemory.h"

#include <algorithm>

namespace
{
    constexpr int numFields = 16;
    constexpr int numParts = 8;
    constexpr juce::uint8 bankMultiLocation = 0x00;

    /** A name of up to 22 characters, blank-padded; characters outside 7 bits become blanks,
        since a name travels inside a SysEx message. */
    std::array<juce::uint8, SimMultiMemory::nameLength> padName (const juce::String& text)
    {
        // Every byte starts as a blank, so a shorter text leaves the rest padded and a longer one
        // is cut at 22 characters.
        std::array<juce::uint8, SimMultiMemory::nameLength> name;
        name.fill (' ');

        for (int i = 0; i < juce::jmin ((int) name.size(), text.length()); ++i)
            name[(size_t) i] = text[i] < 0x80 ? (juce::uint8) text[i] : (juce::uint8) ' ';

        return name;
    }
}

SimMultiMemory::SimMultiMemory()
{
    for (int n = 0; n < numMultis; ++n)
        multis[(size_t) n] = makeMulti (n);

    // The edit multi starts as a copy of multi 0's contents, not as an empty record.
    editMulti = makeMulti (0);
}

SimMultiMemory::Record SimMultiMemory::makeMulti (int multiNumber)
{
    Record record {};

    for (int part = 0; part < numParts; ++part)
    {
        // For multi 5, part 2, the fields are line output 3, channel 2, level 105, pan 62, bank 2,
        // patch 11, transpose 26, detune 66, low key 24 and high key 125, then 1, 1, 1, 1, 0, 1.
        const juce::uint8 fields[numFields] = {
            (juce::uint8) ((multiNumber + part) % 4),               // line output
            (juce::uint8) part,                                     // MIDI channel
            (juce::uint8) (100 + multiNumber % 28),                 // level
            (juce::uint8) (64 - part),                              // pan
            (juce::uint8) (multiNumber / 32 + part),                // patch bank
            (juce::uint8) ((multiNumber % 16 + part * 3) % 128),    // patch number
            (juce::uint8) (24 + part % 3),                          // transpose
            (juce::uint8) (64 + part),                              // detune
            (juce::uint8) (part * 12),                              // low key
            (juce::uint8) (127 - part),                             // high key
            1, 1, (juce::uint8) (multiNumber % 2), 1, (juce::uint8) (part % 2), 1
        };

        // Part p fills bytes p x 16 to p x 16 + 15, so the 8 parts fill the 128-byte record
        // exactly.
        std::copy (std::begin (fields), std::end (fields), record.begin() + part * numFields);
    }

    return record;
}

std::optional<SimMultiMemory::Bytes> SimMultiMemory::handle (const SysEx::Frame& message, juce::uint8 deviceId)
{
    // One lock covers the whole message so a test never reads a record half-copied from a dump.
    const std::lock_guard<std::mutex> guard (lock);

    switch (message.type)
    {
        case SysEx::multiDump:
        {
            // Kept only when whole and intact: the multi of the bank at its number, or the edit multi.
            if (message.length < SysEx::multiDumpLength || ! SysEx::checksumMatches (message.payload, recordSize))
                return std::nullopt;

            Record record;
            std::copy (message.payload, message.payload + recordSize, record.begin());

            // Only edit-buffer location 0 or a stored number below 128 in the bank location is
            // written; any other location changes nothing.
            if (message.location1 == SysEx::editBufferLocation && message.location2 == 0)
                editMulti = record;
            else if (message.location1 == bankMultiLocation && message.location2 < numMultis)
                multis[message.location2] = record;

            return std::nullopt;
        }

        case SysEx::multiParameterChange:
            // The location bytes pick part and field, so part 3, field 5 writes byte 53 of the
            // edit multi. The stored multis are not touched.
            if (message.length >= SysEx::parameterChangeLength && message.location1 < numParts
                && message.location2 < numFields)
                editMulti[(size_t) (message.location1 * numFields + message.location2)] = message.payload[0];

            return std::nullopt;

        case SysEx::multiDumpRequest:
        {
            // Only stored multis can be requested. A request for the edit buffer or a number out
            // of range gets no reply.
            if (message.location1 != bankMultiLocation || message.location2 >= numMultis)
                return std::nullopt;

            const auto& record = multis[message.location2];
            return SysEx::composeBytes (deviceId, SysEx::multiDumpReply, bankMultiLocation, message.location2,
                                        record.data(), record.size(), true);
        }

        case SysEx::patchNameRequest:
        {
            // Any bank and patch pair gets a name, so every name request is answered.
            const auto name = nameOf (message.location1, message.location2);
            return SysEx::composeBytes (deviceId, SysEx::patchNameDump, message.location1, message.location2,
                                        name.data(), name.size(), true);
        }

        default:
            return std::nullopt;
    }
}

SimMultiMemory::Record SimMultiMemory::getMulti (int multiNumber) const
{
    const std::lock_guard<std::mutex> guard (lock);
    // at throws std::out_of_range for a number outside 0 to 127 instead of reading past the array;
    // setMulti does the same.
    return multis.at ((size_t) multiNumber);
}

void SimMultiMemory::setMulti (int multiNumber, const Record& record)
{
    const std::lock_guard<std::mutex> guard (lock);
    multis.at ((size_t) multiNumber) = record;
}

SimMultiMemory::Record SimMultiMemory::getEditMulti() const
{
    const std::lock_guard<std::mutex> guard (lock);
    return editMulti;
}

juce::String SimMultiMemory::getPatchName (int bank, int patch) const
{
    const std::lock_guard<std::mutex> guard (lock);
    const auto name = nameOf (bank, patch);
    // The string is built from all 22 bytes, trailing blanks included.
    return juce::String (reinterpret_cast<const char*> (name.data()), name.size());
}

void SimMultiMemory::setPatchName (int bank, int patch, const juce::String& name)
{
    const std::lock_guard<std::mutex> guard (lock);
    // A later call for the same bank and patch replaces the earlier name.
    names[{ bank, patch }] = padName (name);
}

// nameOf takes no lock itself. Its callers, handle and getPatchName, already hold it, and the
// mutex is not recursive.
SimMultiMemory::Name SimMultiMemory::nameOf (int bank, int patch) const
{
    if (const auto found = names.find ({ bank, patch }); found != names.end())
        return found->second;

    // Bank 2, patch 7 with no name set gives "Patch 2-7" padded with blanks to 22 characters.
    return padName ("Patch " + juce::String (bank) + "-" + juce::String (patch));
}
