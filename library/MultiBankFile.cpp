/*
 * Converts between a multi bank file's bytes and its records. Reading scans for successive multi
 * dumps and turns each payload into a record; writing composes one dump per multi and joins them
 * in order.
 */
#include "library/MultiBankFile.h"

#include "midi/SysEx.h"

std::vector<MultiRecord> MultiBankFile::read (const juce::uint8* bytes, size_t size)
{
    std::vector<MultiRecord> records;

    if (bytes == nullptr)
        return records;

    size_t position = 0;

    while (records.size() < (size_t) numMultis)
    {
        // Skips stray bytes up to the next F0. Once the end is reached, the parse is given zero
        // bytes.
        while (position < size && bytes[position] != SysEx::start)
            ++position;

        // A whole dump must follow: header, record, checksum and one more byte.
        const auto frame = SysEx::parse (bytes + position, (int) (size - position), SysEx::multiDumpLength);

        if (! frame || frame->type != SysEx::multiDump)
            break;

        records.push_back (MultiRecord::fromDump (frame->payload).value_or (defaultMulti));
        // The next search starts right after this dump's full length, not after its last parsed
        // byte.
        position += (size_t) SysEx::multiDumpLength;
    }

    return records;
}

std::optional<std::vector<juce::uint8>> MultiBankFile::write (const std::array<MultiRecord, numMultis>& bank,
                                                              juce::uint8 deviceByte)
{
    std::vector<juce::uint8> bytes;
    bytes.reserve ((size_t) (numMultis * SysEx::multiDumpLength));

    for (size_t n = 0; n < bank.size(); ++n)
    {
        const auto dump = SysEx::composeBytes (deviceByte, SysEx::multiDump, bankMultiLocation, (juce::uint8) n,
                                               bank[n].bytes.data(), bank[n].bytes.size(), true);

        // A single dump that cannot be composed drops the whole bank; a partial file is never
        // returned.
        if (! dump)
            return std::nullopt;

        bytes.insert (bytes.end(), dump->begin(), dump->end());
    }

    return bytes;
}
