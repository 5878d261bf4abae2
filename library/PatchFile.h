#pragma once

#include "library/PatchStore.h"

#include <optional>
#include <vector>

/** The patch file format, bytes to records and back, with no file or store inside. A file
    is PatchDump messages of type 00 back to back: one (a single-patch file, location 7F 7F)
    or 128 (a bank file, location 7E and the slot number). */
class PatchFile
{
public:
    /** Sizes of a file the reader looks at. */
    static constexpr long smallestSize = 234;
    static constexpr long largestSize = 131071;

    /** A file smaller than this holds one patch, which goes to the row the reader is given. */
    static constexpr long singlePatchLimit = 256;

    static constexpr juce::uint8 singlePatchLocation = 0x7F;
    static constexpr juce::uint8 bankLocation = 0x7E;

    static bool isReadableSize (long size) noexcept  { return size >= smallestSize && size <= largestSize; }

    /** What a file gives: the slot of the first record, then one record per dump in file
        order. No record means no patch file. */
    struct Contents
    {
        int firstSlot = 0;
        std::vector<PatchRecord> records;
    };

    /** Reads dumps from the start until one is not whole or not of type 00, or until the
        bank from firstSlot is full. Bytes before a dump's F0 are skipped; its location and
        device bytes, and the byte after its checksum, are not looked at. A dump whose
        checksum is wrong, or that holds a byte of 0x80 or more, gives defaultPatch. A size
        out of range gives nothing. */
    static Contents read (const juce::uint8* bytes, size_t size, int row);

    /** The 234 bytes of a single-patch file; nothing when a byte cannot travel as SysEx. */
    static std::optional<std::vector<juce::uint8>> writeSingle (const PatchRecord& record, juce::uint8 deviceByte);

    /** The 29,952 bytes of a bank file; nothing when a byte cannot travel as SysEx. */
    static std::optional<std::vector<juce::uint8>> writeBank (const PatchBank& bank, juce::uint8 deviceByte);
};
