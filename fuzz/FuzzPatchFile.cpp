// The patch file reader, single and bank. The first input byte is the row the file is
// loaded at (128 and above are out of range); the rest is the file.

#include "DumpFileModel.h"
#include "FuzzCheck.h"

#include "library/PatchFile.h"

#include <cstdint>
#include <vector>

namespace
{
    PatchFile::Contents modelRead (const uint8_t* bytes, size_t size, int row)
    {
        PatchFile::Contents contents;

        if (size < 234 || size > 131071 || row < 0 || row > 127)
            return contents;

        contents.firstSlot = size < 256 ? row : 0;

        for (const auto& dump : readDumpsAsDescribed (bytes, size, 0x00, 224, (size_t) (128 - contents.firstSlot)))
        {
            PatchRecord record = defaultPatch;

            if (dump)
                std::copy (dump->begin(), dump->end(), record.begin());

            contents.records.push_back (record);
        }

        return contents;
    }
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;

    const int row = data[0];
    // A copy of exactly the file's length, so that any read past it is caught.
    const std::vector<uint8_t> file (data + 1, data + size);

    const auto contents = PatchFile::read (file.data(), file.size(), row);
    const auto expected = modelRead (file.data(), file.size(), row);

    FUZZ_CHECK (contents.records == expected.records);
    FUZZ_CHECK (contents.records.empty() || contents.firstSlot == expected.firstSlot);
    FUZZ_CHECK (contents.firstSlot + (int) contents.records.size() <= 128);

    for (const auto& record : contents.records)
        FUZZ_CHECK (isSevenBitClean (record.data(), record.size()));

    return 0;
}
