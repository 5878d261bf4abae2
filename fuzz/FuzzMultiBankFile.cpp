// The multi bank file reader. The input is the file.

#include "DumpFileModel.h"
#include "FuzzCheck.h"

#include "library/MultiBankFile.h"

#include <cstdint>
#include <vector>

namespace
{
    std::vector<MultiRecord> modelRead (const uint8_t* bytes, size_t size)
    {
        std::vector<MultiRecord> records;

        for (const auto& dump : readDumpsAsDescribed (bytes, size, 0x01, 128, 128))
        {
            MultiRecord record = defaultMulti;

            if (dump)
                std::copy (dump->begin(), dump->end(), record.bytes.begin());

            records.push_back (record);
        }

        return records;
    }
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    // A copy of exactly the file's length, so that any read past it is caught.
    const std::vector<uint8_t> file (data, data + size);

    const auto records = MultiBankFile::read (file.data(), file.size());

    FUZZ_CHECK (records == modelRead (file.data(), file.size()));
    FUZZ_CHECK (records.size() <= 128);

    for (const auto& record : records)
        FUZZ_CHECK (record.isSevenBit());

    return 0;
}
