// The firmware update file's checks, on the pieces of the file the page reads: its first 16
// bytes and its last 9. The input is the file.

#include "FuzzCheck.h"

#include "firmware/FirmwareUpdateFile.h"

#include <algorithm>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    // Pieces of exactly the length read, so that any read past them is caught.
    const std::vector<uint8_t> header (data, data + std::min<size_t> (size, 16));
    const std::vector<uint8_t> ending (data + size - std::min<size_t> (size, 9), data + size);

    const auto version = FirmwareUpdateFile::readHeader (header.data(), header.size());
    const bool accepted = version.has_value() && FirmwareUpdateFile::isEnding (ending.data(), ending.size());

    // The checks as the file's description gives them.
    const bool startsRight = size >= 16 && data[0] == 0xF0 && data[1] == 0x3E && data[2] == 0x22 && data[4] == 0x15;
    const auto endsRightAt = [] (const uint8_t* last)
    {
        return last[0] == 0xF0 && last[1] == 0x3E && last[2] == 0x22 && last[3] == 0x11 && last[4] == 0x16;
    };
    const bool endsRight = size >= 9 && endsRightAt (data + size - 9);

    FUZZ_CHECK (version.has_value() == startsRight);
    FUZZ_CHECK (accepted == (startsRight && endsRight));

    if (version)
        FUZZ_CHECK (version->major == data[12] && version->minor == data[13]);

    return 0;
}
