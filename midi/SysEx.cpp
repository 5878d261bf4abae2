/*
 * Builds and reads the synthesizer's SysEx frame with static helpers only. frameBytes lays out the
 * eight-byte header, then the optional payload, an optional checksum and F7. composeBytes rejects
 * any frame whose inner bytes have the top bit set, and compose wraps what passes as a
 * time-stamped MIDI message. parse reads a received header into a Frame whose payload pointer
 * points into the caller's bytes, so a Frame is usable only while those bytes live.
 */
#include "midi/SysEx.h"

#include <algorithm>
#include <iterator>

juce::uint8 SysEx::checksum (const juce::uint8* data, size_t size)
{
    unsigned int sum = 0;

    for (size_t i = 0; i < size; ++i)
        sum += data[i];

    // The mask keeps the result a valid data byte below 0x80; e.g. bytes 0x40 and 0x50 sum to
    // 0x90, which gives 0x10.
    return (juce::uint8) (sum & 0x7F);
}

std::vector<juce::uint8> SysEx::frameBytes (juce::uint8 deviceId, juce::uint8 type,
                                            juce::uint8 location1, juce::uint8 location2,
                                            const juce::uint8* data, size_t dataSize, bool withChecksum)
{
    // The 00 at offset 5 is the byte that parse requires to be zero.
    const juce::uint8 header[] { start, manufacturerId, modelId, deviceId, type, 0x00, location1, location2 };
    // Keeps the header in step with dataOffset, which parse uses to find the payload.
    static_assert (std::size (header) == (size_t) dataOffset);

    // A null data pointer means no payload, whatever dataSize says.
    const size_t payloadSize = data != nullptr ? dataSize : 0;
    // Header, payload, one checksum byte if asked, then F7; e.g. three data bytes with a checksum
    // make 8 + 3 + 1 + 1 = 13 bytes.
    std::vector<juce::uint8> bytes (std::size (header) + payloadSize + (withChecksum ? 1 : 0) + 1);
    auto next = std::copy (std::begin (header), std::end (header), bytes.begin());

    if (payloadSize > 0)
        next = std::copy (data, data + payloadSize, next);

    // With no payload the loop in checksum reads nothing and the checksum is 0.
    if (withChecksum)
        *next++ = checksum (data, payloadSize);

    *next = end;
    return bytes;
}

std::optional<std::vector<juce::uint8>> SysEx::composeBytes (juce::uint8 deviceId, juce::uint8 type,
                                                             juce::uint8 location1, juce::uint8 location2,
                                                             const juce::uint8* data, size_t dataSize,
                                                             bool withChecksum)
{
    auto bytes = frameBytes (deviceId, type, location1, location2, data, dataSize, withChecksum);

    // Skips F0 at index 0 and F7 at the end, the only bytes allowed to be 0x80 or more, and checks
    // the device ID, type, locations, payload and checksum between them.
    for (size_t i = 1; i + 1 < bytes.size(); ++i)
        if (bytes[i] >= 0x80)
            return std::nullopt;

    return bytes;
}

std::optional<juce::MidiMessage> SysEx::compose (juce::uint8 deviceId, juce::uint8 type,
                                                 juce::uint8 location1, juce::uint8 location2,
                                                 const juce::uint8* data, size_t dataSize, bool withChecksum)
{
    if (auto bytes = composeBytes (deviceId, type, location1, location2, data, dataSize, withChecksum))
        return toMidiMessage (bytes->data(), bytes->size());

    return std::nullopt;
}

juce::MidiMessage SysEx::toMidiMessage (const juce::uint8* bytes, size_t size)
{
    // The timestamp is in seconds: the millisecond counter times 0.001.
    return juce::MidiMessage (bytes, (int) size, juce::Time::getMillisecondCounterHiRes() * 0.001);
}

std::optional<SysEx::Frame> SysEx::parse (const juce::uint8* bytes, int size, int minimumLength)
{
    // Requires at least the header plus one byte (9), so a parsed frame always has a payload of at
    // least one byte, even when minimumLength is smaller.
    if (bytes == nullptr || size < juce::jmax (minimumLength, dataOffset + 1))
        return std::nullopt;

    if (bytes[0] != start || bytes[manufacturerOffset] != manufacturerId || bytes[modelOffset] != modelId
        || bytes[zeroOffset] != 0)
        return std::nullopt;

    Frame frame;
    frame.deviceId = bytes[deviceOffset];
    frame.type = bytes[typeOffset];
    frame.location1 = bytes[location1Offset];
    frame.location2 = bytes[location2Offset];
    frame.payload = bytes + dataOffset;
    // Counts everything after the header, checksum and F7 included; e.g. a 10-byte parameter
    // change gives a payloadSize of 2.
    frame.payloadSize = size - dataOffset;
    frame.length = size;
    return frame;
}

std::optional<SysEx::Frame> SysEx::parse (const juce::MidiMessage& message, int minimumLength)
{
    return parse (message.getRawData(), message.getRawDataSize(), minimumLength);
}

bool SysEx::isOfType (const juce::uint8* bytes, size_t size, juce::uint8 type)
{
    // The size test comes first so every read below stays within the bytes; offset 4 needs at
    // least 5 bytes.
    return bytes != nullptr && size > (size_t) typeOffset
            && bytes[0] == start && bytes[manufacturerOffset] == manufacturerId && bytes[modelOffset] == modelId
            && bytes[typeOffset] == type;
}

bool SysEx::checksumMatches (const juce::uint8* data, size_t dataSize)
{
    // Reads the byte just past the data, so the caller must supply at least dataSize + 1 bytes.
    return checksum (data, dataSize) == data[dataSize];
}
