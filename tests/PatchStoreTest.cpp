/*
 * Checks the patch tables from PatchStore.h (defaults, minimums, maximums, defaultPatch), the rule
 * clampForDisplay uses to show values, and the patch names a PatchManager reads from the global
 * editorBanks. The table tests read the globals directly. The later tests build a PatchRig, whose
 * construction must reset every bank and the edit buffer to the default patch before any name is
 * read. Expected numbers are checked at the first and last entry of several table rows.
 */
#include "PatchTestRig.h"

#include "library/PatchStore.h"
#include "midi/SysEx.h"

#include <gtest/gtest.h>

namespace
{
    // The 22 name bytes the default patch carries from offset 202, including four trailing spaces;
    // index 19 is one of them, which is why parameter 221 shows ' ' for a value out of range.
    const juce::String defaultName ("Default Patch Name    ");

    // Parameters 74, 104, 156–159, 167–169 and 176–178: twelve in all, the count the
    // reserved-bytes test checks.
    bool isReserved (int p)
    {
        return p == 74 || p == 104 || (p >= 156 && p <= 159) || (p >= 167 && p <= 169) || (p >= 176 && p <= 178);
    }
}

TEST (PatchStore, DefaultPatchHasChecksum7AAndTheDefaultName)
{
    EXPECT_EQ (SysEx::checksum (defaultPatch.data(), defaultPatch.size()), 0x7A);
    EXPECT_EQ (defaultPatch[200], 0);

    for (int i = 0; i < 22; ++i)
        EXPECT_EQ (defaultPatch[(size_t) (202 + i)], (juce::uint8) defaultName[i]) << i;
}

TEST (PatchStore, DefaultsEqualTheDefaultPatchAndLieWithinEveryMaximum)
{
    EXPECT_EQ (parameterDefaults, defaultPatch);

    // Every maximum below 0x80 keeps each value a 7-bit data byte, as SysEx requires.
    for (int p = 0; p < patchRecordSize; ++p)
    {
        const auto i = (size_t) p;
        EXPECT_LE (parameterDefaults[i], parameterMaximums[i]) << p;
        EXPECT_GE (parameterMaximums[i], parameterMinimums[i]) << p;
        EXPECT_LT (parameterMaximums[i], 0x80) << p;
    }
}

TEST (PatchStore, ReservedBytesHaveMaximumAndDefaultZeroAndNameBytesThePrintableRange)
{
    int reserved = 0;

    for (int p = 0; p < patchRecordSize; ++p)
    {
        const auto i = (size_t) p;

        // Offsets from 202 on are name characters limited to printable ASCII, 32 to 126, so they
        // are checked apart from the zero-minimum rule.
        if (p >= 202)
        {
            EXPECT_EQ (parameterMinimums[i], 32) << p;
            EXPECT_EQ (parameterMaximums[i], 126) << p;
            continue;
        }

        EXPECT_EQ (parameterMinimums[i], 0) << p;

        // A reserved byte allows only 0, both as maximum and default; every other non-name byte
        // must allow more than one value.
        if (isReserved (p))
        {
            ++reserved;
            EXPECT_EQ (parameterMaximums[i], 0) << p;
            EXPECT_EQ (parameterDefaults[i], 0) << p;
        }
        else
        {
            EXPECT_GT (parameterMaximums[i], 0) << p;
        }
    }

    // Guards the reserved list itself: a mistyped range in isReserved changes this count.
    EXPECT_EQ (reserved, 12);
}

TEST (PatchStore, ModulationSlotsHaveTheirMaximumsAndDefaults)
{
    for (int slot = 0; slot < modMatrixSlots; ++slot)
    {
        // Each slot is one byte with maximum 34 followed by three byte pairs; pair r of slot s
        // sits at modMatrixStart + s * modMatrixSlotSize + 1 + 2r.
        const auto b = (size_t) (modMatrixStart + slot * modMatrixSlotSize);
        EXPECT_EQ (parameterMaximums[b], 34) << slot;
        EXPECT_EQ (parameterDefaults[b], 0) << slot;

        for (size_t route = 0; route < 3; ++route)
        {
            EXPECT_EQ (parameterMaximums[b + 1 + route * 2], 82) << slot;
            EXPECT_EQ (parameterDefaults[b + 1 + route * 2], 0) << slot;
            EXPECT_EQ (parameterMaximums[b + 2 + route * 2], 127) << slot;
            EXPECT_EQ (parameterDefaults[b + 2 + route * 2], 64) << slot;
        }
    }
}

