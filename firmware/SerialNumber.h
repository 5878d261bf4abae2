#pragma once

#include <juce_core/juce_core.h>

#include <array>

/** The data of a SerialNumber reply (from offset 8 of the message): eleven digit values,
    first digit first. */
struct SerialNumber
{
    static constexpr int numDigits = 11;

    std::array<juce::uint8, numDigits> digits {};

    static SerialNumber fromData (const juce::uint8* data);

    /** The digits as characters; a value that is no digit ends the text. */
    juce::String toText() const;
};
