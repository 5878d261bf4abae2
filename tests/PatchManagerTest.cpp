/*
 * Exercises the patch manager against a simulated synthesizer. It covers parameter writes and the
 * ParameterChange bytes they produce, incoming parameter changes and patch dumps, bank requests
 * and sends, bank edits, the mod-matrix tidy, and a final check that no outgoing message carries a
 * byte of 0x80 or more. Each test builds a PatchRig holding the editor, its patch manager, the
 * simulated synth and the ports. AllPages or RecordingPage append every page call to a PageLog, so
 * side effects, commit-button changes and display refreshes can be compared as data. The globals
 * patchEditBuffer, editorBanks and defaultPatch are read and written directly, and takeReceived
 * drains what the synth has received.
 */
#include "PatchTestRig.h"
#include "ScriptedDialogs.h"
#include "TestHelpers.h"

#include <gtest/gtest.h>

namespace
{
    // Builds the ParameterChange a write is expected to produce. The part goes into the high
    // nibble of the seventh byte and bit 7 of the parameter into its low bit, with the low seven
    // bits in the eighth byte. For example, part 2 and parameter 202 give (2 << 4) | 1 = 0x21,
    // then 202 & 0x7F = 0x4A.
    Bytes parameterChange (int device, int part, int parameter, int value)
    {
        // Parameters stop at 223, so parameter >> 7 is only 0 or 1. It never reaches the part
        // nibble, and part 7 still yields 0x70 | 1 = 0x71, below 0x80.
        return bytesOf ({ 0xF0, 0x3E, 0x22, device, 0x10, 0x00, (part << 4) | (parameter >> 7), parameter & 0x7F,
                          value, 0xF7 });
    }

    /** The side-effect and commit calls of a log, without the display calls. */
    PageLog effectsOf (const PageLog& log)
    {
        // Refreshes add 2240 display calls, which would bury the few effect and commit calls a
        // test compares.
        PageLog result;

        for (const auto& call : log)
            if (call.what != "display")
                result.push_back (call);

        return result;
    }
}

//==============================================================================
TEST (PatchParameters, ParameterChangeCarriesPartParameterAndValue)
{
    // The rig's default device ID is 17 and its default part is 0, as the later expectations with
    // 17 and part 0 rely on.
    PatchRig rig;

    struct Case { int parameter, value, part, device; Bytes expected; };
    // Each row is traced through parameterChange. For example, parameter 133 with part 3 gives
    // 0x30 | (133 >> 7) = 0x31 and 133 & 0x7F = 0x05. Parameter 128 with part 1 gives 0x11 and
    // 0x00.
    const Case cases[] = {
        { 202, 65, 2, 17, bytesOf ({ 0xF0, 0x3E, 0x22, 0x11, 0x10, 0x00, 0x21, 0x4A, 0x41, 0xF7 }) },
        { 5, 1, 0, 0,     bytesOf ({ 0xF0, 0x3E, 0x22, 0x00, 0x10, 0x00, 0x00, 0x05, 0x01, 0xF7 }) },
        { 133, 64, 3, 17, bytesOf ({ 0xF0, 0x3E, 0x22, 0x11, 0x10, 0x00, 0x31, 0x05, 0x40, 0xF7 }) },
        { 127, 0, 7, 31,  bytesOf ({ 0xF0, 0x3E, 0x22, 0x1F, 0x10, 0x00, 0x70, 0x7F, 0x00, 0xF7 }) },
        { 128, 127, 1, 5, bytesOf ({ 0xF0, 0x3E, 0x22, 0x05, 0x10, 0x00, 0x11, 0x00, 0x7F, 0xF7 }) },
        { 223, 3, 7, 0,   bytesOf ({ 0xF0, 0x3E, 0x22, 0x00, 0x10, 0x00, 0x71, 0x5F, 0x03, 0xF7 }) },
    };

    for (const auto& c : cases)
    {
        rig.selectPart (c.part);
        rig.selectDeviceId (c.device);
        // Drains anything sent while changing part or device, so the next expectation sees only
        // the write.
        rig.takeReceived();

        // The third argument is noSend. False here, so the write goes to the synth when a part is
        // chosen.
        rig.patches().setParameter (c.parameter, c.value, false);

        EXPECT_EQ (rig.takeReceived(), std::vector<Bytes> { c.expected }) << c.parameter;
        // The edit buffer is written as well as sent, at the same index as the parameter.
        EXPECT_EQ (patchEditBuffer[(size_t) c.parameter], c.value) << c.parameter;
    }
}

TEST (PatchParameters, SendsAnUnchangedValueAndLeavesTheFlagAlone)
{
    PatchRig rig;
    AllPages pages (rig.patches());

    // Writing the byte it already holds: the message still goes out, but the changed flag and the
    // commit button stay untouched.
    rig.patches().setParameter (20, defaultPatch[20], false);

    EXPECT_EQ (rig.takeReceived(), std::vector<Bytes> { parameterChange (17, 0, 20, defaultPatch[20]) });
    EXPECT_FALSE (rig.patches().isEditBufferDirty());
    EXPECT_TRUE (pages.calls ("commit").empty());
}

TEST (PatchParameters, NoPartChosenStoresButSendsNothing)
{
    PatchRig rig;
    // Part -1 means no part is chosen. The write is kept locally and marks the buffer changed, but
    // there is no part to address a message to.
    rig.selectPart (-1);

    rig.patches().setParameter (5, 1, false);

    EXPECT_EQ (patchEditBuffer[5], 1);
    EXPECT_TRUE (rig.patches().isEditBufferDirty());
    EXPECT_TRUE (rig.takeReceived().empty());
}

TEST (PatchParameters, ParameterNumbersOutOfRangeAreIgnored)
{
    PatchRig rig;
    AllPages pages (rig.patches());

    // The record is 224 bytes, so 224 is the first number past it. Rejected numbers store nothing,
    // call no page and send nothing.
    for (int parameter : { -1, 224, 255, 256, 1000 })
        rig.patches().setParameter (parameter, 1, false);

    EXPECT_EQ (patchEditBuffer, defaultPatch);
    EXPECT_FALSE (rig.patches().isEditBufferDirty());
    EXPECT_TRUE (pages.log.empty());
    EXPECT_TRUE (rig.takeReceived().empty());
}

