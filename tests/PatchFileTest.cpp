/*
 * Tests PatchFile's reading and writing of patch dump files through read, writeSingle, writeBank
 * and recordFromDump. A dump is 234 bytes: an eight-byte header, 224 record bytes from offset 8, a
 * checksum at offset 232 and a closing byte. A bank file is 128 dumps back to back. The helpers
 * build files from taggedRecord so every slot can be recognised. A table of cases fixes where
 * reading stops, which slot the records start at, and which records become the default patch.
 */
#include "PatchTestRig.h"

#include "library/PatchFile.h"

#include <gtest/gtest.h>

namespace
{
    Bytes concat (std::initializer_list<Bytes> parts)
    {
        Bytes result;

        for (const auto& part : parts)
            result.insert (result.end(), part.begin(), part.end());

        return result;
    }

    // Builds count dumps for device 0x11 with the given type byte; dump n carries taggedRecord (n)
    // and n as its location argument, so 128 of them make a 29952-byte bank file.
    Bytes dumps (int count, juce::uint8 type = 0x00)
    {
        Bytes result;

        for (int n = 0; n < count; ++n)
        {
            const auto dump = patchDump (0x11, type, 0x7E, (juce::uint8) n, taggedRecord (n));
            result.insert (result.end(), dump.begin(), dump.end());
        }

        return result;
    }

    Bytes withoutLastByte (Bytes bytes)
    {
        bytes.pop_back();
        return bytes;
    }

    /** Record i is taggedRecord (i) unless it is listed as the default patch. */
    std::vector<PatchRecord> expectedRecords (int count, std::initializer_list<int> defaults = {})
    {
        std::vector<PatchRecord> records;

        for (int n = 0; n < count; ++n)
            records.push_back (std::find (defaults.begin(), defaults.end(), n) != defaults.end() ? defaultPatch
                                                                                                : taggedRecord (n));

        return records;
    }
}

TEST (PatchFileCodec, ReadingRules)
{
    auto badChecksum = dumps (3);
    // Offset 234 + 232 is the second dump's checksum byte, so only record 1 becomes the default
    // patch and reading goes on to the third.
    badChecksum[234 + 232] ^= 0x01;

    // A byte of 0x80 in the record, with a checksum that the masked sum still matches.
    auto highByte = dumps (1);
    highByte[8] = (juce::uint8) (highByte[8] + 0x80);

    auto highChecksum = dumps (1);
    highChecksum[232] = (juce::uint8) (highChecksum[232] | 0x80);

    auto foreignThird = dumps (4);
    // Offset 4 of a dump is its type byte; setting the third dump's to 0x40 ends the reading with
    // two records.
    foreignThird[2 * 234 + 4] = 0x40;

    auto wrongZeroByte = dumps (2);
    // Offset 5 is 0 in every dump written here; a 1 there in the second dump ends the reading
    // after the first.
    wrongZeroByte[234 + 5] = 0x01;

    // 66 spaces bring one dump to 300 bytes, which is read as one record at slot 0 rather than at
    // the row.
    const Bytes filler (66, 0x20);

    struct Case
    {
        const char* what;
        Bytes file;
        int row;
        int firstSlot;
        std::vector<PatchRecord> records;
    };

    // Per these cases, only a file of exactly one 234-byte dump starts at the row and any other
    // readable file starts at slot 0. Accepted sizes run from 234 to 131,071 bytes.
    const std::vector<Case> cases
    {
        { "single-patch file goes to the row", dumps (1), 9, 9, expectedRecords (1) },
        { "single-patch file at the last row", dumps (1), 127, 127, expectedRecords (1) },
        { "bank file starts at slot 0 whatever the row", dumps (128), 77, 0, expectedRecords (128) },
        { "300 bytes: one dump and filler, slot 0", concat ({ dumps (1), filler }), 9, 0, expectedRecords (1) },
        { "bytes before the first F0 are skipped", concat ({ Bytes (30, 0x41), dumps (2) }), 0, 0, expectedRecords (2) },
        { "130 dumps give the first 128", dumps (130), 0, 0, expectedRecords (128) },
        { "a fifth dump cut short stops after four", withoutLastByte (dumps (5)), 0, 0, expectedRecords (4) },
        { "wrong checksum gives the default patch", badChecksum, 0, 0, expectedRecords (3, { 1 }) },
        { "a record byte of 0x80 is refused", highByte, 4, 4, { defaultPatch } },
        { "a checksum byte of 0x80 is refused", highChecksum, 4, 4, { defaultPatch } },
        { "a dump from the synthesizer stops the reading", foreignThird, 0, 0, expectedRecords (2) },
        { "type 40 only: nothing", dumps (1, 0x40), 0, 9, {} },
        { "offset 5 not 0 stops the reading", wrongZeroByte, 0, 0, expectedRecords (1) },
        { "234 bytes without an F0: nothing", Bytes (234, 0x41), 3, 3, {} },
        { "233 bytes: not read", withoutLastByte (dumps (1)), 0, 0, {} },
        { "131,072 bytes: not read", concat ({ dumps (1), Bytes (131072 - 234, 0) }), 0, 0, {} },
        { "131,071 bytes are read", concat ({ dumps (1), Bytes (131071 - 234, 0) }), 0, 0, expectedRecords (1) },
    };

    for (const auto& c : cases)
    {
        const auto contents = PatchFile::read (c.file.data(), c.file.size(), c.row);
        EXPECT_EQ (contents.records, c.records) << c.what;

        // With no records the first slot means nothing, so the type-40 case's slot of 9 is never
        // checked.
        if (! c.records.empty())
        {
            EXPECT_EQ (contents.firstSlot, c.firstSlot) << c.what;
        }
    }
}

