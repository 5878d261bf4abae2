/*
 * Checks the slider number tables against the synthesizer's values. It covers spot rows for the
 * three EQ frequency tables, their closed-form curves and ordering, Q factors held at single
 * precision on a geometric curve, and blank-padded note names.
 */
#include "pages/SliderNumberTables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{
    std::string noteName (int i)
    {
        // Takes exactly noteNameLength characters, so no terminator is needed.
        return std::string (noteNames[i], (size_t) noteNameLength);
    }
}

TEST (SliderNumberTables, FrequencyRowsAreTheSynthesizersValues)
{
    struct Row { const double* table; int index; double hertz; };
    const Row rows[] =
    {
        { eqMidFrequencies, 0, 20 }, { eqMidFrequencies, 1, 21 }, { eqMidFrequencies, 64, 658 },
        { eqMidFrequencies, 71, 964 }, { eqMidFrequencies, 72, 1018 }, { eqMidFrequencies, 100, 4692 },
        { eqMidFrequencies, 113, 9539 }, { eqMidFrequencies, 114, 10074 }, { eqMidFrequencies, 127, 20480 },
        { eqHighFrequencies, 0, 1280 }, { eqHighFrequencies, 1, 1308 }, { eqHighFrequencies, 64, 5176 },
        { eqHighFrequencies, 94, 9964 }, { eqHighFrequencies, 95, 10184 }, { eqHighFrequencies, 96, 10409 },
        { eqHighFrequencies, 127, 20480 },
        { eqLowFrequencies, 0, 20 }, { eqLowFrequencies, 1, 20.5 }, { eqLowFrequencies, 10, 26.5 },
        { eqLowFrequencies, 14, 29.5 }, { eqLowFrequencies, 15, 30 }, { eqLowFrequencies, 20, 35 },
        { eqLowFrequencies, 21, 35 }, { eqLowFrequencies, 59, 100 }, { eqLowFrequencies, 64, 115 },
        { eqLowFrequencies, 127, 640 },
    };

    for (const auto& row : rows)
        EXPECT_EQ (row.table[row.index], row.hertz) << row.index;
}

TEST (SliderNumberTables, FrequenciesFollowTheirCurvesInWholeHertzAndNeverFall)
{
    const double lowFirst[] = { 20, 20.5, 21, 21.5, 22, 23, 23.5, 24, 25, 25.5, 26.5, 27, 28, 28.5, 29.5 };

    for (int i = 0; i < sliderTableSize; ++i)
    {
        const auto step = i / 127.0;
        // The curves run from 20 Hz or 1280 Hz up to 20480 Hz; at i = 64, 20 * 1024^(64/127) is
        // about 657.6, which rounds to the spot row's 658.
        EXPECT_EQ (eqMidFrequencies[i], std::round (20.0 * std::pow (1024.0, step))) << i;
        EXPECT_EQ (eqHighFrequencies[i], std::round (1280.0 * std::pow (16.0, step))) << i;
        // The first fifteen low entries are in half hertz and listed by hand; from 15 on it is 20
        // * 32^(i/127) rounded, e.g. 114.7 to 115 at i = 64.
        EXPECT_EQ (eqLowFrequencies[i], i < 15 ? lowFirst[i] : std::round (20.0 * std::pow (32.0, step))) << i;

        if (i > 0)
        {
            // After rounding the low table can repeat a value (indices 20 and 21 both give 35), so
            // it alone is checked with GE.
            EXPECT_GE (eqLowFrequencies[i], eqLowFrequencies[i - 1]) << i;
            EXPECT_GT (eqMidFrequencies[i], eqMidFrequencies[i - 1]) << i;
            EXPECT_GT (eqHighFrequencies[i], eqHighFrequencies[i - 1]) << i;
        }
    }
}

TEST (SliderNumberTables, QFactorsAreSinglePrecisionAndStrictlyIncreasing)
{
    EXPECT_EQ (eqMidQFactors[0], (double) 0.66f);
    EXPECT_EQ (eqMidQFactors[127], (double) 15.4f);

    for (int i = 0; i < sliderTableSize; ++i)
    {
        EXPECT_EQ (eqMidQFactors[i], (double) (float) eqMidQFactors[i]) << i;
        // At i = 64, 0.66 * (15.4 / 0.66)^(64/127) is about 3.228, the 3.23 checked below.
        EXPECT_NEAR (eqMidQFactors[i], 0.66 * std::pow (15.4 / 0.66, i / 127.0), 1.0e-5) << i;

        if (i > 0)
        {
            EXPECT_GT (eqMidQFactors[i], eqMidQFactors[i - 1]) << i;
        }
    }

    struct Row { int index; double q; };
    for (auto row : { Row { 17, 1.01 }, Row { 32, 1.46 }, Row { 64, 3.23 }, Row { 100, 7.88 } })
        EXPECT_NEAR (eqMidQFactors[row.index], row.q, 0.005) << row.index;
}

TEST (SliderNumberTables, NoteNamesAreFourBlankPaddedCharacters)
{
    struct Row { int note; const char* name; };
    const Row rows[] =
    {
        { 0, "C-1 " }, { 1, "C#-1" }, { 10, "A#-1" }, { 11, "B-1 " }, { 12, "C0  " }, { 13, "C#0 " },
        { 31, "G1  " }, { 60, "C4  " }, { 61, "C#4 " }, { 105, "A7  " }, { 126, "F#9 " }, { 127, "G9  " },
    };

    for (const auto& row : rows)
        EXPECT_EQ (noteName (row.note), row.name) << row.note;

    for (int i = 0; i < sliderTableSize; ++i)
    {
        const auto name = noteName (i);
        const bool sharp = name[1] == '#';
        const bool minusOne = i < 12;
        // Letter and octave digit, plus one character for a sharp and one for the minus of octave
        // -1 (notes 0 to 11); 'C#-1' uses 4 and 'C4  ' uses 2.
        const auto used = (size_t) (2 + (sharp ? 1 : 0) + (minusOne ? 1 : 0));

        EXPECT_EQ (name.find_last_not_of (' ') + 1, used) << i;
        // The first blank comes right after the used characters, so padding is only trailing and a
        // four-character name has none.
        EXPECT_EQ (name.find (' '), used == 4 ? std::string::npos : used) << i;
    }
}
