/*
 * Covers the multi manager's in-memory work and the SysEx it composes: single part-parameter edits
 * to multiEditBuffer, sending and requesting the whole bank, storing dumps from the synthesizer,
 * and naming multis from patch-name replies. Each test builds a MultiTestRig and inspects the
 * global multiBank, multiEditBuffer and multiNames together with the messages the simulated
 * synthesizer received. Where a RecordingMultiPage is attached with setPage, it records repaints
 * and commit states, and it is detached at the end. The last tests drive every composer with no
 * device ID, or with high bytes pushed at the store.
 */
#include "MultiTestRig.h"

#include "TestHelpers.h"
#include "ScriptedDialogs.h"
#include "midi/SysEx.h"

#include <gtest/gtest.h>

namespace
{
    constexpr juce::uint8 dev = 0x11;   // device ID 17

    // Copies a record and sets part 0's patch bank and number, the two values the manager puts in
    // that multi's name request.
    MultiRecord withPart0Patch (MultiRecord record, juce::uint8 bank, juce::uint8 patch)
    {
        record.set (0, MultiRecord::patchBank, bank);
        record.set (0, MultiRecord::patchNumber, patch);
        return record;
    }

    // Builds the expected name request for a part-0 patch, always at device 17.
    Bytes nameRequest (juce::uint8 bank, juce::uint8 patch)
    {
        return { 0xF0, 0x3E, 0x22, dev, 0x22, 0x00, bank, patch, 0xF7 };
    }

    // Builds a stored name as the manager keeps it: spaces up to index 21 and a 0 at index 22, so
    // a name holds at most 22 characters.
    MultiName padded (const char* text)
    {
        MultiName name {};
        name.fill (' ');
        std::copy (text, text + std::strlen (text), name.begin());
        name[22] = 0;
        return name;
    }
}

//==============================================================================
TEST (MultiPartParameter, StoresSendsAndMarksTheEditMultiChanged)
{
    MultiTestRig rig;
    auto& multis = rig.multis();
    RecordingMultiPage page;
    multis.setPage (&page);

    // Part 2, field 8, value 36. Passing false means the change is also sent.
    multis.setPartParameter (2, 8, 36, false);

    // The last three data bytes are part, field and value, here 0x02, 0x08 and 0x24 (36).
    EXPECT_EQ (rig.received (SysEx::multiParameterChange),
               std::vector<Bytes> ({ { 0xF0, 0x3E, 0x22, 0x11, 0x11, 0x00, 0x02, 0x08, 0x24, 0xF7 } }));
    EXPECT_EQ (multiEditBuffer.get (2, 8), 36);
    EXPECT_TRUE (multis.isEditBufferDirty());
    // A single commit state of true tells the page that the buffer became dirty.
    EXPECT_EQ (page.commitStates, std::vector<bool> ({ true }));

    // The synthesizer's edit multi took the change.
    rig.settle();
    // The simulated edit multi keeps 16 bytes per part, so part 2, field 8 sits at index 40.
    EXPECT_EQ (rig.synth.getMultiMemory().getEditMulti()[2 * 16 + 8], 36);

    // The same value again changes nothing but is sent again.
    multis.setPartParameter (2, 8, 36, false);
    EXPECT_EQ (rig.received (SysEx::multiParameterChange).size(), 2u);
    // An unchanged value is sent again, but no new commit state reaches the page.
    EXPECT_EQ (page.commitStates.size(), 1u);

    // Without sending the store still changes.
    multis.setPartParameter (7, 15, 0, true);
    EXPECT_EQ (multiEditBuffer.get (7, 15), 0);
    EXPECT_EQ (rig.received (SysEx::multiParameterChange).size(), 2u);
    // Passing true skips sending, yet the page still gets a second commit state.
    EXPECT_EQ (page.commitStates, std::vector<bool> ({ true, true }));

    // Only the touched bytes changed.
    auto expected = defaultMulti;
    expected.set (2, 8, 36);
    expected.set (7, 15, 0);
    EXPECT_EQ (multiEditBuffer, expected);
    // Bank slot 2 stays at its default because edits go to multiEditBuffer only.
    EXPECT_EQ (multiBank[2], defaultMulti);
    multis.setPage (nullptr);
}