TEST (PatchParameters, ValueIsTakenAsItsLowByteAndNeverSentAbove7F)
{
    PatchRig rig;

    // 0x105 keeps only its low byte, 0x05, both in the store and in the message.
    rig.patches().setParameter (6, 0x105, false);
    EXPECT_EQ (patchEditBuffer[6], 0x05);
    EXPECT_EQ (rig.takeReceived(), std::vector<Bytes> { parameterChange (17, 0, 6, 0x05) });

    // The store keeps any byte, but a status byte is never sent inside a message.
    rig.patches().setParameter (7, 0x90, false);
    EXPECT_EQ (patchEditBuffer[7], 0x90);
    // 0x90 is stored as is, but since it is 0x80 or more no ParameterChange is built.
    EXPECT_TRUE (rig.takeReceived().empty());
}

TEST (PatchParameters, CommitButtonFollowsTheChangedFlag)
{
    PatchRig rig;
    AllPages pages (rig.patches());
    auto& manager = rig.patches();

    manager.setParameter (5, 1, false);
    manager.setParameter (6, 7, false);
    // The third write uses noSend = true and restores byte 5 to its original value, yet the buffer
    // stays changed.
    manager.setParameter (5, 0, true);

    EXPECT_TRUE (manager.isEditBufferDirty());
    // Three writes produce one commit call. The button is only told when the flag goes from off to
    // on, not on every write.
    EXPECT_EQ (pages.calls ("commit"), (PageLog { { "patch", "commit", -1, 1 } }));

    // Loading a bank slot clears the flag and turns the button off with value 0.
    manager.selectPatchForEditing (0, 0);
    EXPECT_FALSE (manager.isEditBufferDirty());
    EXPECT_EQ (pages.calls ("commit").back(), (PageCall { "patch", "commit", -1, 0 }));

    pages.log.clear();
    manager.setParameter (5, 1, false);
    // After the flag was cleared, the next write turns the button on again with one call.
    EXPECT_EQ (pages.calls ("commit"), (PageLog { { "patch", "commit", -1, 1 } }));
}

TEST (PatchParameters, SideEffectsRunOnEveryWriteWhetherSentOrNot)
{
    struct Case { int parameter, value; PageLog expected; };
    // Parameters 4, 17, 34, 51 and 165 pass the new value to their page. Parameters 11 and 19 call
    // their effect with -1, and only for a nonzero value. Parameters 5, 18 and 164 have no effect.
    const Case cases[] = {
        { 4, 1,   { { "osc", "hypersaw", -1, 1 } } },
        { 4, 0,   { { "osc", "hypersaw", -1, 0 } } },
        { 11, 1,  { { "patch", "polyKeyMode", -1, -1 } } },
        { 11, 0,  {} },
        { 17, 1,  { { "arp", "clockRatio", -1, 1 } } },
        { 17, 0,  { { "arp", "clockRatio", -1, 0 } } },
        { 19, 2,  { { "arp", "arpOff", -1, -1 } } },
        { 19, 0,  {} },
        { 34, 0,  { { "osc", "ringModLabel", -1, 0 } } },
        { 51, 1,  { { "filter", "dualFilter", -1, 1 } } },
        { 165, 1, { { "eq", "delaySync", -1, 1 } } },
        { 165, 2, { { "eq", "delaySync", -1, 2 } } },
        { 5, 1,   {} },
        { 18, 3,  {} },
        { 164, 1, {} },
    };

    // Every combination of noSend and chosen part is tried, to show the effects run whether or not
    // anything is sent.
    for (bool noSend : { false, true })
    {
        for (int part : { 0, -1 })
        {
            for (const auto& c : cases)
            {
                // The rig's constructor argument selects the part, with -1 meaning none.
                PatchRig rig (part);
                AllPages pages (rig.patches());

                // Twice: the second write leaves the byte unchanged.
                for (int round = 0; round < 2; ++round)
                {
                    pages.log.clear();
                    rig.patches().setParameter (c.parameter, c.value, noSend);

                    auto effects = effectsOf (pages.log);
                    // Commit calls are dropped here because the first round turns the button on
                    // and the second does not, while the effects must match in both rounds.
                    effects.erase (std::remove_if (effects.begin(), effects.end(),
                                                   [] (const PageCall& call) { return call.what == "commit"; }),
                                   effects.end());
                    EXPECT_EQ (effects, c.expected) << c.parameter << " " << c.value << " round " << round
                                                    << " noSend " << noSend << " part " << part;
                }

                const size_t sent = rig.takeReceived().size();
                // Two messages per case when sending is allowed, because the unchanged second
                // write is still sent, as in the earlier unchanged-value test.
                EXPECT_EQ (sent, (noSend || part < 0) ? 0u : 2u) << c.parameter;
            }
        }
    }
}

TEST (PatchParameters, EmptySlotsAreSkipped)
{
    PatchRig rig;

    // No pages are registered in this rig. Writes that have side effects, and the refresh, must
    // run with every page pointer unset and still store and send each value.
    for (int parameter : { 4, 11, 17, 19, 34, 51, 165 })
        rig.patches().setParameter (parameter, 1, false);

    rig.patches().refreshPages();

    EXPECT_EQ (patchEditBuffer[11], 1);
    // One ParameterChange for each of the seven writes.
    EXPECT_EQ (rig.takeReceived().size(), 7u);
}

TEST (PatchParameters, RefreshShowsEveryByteOnEveryPageInSlotOrder)
{
    PatchRig rig;
    AllPages pages (rig.patches());
    patchEditBuffer = taggedRecord (42);
    // Byte 9 holds 0xC8, which no message could carry. Pages still get it unchanged.
    patchEditBuffer[9] = 0xC8;     // shown as stored, whatever it is

    rig.patches().refreshPages();

    // The fixed order in which refreshPages visits the ten pages. Each page receives every byte
    // from 0 to 223 before the next page starts.
    const char* order[] = { "patch", "osc", "lfo", "eg", "modMat123", "modMat456", "eq", "phaser", "filter", "arp" };
    // 10 pages × 224 bytes = 2240 display calls. This is the figure the later tests use for one
    // full refresh.
    ASSERT_EQ (pages.log.size(), 10u * 224u);

    for (size_t page = 0; page < 10; ++page)
        for (int p = 0; p < 224; ++p)
            EXPECT_EQ (pages.log[page * 224 + (size_t) p], (PageCall { order[page], "display", p, patchEditBuffer[(size_t) p] }));

    EXPECT_TRUE (rig.takeReceived().empty());
    // A refresh only displays: it sends nothing and leaves the changed flag as it was.
    EXPECT_FALSE (rig.patches().isEditBufferDirty());
}

