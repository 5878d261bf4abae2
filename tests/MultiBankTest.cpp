/*
 * Checks the manager's bank operations on the shared multiBank and multiNames: moving, copying,
 * deleting, committing the edit multi into a slot, and selecting a slot for editing. Each test
 * fills the bank so that slot n holds seededMulti(n) named "Multi n", runs one operation, then
 * reads the result back through origins(). That function maps every slot to the starting slot its
 * data and name came from. Expected layouts are built from identity() with shifted() and with(),
 * so each case states only the slots that moved. Traffic to the simulated synthesizer is compared
 * as raw SysEx bytes, after rig.settle() wherever replies matter.
 */
#include "MultiTestRig.h"

#include "midi/SysEx.h"

#include <gtest/gtest.h>

namespace
{
    constexpr juce::uint8 dev = 0x11;   // device ID 17
    // The name request sent when a slot receives the default multi. Bytes 6 and 7 carry the bank
    // and patch the name is asked for, both zero here; the commit test's 0x01, 0x07 for bank 1,
    // patch 7 shows the same layout.
    const Bytes nameRequestForDefault { 0xF0, 0x3E, 0x22, dev, 0x22, 0x00, 0x00, 0x00, 0xF7 };

    /** Every multi made different, with a name that says where it started. */
    void fillBank()
    {
        for (int n = 0; n < numMultis; ++n)
        {
            multiBank[(size_t) n] = seededMulti (n);
            const auto name = "Multi " + juce::String (n);
            // The array is zeroed first because copy_n writes only name.length() bytes and no
            // terminator, so the bytes after the name would otherwise keep old contents.
            multiNames[(size_t) n].fill (0);
            std::copy_n (name.toRawUTF8(), name.length(), multiNames[(size_t) n].begin());
        }
    }

    /** Where each slot's multi and name came from: its starting number, or -1 for defaultMulti
        named "Unknown". A mismatch between data and name gives -2. */
    std::vector<int> origins (const MultiManager& multis)
    {
        std::vector<int> result;

        for (int n = 0; n < numMultis; ++n)
        {
            // -2 survives only when neither the default nor any seeded multi matches both data and
            // name, as for a slot given freshly edited data.
            int origin = -2;

            if (multiBank[(size_t) n] == defaultMulti && multis.getMultiName (n) == "Unknown")
                origin = -1;

            // Data and name must match the same k, so a multi moved without its name would still
            // read -2. Every k is tried, 128 × 128 comparisons per call.
            for (int k = 0; k < numMultis; ++k)
                if (multiBank[(size_t) n] == seededMulti (k) && multis.getMultiName (n) == "Multi " + juce::String (k))
                    origin = k;

            result.push_back (origin);
        }

        return result;
    }

    // The layout of a freshly filled, untouched bank: slot n came from n.
    std::vector<int> identity()
    {
        std::vector<int> result;

        for (int n = 0; n < numMultis; ++n)
            result.push_back (n);

        return result;
    }

    /** Slots first to last hold the multis that started delta places further on. */
    std::vector<int> shifted (std::vector<int> expected, int first, int last, int delta)
    {
        // Example: shifted(identity(), 3, 8, 1) makes slots 3 to 8 read 4 to 9, the gap left when
        // multi 3 is pulled out and the later ones close up.
        for (int n = first; n <= last; ++n)
            expected[(size_t) n] = n + delta;

        return expected;
    }

    // Sets one slot's expected origin. For example, with(shifted(identity(), 3, 8, 1), 9, 3) puts
    // multi 3 into slot 9, just before the untouched slot 10.
    std::vector<int> with (std::vector<int> expected, int slot, int origin)
    {
        expected[(size_t) slot] = origin;
        return expected;
    }
}

