#include "library/PatchStore.h"

std::array<PatchBank, (size_t) numEditorBanks> editorBanks;
PatchRecord patchEditBuffer;

int clampForDisplay (int parameter, int value)
{
    if (! juce::isPositiveAndBelow (parameter, patchRecordSize))
        return value;

    const auto p = (size_t) parameter;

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