TEST (PatchParameters, RefreshReachesOnlyRegisteredPages)
{
    PatchRig rig;
    PageLog log;
    RecordingPage lfo (log, "lfo");
    // Pages are reached through plain pointers on the manager. Only the one set here exists, so
    // one refresh logs 224 calls.
    rig.patches().lfoPage = &lfo;

    rig.patches().refreshPages();
    EXPECT_EQ (log.size(), 224u);

    // Clearing the pointer unregisters the page, so the second refresh adds nothing to the log.
    rig.patches().lfoPage = nullptr;
    rig.patches().refreshPages();
    EXPECT_EQ (log.size(), 224u);
}

//==============================================================================
struct ReceivedParameterChange : ::testing::Test
{
    // Part 3 is chosen and receiving is on. Members are built in declaration order, so rig exists
    // before pages takes rig.patches().
    ReceivedParameterChange() : rig (3), pages (rig.patches()) { rig.setReceiving (true); }

    /** Sends a ParameterChange from the synthesizer and lets it be handled under the
        present settings; then one for parameter 1, which is always taken, and waits for it. */
    void receive (int part, int parameter, int value)
    {
        // The change is handled under whatever switch and part the case has set.
        rig.synth.getPatchMemory().sendParameterChange (part, parameter, value);
        rig.ports.waitUntilInputsIdle();
        // Runs the handlers posted for the first change before the marker is sent.
        ASSERT_TRUE (pumpPosted());

        // Byte 1 is reset, and part 3 and receiving are restored. The marker change is then always
        // accepted, and its arrival proves the earlier message has been handled.
        patchEditBuffer[1] = 0;
        rig.selectPart (3);
        rig.setReceiving (true);
        // marker increases with every call, so each marker value differs from the byte left by the
        // previous one.
        rig.synth.getPatchMemory().sendParameterChange (3, 1, ++marker);
        ASSERT_TRUE (pumpUntil ([this] { return patchEditBuffer[1] == marker; }));
    }

    PatchRig rig;
    AllPages pages;
    // Counts markers within one test. The byte-1 check compares against this value.
    int marker = 0;
};

TEST_F (ReceivedParameterChange, IsStoredWithoutSendingAndRefreshesEveryPage)
{
    rig.synth.getPatchMemory().sendParameterChange (3, 133, 64);
    // Part 3 matches the fixture's chosen part with receiving on, so the change is taken into the
    // edit buffer.
    ASSERT_TRUE (pumpUntil ([] { return patchEditBuffer[133] == 64; }));

    // One full refresh of all ten pages, 10 × 224 display calls.
    EXPECT_EQ (pages.calls ("display").size(), 2240u);
    EXPECT_TRUE (rig.editor.getPatchManager().isEditBufferDirty());
    // Taken changes are not echoed back to the synth.
    EXPECT_TRUE (rig.takeReceived().empty());

    rig.synth.getPatchMemory().sendParameterChange (3, 202, 65);
    ASSERT_TRUE (pumpUntil ([] { return patchEditBuffer[202] == 65; }));
    EXPECT_TRUE (rig.takeReceived().empty());
}

TEST_F (ReceivedParameterChange, NeedsTheReceiveSwitchAndTheSelectedPart)
{
    // A parameter number past the record is taken in, ignored, and the pages refreshed.
    struct Case { const char* what; bool receiving; int selectedPart; int sentPart; int parameter; size_t refreshes; };
    // The refresh count includes the marker's own refresh. A count of 1 means the case's message
    // caused none; 2 for parameter 230 means it was taken in and refreshed the pages without
    // storing anything.
    const Case cases[] = {
        { "switch off", false, 3, 3, 20, 1 },
        { "other part", true, 2, 3, 20, 1 },
        { "no part chosen", true, -1, 3, 20, 1 },
        { "part 7 while 3 is chosen", true, 3, 7, 20, 1 },
        { "parameter 230", true, 3, 3, 230, 2 },
    };

    for (const auto& c : cases)
    {
        rig.setReceiving (c.receiving);
        rig.selectPart (c.selectedPart);
        pages.log.clear();

        // The value 99 would be visible in byte 20 if any refused case stored it.
        receive (c.sentPart, c.parameter, 99);

        auto expected = defaultPatch;
        // Byte 1 holds the marker from receive, and only byte 1 should differ from the default
        // patch.
        expected[1] = (juce::uint8) marker;
        EXPECT_EQ (patchEditBuffer, expected) << c.what;

        EXPECT_EQ (pages.calls ("display").size(), c.refreshes * 2240u) << c.what;
    }

    EXPECT_TRUE (rig.takeReceived().empty());
}

//==============================================================================
TEST (PatchExchange, RequestBankAsksForAll128PatchesInOrder)
{
    PatchRig rig;
    // Editor bank 1 is B and synth bank 3 is the source. The editor bank is kept as the dump
    // target for the replies.
    rig.patches().requestBank (1, 3);

    EXPECT_EQ (rig.patches().getDumpTargetBank(), 1);

    const auto sent = rig.takeReceived();
    ASSERT_EQ (sent.size(), 128u);

    for (int n = 0; n < 128; ++n)
        EXPECT_EQ (sent[(size_t) n], bytesOf ({ 0xF0, 0x3E, 0x22, 0x11, 0x20, 0x00, 0x03, n, 0xF7 })) << n;

    // The synthesizer answers; the dumps land in editor bank B.
    EXPECT_TRUE (pumpUntil ([]
    {
        for (int n = 0; n < 128; ++n)
            if (editorBanks[1][(size_t) n] != SimPatchMemory::makeInitialPatch (3, n))
                return false;

        return true;
    }));

    // Bank A and the edit buffer are untouched by a bank dump, and the changed flag stays off.
    EXPECT_EQ (editorBanks[0][0], defaultPatch);
    EXPECT_EQ (patchEditBuffer, defaultPatch);
    EXPECT_FALSE (rig.patches().isEditBufferDirty());
}

TEST (PatchExchange, BankRequestsOutOfRangeSendNothing)
{
    PatchRig rig;

    // Editor banks are only 0 and 1. Synth banks -1, 127 and 128 are refused, while requests up to
    // 126 pass in the other tests.
    for (const auto& [editorBank, synthBank] : { std::pair { 2, 0 }, { -1, 0 }, { 1, -1 }, { 1, 127 }, { 1, 128 } })
        rig.patches().requestBank (editorBank, synthBank);

    // Refused requests leave the dump target at its default, bank 0.
    EXPECT_EQ (rig.patches().getDumpTargetBank(), 0);
    EXPECT_TRUE (rig.takeReceived().empty());
}

