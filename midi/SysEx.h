#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <optional>
#include <vector>

/** The one place where the synthesizer's SysEx frame is built and read.

    Frame: F0, manufacturer 3E, model 22, device ID, type, 00, two location bytes, data,
    a checksum where the type has one, F7. */
class SysEx
{
public:
    static constexpr juce::uint8 start = 0xF0;
    static constexpr juce::uint8 end = 0xF7;
    static constexpr juce::uint8 manufacturerId = 0x3E;
    static constexpr juce::uint8 modelId = 0x22;

    static constexpr int manufacturerOffset = 1;
    static constexpr int modelOffset = 2;
    static constexpr int deviceOffset = 3;
    static constexpr int typeOffset = 4;
    static constexpr int zeroOffset = 5;
    static constexpr int location1Offset = 6;
    static constexpr int location2Offset = 7;
    static constexpr int dataOffset = 8;

    /** Location byte meaning "the edit buffer" (of a part, or the edit multi). */
    static constexpr juce::uint8 editBufferLocation = 0x7F;

    enum Type : juce::uint8
    {
        patchDump             = 0x00,
        multiDump             = 0x01,
        parameterChange       = 0x10,
        multiParameterChange  = 0x11,
        globalParameterChange = 0x12,
        firmwareUpdateStart   = 0x15,
        firmwareUpdateEnd     = 0x16,
        patchDumpRequest      = 0x20,
        multiDumpRequest      = 0x21,
        patchNameRequest      = 0x22,
        systemInfoRequest     = 0x34,
        serialNumberRequest   = 0x38,
        patchDumpReply        = 0x40,
        multiDumpReply        = 0x41,
        patchNameDump         = 0x42,
        systemInfo            = 0x54,
        firmwareAck           = 0x55,
        serialNumber          = 0x58
    };

    /** Whole message lengths, F0 and F7 included; replies give their minimum. */
    static constexpr int requestLength = 9;
    static constexpr int parameterChangeLength = 10;
    static constexpr int patchDumpLength = 234;
    static constexpr int multiDumpLength = 138;
    static constexpr int patchNameDumpLength = 32;
    static constexpr int systemInfoLength = 31;
    static constexpr int firmwareAckLength = 10;
    static constexpr int serialNumberLength = 20;

    /** No type that is routed on receipt is shorter than this. */
    static constexpr int shortestRoutedLength = 10;

    /** Types from the synthesizer that the link looks at lie in this range. */
    static constexpr juce::uint8 lowestIncomingType = 0x10;
    static constexpr juce::uint8 highestIncomingType = 0x58;

    /** Sum of the data bytes, masked to 7 bits. */
    static juce::uint8 checksum (const juce::uint8* data, size_t size);

    /** The bytes of one message of the frame, whatever they hold. Only the simulated
        synthesizer and tests use this directly: what the program sends goes through
        composeBytes or compose. */
    static std::vector<juce::uint8> frameBytes (juce::uint8 deviceId, juce::uint8 type,
                                                juce::uint8 location1, juce::uint8 location2,
                                                const juce::uint8* data = nullptr, size_t dataSize = 0,
                                                bool withChecksum = false);

    /** The bytes of one message of the frame. Returns nothing when any byte between F0 and
        F7 would be 0x80 or more: such a byte is a status byte to the synthesizer and would
        cut the message short, so it is never sent. */
    static std::optional<std::vector<juce::uint8>> composeBytes (juce::uint8 deviceId, juce::uint8 type,
                                                                 juce::uint8 location1, juce::uint8 location2,
                                                                 const juce::uint8* data = nullptr, size_t dataSize = 0,
                                                                 bool withChecksum = false);

    /** The same as a MIDI message stamped with the current time. */
    static std::optional<juce::MidiMessage> compose (juce::uint8 deviceId, juce::uint8 type,
                                                     juce::uint8 location1, juce::uint8 location2,
                                                     const juce::uint8* data = nullptr, size_t dataSize = 0,
                                                     bool withChecksum = false);

    /** A MIDI message holding these raw bytes exactly, stamped with the current time. */
    static juce::MidiMessage toMidiMessage (const juce::uint8* bytes, size_t size);

    /** A received message seen through the frame. Everything past the header is reached
        through payload and payloadSize, which are bounded by the bytes really received. */
    struct Frame
    {
        juce::uint8 deviceId = 0;
        juce::uint8 type = 0;
        juce::uint8 location1 = 0;
        juce::uint8 location2 = 0;

        /** From offset 8 to the end of the message (checksum and F7 included). */
        const juce::uint8* payload = nullptr;
        int payloadSize = 0;

        /** Length of the whole message, F0 to F7. */
        int length = 0;
    };

    /** Reads the header of a message of at least minimumLength bytes that begins F0 3E 22 and
        has 0 at offset 5; nothing for anything else. */
    static std::optional<Frame> parse (const juce::uint8* bytes, int size, int minimumLength = requestLength);
    static std::optional<Frame> parse (const juce::MidiMessage& message, int minimumLength = requestLength);

    /** Whether the bytes begin F0 3E 22 and carry this type at offset 4, whatever their device
        byte and offset 5 hold: the test the firmware update file's messages are put to. */
    static bool isOfType (const juce::uint8* bytes, size_t size, juce::uint8 type);

    /** Whether the data bytes of a received message sum to the checksum at data + dataSize. */
    static bool checksumMatches (const juce::uint8* data, size_t dataSize);
};
