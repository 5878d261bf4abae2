/*
 * Reads and writes a SystemInfo reply's three versions, each spread over three 7-bit groups at
 * fixed offsets, plus its build kind, and names the build kinds.
 */
#include "firmware/SystemInfo.h"

namespace
{
    // Offsets from the data (offset 8 of the message).
    constexpr int controlPanelIndex = 11;
    constexpr int softwareIndex = 14;
    constexpr int buildKindIndex = 17;
    constexpr int fpgaIndex = 19;

    juce::uint16 readVersion (const juce::uint8* groups)
    {
        // The mask keeps only bits 0 and 1 of the first group. Example: groups 01 02 03 give 16384
        // + 256 + 3 = 16643.
        return (juce::uint16) (((groups[0] << 14) | (groups[1] << 7) | groups[2]) & 0xFFFF);
    }

    void writeVersion (juce::uint8* groups, juce::uint16 value)
    {
        // Splits the value so that readVersion on these three bytes returns it unchanged.
        groups[0] = (juce::uint8) ((value >> 14) & 0x03);
        groups[1] = (juce::uint8) ((value >> 7) & 0x7F);
        groups[2] = (juce::uint8) (value & 0x7F);
    }
}

SystemInfo SystemInfo::fromData (const juce::uint8* data)
{
    SystemInfo info;
    info.software = readVersion (data + softwareIndex);
    info.controlPanel = readVersion (data + controlPanelIndex);
    info.fpga = readVersion (data + fpgaIndex);
    info.buildKind = data[buildKindIndex];
    return info;
}

std::vector<juce::uint8> SystemInfo::toData() const
{
    // Bytes that carry no value stay zero.
    std::vector<juce::uint8> data ((size_t) dataLength, 0);
    writeVersion (data.data() + controlPanelIndex, controlPanel);
    writeVersion (data.data() + softwareIndex, software);
    data[buildKindIndex] = buildKind;
    writeVersion (data.data() + fpgaIndex, fpga);
    return data;
}

const char* SystemInfo::buildKindName (juce::uint8 kind)
{
    switch (kind)
    {
        case 0:  return "Dev";
        case 1:  return "Beta";
        case 2:  return "Live";
        default: return "";
    }
}