TEST (PatchExchange, RequestEditBufferAndReceiveIt)
{
    PatchRig rig;
    AllPages pages (rig.patches());

    rig.selectDeviceId (0);
    rig.patches().requestEditBuffer();
    // An edit-buffer request puts 0x7F in both the bank and the patch byte. Device 0 appears as
    // 0x00.
    EXPECT_EQ (rig.takeReceived(), std::vector<Bytes> { bytesOf ({ 0xF0, 0x3E, 0x22, 0x00, 0x20, 0x00, 0x7F, 0x7F, 0xF7 }) });

    rig.selectDeviceId (17);
    // The synth answers with the edit buffer of its current part, here part 2.
    rig.synth.getPatchMemory().setCurrentPart (2);
    rig.patches().requestEditBuffer();
    const auto expected = rig.synth.getPatchMemory().getEditBuffer (2);
    ASSERT_TRUE (pumpUntil ([&] { return patchEditBuffer == expected; }));

    // A received edit buffer differs from the loaded patch, so it sets the flag and turns the
    // button on once.
    EXPECT_TRUE (rig.patches().isEditBufferDirty());
    EXPECT_EQ (pages.calls ("commit"), (PageLog { { "patch", "commit", -1, 1 } }));
    EXPECT_EQ (pages.calls ("display").size(), 2240u);
    // Each side effect runs once with the received byte, not once per parameter write.
    EXPECT_EQ (pages.calls ("hypersaw"), (PageLog { { "osc", "hypersaw", -1, expected[4] } }));
    EXPECT_EQ (pages.calls ("delaySync"), (PageLog { { "eq", "delaySync", -1, expected[165] } }));
    // Only the request itself; receiving the answer sends nothing.
    EXPECT_EQ (rig.takeReceived().size(), 1u);
}

TEST (PatchExchange, EditBufferDumpOfTheDefaultPatch)
{
    PatchRig rig;
    rig.patches().initialiseEditBuffer();
    // Waits until the synth has handled one message before its stored state is checked.
    ASSERT_TRUE (rig.synth.waitForHandled (1));

    // The edit-buffer header: bank byte 0x7F and, last, the chosen part, here 0. It is followed by
    // the 224 record bytes, a checksum and 0xF7.
    Bytes expected { 0xF0, 0x3E, 0x22, 0x11, 0x00, 0x00, 0x7F, 0x00 };
    expected.insert (expected.end(), defaultPatch.begin(), defaultPatch.end());
    expected.push_back (0x7A);
    expected.push_back (0xF7);

    const auto sent = rig.takeReceived();
    ASSERT_EQ (sent.size(), 1u);
    // 8 header bytes + 224 data bytes + checksum + 0xF7 = 234.
    EXPECT_EQ (sent[0].size(), 234u);
    EXPECT_EQ (sent[0], expected);

    // The synthesizer keeps it as part 0's edit buffer.
    EXPECT_EQ (rig.synth.getPatchMemory().getEditBuffer (0), defaultPatch);
}

TEST (PatchExchange, EditBufferDumpNeedsAPartAndADeviceId)
{
    PatchRig rig;

    rig.selectPart (-1);
    // With no part there is nothing to address, so initialising sends no dump.
    rig.patches().initialiseEditBuffer();
    EXPECT_TRUE (rig.takeReceived().empty());

    rig.selectPart (5);
    // Selected ID 0 leaves the JUCE combo box with nothing selected, so there is no device ID and
    // no dump.
    rig.editor.getDeviceIdCombo().setSelectedId (0, juce::dontSendNotification);
    rig.patches().selectPatchForEditing (0, 0);
    EXPECT_TRUE (rig.takeReceived().empty());

    rig.selectDeviceId (31);
    rig.patches().selectPatchForEditing (0, 0);
    const auto sent = rig.takeReceived();
    ASSERT_EQ (sent.size(), 1u);
    // Device 31 appears as 0x1F, and part 5 in the eighth byte.
    EXPECT_EQ (Bytes (sent[0].begin(), sent[0].begin() + 8), bytesOf ({ 0xF0, 0x3E, 0x22, 0x1F, 0x00, 0x00, 0x7F, 0x05 }));
}

TEST (PatchExchange, SendBankWritesEveryPatchIntoARamBank)
{
    PatchRig rig;

    // Each slot gets a distinct record, so any reordering in the sent dumps would show.
    for (int n = 0; n < 128; ++n)
        editorBanks[0][(size_t) n] = taggedRecord (n);

    rig.patches().sendBank (0, 2);

    ASSERT_TRUE (rig.synth.waitForHandled (128));
    const auto sent = rig.takeReceived();
    ASSERT_EQ (sent.size(), 128u);

    for (int n = 0; n < 128; ++n)
        EXPECT_EQ (sent[(size_t) n], patchDump (17, 0x00, 2, (juce::uint8) n, taggedRecord (n))) << n;

    for (int n = 0; n < 128; ++n)
        EXPECT_EQ (rig.synth.getPatchMemory().getPatch (2, n), taggedRecord (n)) << n;
}

TEST (PatchExchange, SendsToRomBanksOrOutOfRangeAreIgnored)
{
    PatchRig rig;

    for (const auto& [editorBank, synthBank] : { std::pair { 0, 7 }, { 1, 15 }, { 2, 0 }, { -1, 0 }, { 0, -1 }, { 0, 127 } })
        rig.patches().sendBank (editorBank, synthBank);

    // Bank 7, negative values, bank 0x7F and patch numbers outside 0..127 are all refused for a
    // single-slot send.
    for (const auto& [synthBank, patch] : { std::pair { 7, 0 }, { -1, 0 }, { 0x7F, 0 }, { 0, 128 }, { 0, -1 } })
        rig.patches().sendEditBufferTo (synthBank, patch);

    EXPECT_TRUE (rig.takeReceived().empty());
}

TEST (PatchExchange, SendEditBufferToOneSlot)
{
    PatchRig rig;
    patchEditBuffer = taggedRecord (77);

    rig.patches().sendEditBufferTo (2, 12);

    ASSERT_TRUE (rig.synth.waitForHandled (1));
    // A single dump carries the edit buffer into bank 2, patch 12.
    EXPECT_EQ (rig.takeReceived(), std::vector<Bytes> { patchDump (17, 0x00, 2, 12, taggedRecord (77)) });
    EXPECT_EQ (rig.synth.getPatchMemory().getPatch (2, 12), taggedRecord (77));
}

//==============================================================================
struct ReceivedPatchDump : ::testing::Test
{
    ReceivedPatchDump() : pages (rig.patches()) {}

