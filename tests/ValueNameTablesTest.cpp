/*
 * Checks the value-name tables against the parameter ranges they label, the text rules every entry
 * must keep, and fixed names at chosen positions. allTables pairs each table with its entry count
 * and the parameter numbers whose values it names, so every test can loop over the same list. The
 * first test ties each count to parameterMaximums. The others check entry text, single spot
 * values, and the numbered runs that repeat one stem.
 */
#include "library/PatchStore.h"
#include "pages/ValueNameTables.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
    // One table under test: a label for failure messages, its entries, its declared count, and the
    // parameter numbers it names values for.
    struct NameTable
    {
        const char* name;
        const juce::String* entries;
        int count;
        // Several parameters can share a table, so each listed parameter must have the same range.
        std::vector<int> parameters;
    };

    std::vector<NameTable> allTables()
    {
        return {
            { "distortionAlgorithmNames", distortionAlgorithmNames, numDistortionAlgorithmNames, { 187 } },
            { "lfoClockDivisionNames", lfoClockDivisionNames, numLfoClockDivisionNames, { 99, 100, 101 } },
            { "lfoShapeNames", lfoShapeNames, numLfoShapeNames, { 90, 91, 92 } },
            { "modSourceNames", modSourceNames, numModSourceNames, { 105, 112, 119, 126, 133, 140 } },
            { "modDestinationNames", modDestinationNames, numModDestinationNames,
              { 106, 108, 110, 113, 115, 117, 120, 122, 124, 127, 129, 131, 134, 136, 138, 141, 143, 145 } },
            { "waveGroupNames", waveGroupNames, numWaveGroupNames, { 28, 44 } },
            { "patchCategoryNames", patchCategoryNames, numPatchCategoryNames, { 200 } },
        };
    }
}

TEST (ValueNameTables, EachTableHasOneEntryPerLegalValueOfItsParameters)
{
    // std::size reads the real array length, so a wrong declared count constant cannot hide a
    // wrong number of entries.
    EXPECT_EQ (std::size (distortionAlgorithmNames), 5u);
    EXPECT_EQ (std::size (lfoClockDivisionNames), 13u);
    EXPECT_EQ (std::size (lfoShapeNames), 128u);
    EXPECT_EQ (std::size (modSourceNames), 35u);
    EXPECT_EQ (std::size (modDestinationNames), 83u);
    EXPECT_EQ (std::size (waveGroupNames), 72u);
    EXPECT_EQ (std::size (patchCategoryNames), 20u);

    // A table with N entries names the values 0 to N-1. For example, the five distortion names
    // require parameterMaximums[187] to be 4.
    for (const auto& table : allTables())
        for (auto p : table.parameters)
            EXPECT_EQ (table.count, parameterMaximums[(size_t) p] + 1) << table.name << " parameter " << p;
}

