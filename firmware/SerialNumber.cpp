/*
 * Copies the eleven digit values of a SerialNumber reply and renders them as decimal text.
 */
#include "firmware/SerialNumber.h"

#include <algorithm>

SerialNumber SerialNumber::fromData (const juce::uint8* data)
{
    SerialNumber number;
    std::copy_n (data, numDigits, number.digits.begin());
    return number;
}

juce::String SerialNumber::toText() const
{
    juce::String text;

    for (const auto digit : digits)
    {
        // Example: values 1, 2, 10, 3 give "12"; nothing after the 10 is read.
        if (digit > 9)
            break;

        text << (char) ('0' + digit);
    }

    return text;
}