TEST (PatchFileCodec, RowOutOfRangeReadsNothing)
{
    const auto file = dumps (1);

    for (const int row : { -1, 128 })
        EXPECT_TRUE (PatchFile::read (file.data(), file.size(), row).records.empty()) << row;
}

TEST (PatchFileCodec, SinglePatchFileBytes)
{
    const auto file = PatchFile::writeSingle (defaultPatch, 0x05);

    ASSERT_TRUE (file.has_value());
    // Device 0x05 lands at offset 3, offsets 6 and 7 hold 0x7F, and the checksum and F7 close the
    // 234 bytes.
    ASSERT_EQ (file->size(), 234u);
    EXPECT_EQ (Bytes (file->begin(), file->begin() + 8), bytesOf ({ 0xF0, 0x3E, 0x22, 0x05, 0x00, 0x00, 0x7F, 0x7F }));
    EXPECT_EQ (Bytes (file->begin() + 8, file->begin() + 232), recordBytes (defaultPatch));
    EXPECT_EQ (Bytes (file->end() - 2, file->end()), bytesOf ({ 0x7A, 0xF7 }));
}

TEST (PatchFileCodec, BankFileBytesAndRoundTrip)
{
    PatchBank bank;

    for (int n = 0; n < patchesPerBank; ++n)
        bank[(size_t) n] = taggedRecord (n);

    const auto file = PatchFile::writeBank (bank, 0x11);

    ASSERT_TRUE (file.has_value());
    ASSERT_EQ (file->size(), 29952u);

    for (int n = 0; n < patchesPerBank; ++n)
        EXPECT_EQ (Bytes (file->begin() + n * 234, file->begin() + (n + 1) * 234),
                   patchDump (0x11, 0x00, 0x7E, (juce::uint8) n, bank[(size_t) n])) << n;

    // Row 50 is ignored for a bank file: the records come back from slot 0.
    const auto contents = PatchFile::read (file->data(), file->size(), 50);
    EXPECT_EQ (contents.firstSlot, 0);
    EXPECT_EQ (contents.records, std::vector<PatchRecord> (bank.begin(), bank.end()));
}

TEST (PatchFileCodec, RecordsThatCannotTravelAsSysExAreNotWritten)
{
    auto record = taggedRecord (3);
    // 0x80 has the high bit set, which no data byte inside a SysEx message may carry, so one such
    // record in slot 127 refuses the whole bank.
    record[100] = 0x80;

    PatchBank bank;
    bank.fill (defaultPatch);
    bank[127] = record;

    EXPECT_FALSE (PatchFile::writeSingle (record, 0x11).has_value());
    EXPECT_FALSE (PatchFile::writeBank (bank, 0x11).has_value());
    EXPECT_FALSE (PatchFile::writeSingle (defaultPatch, 0x80).has_value());
}

TEST (PatchFileCodec, RecordFromDump)
{
    auto data = recordBytes (taggedRecord (5));
    // recordFromDump reads from the first record byte: 224 record bytes, then the checksum
    // computed over them.
    data.push_back (SysEx::checksum (data.data(), data.size()));
    EXPECT_EQ (recordFromDump (data.data()), std::optional<PatchRecord> (taggedRecord (5)));

    auto wrong = data;
    wrong.back() ^= 0x01;
    EXPECT_FALSE (recordFromDump (wrong.data()).has_value());

    auto high = data;
    // Offset 223 is the last record byte; as in the reading cases, its high bit alone makes the
    // record refused while the checksum byte is left as computed.
    high[223] = (juce::uint8) (high[223] + 0x80);
    EXPECT_FALSE (recordFromDump (high.data()).has_value());
}
