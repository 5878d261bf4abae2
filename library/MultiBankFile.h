#pragma once

#include "library/MultiStore.h"

#include <optional>
#include <vector>

/** The multi bank file format, bytes to records and back, with no file or store inside: 128
    MultiDump messages of type 01 back to back, 138 bytes each, multi n in the n-th. */
class MultiBankFile
{
public:
    /** A multi bank file is 17,664 bytes; a file this large or larger is not one. */
    static constexpr int tooLargeSize = 32768;

    /** The records of the file's dumps in file order, at most 128. Bytes before a dump's F0
        are skipped; reading stops at the first place that holds no whole dump of type 01.
        The device, location and multi number bytes, and the byte after the checksum, are not
        looked at. A dump with a wrong checksum or a byte of 0x80 or more gives defaultMulti. */
    static std::vector<MultiRecord> read (const juce::uint8* bytes, size_t size);

    /** The 17,664 bytes of a bank file; nothing when a byte cannot travel as SysEx. */
    static std::optional<std::vector<juce::uint8>> write (const std::array<MultiRecord, numMultis>& bank,
                                                          juce::uint8 deviceByte);
};
