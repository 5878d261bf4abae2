/*
 * Tests reading and writing multi bank files, which are concatenated framed dumps of 138 bytes
 * each. Each dump has an 8-byte header, a 128-byte record, a checksum byte and a closing F7. The
 * helpers build those dumps from seededMulti so that each record read back can be compared with
 * the one written.
 */
#include "MultiTestRig.h"

#include "library/MultiBankFile.h"
#include "midi/SysEx.h"

#include <gtest/gtest.h>

namespace
{
    Bytes dump (int n, juce::uint8 type = 0x01, juce::uint8 device = 0x11)
    {
        const auto record = seededMulti (n);
        // The header carries the given device and type bytes and the multi number n.
        return SysEx::frameBytes (device, type, 0x00, (juce::uint8) n, record.bytes.data(), record.bytes.size(), true);
    }

    Bytes dumps (int count)
    {
        Bytes result;

        for (int n = 0; n < count; ++n)
        {
            const auto one = dump (n);
            result.insert (result.end(), one.begin(), one.end());
        }

        return result;
    }

    /** Record i is seededMulti (i) unless it is listed as the default multi. */
    std::vector<MultiRecord> expected (int count, std::initializer_list<int> defaults = {})
    {
        std::vector<MultiRecord> records;

        for (int n = 0; n < count; ++n)
            records.push_back (std::find (defaults.begin(), defaults.end(), n) != defaults.end() ? defaultMulti
                                                                                                : seededMulti (n));

        return records;
    }
}

TEST (MultiBankFileCodec, ReadingRules)
{
    auto badChecksum = dumps (3);
    // Offset 138 + 136 is the checksum byte of the second dump.
    badChecksum[138 + 136] ^= 0x01;

    auto highByte = dumps (2);
    // Adding 0x80 sets the high bit of one record byte in the second dump.
    highByte[138 + 20] = (juce::uint8) (highByte[138 + 20] + 0x80);

    auto foreignSecond = dumps (3);
    // Offset 138 + 4 is the second dump's type byte, changed from 0x01 to 0x41.
    foreignSecond[138 + 4] = 0x41;

    auto cutShort = dumps (3);
    // Drops the closing F7 of the third dump.
    cutShort.pop_back();

    // Anything may stand between dumps and in their device, location and number bytes.
    Bytes loose { 0x00, 0x7F, 0x55 };
    // The device bytes 0x7F and 0x00 differ from the default 0x11, yet both dumps still read.
    for (const auto& one : { dump (0, 0x01, 0x7F), dump (1, 0x01, 0x00) })
    {
        loose.insert (loose.end(), one.begin(), one.end());
        loose.push_back (0x12);
    }

    struct Case
    {
        const char* what;
        Bytes file;
        std::vector<MultiRecord> records;
    };

    const std::vector<Case> cases
    {
        { "a whole bank", dumps (128), expected (128) },
        { "more than 128 dumps give 128", dumps (130), expected (128) },
        { "a wrong checksum gives the default multi", badChecksum, expected (3, { 1 }) },
        { "a byte of 0x80 gives the default multi", highByte, expected (2, { 1 }) },
        { "a multi dump from the synthesizer stops the reading", foreignSecond, expected (1) },
        { "a dump cut short stops the reading", cutShort, expected (2) },
        { "bytes around dumps are skipped", loose, expected (2) },
        { "no F0 at all", Bytes (500, 0x01), {} },
        { "empty", {}, {} },
    };

    for (const auto& c : cases)
        EXPECT_EQ (MultiBankFile::read (c.file.data(), c.file.size()), c.records) << c.what;
}

TEST (MultiBankFileCodec, WritesTheBankAsDumpsOfType01)
{
    std::array<MultiRecord, numMultis> bank;

    for (int n = 0; n < numMultis; ++n)
        bank[(size_t) n] = seededMulti (n);

    const auto file = MultiBankFile::write (bank, 0x05);

    ASSERT_TRUE (file.has_value());
    // 128 dumps of 138 bytes each make 17664 bytes.
    ASSERT_EQ (file->size(), 17664u);

    for (int n = 0; n < numMultis; ++n)
        EXPECT_EQ (Bytes (file->begin() + n * 138, file->begin() + (n + 1) * 138), dump (n, 0x01, 0x05)) << n;

    EXPECT_EQ (MultiBankFile::read (file->data(), file->size()), expected (128));

    // A record byte with its high bit set makes the whole write fail instead of producing a file.
    bank[64].bytes[3] = 0x80;
    EXPECT_FALSE (MultiBankFile::write (bank, 0x05).has_value());
}

TEST (MultiBankFileCodec, DefaultMultiDumpCarriesChecksum7C)
{
    std::array<MultiRecord, numMultis> bank;
    bank.fill (defaultMulti);

    const auto file = MultiBankFile::write (bank, 0x11);

    ASSERT_TRUE (file.has_value());
    EXPECT_EQ (Bytes (file->begin(), file->begin() + 8), Bytes ({ 0xF0, 0x3E, 0x22, 0x11, 0x01, 0x00, 0x00, 0x00 }));
    EXPECT_EQ (Bytes (file->begin() + 136, file->begin() + 138), Bytes ({ 0x7C, 0xF7 }));
}
