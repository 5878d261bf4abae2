/*
 * Defines the shared multi bank, edit multi and name table, and builds defaultMulti once from one
 * row of sixteen field values repeated for every part.
 */
#include "library/MultiStore.h"

namespace
{
    MultiRecord makeDefaultMulti()
    {
        MultiRecord record;

        for (int part = 0; part < MultiRecord::numParts; ++part)
        {
            // Only field 1 differs between parts: part 3 gets 3 there.
            const juce::uint8 fields[MultiRecord::numFields] = { 0, (juce::uint8) part, 127, 64, 0, 0, 24, 64,
                                                                 0, 127, 1, 1, 1, 1, 1, 1 };

            for (int field = 0; field < MultiRecord::numFields; ++field)
                record.set (part, field, fields[field]);
        }

        return record;
    }
}

std::array<MultiRecord, numMultis> multiBank;
MultiRecord multiEditBuffer;
std::array<MultiName, numMultis> multiNames;

const MultiRecord defaultMulti = makeDefaultMulti();
