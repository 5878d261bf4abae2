/*
 * Checks an update file's first and last bytes, using the SysEx type test.
 */
#include "firmware/FirmwareUpdateFile.h"

#include "midi/SysEx.h"

namespace
{
    // The version bytes sit at fixed offsets inside the 16-byte header.
    constexpr int versionMajorOffset = 12;
    constexpr int versionMinorOffset = 13;

    /** The end message is always addressed to device 17, whatever the file's first message says. */
    constexpr juce::uint8 endMessageDeviceId = 0x11;
}

std::optional<FirmwareUpdateFile::Version> FirmwareUpdateFile::readHeader (const juce::uint8* bytes, size_t size)
{
    // A short read is refused before any offset is read.
    if (size < (size_t) headerLength || ! SysEx::isOfType (bytes, size, SysEx::firmwareUpdateStart))
        return std::nullopt;

    return Version { bytes[versionMajorOffset], bytes[versionMinorOffset] };
}

bool FirmwareUpdateFile::isEnding (const juce::uint8* bytes, size_t size)
{
    // The size is tested first, so the device byte is read inside the buffer.
    return size >= (size_t) endMessageLength && SysEx::isOfType (bytes, size, SysEx::firmwareUpdateEnd)
            && bytes[SysEx::deviceOffset] == endMessageDeviceId;
}
