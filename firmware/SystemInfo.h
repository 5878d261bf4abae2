#pragma once

#include <juce_core/juce_core.h>

#include <vector>

/** The data of a SystemInfo reply (from offset 8 of the message): three 16-bit versions,
    each sent as three 7-bit groups, and the build kind (0 Dev, 1 Beta, 2 Live). */
struct SystemInfo
{
    /** Data bytes of the reply between its location bytes and its F7. */
    static constexpr int dataLength = 22;

    juce::uint16 software = 0;
    juce::uint16 controlPanel = 0;
    juce::uint16 fpga = 0;
    juce::uint8 buildKind = 0;

    /** Reads the dataLength bytes at data; bytes that carry nothing are not looked at. Only
        the two low bits of a version's first group reach its value. */
    static SystemInfo fromData (const juce::uint8* data);

    /** The dataLength bytes of a reply carrying these values, zero where nothing is carried. */
    std::vector<juce::uint8> toData() const;

    /** "Dev", "Beta" or "Live"; empty for a kind without a name. */
    static const char* buildKindName (juce::uint8 kind);
};
