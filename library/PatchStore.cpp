/*
 * Holds the two editor banks and the edit buffer, and the checks that turn a stored byte into a
 * shown value and a received dump into a record.
 */
#include "library/PatchStore.h"

#include "midi/SysEx.h"

#include <algorithm>

std::array<PatchBank, (size_t) numEditorBanks> editorBanks;
PatchRecord patchEditBuffer;

int clampForDisplay (int parameter, int value)
{
    if (! juce::isPositiveAndBelow (parameter, patchRecordSize))
        return value;

    const auto p = (size_t) parameter;

    // A value of 0 always passes, even below the minimum; with a minimum of 10, a maximum of 100
    // and a default of 50, 5 and 120 both show 50 while 0 shows 0.
    if ((value > 0 && value < parameterMinimums[p]) || value > parameterMaximums[p])
        return parameterDefaults[p];

    return value;
}

bool isSevenBitClean (const juce::uint8* data, size_t size)
{
    for (size_t i = 0; i < size; ++i)
        if (data[i] >= 0x80)
            return false;

    return true;
}

std::optional<PatchRecord> recordFromDump (const juce::uint8* recordAndChecksum)
{
    // The checksum byte is range-checked too; the 224 bytes are copied only after both checks
    // pass.
    if (recordAndChecksum == nullptr || ! isSevenBitClean (recordAndChecksum, (size_t) patchRecordSize + 1)
        || ! SysEx::checksumMatches (recordAndChecksum, (size_t) patchRecordSize))
        return std::nullopt;

    PatchRecord record;
    std::copy_n (recordAndChecksum, patchRecordSize, record.begin());
    return record;
}
