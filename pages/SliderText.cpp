/*
 * Turns slider values into display text and typed text back into slider values for the
 * value-display sliders. Name tables are guarded by tableIndex. Times follow a square-law curve of
 * the 0 to 127 value, and typed seconds go back to the nearest of the 128 curve points through
 * nearestEntry.
 */
#include "pages/SliderText.h"

#include "pages/SliderNumberTables.h"

#include <cstdio>

namespace SliderText
{
    namespace
    {
        constexpr int formatBufferSize = 64;
        constexpr double timeCurveTop = 127.0;
        constexpr double twoDecimalTimeFrom = 10.0;
        constexpr double oneDecimalKilohertzFrom = 10000.0;
        constexpr double kilohertzFrom = 1000.0;
    }

    int tableIndex (double value, int count)
    {
        // Written so that NaN fails too, and checked before the cast so it never overflows.
        if (! (value >= 0.0 && value < (double) count))
            return -1;

        // The range test comes first because a plain cast would turn -0.5 into index 0. In range,
        // 3.7 gives 3.
        return (int) value;
    }

    juce::String nameFromTable (const juce::String* table, int count, double value)
    {
        const auto index = tableIndex (value, count);
        return index < 0 ? juce::String() : table[index];
    }

    juce::String formatNumber (const char* format, double number)
    {
        // The buffer is zeroed and snprintf never writes past it, so output longer than 63
        // characters is cut short, not overrun.
        char buffer[formatBufferSize] = {};
        std::snprintf (buffer, sizeof (buffer), format, number);
        return juce::String (buffer);
    }

    int nearestEntry (const double* entries, double x)
    {
        int i = 0;

        // The loop stops at the first entry greater than x, so x lies between entries i - 1 and i.
        while (i < sliderTableSize && ! (entries[i] > x))
            ++i;

        const auto lo = i == 0 ? 0.0 : entries[i - 1];
        const auto hi = i == sliderTableSize ? entries[sliderTableSize - 1] : entries[i];
        // For entries 0, 1, 4, 9 and x = 2.4, i is 2, and 1.4 <= 1.6 picks index 1.
        return x - lo <= hi - x ? i - 1 : i;
    }

    double timeCurvePoint (double value, double maxTime)
    {
        const auto proportion = value / timeCurveTop;
        // Value 127 gives maxTime, 63.5 gives a quarter of it, and 0 gives 0.
        return proportion * proportion * maxTime;
    }

    juce::String timeText (double value, double maxTime)
    {
        const auto seconds = timeCurvePoint (value, maxTime);
        // With maxTime 20, value 127 prints "20.00s" and value 50 prints "3.100s".
        return formatNumber (seconds >= twoDecimalTimeFrom ? "%.2f" : "%.3f", seconds) + "s";
    }

    double timeValue (double seconds, double maxTime)
    {
        // The 128 curve points are rebuilt on every call because they depend on maxTime. The index
        // is returned as a double slider value, not as seconds.
        double curve[sliderTableSize];

        for (int i = 0; i < sliderTableSize; ++i)
            curve[i] = timeCurvePoint (i, maxTime);

        return nearestEntry (curve, seconds);
    }

    juce::String frequencyText (double hertz)
    {
        // 12500 Hz prints "12.5kHz", 1250 Hz prints "1.25kHz", and 640 Hz prints "640Hz".
        if (hertz >= oneDecimalKilohertzFrom)
            return formatNumber ("%.1fkHz", hertz / 1000.0);

        if (hertz >= kilohertzFrom)
            return formatNumber ("%.2fkHz", hertz / 1000.0);

        return formatNumber ("%.0fHz", hertz);
    }

    juce::juce_wchar toUpperAscii (juce::juce_wchar c)
    {
        // Only ASCII letters, whatever the locale, and whether juce_wchar is signed (Linux) or
        // unsigned (Windows): typed text may hold any character.
        return c >= 'a' && c <= 'z' ? (juce::juce_wchar) (c - 'a' + 'A') : c;
    }
}
