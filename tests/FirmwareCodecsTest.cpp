/*
 * Checks three firmware codecs on hand-built byte arrays: the header and ending checks of a
 * firmware update file, the system information block and the serial number. Each table case
 * changes one byte of a valid message, or cuts it short, and states whether the codec still
 * accepts it. The SystemInfo tests read versions packed as seven-bit groups and write the same
 * layout back, so the reader and writer are checked against each other.
 */
#include "firmware/FirmwareUpdateFile.h"
#include "firmware/SerialNumber.h"
#include "firmware/SystemInfo.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
    using Bytes = std::vector<juce::uint8>;

    // Turns the optional header into a plain pair of ints, so cases can compare it with make_pair
    // or nullopt.
    std::optional<std::pair<int, int>> headerVersion (const Bytes& bytes)
    {
        if (const auto version = FirmwareUpdateFile::readHeader (bytes.data(), bytes.size()))
            return std::make_pair ((int) version->major, (int) version->minor);

        return std::nullopt;
    }
}

TEST (FirmwareUpdateFileCodec, HeaderChecks)
{
    const Bytes header { 0xF0, 0x3E, 0x22, 0x00, 0x15, 0x00, 0x00, 0x00, 0x01, 0x02, 0x03, 0x04, 0x02, 0x10, 0x05, 0x06 };

    // Copies the valid header with one byte replaced, so each case differs from the good header in
    // exactly one place.
    const auto with = [&header] (size_t index, juce::uint8 value)
    {
        auto bytes = header;
        bytes[index] = value;
        return bytes;
    };

    struct Case
    {
        const char* what;
        Bytes bytes;
        std::optional<std::pair<int, int>> version;
    };

    // The header needs at least 16 bytes. Bytes 12 and 13 carry the major and minor version, with
    // no seven-bit mask. A start message of 0x15 at byte 4 is required, and 0x16 there is
    // rejected.
    const std::vector<Case> cases
    {
        { "a start message of device 0 carries version 2.10", header, std::make_pair (0x02, 0x10) },
        { "any device byte and offset 5", with (5, 0x7F), std::make_pair (0x02, 0x10) },
        { "version bytes of 0x80 and more are taken as they are", with (12, 0xFF), std::make_pair (0xFF, 0x10) },
        { "15 bytes", Bytes (header.begin(), header.end() - 1), std::nullopt },
        { "no F0", with (0, 0xF7), std::nullopt },
        { "another maker", with (1, 0x3F), std::nullopt },
        { "another model", with (2, 0x23), std::nullopt },
        { "an end message first", with (4, 0x16), std::nullopt },
        { "nothing", {}, std::nullopt },
    };

    for (const auto& c : cases)
        EXPECT_EQ (headerVersion (c.bytes), c.version) << c.what;
}

TEST (FirmwareUpdateFileCodec, EndingChecks)
{
    const Bytes ending { 0xF0, 0x3E, 0x22, 0x11, 0x16, 0x00, 0x00, 0x00, 0xF7 };

    const auto with = [&ending] (size_t index, juce::uint8 value)
    {
        auto bytes = ending;
        bytes[index] = value;
        return bytes;
    };

    EXPECT_TRUE (FirmwareUpdateFile::isEnding (ending.data(), ending.size()));
    // The final byte is replaced here and still passes, but the length must be at least 9: eight
    // bytes are rejected below.
    EXPECT_TRUE (FirmwareUpdateFile::isEnding (with (8, 0x00).data(), 9)) << "only the first five bytes count";
    EXPECT_FALSE (FirmwareUpdateFile::isEnding (ending.data(), 8));
    // A device byte of 0 is rejected for an ending, unlike in the header cases.
    EXPECT_FALSE (FirmwareUpdateFile::isEnding (with (3, 0x00).data(), 9)) << "device 0";
    EXPECT_FALSE (FirmwareUpdateFile::isEnding (with (4, 0x15).data(), 9));
    EXPECT_FALSE (FirmwareUpdateFile::isEnding (with (0, 0x00).data(), 9));
    EXPECT_FALSE (FirmwareUpdateFile::isEnding (with (2, 0x21).data(), 9));
}

