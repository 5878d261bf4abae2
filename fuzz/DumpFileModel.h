#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

/** How the patch and multi file readers read a file, as their description tells it: a cursor
    that skips to an F0, takes the next 7 bytes as a header (3E, 22, any device byte, the
    type, 00, two location bytes), then the record, its checksum and one more byte, and stops
    at the first place where any of that is missing or different. Each dump gives its record
    when the checksum is right and no byte is 0x80 or more, and nothing (the default record)
    otherwise. */
inline std::vector<std::optional<std::vector<uint8_t>>> readDumpsAsDescribed (const uint8_t* bytes, size_t size,
                                                                                uint8_t type, size_t recordSize,
                                                                                size_t maxDumps)
{
    std::vector<std::optional<std::vector<uint8_t>>> dumps;
    size_t pos = 0;

    while (dumps.size() < maxDumps)
    {
        while (pos < size && bytes[pos] != 0xF0)
            ++pos;

        if (pos == size)
            break;

        ++pos;

        if (size - pos < 7 || bytes[pos] != 0x3E || bytes[pos + 1] != 0x22 || bytes[pos + 3] != type
            || bytes[pos + 4] != 0x00)
            break;

        pos += 7;

        if (size - pos < recordSize + 2)
            break;

        unsigned int sum = 0;
        bool sevenBit = bytes[pos + recordSize] < 0x80;

        for (size_t i = 0; i < recordSize; ++i)
        {
            sum += bytes[pos + i];
            sevenBit = sevenBit && bytes[pos + i] < 0x80;
        }

        if (sevenBit && (sum & 0x7F) == bytes[pos + recordSize])
            dumps.emplace_back (std::vector<uint8_t> (bytes + pos, bytes + pos + recordSize));
        else
            dumps.emplace_back();

        pos += recordSize + 2;
    }

    return dumps;
}
