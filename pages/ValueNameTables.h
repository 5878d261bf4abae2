#pragma once

#include <juce_core/juce_core.h>

/** Display names of the patch parameters whose values are picked from a fixed list. Entry i
    names parameter value i; each table has one entry per legal value (the parameter's maximum
    plus one). Filled during static initialisation and never written. */

constexpr int numDistortionAlgorithmNames = 5;
constexpr int numLfoClockDivisionNames = 13;
constexpr int numLfoShapeNames = 128;
constexpr int numModSourceNames = 35;
constexpr int numModDestinationNames = 83;
constexpr int numWaveGroupNames = 72;
constexpr int numPatchCategoryNames = 20;

/** Distortion algorithm (parameter 187). */
extern const juce::String distortionAlgorithmNames[numDistortionAlgorithmNames];

/** Clock of LFO 1-3 (parameters 99-101): free running or a division of the MIDI clock. */
extern const juce::String lfoClockDivisionNames[numLfoClockDivisionNames];

/** Shape of LFO 1-3 (parameters 90-92). */
extern const juce::String lfoShapeNames[numLfoShapeNames];

/** Source of each modulation-matrix slot; 0 is no source. */
extern const juce::String modSourceNames[numModSourceNames];

/** The three destinations of each modulation-matrix slot; 0 is no destination. */
extern const juce::String modDestinationNames[numModDestinationNames];

/** Wavetable group of oscillator groups 1 and 2 (parameters 28 and 44). Not alphabetical:
    the order is the synthesizer's. */
extern const juce::String waveGroupNames[numWaveGroupNames];

/** Patch category (parameter 200). */
extern const juce::String patchCategoryNames[numPatchCategoryNames];