TEST (MultiBankOperations, MovesAndCopiesCarryTheirNames)
{
    struct Case { const char* what; int from, to; bool copy; std::vector<int> expected; };

    // A move takes the multi out and inserts it before the target, so "move 3 before 10" ends with
    // 0, 1, 2, 4 … 9, 3, 10. Moving before its own slot or the next one changes nothing. A copy
    // overwrites only the target. Any index outside 0 to 127 leaves the bank as it was.
    const Case cases[] = {
        { "move 3 before 10", 3, 10, false, with (shifted (identity(), 3, 8, 1), 9, 3) },
        { "move 10 before 3", 10, 3, false, with (shifted (identity(), 4, 10, -1), 3, 10) },
        { "move 3 before 3", 3, 3, false, identity() },
        { "move 3 before 4", 3, 4, false, identity() },
        { "move 0 before 127", 0, 127, false, with (shifted (identity(), 0, 125, 1), 126, 0) },
        { "move 127 before 0", 127, 0, false, with (shifted (identity(), 1, 127, -1), 0, 127) },
        { "move 126 before 127", 126, 127, false, identity() },
        { "copy 3 over 10", 3, 10, true, with (identity(), 10, 3) },
        { "copy 10 over 3", 10, 3, true, with (identity(), 3, 10) },
        { "copy 7 over 7", 7, 7, true, identity() },
        { "move from -1", -1, 5, false, identity() },
        { "move to 128", 5, 128, false, identity() },
        { "copy from 128", 128, 0, true, identity() },
        { "copy to -1", 0, -1, true, identity() },
    };

    MultiTestRig rig;
    auto& multis = rig.multis();
    // Leaves the edit multi changed, with part 0 field 0 at 3, so the checks after the loop can
    // show that the moves kept both the value and the changed flag.
    multis.setPartParameter (0, 0, 3, true);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Refilled for every case, because each move rearranges the shared bank that the next case
        // would start from.
        fillBank();
        multis.moveMulti (c.from, c.to, c.copy);
        EXPECT_EQ (origins (multis), c.expected);
    }

    // Moves send nothing and leave the edit multi and its changed flag alone.
    EXPECT_TRUE (multis.isEditBufferDirty());
    EXPECT_EQ (multiEditBuffer.get (0, 0), 3);
    rig.settle();
    EXPECT_EQ (rig.synth.getNumReceived(), 0u);
}