    /** Sends the dump from the synthesizer, then a marker dump into bank slot 127, and waits
        for the marker: the dump before it has been handled then. */
    void receive (const Bytes& dump)
    {
        // Unsolicited means the rig did not request this dump. The manager must handle it as if it
        // had.
        rig.synth.sendUnsolicited (dump);
        const auto marker = taggedRecord (1000 + ++markers);
        // The marker is sent after the dump, and messages are handled in order, so the marker
        // arriving in slot 127 of the target bank means the dump was handled. Tags from 1001 up
        // never match the test's own records.
        rig.synth.sendUnsolicited (patchDump (17, 0x40, 0, 127, marker));
        // Bank dumps go to the current dump target, whatever bank byte they carry, so the wait
        // looks there.
        const int bank = rig.patches().getDumpTargetBank();
        ASSERT_TRUE (pumpUntil ([&] { return editorBanks[(size_t) bank][127] == marker; }));
    }

    PatchRig rig;
    AllPages pages;
    int markers = 0;
};

TEST_F (ReceivedPatchDump, BankSlotDumpLandsInTheTargetBankAtItsPatchNumber)
{
    // Bank byte 5 and patch 0x12 = 18. With the target still bank 0, the record lands in bank A
    // slot 18.
    receive (patchDump (17, 0x40, 0x05, 0x12, taggedRecord (1)));

    EXPECT_EQ (editorBanks[0][18], taggedRecord (1));
    // The manager asks the patch page to repaint the bank it wrote to.
    EXPECT_EQ (pages.calls ("repaintBank").front(), (PageCall { "patch", "repaintBank", -1, 0 }));
    EXPECT_EQ (patchEditBuffer, defaultPatch);
    EXPECT_FALSE (rig.patches().isEditBufferDirty());

    // The same dump with an explicit final argument of 0x00 is expected to reset slot 18 to the
    // default patch, along with its padded default name.
    receive (patchDump (17, 0x40, 0x05, 0x12, taggedRecord (1), 0x00));
    EXPECT_EQ (editorBanks[0][18], defaultPatch);
    EXPECT_EQ (rig.patches().getPatchName (0, 18), "Default Patch Name    ");

    // The latest bank request decides the editor bank, whatever bank the dump names.
    rig.synth.dropReplies (128);
    rig.patches().requestBank (1, 9);
    receive (patchDump (17, 0x40, 0x00, 0x07, taggedRecord (2)));
    EXPECT_EQ (editorBanks[1][7], taggedRecord (2));
    EXPECT_EQ (editorBanks[0][7], defaultPatch);
    EXPECT_EQ (pages.calls ("repaintBank").back(), (PageCall { "patch", "repaintBank", -1, 1 }));
    // Bank dumps repaint the bank but never refresh the parameter pages.
    EXPECT_TRUE (pages.calls ("display").empty());
}

TEST_F (ReceivedPatchDump, BadEditBufferDumpChangesNothing)
{
    // Bank byte 0x7F addresses the edit buffer. The final argument 0x01 makes the dump one the
    // manager refuses: no byte changes, no refresh, no side effect.
    receive (patchDump (17, 0x40, 0x7F, 0x03, taggedRecord (3), 0x01));

    EXPECT_EQ (patchEditBuffer, defaultPatch);
    EXPECT_FALSE (rig.patches().isEditBufferDirty());
    EXPECT_TRUE (pages.calls ("display").empty());
    EXPECT_TRUE (pages.calls ("hypersaw").empty());
}

TEST_F (ReceivedPatchDump, EditBufferDumpEqualToTheCurrentOneOnlyRefreshes)
{
    // A dump identical to the edit buffer leaves the flag and button alone, but still refreshes
    // and runs each side effect once.
    receive (patchDump (17, 0x40, 0x7F, 0x00, defaultPatch));

    EXPECT_FALSE (rig.patches().isEditBufferDirty());
    EXPECT_TRUE (pages.calls ("commit").empty());
    EXPECT_EQ (pages.calls ("display").size(), 2240u);
    EXPECT_EQ (pages.calls ("dualFilter"), (PageLog { { "filter", "dualFilter", -1, defaultPatch[51] } }));
    EXPECT_TRUE (rig.takeReceived().empty());
}

TEST_F (ReceivedPatchDump, DumpsThatCannotBeRealAreRefused)
{
    // Cases a MIDI cable cannot carry: a patch number above 127, bytes of 0x80 or more.
    auto poisoned = taggedRecord (4);
    // The record with 0x90 gets a matching checksum, so only the out-of-range byte can cause a
    // refusal.
    poisoned[60] = 0x90;
    auto data = recordBytes (poisoned);
    data.push_back (SysEx::checksum (poisoned.data(), poisoned.size()));

    editorBanks[0][9] = taggedRecord (9);
    // The arguments are the data pointer, bank and patch. The slot was tagged first to show that a
    // refused bank dump resets it to the default rather than leaving it unchanged.
    rig.patches().handlePatchDump (data.data(), 0, 9);
    EXPECT_EQ (editorBanks[0][9], defaultPatch);

    // The same data aimed at the edit buffer leaves it untouched.
    rig.patches().handlePatchDump (data.data(), 0x7F, 0);
    EXPECT_EQ (patchEditBuffer, defaultPatch);

    auto clean = recordBytes (taggedRecord (5));
    // The checksum is computed over all 224 record bytes and appended after them.
    clean.push_back (SysEx::checksum (clean.data(), 224));
    const auto before = editorBanks;
    // A patch number of 200 cannot come from a seven-bit byte, so no bank changes.
    rig.patches().handlePatchDump (clean.data(), 0, 200);
    EXPECT_EQ (editorBanks, before);
}

//==============================================================================
namespace
{
    // A tag that stands for the default patch rather than a tagged record.
    constexpr int defaultTag = -1;

    PatchRecord recordForTag (int tag) { return tag == defaultTag ? defaultPatch : taggedRecord (tag); }

    /** Bank A holds tags 0..127, bank B 1000..1127. */
    void fillBanks()
    {
        for (int n = 0; n < 128; ++n)
        {
            editorBanks[0][(size_t) n] = taggedRecord (n);
            editorBanks[1][(size_t) n] = taggedRecord (1000 + n);
        }
    }

    struct SlotChange { int bank, slot, tag; };