TEST (MultiPartParameter, SettingAFieldToItsValueMarksNothingButSends)
{
    MultiTestRig rig;
    auto& multis = rig.multis();

    // finalLevel is field 2 and already holds 127 in every default part, so the store sees no new
    // value.
    multis.setPartParameter (3, MultiRecord::finalLevel, 127, false);

    EXPECT_FALSE (multis.isEditBufferDirty());
    EXPECT_EQ (rig.received (SysEx::multiParameterChange),
               std::vector<Bytes> ({ { 0xF0, 0x3E, 0x22, dev, 0x11, 0x00, 0x03, 0x02, 0x7F, 0xF7 } }));
}

TEST (MultiPartParameter, IgnoresPartsFieldsAndValuesOutOfRange)
{
    struct Case { int part, field, value; };
    // Each case lies just outside the accepted ranges: parts 0 to 7, fields 0 to 15 and values 0
    // to 127.
    const Case cases[] = { { -1, 0, 1 }, { 8, 0, 1 }, { 0, -1, 1 }, { 0, 16, 1 }, { 0, 0, 128 }, { 0, 0, 255 }, { 0, 0, -1 } };

    MultiTestRig rig;
    auto& multis = rig.multis();
    RecordingMultiPage page;
    multis.setPage (&page);

    for (const auto& c : cases)
        multis.setPartParameter (c.part, c.field, c.value, false);

    // No case changed the store, marked it dirty, told the page or sent anything.
    EXPECT_EQ (multiEditBuffer, defaultMulti);
    EXPECT_FALSE (multis.isEditBufferDirty());
    EXPECT_TRUE (page.commitStates.empty());
    EXPECT_EQ (rig.synth.getNumReceived(), 0u);
    multis.setPage (nullptr);
}

TEST (MultiPartParameter, WithoutAnOutputOnlyTheStoreChanges)
{
    MultiTestRig rig;
    // Selecting item ID 1, "No Device", leaves the MIDI handler without an output.
    rig.editor.getMidiOutputCombo().setSelectedId (1, juce::sendNotificationSync);   // "No Device"
    ASSERT_FALSE (rig.midi.hasOutput());

    rig.multis().setPartParameter (1, MultiRecord::transpose, 30, false);

    EXPECT_EQ (multiEditBuffer.get (1, MultiRecord::transpose), 30);
    EXPECT_TRUE (rig.multis().isEditBufferDirty());
    EXPECT_EQ (rig.synth.getNumReceived(), 0u);
}

//==============================================================================
TEST (MultiBankExchange, SendAllMultisSendsTheWholeBankInOrder)
{
    MultiTestRig rig;
    // Two seeded slots make ordering mistakes visible, because each dump's multi number must match
    // the record it carries.
    multiBank[5] = seededMulti (5);
    multiBank[127] = seededMulti (127);

    rig.multis().sendAllMultis();

    const auto dumps = rig.received (SysEx::multiDump);
    ASSERT_EQ (dumps.size(), 128u);
    ASSERT_EQ (rig.synth.getNumReceived(), 128u);

    for (size_t n = 0; n < 128; ++n)
        EXPECT_EQ (dumps[n], fileDump (dev, (juce::uint8) n, multiBank[n])) << "multi " << n;

    // The default multi's dump, whole.
    Bytes expected { 0xF0, 0x3E, 0x22, 0x11, 0x01, 0x00, 0x00, 0x00 };

    // Default parts differ only in their second byte, which is the part number 0 to 7.
    for (int p = 0; p < 8; ++p)
        expected.insert (expected.end(), { 0, (juce::uint8) p, 127, 64, 0, 0, 24, 64, 0, 127, 1, 1, 1, 1, 1, 1 });

    expected.insert (expected.end(), { 0x7C, 0xF7 });
    EXPECT_EQ (dumps[0], expected);

    // The synthesizer took them all.
    rig.settle();

    for (int n = 0; n < 128; ++n)
    {
        // After settle, the simulated memory holds every dump that was sent.
        const auto stored = rig.synth.getMultiMemory().getMulti (n);
        EXPECT_EQ (bytesOf (multiBank[(size_t) n]), Bytes (stored.begin(), stored.end())) << n;
    }
}

