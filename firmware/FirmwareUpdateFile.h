#pragma once

#include <juce_core/juce_core.h>

#include <optional>

/** The checks an update file must pass before it may be sent, on its bytes alone: its first
    message is FirmwareUpdateStart and carries the new version, and its last nine bytes
    begin the FirmwareUpdateEnd message of device 17. */
class FirmwareUpdateFile
{
public:
    /** How many bytes each check reads: from the start, and from the end of the file. */
    static constexpr int headerLength = 16;
    static constexpr int endMessageLength = 9;

    struct Version
    {
        juce::uint8 major = 0;
        juce::uint8 minor = 0;
    };

    /** The file's version, when these first bytes of it are a whole header that begins a
        FirmwareUpdateStart message (any device byte); nothing otherwise. */
    static std::optional<Version> readHeader (const juce::uint8* bytes, size_t size);

    /** Whether the file's last nine bytes, as read, begin F0 3E 22 11 16. */
    static bool isEnding (const juce::uint8* bytes, size_t size);
};