    // Builds the expected tag of every slot from the fillBanks layout. Changes are applied in
    // order, so a later change for a slot overrides an earlier one. Then every slot of both banks
    // is compared.
    void expectBanks (const std::vector<SlotChange>& changes, const std::string& what)
    {
        int tags[2][128];

        for (int n = 0; n < 128; ++n)
        {
            tags[0][n] = n;
            tags[1][n] = 1000 + n;
        }

        for (const auto& change : changes)
            tags[change.bank][change.slot] = change.tag;

        for (int bank = 0; bank < 2; ++bank)
            for (int n = 0; n < 128; ++n)
                EXPECT_EQ (editorBanks[(size_t) bank][(size_t) n], recordForTag (tags[bank][n]))
                    << what << ": bank " << bank << " slot " << n;
    }

    /** Slots from..to of a bank hold the tags that were offset places away. */
    std::vector<SlotChange> shifted (int bank, int from, int to, int offset)
    {
        std::vector<SlotChange> changes;

        for (int n = from; n <= to; ++n)
            changes.push_back ({ bank, n, bank * 1000 + n + offset });

        return changes;
    }

    // Joins two change lists so a case can combine shifted runs with single slots.
    std::vector<SlotChange> operator+ (std::vector<SlotChange> a, const std::vector<SlotChange>& b)
    {
        a.insert (a.end(), b.begin(), b.end());
        return a;
    }
}

TEST (PatchBankOperations, MovesAndCopies)
{
    PatchRig rig;

    struct Case { int srcBank, srcPatch, dstBank, dstPatch; bool copy; std::vector<SlotChange> changes; };
    // Worked example for the first row: moving 0/5 to 0/9 slides slots 6..8 up to 5..7 and puts
    // patch 5 in slot 8, just before the destination. Slot 9 keeps its patch, which is why 0/5 to
    // 0/6 changes nothing. Moving across banks inserts at the destination and pushes the rest
    // down, so B's last patch (1127) is lost while bank A keeps its source. A copy only overwrites
    // the destination. Out-of-range banks or slots change nothing.
    const Case cases[] = {
        { 0, 5, 0, 9, false, shifted (0, 5, 7, 1) + std::vector<SlotChange> { { 0, 8, 5 } } },
        { 0, 9, 0, 5, false, std::vector<SlotChange> { { 0, 5, 9 } } + shifted (0, 6, 9, -1) },
        { 0, 5, 0, 6, false, {} },
        { 1, 7, 1, 7, true, {} },
        { 1, 7, 1, 7, false, {} },
        { 0, 5, 1, 10, false, std::vector<SlotChange> { { 1, 10, 5 } } + shifted (1, 11, 127, -1) },
        { 0, 5, 1, 127, false, { { 1, 127, 5 } } },
        { 1, 3, 0, 3, true, { { 0, 3, 1003 } } },
        { 0, 5, 0, 9, true, { { 0, 9, 5 } } },
        { 1, 120, 0, 2, true, { { 0, 2, 1120 } } },
        { 0, 0, 0, 127, false, shifted (0, 0, 125, 1) + std::vector<SlotChange> { { 0, 126, 0 } } },
        { 0, 127, 0, 0, false, std::vector<SlotChange> { { 0, 0, 127 } } + shifted (0, 1, 127, -1) },
        { 1, 127, 0, 0, false, std::vector<SlotChange> { { 0, 0, 1127 } } + shifted (0, 1, 127, -1) },
        { 2, 0, 0, 0, false, {} },
        { 0, -1, 0, 0, false, {} },
        { 0, 0, 0, 128, true, {} },
        { 0, 128, 1, 0, false, {} },
        { 0, 0, -1, 0, true, {} },
    };

    for (const auto& c : cases)
    {
        // Banks are refilled before each case, so cases do not build on one another.
        fillBanks();
        rig.patches().movePatch (c.srcBank, c.srcPatch, c.dstBank, c.dstPatch, c.copy);
        expectBanks (c.changes, "move " + std::to_string (c.srcBank) + "/" + std::to_string (c.srcPatch) + " to "
                                    + std::to_string (c.dstBank) + "/" + std::to_string (c.dstPatch)
                                    + (c.copy ? " copy" : ""));
    }

    EXPECT_EQ (patchEditBuffer, defaultPatch);
    // Bank edits neither touch the edit buffer nor send anything.
    EXPECT_TRUE (rig.takeReceived().empty());
}

TEST (PatchBankOperations, DeletesAndResets)
{
    PatchRig rig;

    struct Case { int bank, patch; bool resetOnly; std::vector<SlotChange> changes; };
    // A delete slides the following slots up one place and puts the default patch into slot 127.
    // With resetOnly set, only the named slot becomes the default.
    const Case cases[] = {
        { 1, 0, false, shifted (1, 0, 126, 1) + std::vector<SlotChange> { { 1, 127, defaultTag } } },
        { 0, 5, false, shifted (0, 5, 126, 1) + std::vector<SlotChange> { { 0, 127, defaultTag } } },
        { 0, 127, false, { { 0, 127, defaultTag } } },
        { 0, 127, true, { { 0, 127, defaultTag } } },
        { 0, 5, true, { { 0, 5, defaultTag } } },
        { 2, 5, true, {} },
        { -1, 5, false, {} },
        { 0, 128, false, {} },
        { 1, -1, true, {} },
    };

    for (const auto& c : cases)
    {
        fillBanks();
        rig.patches().deletePatch (c.bank, c.patch, c.resetOnly);
        expectBanks (c.changes, "delete " + std::to_string (c.bank) + "/" + std::to_string (c.patch)
                                    + (c.resetOnly ? " reset" : ""));
    }

    fillBanks();
    rig.patches().deletePatch (1, 0, false);
    // The freed last slot carries the default name, padded to its full width with spaces.
    EXPECT_EQ (rig.patches().getPatchName (1, 127), "Default Patch Name    ");
}

TEST (PatchBankOperations, InitialiseBank)
{
    PatchRig rig;
    fillBanks();

    // Banks 2 and -1 are refused, leaving both banks as filled.
    rig.patches().initialiseBank (2);
    rig.patches().initialiseBank (-1);
    expectBanks ({}, "out of range");

    rig.patches().initialiseBank (1);

    std::vector<SlotChange> allOfB;

    for (int n = 0; n < 128; ++n)
        allOfB.push_back ({ 1, n, defaultTag });

    expectBanks (allOfB, "initialise B");
}