TEST (MultiBankExchange, RequestAllMultisAsksForEveryMultiInOrder)
{
    MultiTestRig rig;
    // Requests go unanswered, so the test sees only what the manager sent.
    rig.synth.dropReplies (-1);

    rig.multis().requestAllMultis();

    const auto requests = rig.synth.getReceived();
    ASSERT_EQ (requests.size(), 128u);

    // Each request carries the multi number, 0 to 127, at index 7.
    for (size_t n = 0; n < 128; ++n)
        EXPECT_EQ (requests[n], Bytes ({ 0xF0, 0x3E, 0x22, dev, 0x21, 0x00, 0x00, (juce::uint8) n, 0xF7 })) << n;

    // Unanswered requests leave everything as it was.
    rig.settle();
    EXPECT_EQ (multiBank[0], defaultMulti);
    EXPECT_EQ (rig.multis().getMultiName (0), "Unknown");
}

//==============================================================================
TEST (MultiDumpReceived, StoresGoodDumpsAndResetsBadOnesKeepingTheName)
{
    // Part 0 points at bank 2, patch 9, so storing this record should trigger nameRequest (2, 9).
    const auto good = withPart0Patch (seededMulti (1), 2, 9);
    auto badChecksum = fileDump (dev, 5, good);
    // The 0x41 byte gives the form the synth sends, and the checksum is then pushed one off modulo
    // 128.
    badChecksum[4] = 0x41;
    badChecksum[136] = (juce::uint8) ((badChecksum[136] + 1) & 0x7F);

    // A record byte of 0x80 or more whose checksum still adds up.
    auto highByte = good;
    highByte.bytes[10] |= 0x80;
    // This proves the high bit leaves the checksum unchanged, so only the high-byte rule can
    // reject the dump.
    ASSERT_EQ (SysEx::checksum (highByte.bytes.data(), 128), SysEx::checksum (good.bytes.data(), 128));

    struct Case
    {
        const char* what;
        std::function<Bytes (const SimulatedSynth&)> message;
        int multi;
        MultiRecord expected;
        std::vector<Bytes> nameRequests;
    };

    // A rejected dump resets its slot to defaultMulti and asks for no name. An accepted dump,
    // including the edit-location form for multi 0 and the last slot 127, stores the record and
    // asks for part 0's name.
    const Case cases[] = {
        { "good dump for 5", [&] (auto& s) { return multiDumpFromSynth (s, 5, good); }, 5, good, { nameRequest (2, 9) } },
        { "bad checksum for 5", [&] (auto&) { return badChecksum; }, 5, defaultMulti, {} },
        { "byte of 0x80 or more for 5", [&] (auto& s) { return multiDumpFromSynth (s, 5, highByte); }, 5, defaultMulti, {} },
        { "edit location, multi 0", [&] (auto& s) { return multiDumpFromSynth (s, 0, good, 0x7F); }, 0, good, { nameRequest (2, 9) } },
        { "multi 127", [&] (auto& s) { return multiDumpFromSynth (s, 127, good); }, 127, good, { nameRequest (2, 9) } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        MultiTestRig rig;
        auto& multis = rig.multis();
        rig.synth.dropReplies (-1);
        RecordingMultiPage page;
        multis.setPage (&page);

        // Every multi is named first; the dump keeps the name.
        rig.deliver (patchNameFromSynth (rig.synth, 0, 0, "Old Name"));
        // Seeding the target slot after the naming makes a reset to defaultMulti visible.
        multiBank[(size_t) c.multi] = seededMulti (99);
        // Repaints from the naming are cleared, so only the dump's own repaint is counted.
        page.repaints = 0;

        rig.deliver (c.message (rig.synth));

        EXPECT_EQ (multiBank[(size_t) c.multi], c.expected);
        // Storing a slot or resetting it leaves its name unchanged.
        EXPECT_EQ (multis.getMultiName (c.multi), "Old Name");
        EXPECT_EQ (rig.received (SysEx::patchNameRequest), c.nameRequests);
        EXPECT_EQ (page.repaints, 1);

        for (int n = 0; n < numMultis; ++n)
            EXPECT_TRUE (n == c.multi || multiBank[(size_t) n] == defaultMulti) << n;

        multis.setPage (nullptr);
    }
}

TEST (MultiDumpReceived, AMultiNumberAbove127ChangesNothing)
{
    MultiTestRig rig;
    RecordingMultiPage page;
    rig.multis().setPage (&page);

    // dataOffset skips the header, so the pointer lands on the record. 0x80 is one past the last
    // multi, 127.
    rig.multis().handleMultiDump (fileDump (dev, 0, seededMulti (1)).data() + SysEx::dataOffset, 0x80);

    for (const auto& multi : multiBank)
        EXPECT_EQ (multi, defaultMulti);

    EXPECT_EQ (page.repaints, 0);
    EXPECT_EQ (rig.synth.getNumReceived(), 0u);
    rig.multis().setPage (nullptr);
}

//==============================================================================
TEST (PatchNameReceived, WarmPadNamesEveryMultiThatStartsWithThatPatch)
{
    MultiTestRig rig;
    auto& multis = rig.multis();
    rig.synth.dropReplies (-1);

    // Slots 3, 40 and 127 start with bank 1, patch 7.
    for (int n : { 3, 40, 127 })
        rig.deliver (multiDumpFromSynth (rig.synth, (juce::uint8) n, withPart0Patch (seededMulti (n), 1, 7)));

    // Same patch number in another bank, and same bank with another patch: not named.
    rig.deliver (multiDumpFromSynth (rig.synth, 4, withPart0Patch (seededMulti (4), 2, 7)));
    rig.deliver (multiDumpFromSynth (rig.synth, 5, withPart0Patch (seededMulti (5), 1, 8)));

    RecordingMultiPage page;
    multis.setPage (&page);
    rig.deliver (patchNameFromSynth (rig.synth, 1, 7, "Warm Pad"));

    for (int n = 0; n < numMultis; ++n)
    {
        const bool matches = n == 3 || n == 40 || n == 127;
        EXPECT_EQ (multis.getMultiName (n), matches ? "Warm Pad" : "Unknown") << n;
    }

    // The store keeps the name space-padded with its terminator, while getMultiName returns "Warm
    // Pad".
    EXPECT_EQ (multiNames[40], padded ("Warm Pad"));
    // One reply produces one repaint, however many multis it names.
    EXPECT_EQ (page.repaints, 1);
    multis.setPage (nullptr);
}

TEST (PatchNameReceived, RightAfterStartOneNameForBankAPatch0NamesAll128)
{
    MultiTestRig rig;
    // A 22-character name, the most a name holds, is kept whole on all 128 default multis.
    rig.deliver (patchNameFromSynth (rig.synth, 0, 0, "Init Multi Patch 22chr"));

    for (int n = 0; n < numMultis; ++n)
        EXPECT_EQ (rig.multis().getMultiName (n), "Init Multi Patch 22chr") << n;
}

TEST (PatchNameReceived, BadChecksumIsIgnoredAndNoMatchStillRepaints)
{
    MultiTestRig rig;
    auto& multis = rig.multis();
    RecordingMultiPage page;
    multis.setPage (&page);

    auto bad = patchNameFromSynth (rig.synth, 0, 0, "Warm Pad");
    // Altering byte 30 breaks the reply's checksum, so the reply is dropped without a repaint.
    bad[30] = (juce::uint8) ((bad[30] + 1) & 0x7F);
    rig.deliver (bad);

    EXPECT_EQ (multis.getMultiName (0), "Unknown");
    EXPECT_EQ (page.repaints, 0);

    // A good reply that matches no multi still repaints once.
    rig.deliver (patchNameFromSynth (rig.synth, 3, 100, "Nobody Plays Me"));

    for (int n = 0; n < numMultis; ++n)
        EXPECT_EQ (multis.getMultiName (n), "Unknown") << n;

    EXPECT_EQ (page.repaints, 1);
    multis.setPage (nullptr);
}

//==============================================================================
TEST (MultiComposers, WithNoDeviceIdChosenNoneSendsAnything)
{
    ScriptedDialogs dialogs;
    MultiTestRig rig;
    auto& multis = rig.multis();
    // The temporary path becomes a directory and is removed at the end of the test.
    const auto dir = juce::File::createTempFile ("multis");
    ASSERT_TRUE (dir.createDirectory());
    const auto bankFile = dir.getChildFile ("bank.syx");
    // The bank is saved while the device ID is still valid, so the load below has a file to read.
    multis.saveToFile (bankFile.getFullPathName());
    ASSERT_EQ (bankFile.getSize(), 17664);

    rig.setDeviceId (-1);   // the device byte would be 0xFF
    rig.synth.clearReceived();

    multis.setPartParameter (0, 1, 5, false);
    multis.sendAllMultis();
    multis.requestAllMultis();
    // Stores seededMulti (4) in slot 4, and selecting slot 4 copies it into the edit buffer, as
    // the check below shows.
    multis.handleMultiDump (fileDump (dev, 4, seededMulti (4)).data() + SysEx::dataOffset, 4);
    multis.selectMultiForEditing (4);
    multis.commitEditMulti (1);
    multis.deleteMulti (2, false);
    multis.loadFromFile (bankFile.getFullPathName());
    rig.settle();

    // Not a single message went out, and no message box appeared either.
    EXPECT_EQ (rig.synth.getNumReceived(), 0u);

    // The store work is done all the same.
    EXPECT_EQ (multiEditBuffer, seededMulti (4));
    EXPECT_EQ (dialogs.count (ScriptedDialogs::Kind::messageBox), 0);
    dir.deleteRecursively();
}

TEST (MultiComposers, NoMessageEverCarriesADataByteOf0x80OrMore)
{
    ScriptedDialogs dialogs;
    MultiTestRig rig;
    auto& multis = rig.multis();
    rig.synth.dropReplies (-1);

    // Every way a high byte could enter the store.
    multis.setPartParameter (0, 2, 200, false);
    multis.setPartParameter (0, 3, 0x80, true);

    // Using 0x7F for part 0's bank and patch keeps the name request within 7 bits. The high byte
    // at index 20 gets the dump rejected.
    auto dump = withPart0Patch (seededMulti (8), 0x7F, 0x7F);
    dump.bytes[20] |= 0x80;
    rig.deliver (multiDumpFromSynth (rig.synth, 8, dump));

    const auto dir = juce::File::createTempFile ("multis");
    ASSERT_TRUE (dir.createDirectory());
    const auto file = dir.getChildFile ("high.syx");
    auto fileBytes = fileDump (dev, 0, seededMulti (3));
    fileBytes[8 + 50] |= 0x80;   // the checksum still adds up
    ASSERT_TRUE (file.replaceWithData (fileBytes.data(), fileBytes.size()));
    // The high byte gets this dump rejected, so slot 0 is reset to defaultMulti, as the last
    // checks show.
    multis.loadFromFile (file.getFullPathName());

    // Then every composer.
    multis.commitEditMulti (9);
    multis.selectMultiForEditing (8);
    multis.setPartParameter (0, 2, 1, false);
    multis.deleteMulti (10, true);
    multis.handleMultiDump (fileDump (dev, 11, seededMulti (11)).data() + SysEx::dataOffset, 11);
    multis.requestAllMultis();
    multis.sendAllMultis();
    multis.saveToFile (dir.getChildFile ("bank.syx").getFullPathName());
    rig.settle();

    const auto received = rig.synth.getReceived();
    // At least 128 dump requests, 128 name requests and 128 dumps arrive, plus messages from the
    // other calls.
    EXPECT_GE (received.size(), 3u * 128u);
    EXPECT_EQ (countHighDataBytes (received), 0);

    juce::MemoryBlock saved;
    ASSERT_TRUE (dir.getChildFile ("bank.syx").loadFileAsData (saved));
    ASSERT_EQ (saved.getSize(), 17664u);
    const auto* bytes = static_cast<const juce::uint8*> (saved.getData());
    std::vector<Bytes> dumps;

    // The saved file is cut into its 138-byte dumps so the same count applies to it.
    for (size_t offset = 0; offset < saved.getSize(); offset += 138)
        dumps.emplace_back (bytes + offset, bytes + offset + 138);

    EXPECT_EQ (countHighDataBytes (dumps), 0);
    EXPECT_EQ (multiBank[0], defaultMulti);
    EXPECT_EQ (multiBank[8], defaultMulti);
    dir.deleteRecursively();
}
