/*
 * Checks the multi store that a MultiTestRig builds: the contents of defaultMulti, that building
 * the rig resets the shared multiBank, multiEditBuffer and multiNames arrays, how stored names are
 * read back, and how refreshPage feeds the edit multi to a page. The tests write these globals
 * directly, before or after building the rig, so each one depends on the rig's constructor to
 * start from a known state.
 */
#include "MultiTestRig.h"

#include "midi/SysEx.h"

#include <gtest/gtest.h>

namespace
{
    // Sixteen bytes expected for part p of defaultMulti. Only the second byte varies, and it holds
    // p, so one part sums to 412 + p and eight parts sum to 8 × 412 + 28 = 3324.
    const Bytes defaultPart (int p)  { return { 0, (juce::uint8) p, 127, 64, 0, 0, 24, 64, 0, 127, 1, 1, 1, 1, 1, 1 }; }

    MultiName nameBytes (const char* text)
    {
        // Value-initialised, so every byte after the copied text stays zero; the terminator of
        // text itself is not copied.
        MultiName name {};
        std::copy (text, text + std::strlen (text), name.begin());
        return name;
    }
}

TEST (MultiStore, DefaultMultiHoldsTheSamePartSetUpForEveryPart)
{
    for (int p = 0; p < MultiRecord::numParts; ++p)
    {
        // Part p occupies bytes p * 16 to p * 16 + 15; for example, part 2 is bytes 32 to 47.
        const Bytes part (defaultMulti.bytes.begin() + p * 16, defaultMulti.bytes.begin() + p * 16 + 16);
        EXPECT_EQ (part, defaultPart (p)) << "part " << p;
    }

    int sum = 0;

    for (auto b : defaultMulti.bytes)
        sum += b;

    EXPECT_EQ (sum, 3324);
    EXPECT_EQ (SysEx::checksum (defaultMulti.bytes.data(), defaultMulti.bytes.size()), 0x7C);
}

TEST (MultiStore, StartsWithDefaultMultisNamedUnknownAndNothingChanged)
{
    // Leftovers of an earlier manager in this process must not survive a new one.
    multiBank[3] = seededMulti (3);
    multiEditBuffer = seededMulti (4);
    multiNames[5] = nameBytes ("Old Name");

    // Constructing the rig must overwrite all three seeded values.
    MultiTestRig rig;
    auto& multis = rig.multis();

    for (int n = 0; n < numMultis; ++n)
    {
        EXPECT_EQ (multiBank[(size_t) n], defaultMulti) << "multi " << n;
        EXPECT_EQ (multiNames[(size_t) n], nameBytes ("Unknown")) << "multi " << n;
        EXPECT_EQ (multis.getMultiName (n), "Unknown");
    }

    EXPECT_EQ (multiEditBuffer, defaultMulti);
    EXPECT_FALSE (multis.isEditBufferDirty());
    EXPECT_EQ (multis.getPage(), nullptr);
    EXPECT_EQ (rig.midi.getMultiManager(), &multis);

    // Building the store sends nothing.
    rig.settle();
    EXPECT_EQ (rig.synth.getNumReceived(), 0u);
}

TEST (MultiStore, NameIsTrimmedAndOutOfRangeNumbersHaveNone)
{
    MultiTestRig rig;
    auto& multis = rig.multis();

    rig.deliver (patchNameFromSynth (rig.synth, 0, 0, "Warm Pad"));   // eight letters, 14 blanks

    EXPECT_EQ (multis.getMultiName (0), "Warm Pad");
    EXPECT_EQ (multis.getMultiName (127), "Warm Pad");
    // The stored name keeps its trailing blanks up to byte 21 and has a zero at byte 22;
    // getMultiName trims the blanks away.
    EXPECT_EQ (multiNames[0][22], 0);
    EXPECT_EQ (multiNames[0][21], ' ');

    // Numbers outside 0..127 give an empty string rather than a name.
    for (int n : { -1, 128, 1000 })
        EXPECT_EQ (multis.getMultiName (n), juce::String()) << n;

    // Leading blanks go too, and the name ends at the first zero byte.
    auto name = nameBytes ("  Bass");
    // "  Bass" fills bytes 0 to 5 and leaves byte 6 zero, so "Tail" at bytes 7 to 10 lies after
    // the end of the name and must not appear.
    std::copy_n ("Tail", 4, name.begin() + 7);
    multiNames[9] = name;
    EXPECT_EQ (multis.getMultiName (9), "Bass");
}

TEST (MultiStore, RefreshPageShowsEveryFieldOfTheEditMultiInPartThenFieldOrder)
{
    MultiTestRig rig;
    auto& multis = rig.multis();
    // Set after the rig is built, because the constructor resets the edit buffer.
    multiEditBuffer = seededMulti (7);

    // Without a page: nothing to call, nothing changes.
    multis.refreshPage();
    EXPECT_EQ (multiEditBuffer, seededMulti (7));

    RecordingMultiPage page;
    multis.setPage (&page);
    multis.refreshPage();

    // One call per byte: eight parts of 16 fields.
    ASSERT_EQ (page.partControls.size(), 128u);

    for (int i = 0; i < 128; ++i)
    {
        // Byte i maps to part i / 16 and field i % 16; for example, byte 37 is part 2, field 5.
        EXPECT_EQ (page.partControls[(size_t) i].part, i / 16);
        EXPECT_EQ (page.partControls[(size_t) i].field, i % 16);
        EXPECT_EQ (page.partControls[(size_t) i].value, seededMulti (7).bytes[(size_t) i]);
    }

    // Refreshing only sets controls; it neither touches the commit button nor repaints the list.
    EXPECT_TRUE (page.commitStates.empty());
    EXPECT_EQ (page.repaints, 0);
    rig.settle();
    EXPECT_EQ (rig.synth.getNumReceived(), 0u);
    // Detaches the local page before it is destroyed at the end of the test.
    multis.setPage (nullptr);
}