TEST (ValueNameTables, EntriesArePrintableAsciiWithoutOuterBlanksAndDistinctWithinATable)
{
    for (const auto& table : allTables())
    {
        // Distinctness is checked only inside one table; the same text may appear in different
        // tables.
        std::set<juce::String> seen;

        for (int i = 0; i < table.count; ++i)
        {
            const auto& entry = table.entries[i];
            EXPECT_TRUE (entry.isNotEmpty()) << table.name << " " << i;
            // Equal to its own trim means no leading or trailing whitespace, while inner spaces
            // stay allowed.
            EXPECT_EQ (entry, entry.trim()) << table.name << " " << i;
            // The allowed set is the printable ASCII range from space to tilde, so tabs, line
            // breaks and non-ASCII letters fail.
            EXPECT_TRUE (entry.containsOnly (" !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                             "[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~"))
                << table.name << " " << i;
            // insert returns false in .second when the entry is already in the set, which marks a
            // repeat.
            EXPECT_TRUE (seen.insert (entry).second) << table.name << " repeats " << entry;
        }
    }
}

TEST (ValueNameTables, EntriesReadExactlyAsTheSynthesizerNamesThem)
{
    // The value is the index into the table, and the text must match it exactly, case and spacing
    // included.
    struct Case { const juce::String* table; int value; const char* text; };
    // The cases sit at run edges and at neighbouring entries whose spelling differs, such as the
    // two oscillator groups' detune names.
    const Case cases[] =
    {
        { distortionAlgorithmNames, 0, "Soft Rectifier" },
        { distortionAlgorithmNames, 2, "Soft Bitcrusher" },
        { distortionAlgorithmNames, 4, "Gnasher" },
        { lfoClockDivisionNames, 0, "Internal" },
        { lfoClockDivisionNames, 3, "MIDI 3/32" },
        { lfoClockDivisionNames, 11, "MIDI 1/1" },
        { lfoClockDivisionNames, 12, "MIDI 2/1" },
        { lfoShapeNames, 0, "Sine" },
        { lfoShapeNames, 3, "S&H" },
        { lfoShapeNames, 5, "Ramp" },
        { lfoShapeNames, 6, "SinRmp 1" },
        { lfoShapeNames, 11, "SinRmp 6" },
        { lfoShapeNames, 12, "RndSqr 1" },
        { lfoShapeNames, 27, "RndSqr 16" },
        { lfoShapeNames, 28, "Sine Saw" },
        { lfoShapeNames, 35, "WobDown" },
        { lfoShapeNames, 36, "LagSaw 1" },
        { lfoShapeNames, 51, "LagSaw 16" },
        { lfoShapeNames, 52, "LagSqr 1" },
        { lfoShapeNames, 67, "LagSqr 16" },
        { lfoShapeNames, 68, "SinHar 1" },
        { lfoShapeNames, 83, "SinHar 16" },
        { lfoShapeNames, 84, "Blend 1" },
        { lfoShapeNames, 127, "Blend 44" },
        { modSourceNames, 0, "-" },
        { modSourceNames, 5, "MIDI controller #3 (mono)" },
        { modSourceNames, 20, "Sustain pedal (mono)" },
        { modSourceNames, 25, "LFO 1 bipolar (mono, poly)" },
        { modSourceNames, 34, "Off velocity (poly)" },
        { modDestinationNames, 0, "-" },
        { modDestinationNames, 10, "OG1: Suboscillator level" },
        { modDestinationNames, 11, "OG1: Sub oscillator detune" },
        { modDestinationNames, 20, "OG2: Suboscillator level" },
        { modDestinationNames, 21, "OG2: Suboscillator detune" },
        { modDestinationNames, 25, "Fn: Filter 1/2 mix" },
        { modDestinationNames, 58, "FX: EQ mid gain (mono)" },
        { modDestinationNames, 81, "OUT: Final level (post)" },
        { modDestinationNames, 82, "VOX: Dual Detune" },
        { waveGroupNames, 0, "Construct set 1" },
        { waveGroupNames, 19, "Construct set 20" },
        { waveGroupNames, 20, "Acoustic gtr" },
        { waveGroupNames, 31, "Double bass" },
        { waveGroupNames, 32, "Distorted" },
        { waveGroupNames, 33, "Electric bass" },
        { waveGroupNames, 34, "Electric gtr" },
        { waveGroupNames, 37, "Electric Piano" },
        { waveGroupNames, 51, "Round squares" },
        { waveGroupNames, 52, "Raw waves" },
        { waveGroupNames, 65, "Tannernin" },
        { waveGroupNames, 71, "Violin" },
        { patchCategoryNames, 0, "Work in Progress" },
        { patchCategoryNames, 8, "Guitars & Plucked" },
        { patchCategoryNames, 11, "My Favourites" },
        { patchCategoryNames, 19, "Trance" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (c.table[c.value], juce::String (c.text)) << c.text;
}

TEST (ValueNameTables, NumberedShapeRunsCountFromOneWithOneBlank)
{
    struct Run { const char* stem; int first; int length; };
    // first is the index of the entry numbered 1. For SinRmp with first 6 and length 6, n=1 reads
    // index 6 as "SinRmp 1" and n=6 reads index 11 as "SinRmp 6".
    const Run runs[] = { { "SinRmp", 6, 6 }, { "RndSqr", 12, 16 }, { "LagSaw", 36, 16 },
                         { "LagSqr", 52, 16 }, { "SinHar", 68, 16 }, { "Blend", 84, 44 } };

    for (const auto& run : runs)
        for (int n = 1; n <= run.length; ++n)
            EXPECT_EQ (lfoShapeNames[run.first + n - 1], juce::String (run.stem) + " " + juce::String (n));

    // The construct sets start at index 0, so set n sits at index n-1.
    for (int n = 1; n <= 20; ++n)
        EXPECT_EQ (waveGroupNames[n - 1], "Construct set " + juce::String (n));

    // Here the index equals the controller number, so index 12 must read "MIDI controller #12
    // (mono)".
    for (int n = 12; n <= 19; ++n)
        EXPECT_EQ (modSourceNames[n], "MIDI controller #" + juce::String (n) + " (mono)");
}