TEST (PatchBankOperations, SelectForEditingLoadsRefreshesAndSendsOneDump)
{
    // Part 4 is chosen, and it must appear in the edit-buffer dump's header.
    PatchRig rig (4);
    AllPages pages (rig.patches());
    fillBanks();
    const auto slot = taggedRecord (7);

    rig.patches().selectPatchForEditing (0, 7);

    EXPECT_EQ (patchEditBuffer, slot);
    EXPECT_FALSE (rig.patches().isEditBufferDirty());

    // Loaded byte by byte, each side effect once with the new value, then the commit
    // button goes off and every page shows the patch.
    const PageLog expectedEffects {
        { "patch", "commit", -1, 1 },
        { "osc", "hypersaw", -1, slot[4] },
        { "patch", "polyKeyMode", -1, -1 },
        { "arp", "clockRatio", -1, slot[17] },
        { "arp", "arpOff", -1, -1 },
        { "osc", "ringModLabel", -1, slot[34] },
        { "filter", "dualFilter", -1, slot[51] },
        { "eq", "delaySync", -1, slot[165] },
        { "patch", "commit", -1, 0 },
    };
    // The effects of parameters 11 and 19 only fire for nonzero values, so these guards keep the
    // expected list valid for tag 7.
    ASSERT_NE (slot[11], 0);
    ASSERT_NE (slot[19], 0);
    EXPECT_EQ (effectsOf (pages.log), expectedEffects);
    EXPECT_EQ (pages.calls ("display").size(), 2240u);
    // The refresh comes after the effects. Its last call is the last page, arp, showing byte 223.
    EXPECT_EQ (pages.log.back(), (PageCall { "arp", "display", 223, slot[223] }));

    // Exactly one dump carries the loaded patch to the synth's edit buffer for part 4.
    EXPECT_EQ (rig.takeReceived(), std::vector<Bytes> { patchDump (17, 0x00, 0x7F, 4, slot) });

    pages.log.clear();
    rig.patches().selectPatchForEditing (2, 0);
    // Bank 2 and patch 128 are refused without calling any page or sending anything.
    rig.patches().selectPatchForEditing (0, 128);
    EXPECT_TRUE (pages.log.empty());
    EXPECT_TRUE (rig.takeReceived().empty());
}

TEST (PatchBankOperations, InitialiseEditBufferLoadsTheDefaultPatch)
{
    PatchRig rig;
    AllPages pages (rig.patches());
    patchEditBuffer = taggedRecord (3);

    rig.patches().initialiseEditBuffer();

    EXPECT_EQ (patchEditBuffer, defaultPatch);
    EXPECT_FALSE (rig.patches().isEditBufferDirty());
    EXPECT_EQ (pages.calls ("commit").back(), (PageCall { "patch", "commit", -1, 0 }));
    EXPECT_EQ (pages.calls ("display").size(), 2240u);
    // The one message is the edit-buffer dump of the default patch.
    EXPECT_EQ (rig.takeReceived().size(), 1u);
}

TEST (PatchBankOperations, CommitStoresTheEditBufferWithoutSending)
{
    PatchRig rig;
    AllPages pages (rig.patches());
    fillBanks();
    // noSend is true, so the write leaves the buffer changed without sending.
    rig.patches().setParameter (5, 1, true);
    const auto edited = patchEditBuffer;

    // Bank 2, bank -1, patch 128 and patch -1 are all refused. The flag stays on and no slot
    // changes.
    for (const auto& [bank, patch] : { std::pair { 2, 0 }, { -1, 0 }, { 0, 128 }, { 1, -1 } })
        rig.patches().commitEditBuffer (bank, patch);

    EXPECT_TRUE (rig.patches().isEditBufferDirty());
    expectBanks ({}, "nothing committed");

    rig.patches().commitEditBuffer (1, 12);

    // A commit copies the edit buffer into the bank slot and turns the button off. It never sends
    // to the synth.
    EXPECT_EQ (editorBanks[1][12], edited);
    EXPECT_FALSE (rig.patches().isEditBufferDirty());
    EXPECT_EQ (pages.calls ("commit").back(), (PageCall { "patch", "commit", -1, 0 }));
    EXPECT_TRUE (rig.takeReceived().empty());
}

//==============================================================================
namespace
{
    using Slot = std::array<int, 7>;
    using Matrix = std::array<Slot, 6>;

    // An unused slot has source 0 and three routes, each a destination and an amount. Destination
    // 0 with amount 64 counts as empty.
    constexpr Slot cleared { 0, 0, 64, 0, 64, 0, 64 };

    // The matrix occupies 6 slots × 7 bytes at 105..146 in the edit buffer.
    void putMatrix (const Matrix& matrix)
    {
        for (size_t s = 0; s < 6; ++s)
            for (size_t i = 0; i < 7; ++i)
                patchEditBuffer[105 + s * 7 + i] = (juce::uint8) matrix[s][i];
    }

    Matrix readMatrix()
    {
        Matrix matrix;

        for (size_t s = 0; s < 6; ++s)
            for (size_t i = 0; i < 7; ++i)
                matrix[s][i] = patchEditBuffer[105 + s * 7 + i];

        return matrix;
    }

    // Formats the matrix for failure messages, one bracketed slot at a time.
    std::string describe (const Matrix& matrix)
    {
        std::string text;

        for (const auto& slot : matrix)
        {
            text += "[";

            for (auto v : slot)
                text += std::to_string (v) + " ";

            text += "] ";
        }

        return text;
    }
}