TEST (SystemInfoCodec, ReadsVersionsFromTheirSevenBitGroups)
{
    struct Case
    {
        // The first eleven bytes of the data are 0x55 filler. The reader must ignore them.
        Bytes groups;   // offsets 19-29 of the message
        int software, controlPanel, fpga, buildKind;
    };

    // Groups combine high group first, seven bits each, kept to 16 bits. Control panel 0x7F, 0x7F,
    // 0x7F gives 0x1FFFFF, which becomes 0xFFFF, and 0x04, 0x00, 0x01 gives 0x0001. The fpga value
    // 0x00, 0x00, 0x21, 0x2B gives (0x21 << 7) | 0x2B, which is 0x10AB.
    const std::vector<Case> cases
    {
        { { 0x00, 0x02, 0x02, 0x00, 0x02, 0x05, 0x02, 0x00, 0x00, 0x21, 0x2B }, 0x0105, 0x0102, 0x10AB, 2 },
        { { 0x7F, 0x7F, 0x7F, 0x01, 0x02, 0x05, 0x00, 0x00, 0x03, 0x7F, 0x7F }, 0x4105, 0xFFFF, 0xFFFF, 0 },
        { { 0x04, 0x00, 0x01, 0x00, 0x00, 0x00, 0x7F, 0x00, 0x00, 0x00, 0x00 }, 0x0000, 0x0001, 0x0000, 0x7F },
    };

    for (const auto& c : cases)
    {
        Bytes data (11, 0x55);
        data.insert (data.end(), c.groups.begin(), c.groups.end());
        // The 11 filler bytes plus 11 groups must equal SystemInfo::dataLength.
        ASSERT_EQ (data.size(), (size_t) SystemInfo::dataLength);

        const auto info = SystemInfo::fromData (data.data());
        EXPECT_EQ (info.software, c.software);
        EXPECT_EQ (info.controlPanel, c.controlPanel);
        EXPECT_EQ (info.fpga, c.fpga);
        EXPECT_EQ (info.buildKind, c.buildKind);
    }
}

TEST (SystemInfoCodec, WritesTheLayoutTheReaderReads)
{
    SystemInfo info;
    info.software = 0xC105;
    info.controlPanel = 0x0102;
    info.fpga = 0x10AB;
    info.buildKind = 1;

    // The writer leaves the eleven leading bytes as zero. Software 0xC105 splits into 0x03, 0x02,
    // 0x05 because 0xC105 is (3 << 14) | (2 << 7) | 5.
    const Bytes expected { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                           0x00, 0x02, 0x02, 0x03, 0x02, 0x05, 0x01, 0x00, 0x00, 0x21, 0x2B };
    const auto data = info.toData();
    EXPECT_EQ (data, expected);

    const auto back = SystemInfo::fromData (data.data());
    EXPECT_EQ (back.software, 0xC105);
    EXPECT_EQ (back.controlPanel, 0x0102);
    EXPECT_EQ (back.fpga, 0x10AB);
    EXPECT_EQ (back.buildKind, 1);
}

TEST (SystemInfoCodec, BuildKindNames)
{
    EXPECT_STREQ (SystemInfo::buildKindName (0), "Dev");
    EXPECT_STREQ (SystemInfo::buildKindName (1), "Beta");
    EXPECT_STREQ (SystemInfo::buildKindName (2), "Live");
    // Build kinds beyond 2 have no name and give an empty string.
    EXPECT_STREQ (SystemInfo::buildKindName (3), "");
    EXPECT_STREQ (SystemInfo::buildKindName (0xFF), "");
}

TEST (SerialNumberCodec, DigitsUpToTheFirstValueThatIsNoDigit)
{
    const std::vector<std::pair<Bytes, juce::String>> cases
    {
        { { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0 }, "01234567890" },
        { { 1, 2, 3, 10, 4, 5, 6, 7, 8, 9, 0 }, "123" },
        { { 0x7F, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0 }, "" },
        { { 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 0xF7 }, "9999999999" },
    };

    for (const auto& [data, text] : cases)
        EXPECT_EQ (SerialNumber::fromData (data.data()).toText(), text);
}
