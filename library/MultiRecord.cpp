#include "library/MultiRecord.h"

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
    std::copy (data, data + size, record.bytes.begin());
    return record;
}
