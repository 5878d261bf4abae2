/*
 * Checks part and field indexes and builds multi records from raw dump bytes, refusing a dump
 * whose checksum fails or whose bytes do not all fit in seven bits.
 */
#include "library/MultiRecord.h"

#include "midi/SysEx.h"

#include <algorithm>

bool MultiRecord::isValid (int part, int field) noexcept
{
    return juce::isPositiveAndBelow (part, numParts) && juce::isPositiveAndBelow (field, numFields);
}

bool MultiRecord::isSevenBit() const noexcept
{
    return std::all_of (bytes.begin(), bytes.end(), [] (juce::uint8 b) { return b < 0x80; });
}

MultiRecord MultiRecord::fromBytes (const juce::uint8* data) noexcept
{
    MultiRecord record;
    // Exactly 128 bytes are copied, so the caller must supply that many.
    std::copy (data, data + size, record.bytes.begin());
    return record;
}

std::optional<MultiRecord> MultiRecord::fromDump (const juce::uint8* recordAndChecksum)
{
    // A null pointer is refused before any byte is read; the checksum test comes first, then the
    // 7-bit test on the copied record.
    if (recordAndChecksum == nullptr || ! SysEx::checksumMatches (recordAndChecksum, (size_t) size))
        return std::nullopt;

    const auto record = fromBytes (recordAndChecksum);

    if (! record.isSevenBit())
        return std::nullopt;

    return record;
}