TEST (MultiBankOperations, DeletesResetOrCloseTheGapAndAskForTheDefaultName)
{
    struct Case { const char* what; int multi; bool resetOnly; std::vector<int> expected; int requests; };

    // Removing shifts every later slot down one and puts a default multi named "Unknown" into slot
    // 127. Resetting replaces only the slot itself. Each valid index sends one name request; an
    // invalid one sends none.
    const Case cases[] = {
        { "remove 0", 0, false, with (shifted (identity(), 0, 126, 1), 127, -1), 1 },
        { "remove 5", 5, false, with (shifted (identity(), 5, 126, 1), 127, -1), 1 },
        { "remove 127", 127, false, with (identity(), 127, -1), 1 },
        { "reset 5", 5, true, with (identity(), 5, -1), 1 },
        { "reset 0", 0, true, with (identity(), 0, -1), 1 },
        { "remove -1", -1, false, identity(), 0 },
        { "reset 128", 128, true, identity(), 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // A fresh rig per case keeps each case's received list to its own requests.
        MultiTestRig rig;
        // With replies dropped no name arrives, so the default slot keeps "Unknown" and origins
        // can read it as -1.
        rig.synth.dropReplies (-1);
        fillBank();

        rig.multis().deleteMulti (c.multi, c.resetOnly);

        EXPECT_EQ (origins (rig.multis()), c.expected);
        EXPECT_EQ (rig.synth.getReceived(), std::vector<Bytes> ((size_t) c.requests, nameRequestForDefault));
    }
}

TEST (MultiBankOperations, CommitStoresTheEditMultiUnnamedAndAsksForItsName)
{
    MultiTestRig rig;
    auto& multis = rig.multis();
    rig.synth.dropReplies (-1);
    RecordingMultiPage page;
    multis.setPage (&page);
    fillBank();

    // Part 0's bank 1 and patch 7 reappear as bytes 6 and 7 of the name request the commit sends.
    multis.setPartParameter (0, MultiRecord::patchBank, 1, false);
    multis.setPartParameter (0, MultiRecord::patchNumber, 7, false);
    multis.setPartParameter (4, MultiRecord::lowKey, 36, false);
    ASSERT_TRUE (multis.isEditBufferDirty());
    // Copied before the commit, so the stored slot is compared against the edit multi exactly as
    // it was committed.
    const auto edited = multiEditBuffer;
    // Cleared so that only the commit's own traffic is compared.
    rig.synth.clearReceived();

    multis.commitEditMulti (20);

    EXPECT_EQ (multiBank[20], edited);
    EXPECT_EQ (multis.getMultiName (20), "Unknown");
    EXPECT_FALSE (multis.isEditBufferDirty());
    ASSERT_FALSE (page.commitStates.empty());
    EXPECT_FALSE (page.commitStates.back());
    EXPECT_EQ (rig.synth.getReceived(), std::vector<Bytes> ({ { 0xF0, 0x3E, 0x22, dev, 0x22, 0x00, 0x01, 0x07, 0xF7 } }));
    // Slot 20 now holds edited data under "Unknown", which matches neither a seed nor the default,
    // hence -2; every other slot is untouched.
    EXPECT_EQ (origins (multis), with (identity(), 20, -2));

    // Out of range: nothing.
    multis.setPartParameter (1, 1, 9, false);
    rig.synth.clearReceived();

    for (int n : { -1, 128 })
        multis.commitEditMulti (n);

    // The edit made just before is still pending, so the ignored commits neither stored it nor
    // cleared its changed flag.
    EXPECT_TRUE (multis.isEditBufferDirty());
    EXPECT_EQ (rig.synth.getNumReceived(), 0u);
    multis.setPage (nullptr);
}

TEST (MultiBankOperations, SelectingLoadsTheEditMultiShowsItAndSendsItToTheEditMulti)
{
    MultiTestRig rig;
    auto& multis = rig.multis();
    RecordingMultiPage page;
    multis.setPage (&page);
    fillBank();
    // Dirties the edit multi so the test can see that selecting clears the flag; commitStates is
    // emptied afterwards so only the selection's state is recorded.
    multis.setPartParameter (2, 2, 3, true);
    page.commitStates.clear();

    multis.selectMultiForEditing (9);

    EXPECT_EQ (multiEditBuffer, seededMulti (9));
    EXPECT_FALSE (multis.isEditBufferDirty());
    EXPECT_EQ (page.commitStates, std::vector<bool> ({ false }));
    // All 8 parts times 16 fields are pushed to the page. Control 37 is 2 × 16 + 5, which is part
    // 2 field 5, and it shows byte 37 of the multi.
    ASSERT_EQ (page.partControls.size(), 128u);
    EXPECT_EQ (page.partControls[37].part, 2);
    EXPECT_EQ (page.partControls[37].field, 5);
    EXPECT_EQ (page.partControls[37].value, seededMulti (9).bytes[37]);

    const auto multi9 = seededMulti (9);
    // One dump of the loaded multi: this 8-byte header, its 128 data bytes, a checksum over those
    // bytes and 0xF7, 138 bytes in all.
    Bytes expected { 0xF0, 0x3E, 0x22, 0x11, 0x01, 0x00, 0x7F, 0x00 };
    expected.insert (expected.end(), multi9.bytes.begin(), multi9.bytes.end());
    expected.push_back (SysEx::checksum (multi9.bytes.data(), 128));
    expected.push_back (0xF7);
    EXPECT_EQ (rig.synth.getReceived(), std::vector<Bytes> ({ expected }));
    EXPECT_EQ (origins (multis), identity());

    // The simulated synthesizer's edit multi is now multi 9.
    rig.settle();
    const auto editMulti = rig.synth.getMultiMemory().getEditMulti();
    EXPECT_EQ (Bytes (editMulti.begin(), editMulti.end()), bytesOf (seededMulti (9)));
    multis.setPage (nullptr);
}

TEST (MultiBankOperations, SelectingWithoutADeviceIdStillLoadsAndShows)
{
    MultiTestRig rig;
    auto& multis = rig.multis();
    RecordingMultiPage page;
    multis.setPage (&page);
    fillBank();
    // With the device ID at -1 the selection sends nothing, as the check after settle shows, but
    // it still loads and shows the multi.
    rig.setDeviceId (-1);

    multis.selectMultiForEditing (4);
    EXPECT_EQ (multiEditBuffer, seededMulti (4));
    EXPECT_EQ (page.partControls.size(), 128u);

    // Out of range changes nothing.
    multis.selectMultiForEditing (128);
    multis.selectMultiForEditing (-1);
    EXPECT_EQ (multiEditBuffer, seededMulti (4));
    EXPECT_EQ (page.partControls.size(), 128u);

    rig.settle();
    EXPECT_EQ (rig.synth.getNumReceived(), 0u);
    multis.setPage (nullptr);
}

TEST (MultiBankOperations, ACommittedMultiIsNamedByTheSynthesizerAlsoFromARomBank)
{
    MultiTestRig rig;
    auto& multis = rig.multis();
    fillBank();
    // Bank 9 and patch 100 are what the commit's name request asks for; the simulated
    // synthesizer's reply turns them into the name "Patch 9-100".
    multis.setPartParameter (0, MultiRecord::patchBank, 9, true);
    multis.setPartParameter (0, MultiRecord::patchNumber, 100, true);

    multis.commitEditMulti (20);
    // Settling lets the request reach the simulated synthesizer and its reply come back before the
    // name is read.
    rig.settle();

    EXPECT_EQ (multis.getMultiName (20), "Patch 9-100");

    // The reply echoes bank and patch and carries the name's checksum.
    const auto replies = rig.synth.getSent();
    ASSERT_EQ (replies.size(), 1u);
    // The reply is 32 bytes: an 8-byte header echoing bank and patch, then from byte 8 the 22
    // bytes covered by the checksum at byte 30.
    ASSERT_EQ (replies[0].size(), 32u);
    EXPECT_EQ (Bytes (replies[0].begin(), replies[0].begin() + 8), Bytes ({ 0xF0, 0x3E, 0x22, dev, 0x42, 0x00, 9, 100 }));
    EXPECT_EQ (replies[0][30], SysEx::checksum (replies[0].data() + 8, 22));
    // Slot 20's data is the edited multi, so origins still gives -2 even with the synthesizer's
    // name in place.
    EXPECT_EQ (origins (multis), with (identity(), 20, -2));
}