TEST (ModMatrixTidy, CleansAndCompactsRoutesAndSlots)
{
    struct Case { const char* what; Matrix before, after; };
    const Slot s1 { 1, 10, 70, 0, 64, 0, 64 }, s2 { 2, 20, 71, 0, 64, 0, 64 }, s3 { 3, 30, 72, 31, 73, 0, 64 },
               s4 { 4, 40, 74, 0, 64, 0, 64 }, s5 { 5, 50, 75, 0, 64, 0, 64 }, s6 { 6, 60, 76, 61, 77, 62, 78 };

    // A route is empty when its destination is 0 or its amount is 64. Empty routes become 0/64 and
    // the remaining ones move up in order. A slot with no source, or with only empty routes, is
    // cleared. Used slots then move up to close gaps, so a slot that empties along the way is
    // compacted away too.
    const Case cases[] = {
        { "route with amount 64 counts as empty",
          { Slot { 5, 0, 64, 12, 64, 7, 80 }, cleared, cleared, cleared, cleared, cleared },
          { Slot { 5, 7, 80, 0, 64, 0, 64 }, cleared, cleared, cleared, cleared, cleared } },
        { "no source clears the routes",
          { Slot { 0, 9, 100, 0, 64, 0, 64 }, cleared, cleared, cleared, cleared, cleared },
          { cleared, cleared, cleared, cleared, cleared, cleared } },
        { "only empty routes clear the source",
          { Slot { 3, 0, 100, 5, 64, 0, 64 }, cleared, cleared, cleared, cleared, cleared },
          { cleared, cleared, cleared, cleared, cleared, cleared } },
        { "routes 2 and 3 move up in order",
          { Slot { 8, 0, 64, 21, 90, 22, 91 }, cleared, cleared, cleared, cleared, cleared },
          { Slot { 8, 21, 90, 22, 91, 0, 64 }, cleared, cleared, cleared, cleared, cleared } },
        { "route 3 alone moves to route 1",
          { Slot { 8, 0, 64, 0, 0, 22, 91 }, cleared, cleared, cleared, cleared, cleared },
          { Slot { 8, 22, 91, 0, 64, 0, 64 }, cleared, cleared, cleared, cleared, cleared } },
        { "route 2 gap closes",
          { Slot { 8, 20, 90, 0, 64, 22, 91 }, cleared, cleared, cleared, cleared, cleared },
          { Slot { 8, 20, 90, 22, 91, 0, 64 }, cleared, cleared, cleared, cleared, cleared } },
        { "used slots 2, 4 and 6 become 1 to 3",
          { cleared, s2, cleared, s4, cleared, s6 },
          { s2, s4, s6, cleared, cleared, cleared } },
        { "used slots 1 to 4 and 6",
          { s1, s2, s3, s4, cleared, s6 },
          { s1, s2, s3, s4, s6, cleared } },
        { "used slots 1 to 3, 5 and 6",
          { s1, s2, s3, cleared, s5, s6 },
          { s1, s2, s3, s5, s6, cleared } },
        { "an emptied slot is compacted away",
          { Slot { 4, 0, 10, 0, 64, 0, 64 }, s2, cleared, cleared, cleared, cleared },
          { s2, cleared, cleared, cleared, cleared, cleared } },
    };

    for (const auto& c : cases)
    {
        PatchRig rig;
        AllPages pages (rig.patches());
        putMatrix (c.before);
        auto expectedBuffer = patchEditBuffer;

        rig.patches().tidyModMatrix();

        EXPECT_EQ (readMatrix(), c.after) << c.what << ": " << describe (readMatrix());

        // Bytes outside the matrix range must come through the tidy unchanged.
        for (size_t p = 0; p < 224; ++p)
        {
            if (p < 105 || p > 146)
            {
                EXPECT_EQ (patchEditBuffer[p], expectedBuffer[p]) << c.what << " " << p;
            }
        }

        const auto sent = rig.takeReceived();
        // All 42 matrix bytes are sent whether or not they changed, in parameter order 105..146.
        ASSERT_EQ (sent.size(), 42u) << c.what;

        for (int p = 105; p <= 146; ++p)
            EXPECT_EQ (sent[(size_t) (p - 105)], parameterChange (17, 0, p, patchEditBuffer[(size_t) p])) << c.what;

        // The tidy ends with one full refresh.
        EXPECT_EQ (pages.calls ("display").size(), 2240u) << c.what;
    }
}

TEST (ModMatrixTidy, TidyMatrixStillSendsAll42AndKeepsTheFlag)
{
    PatchRig rig;
    rig.patches().tidyModMatrix();

    EXPECT_EQ (patchEditBuffer, defaultPatch);
    // A tidy that changes nothing leaves the flag off, even though it still sends all 42 values.
    EXPECT_FALSE (rig.patches().isEditBufferDirty());

    const auto sent = rig.takeReceived();
    ASSERT_EQ (sent.size(), 42u);

    for (int p = 105; p <= 146; ++p)
        EXPECT_EQ (sent[(size_t) (p - 105)], parameterChange (17, 0, p, defaultPatch[(size_t) p]));
}

//==============================================================================
TEST (PatchComposers, NoMessageEverCarriesAByteOf80OrMore)
{
    // Built before the rig so that message boxes opened during the test are scripted and counted.
    ScriptedDialogs dialogs;
    PatchRig rig;
    auto& manager = rig.patches();
    std::vector<Bytes> all;
    // Drains the synth's input and keeps a copy, so the final check covers every message sent in
    // the test.
    const auto take = [&]
    {
        auto sent = rig.takeReceived();
        all.insert (all.end(), sent.begin(), sent.end());
        return sent;
    };

    // A byte the store may hold but no message may carry, in slot 0 of bank A.
    editorBanks[0][0][50] = 0x90;

    manager.setParameter (5, 0x90, false);
    EXPECT_TRUE (take().empty()) << "ParameterChange";

    manager.sendBank (0, 1);
    // 127 instead of 128: the poisoned slot 0 is not sent.
    EXPECT_EQ (take().size(), 127u) << "bank dumps";

    manager.selectPatchForEditing (0, 0);
    // Loading the poisoned slot puts 0x90 in the edit buffer, so no edit-buffer dump goes out.
    EXPECT_TRUE (take().empty()) << "edit-buffer dump";

    manager.sendEditBufferTo (1, 0);
    // The edit buffer still holds 0x90 at byte 50, so the single-slot send is refused too.
    EXPECT_TRUE (take().empty()) << "dump to one slot";

    patchEditBuffer = defaultPatch;
    // Slot 1 gets source 3 and a route to destination 3 with amount 0x90. That amount is neither
    // 64 nor paired with destination 0, so the route stays and its byte is the one of 42 left
    // unsent.
    patchEditBuffer[105] = 3;
    patchEditBuffer[106] = 3;
    patchEditBuffer[107] = 0x90;
    manager.tidyModMatrix();
    EXPECT_EQ (take().size(), 41u) << "matrix tidy";

    manager.requestBank (0, 0x80);
    manager.requestBank (0, 0);
    manager.requestEditBuffer();
    manager.initialiseEditBuffer();
    // Bank 0x80 is refused, bank 0 asks for all 128 patches, and there is one edit-buffer request
    // and one dump of the now-default edit buffer.
    EXPECT_EQ (take().size(), 128u + 1u + 1u) << "requests";

    EXPECT_TRUE (allSevenBit (all));

    const auto file = juce::File::createTempFile (".syx");
    // Both saves involve the poisoned slot 0 of bank A. The test expects no file on disk and one
    // message box for each save.
    manager.savePatchToFile (0, 0, file.getFullPathName());
    manager.saveBankToFile (0, file.getFullPathName());
    EXPECT_FALSE (file.exists());
    ASSERT_EQ (dialogs.count (ScriptedDialogs::Kind::messageBox), 2);
    EXPECT_EQ (dialogs.last (ScriptedDialogs::Kind::messageBox)->message, "Could not write specified file");
}
