#pragma once

#include <juce_core/juce_core.h>

/** Conversions shared by the value-display sliders. Values come from the slider as doubles;
    every table lookup checks the value against the table's own length first. */
namespace SliderText
{
    /** Index of the table entry for a slider value (truncated toward zero), or -1 when the
        value is negative, not a number, or at or beyond the end of a table of count entries. */
    int tableIndex (double value, int count);

    /** Entry of a name table for a slider value; empty outside the table. */
    juce::String nameFromTable (const juce::String* table, int count, double value);

    /** A number printed with a printf format that takes one double. */
    juce::String formatNumber (const char* format, double number);

    /** Index of the entry of an increasing sequence of 128 entries nearest to x; a tie goes
        to the lower index. Below the first entry the search compares with 0.0 and may give -1;
        above the last it gives 128, so the slider's clamp takes the end of its range. */
    int nearestEntry (const double* entries, double x);

    /** Time of a point on the envelope and LFO time curve: maxTime x (value / 127) squared. */
    double timeCurvePoint (double value, double maxTime);

    /** Time of a value as seconds: two decimals from 10 seconds up, three below, then "s". */
    juce::String timeText (double value, double maxTime);

    /** The curve point nearest to a typed number of seconds. */
    double timeValue (double seconds, double maxTime);

    /** An equaliser frequency as text: kilohertz with one decimal from 10 kHz, with two
        decimals from 1 kHz, else whole hertz. */
    juce::String frequencyText (double hertz);

    /** Upper-case form of a typed ASCII letter; any other character is returned as it is. */
    juce::juce_wchar toUpperAscii (juce::juce_wchar c);
}
