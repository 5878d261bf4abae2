#pragma once

#include "library/MultiRecord.h"

#include <array>

/** The editor's multis: the bank, the multi being edited and one name per multi. They are
    read and written on the message thread only, by the MultiManager. */

constexpr int numMultis = 128;

/** Location byte 1 of a multi dump or request for a multi of the bank. */
constexpr juce::uint8 bankMultiLocation = 0x00;

/** A name is up to 22 characters, zero-filled, with a zero in its last byte. */
constexpr int multiNameLength = 22;
using MultiName = std::array<juce::uint8, multiNameLength + 1>;

extern std::array<MultiRecord, numMultis> multiBank;
extern MultiRecord multiEditBuffer;
extern std::array<MultiName, numMultis> multiNames;

/** Part p: line output A, channel p + 1, full level, centre pan and detune, patch A 0,
    no transpose, the whole keyboard, all six switches on. */
extern const MultiRecord defaultMulti;