TEST (PatchStore, TranscribedValuesAtTheRowEdges)
{
    // First and last entry of several rows of the parameter table, and values named elsewhere.
    struct Case { int p, def, max; };
    // Each case is parameter, default, maximum; for example, parameter 34 allows only 0 and 1 and
    // defaults to 1.
    const Case cases[] = { { 0, 46, 127 }, { 6, 3, 12 }, { 12, 0, 4 }, { 15, 64, 127 }, { 16, 32, 117 },
                           { 18, 2, 8 }, { 31, 0, 127 }, { 34, 1, 1 }, { 63, 0, 127 }, { 66, 127, 127 },
                           { 95, 16, 127 }, { 99, 0, 12 }, { 151, 8, 127 }, { 165, 0, 2 }, { 166, 10, 13 },
                           { 171, 2, 3 }, { 187, 0, 4 }, { 189, 2, 3 }, { 192, 72, 127 }, { 197, 0, 63 },
                           { 200, 0, 19 }, { 201, 0, 127 } };

    for (const auto& c : cases)
    {
        EXPECT_EQ (parameterDefaults[(size_t) c.p], c.def) << c.p;
        EXPECT_EQ (parameterMaximums[(size_t) c.p], c.max) << c.p;
    }
}

TEST (PatchStore, ClampRuleShowsTheDefaultForValuesOutOfRange)
{
    struct Case { int p, value, shown; };
    // A value above the maximum or below the minimum shows the default: parameter 6 (default 3,
    // maximum 12) shows 12 for 12 but 3 for 13 and 20, and name byte 202 shows 'D' for 20, which
    // is below 32.
    const Case cases[] = {
        { 74, 0, 0 }, { 74, 1, 0 }, { 74, 127, 0 },   // reserved: maximum 0
        { 6, 20, 3 }, { 6, 12, 12 }, { 6, 13, 3 },
        { 200, 25, 0 }, { 200, 19, 19 },
        { 12, 9, 0 }, { 18, 200, 2 },
        { 202, 0, 0 },                                 // 0 always passes the minimum test
        { 202, 20, 'D' }, { 203, 31, 'e' }, { 202, 32, 32 }, { 220, 126, 126 }, { 221, 127, ' ' },
        { 0, 255, 46 }
    };

    for (const auto& c : cases)
        EXPECT_EQ (clampForDisplay (c.p, c.value), c.shown) << c.p << " " << c.value;
}

TEST (PatchStore, EveryRunStartsWithTheDefaultPatchEverywhere)
{
    // Writes into the global bank and edit buffer before the rig exists, so the checks below prove
    // that building the rig overwrites earlier state.
    editorBanks[1][7][0] = 99;
    patchEditBuffer[3] = 5;

    PatchRig rig;
    auto& manager = rig.patches();

    for (int bank = 0; bank < 2; ++bank)
    {
        for (int patch = 0; patch < 128; ++patch)
        {
            EXPECT_EQ (editorBanks[(size_t) bank][(size_t) patch], defaultPatch);
            EXPECT_EQ (manager.getPatchName (bank, patch), defaultName);
        }
    }

    EXPECT_EQ (patchEditBuffer, defaultPatch);
    EXPECT_FALSE (manager.isEditBufferDirty());
    EXPECT_EQ (manager.getDumpTargetBank(), 0);
    // Building the rig must not send anything to the synthesizer.
    EXPECT_TRUE (rig.synth.getReceived().empty());
}

TEST (PatchStore, PatchNameIsAlwaysTheTwentyTwoNameBytes)
{
    PatchRig rig;
    auto& manager = rig.patches();

    // A name that fills all 22 bytes: nothing after it may be read.
    auto& full = editorBanks[0][3];
    // Fills from the name offset to the record's end, so no byte inside the record can end the
    // name; the result must still be exactly 22 characters.
    std::fill (full.begin() + patchNameOffset, full.end(), (juce::uint8) 'Z');
    EXPECT_EQ (manager.getPatchName (0, 3), juce::String::repeatedString ("Z", 22));

    // A 0 inside the name does not end it.
    auto& holed = editorBanks[1][127];
    // The third name byte is set to 0; the expected name shows it as a space and keeps all 22
    // characters.
    holed[(size_t) patchNameOffset + 2] = 0;
    const auto name = manager.getPatchName (1, 127);
    EXPECT_EQ (name.length(), 22);
    EXPECT_EQ (name, "De ault Patch Name    ");

    // Banks outside 0..1 and patches outside 0..127 give an empty name.
    for (const auto& [bank, patch] : { std::pair { -1, 0 }, { 2, 0 }, { 0, -1 }, { 0, 128 } })
        EXPECT_TRUE (manager.getPatchName (bank, patch).isEmpty()) << bank << " " << patch;
}
