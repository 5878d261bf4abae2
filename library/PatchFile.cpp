/*
 * Turns patch file bytes into records and records into file bytes, parsing and composing each dump
 * through SysEx. Reading picks the first slot from the file size and collects dumps one after
 * another; writing joins one dump per bank slot.
 */
#include "library/PatchFile.h"

#include "midi/SysEx.h"

#include <algorithm>

PatchFile::Contents PatchFile::read (const juce::uint8* bytes, size_t size, int row)
{
    Contents contents;

    if (bytes == nullptr || ! isReadableSize ((long) size) || ! juce::isPositiveAndBelow (row, patchesPerBank))
        return contents;

    // A file under 256 bytes is one patch for the given row: 234 bytes at row 5 gives firstSlot 5
    // and room for the rows from 5 to the end of the bank.
    contents.firstSlot = (long) size < singlePatchLimit ? row : 0;
    const auto room = (size_t) (patchesPerBank - contents.firstSlot);
    size_t pos = 0;

    while (contents.records.size() < room)
    {
        while (pos < size && bytes[pos] != SysEx::start)
            ++pos;

        // A whole dump must follow; a foreign header or a cut-short dump stops the reading.
        const auto frame = SysEx::parse (bytes + pos, (int) (size - pos), SysEx::patchDumpLength);

        if (! frame || frame->type != SysEx::patchDump)
            break;

        contents.records.push_back (recordFromDump (frame->payload).value_or (defaultPatch));
        // The next search starts one dump length after this F0, so any bytes between dumps are
        // passed over by the F0 search.
        pos += (size_t) SysEx::patchDumpLength;
    }

    return contents;
}

std::optional<std::vector<juce::uint8>> PatchFile::writeSingle (const PatchRecord& record, juce::uint8 deviceByte)
{
    return SysEx::composeBytes (deviceByte, SysEx::patchDump, singlePatchLocation, singlePatchLocation,
                                record.data(), record.size(), true);
}

std::optional<std::vector<juce::uint8>> PatchFile::writeBank (const PatchBank& bank, juce::uint8 deviceByte)
{
    std::vector<juce::uint8> bytes;
    bytes.reserve ((size_t) (patchesPerBank * SysEx::patchDumpLength));

    for (size_t n = 0; n < bank.size(); ++n)
    {
        const auto dump = SysEx::composeBytes (deviceByte, SysEx::patchDump, bankLocation, (juce::uint8) n,
                                               bank[n].data(), bank[n].size(), true);

        // One dump that cannot be composed discards the whole bank.
        if (! dump)
            return std::nullopt;

        bytes.insert (bytes.end(), dump->begin(), dump->end());
    }

    return bytes;
}
