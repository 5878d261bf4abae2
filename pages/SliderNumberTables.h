#pragma once

/** What each 7-bit value of the equaliser parameters stands for, and the MIDI note names.
    Indexed by the parameter value, 0 to 127; fixed at build time and never written. */

constexpr int sliderTableSize = 128;
constexpr int noteNameLength = 4;

/** Low shelf frequency (parameter 190), hertz, 20 to 640. Values 20 and 21 are both 35 Hz. */
extern const double eqLowFrequencies[sliderTableSize];

/** Mid peak frequency (parameter 192), whole hertz, 20 to 20480. */
extern const double eqMidFrequencies[sliderTableSize];

/** High shelf frequency (parameter 195), whole hertz, 1280 to 20480. */
extern const double eqHighFrequencies[sliderTableSize];

/** Mid peak Q factor (parameter 193), 0.66 to 15.4; single-precision values as the
    synthesizer holds them, strictly increasing. */
extern const double eqMidQFactors[sliderTableSize];

/** Name of each MIDI note number, C-1 to G9 (note 60 is C4): left-aligned in four characters,
    blank-padded, with no terminating zero. */
extern const char noteNames[sliderTableSize][noteNameLength];
