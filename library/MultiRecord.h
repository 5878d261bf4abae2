#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <optional>

/** One multi: the set-up of the synthesizer's eight parts, sixteen field bytes per part,
    exactly the data block of a multi dump. */
struct MultiRecord
{
    static constexpr int numParts = 8;
    static constexpr int numFields = 16;
    static constexpr int size = numParts * numFields;

    /** The fields every part repeats. */
    enum Field
    {
        lineOutput = 0,
        midiChannel,
        finalLevel,
        postFxPan,
        patchBank,
        patchNumber,
        transpose,
        detune,
        lowKey,
        highKey,
        programReceive,
        volumeReceive,
        eqFormantEnable,
        mdfxPhaserEnable,
        delayEnable,
        reverbEnable
    };

    /** Whether a part and field lie inside the record. */
    static bool isValid (int part, int field) noexcept;

    static int indexOf (int part, int field) noexcept  { return part * numFields + field; }

    juce::uint8 get (int part, int field) const noexcept  { return bytes[(size_t) indexOf (part, field)]; }
    void set (int part, int field, juce::uint8 value) noexcept  { bytes[(size_t) indexOf (part, field)] = value; }

    /** The patch part 0 plays: the multi is named after it. */
    juce::uint8 getPart0Bank() const noexcept   { return bytes[patchBank]; }
    juce::uint8 getPart0Patch() const noexcept  { return bytes[patchNumber]; }

    /** Only a record of 7-bit bytes can travel inside a SysEx message. */
    bool isSevenBit() const noexcept;

    /** A record from the 128 bytes at data. */
    static MultiRecord fromBytes (const juce::uint8* data) noexcept;

    /** The record of a received or loaded dump, given its 128 bytes and checksum: nothing
        when the checksum is wrong or a byte is 0x80 or more, which no real dump holds (a
        checksum of 0x80 or more never adds up). */
    static std::optional<MultiRecord> fromDump (const juce::uint8* recordAndChecksum);

    bool operator== (const MultiRecord& other) const noexcept  { return bytes == other.bytes; }
    bool operator!= (const MultiRecord& other) const noexcept  { return bytes != other.bytes; }

    std::array<juce::uint8, size> bytes {};
};
