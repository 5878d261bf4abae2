/*
 * Drives the rig's patch file operations end to end: saving a patch or a bank, loading a file into
 * an editor bank at a row, and the warning boxes shown on failure. Each test gets a fresh
 * temporary directory. In editorBanks, bank 0 holds taggedRecord (n) and bank 1 holds taggedRecord
 * (1000 + n), so any slot a load or save touches can be told apart. The scripted dialogs record
 * boxes instead of showing them. The checks compare saved bytes, bank contents, the directory
 * listing and the box texts.
 */
#include "PatchTestRig.h"
#include "ScriptedDialogs.h"
#include "TestHelpers.h"

#include <gtest/gtest.h>

#if JUCE_WINDOWS
 #include <windows.h>
#else
 #include <csignal>
 #include <sys/resource.h>
#endif

namespace
{
    const juce::String couldNotOpen ("Could not open specified file");
    const juce::String couldNotWrite ("Could not write specified file");
    const juce::String notAPatchFile ("That doesn't seem to be a Vorsel Patch file.");

    /** A directory of its own for each test, removed afterwards. */
    struct PatchFiles : ::testing::Test
    {
        PatchFiles()
        {
            // A fresh Uuid in the name keeps tests from seeing each other's files.
            directory = juce::File::getSpecialLocation (juce::File::tempDirectory)
                            .getChildFile ("PatchFilesTest-" + juce::Uuid().toString());
            directory.createDirectory();

            for (int n = 0; n < 128; ++n)
            {
                editorBanks[0][(size_t) n] = taggedRecord (n);
                editorBanks[1][(size_t) n] = taggedRecord (1000 + n);
            }
        }

        ~PatchFiles() override { directory.deleteRecursively(); }

        juce::String path (const char* name) const { return directory.getChildFile (name).getFullPathName(); }

        juce::String write (const char* name, const Bytes& bytes) const
        {
            const auto file = directory.getChildFile (name);
            // Deleting first makes the file hold exactly bytes, since appendData adds to whatever
            // is already there.
            file.deleteFile();
            file.create();
            file.appendData (bytes.data(), bytes.size());
            return file.getFullPathName();
        }

        static Bytes read (const juce::String& filePath)
        {
            juce::MemoryBlock block;
            juce::File (filePath).loadFileAsData (block);
            const auto* data = static_cast<const juce::uint8*> (block.getData());
            return Bytes (data, data + block.getSize());
        }

        /** Every file in the directory, hidden ones included, sorted and joined by ", ". */
        juce::String filesInDirectory() const
        {
            juce::StringArray names;

            for (const auto& entry : juce::RangedDirectoryIterator (directory, false, "*",
                                                                    juce::File::findFilesAndDirectories))
                names.add (entry.getFile().getFileName());

            // Sorting, case-sensitively because of false, makes the listing comparable to a fixed
            // string whatever order the directory yields.
            names.sort (false);
            return names.joinIntoString (", ");
        }

        /** The texts of the boxes shown, one per line, after checking that each is the
            warning box of the file operations. */
        juce::String messages() const
        {
            juce::StringArray texts;

            // Any box that is not the OK-only warning box titled File Chooser fails the test,
            // whatever its text.
            for (const auto& request : dialogs.getRequests())
            {
                EXPECT_EQ (request.kind, ScriptedDialogs::Kind::messageBox);
                EXPECT_EQ (request.title, "File Chooser");
                EXPECT_EQ (request.icon, juce::MessageBoxIconType::WarningIcon);
                EXPECT_EQ (request.buttons, juce::StringArray ("OK"));
                texts.add (request.message);
            }

            return texts.joinIntoString ("\n");
        }

        ScriptedDialogs dialogs;
        PatchRig rig;
        juce::File directory;
    };

    Bytes fileDump (int tag, juce::uint8 location2 = 0)
    {
        // A bank-file dump for device 17 carrying taggedRecord (tag), with location2 the slot it
        // was saved from.
        return patchDump (17, 0x00, 0x7E, location2, taggedRecord (tag));
    }

    Bytes operator+ (Bytes a, const Bytes& b)
    {
        a.insert (a.end(), b.begin(), b.end());
        return a;
    }

    Bytes filler (size_t size, juce::uint8 value = 0x00) { return Bytes (size, value); }

    Bytes cut (Bytes bytes, size_t size)
    {
        bytes.resize (size);
        return bytes;
    }

   #if ! JUCE_WINDOWS
    int countOpenFiles()
    {
        // Counts entries of /proc/self/fd, one per descriptor the process holds open, so a leaked
        // handle raises the count.
        return juce::File ("/proc/self/fd").getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*");
    }
   #endif
}

TEST_F (PatchFiles, SavedFilesHoldComposedDumps)
{
    // Bank 1 slot 3 is taggedRecord (1003); the single-patch file carries 0x7F in both location
    // bytes, the bank file 0x7E and the slot number.
    rig.patches().savePatchToFile (1, 3, path ("single.syx"));
    rig.patches().saveBankToFile (0, path ("bank.syx"));

    EXPECT_EQ (read (path ("single.syx")), patchDump (17, 0x00, 0x7F, 0x7F, taggedRecord (1003)));

    const auto bank = read (path ("bank.syx"));
    ASSERT_EQ (bank.size(), 29952u);

    for (int n = 0; n < 128; ++n)
        EXPECT_EQ (Bytes (bank.begin() + n * 234, bank.begin() + (n + 1) * 234), fileDump (n, (juce::uint8) n)) << n;

    // Changing the device ID turns the device byte of the next saved file from 17 to 4.
    rig.selectDeviceId (4);
    rig.patches().savePatchToFile (0, 0, path ("single.syx"));
    EXPECT_EQ (read (path ("single.syx")), patchDump (4, 0x00, 0x7F, 0x7F, taggedRecord (0)));

    // Nothing but the two files: no temporary file stays behind.
    EXPECT_EQ (filesInDirectory(), "bank.syx, single.syx");
    EXPECT_TRUE (messages().isEmpty());
    // Saving sends nothing to the device.
    EXPECT_TRUE (rig.takeReceived().empty());
}

TEST_F (PatchFiles, SinglePatchGoesIntoTheRowAndBankFileFillsTheBank)
{
    rig.patches().savePatchToFile (1, 3, path ("single.syx"));
    rig.patches().saveBankToFile (1, path ("bank.syx"));
    const auto before = editorBanks;

    // A 234-byte single-patch file replaces only slot 9 of bank 0 and leaves bank 1 alone.
    rig.patches().loadFromFile (0, 9, path ("single.syx"));

    for (int n = 0; n < 128; ++n)
    {
        EXPECT_EQ (editorBanks[0][(size_t) n], n == 9 ? taggedRecord (1003) : taggedRecord (n)) << n;
        EXPECT_EQ (editorBanks[1][(size_t) n], before[1][(size_t) n]) << n;
    }

    // A bank file ignores row 50 and replaces all 128 slots of bank 0 with what was saved from
    // bank 1.
    rig.patches().loadFromFile (0, 50, path ("bank.syx"));
    EXPECT_EQ (editorBanks[0], before[1]);
    EXPECT_TRUE (messages().isEmpty());
}

TEST_F (PatchFiles, LoaderCases)
{
    // Every case loads into bank 1; changes lists the slots expected to differ from taggedRecord
    // (1000 + slot).
    struct Slot { int slot, tag; };   // tag -1: the default patch
    struct Case { const char* what; Bytes content; int row; std::vector<Slot> changes; juce::String message; };

    auto wrongChecksum = patchDump (17, 0x00, 0x7F, 0x7F, taggedRecord (5), 0x00);
    auto highByte = taggedRecord (6);
    highByte[77] = 0x90;
    auto closingNotF7 = fileDump (7);
    closingNotF7.back() = 0x00;

    Bytes dumps130;
    for (int n = 0; n < 130; ++n)
        dumps130 = dumps130 + fileDump (n + 200);

    std::vector<Slot> first128;
    for (int n = 0; n < 128; ++n)
        first128.push_back ({ n, n + 200 });

    // Here a 234-byte file lands at the row and longer readable files start at slot 0. A bad
    // checksum or a high byte yields the default patch in that slot. Reading stops at a dump of
    // another type, another maker or with a cut-off header, and keeps the records before it. Files
    // giving no record show the not-a-patch-file box.
    const Case cases[] = {
        { "300 bytes: one dump, then filler", fileDump (5) + filler (66), 9, { { 0, 5 } }, {} },
        { "130 dumps: the first 128", dumps130, 3, first128, {} },
        { "fifth dump cut short", fileDump (1) + fileDump (2) + fileDump (3) + fileDump (4) + cut (fileDump (5), 100), 0,
          { { 0, 1 }, { 1, 2 }, { 2, 3 }, { 3, 4 } }, {} },
        { "233 bytes", cut (fileDump (5), 233), 0, {}, notAPatchFile },
        { "131072 bytes", fileDump (5) + filler (131072 - 234), 0, {}, notAPatchFile },
        { "131071 bytes", fileDump (5) + filler (131071 - 234), 0, { { 0, 5 } }, {} },
        { "empty file", {}, 0, {}, notAPatchFile },
        { "234 bytes of text", filler (234, 'x'), 0, {}, notAPatchFile },
        { "wrong checksum resets the slot", wrongChecksum, 9, { { 9, -1 } }, {} },
        { "a byte of 0x80 or more resets the slot", patchDump (17, 0x00, 0x7F, 0x7F, highByte), 9, { { 9, -1 } }, {} },
        { "junk before the dump", filler (10, 0x41) + fileDump (8), 7, { { 7, 8 } }, {} },
        { "device and locations are ignored", patchDump (3, 0x00, 0x12, 0x34, taggedRecord (9)), 4, { { 4, 9 } }, {} },
        { "closing byte not examined", closingNotF7, 2, { { 2, 7 } }, {} },
        { "received dump after two", fileDump (1) + fileDump (2) + patchDump (17, 0x40, 0, 2, taggedRecord (3)), 0,
          { { 0, 1 }, { 1, 2 } }, {} },
        { "received dump only", patchDump (17, 0x40, 0, 2, taggedRecord (3)), 0, {}, notAPatchFile },
        { "other maker after one", fileDump (1) + bytesOf ({ 0xF0, 0x41, 0x22, 0x11, 0x00, 0x00, 0x00, 0x00 }) + fileDump (2), 0,
          { { 0, 1 } }, {} },
        { "header cut short after one", fileDump (1) + filler (40) + bytesOf ({ 0xF0, 0x3E, 0x22 }), 0, { { 0, 1 } }, {} },
    };

    for (const auto& c : cases)
    {
        // Resetting bank 1 before each case keeps one case's changes out of the next.
        for (int n = 0; n < 128; ++n)
            editorBanks[1][(size_t) n] = taggedRecord (1000 + n);

        // Clearing makes messages() report only this case's boxes.
        dialogs.clear();
        rig.patches().loadFromFile (1, c.row, write ("case.syx", c.content));

        std::vector<int> tags;
        for (int n = 0; n < 128; ++n)
            tags.push_back (1000 + n);
        for (const auto& change : c.changes)
            tags[(size_t) change.slot] = change.tag;

        for (int n = 0; n < 128; ++n)
            EXPECT_EQ (editorBanks[1][(size_t) n], tags[(size_t) n] < 0 ? defaultPatch : taggedRecord (tags[(size_t) n]))
                << c.what << ": slot " << n;

        EXPECT_EQ (messages(), c.message) << c.what;
    }

    // Loads into bank 1 leave bank 0, the edit buffer and the synthesizer untouched.
    for (int n = 0; n < 128; ++n)
        EXPECT_EQ (editorBanks[0][(size_t) n], taggedRecord (n));

    EXPECT_EQ (patchEditBuffer, defaultPatch);
    EXPECT_TRUE (rig.takeReceived().empty());
}

TEST_F (PatchFiles, FilesThatCannotBeOpened)
{
    const auto before = editorBanks;

    // A missing file, a directory opened as a file, a save into a directory that does not exist
    // and a bank saved over a directory each give one could-not-open box and create nothing.
    rig.patches().loadFromFile (0, 0, path ("missing.syx"));
    rig.patches().loadFromFile (0, 0, directory.getFullPathName());
    rig.patches().savePatchToFile (0, 0, path ("no/such/directory/single.syx"));
    rig.patches().saveBankToFile (0, directory.getFullPathName());

    EXPECT_EQ (messages(), juce::StringArray (couldNotOpen, couldNotOpen, couldNotOpen, couldNotOpen).joinIntoString ("\n"));
    EXPECT_EQ (editorBanks, before);
    EXPECT_TRUE (filesInDirectory().isEmpty());
}

TEST_F (PatchFiles, BanksRowsAndPatchesOutOfRangeDoNothing)
{
    const auto file = write ("single.syx", fileDump (5));
    const auto before = editorBanks;

    // Banks other than 0 and 1 and rows or slots outside 0 to 127 change nothing, show no box and
    // write no file.
    rig.patches().loadFromFile (2, 0, file);
    rig.patches().loadFromFile (0, 128, file);
    rig.patches().loadFromFile (-1, 0, file);
    rig.patches().loadFromFile (0, -1, file);
    rig.patches().savePatchToFile (0, 128, path ("a.syx"));
    rig.patches().savePatchToFile (2, 0, path ("b.syx"));
    rig.patches().saveBankToFile (-1, path ("c.syx"));

    EXPECT_EQ (editorBanks, before);
    EXPECT_TRUE (messages().isEmpty());
    EXPECT_EQ (filesInDirectory(), "single.syx");
}

TEST_F (PatchFiles, NamesBeyondAsciiAreSavedAndLoadedUnderTheirOwnName)
{
    // A UTF-8 name with non-ASCII characters must reach the file system unchanged on both save and
    // load.
    const auto name = juce::CharPointer_UTF8 ("B\xc3\xa4nke \xe2\x80\x93 Sommer.syx");
    const auto file = directory.getChildFile (name);

    rig.patches().saveBankToFile (1, file.getFullPathName());
    EXPECT_EQ (read (file.getFullPathName()).size(), 29952u);
    EXPECT_EQ (filesInDirectory(), juce::String (name));

    rig.patches().loadFromFile (0, 0, file.getFullPathName());
    EXPECT_EQ (editorBanks[0], editorBanks[1]);
    EXPECT_TRUE (messages().isEmpty());
}

TEST_F (PatchFiles, SavingReplacesTheFormerFile)
{
    // The former 50000 bytes exceed a bank file, so an exact size of 29952 shows no tail of the
    // old content survives.
    const auto file = write ("bank.syx", filler (50000, 0x55));

    rig.patches().saveBankToFile (1, file);

    const auto saved = read (file);
    ASSERT_EQ (saved.size(), 29952u);
    EXPECT_EQ (Bytes (saved.begin(), saved.begin() + 234), fileDump (1000, 0));
    // Only bank.syx remains, so no temporary file is left beside it.
    EXPECT_EQ (filesInDirectory(), "bank.syx");
    EXPECT_TRUE (messages().isEmpty());
}

TEST_F (PatchFiles, SavingThroughALinkReplacesTheFileItNames)
{
    const auto file = write ("bank.syx", filler (500, 0x55));
    const auto link = directory.getChildFile ("link.syx");
    ASSERT_TRUE (juce::File::createSymbolicLink (link, "bank.syx", false));

    // The link must stay a link while the file it names receives the bank.
    rig.patches().saveBankToFile (1, link.getFullPathName());

    EXPECT_TRUE (link.isSymbolicLink());
    const auto saved = read (file);
    ASSERT_EQ (saved.size(), 29952u);
    EXPECT_EQ (Bytes (saved.begin(), saved.begin() + 234), fileDump (1000, 0));
    EXPECT_EQ (filesInDirectory(), "bank.syx, link.syx");
    EXPECT_TRUE (messages().isEmpty());
}

// Only POSIX lets a process cap the size of the files it writes, which makes the write fail
// after the file was opened.
#if ! JUCE_WINDOWS
TEST_F (PatchFiles, FailedSaveKeepsTheFormerFile)
{
    const auto former = filler (500, 0x55);
    const auto file = write ("bank.syx", former);

    // Let the process write no file longer than 4000 bytes: the bank file's writes fail.
    rlimit saved {};
    ASSERT_EQ (getrlimit (RLIMIT_FSIZE, &saved), 0);
    // Ignoring SIGXFSZ makes an oversized write fail with an error instead of ending the process.
    const auto previousHandler = std::signal (SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    limited.rlim_cur = 4000;
    ASSERT_EQ (setrlimit (RLIMIT_FSIZE, &limited), 0);

    // The 29952-byte bank exceeds the 4000-byte cap and fails; the 234-byte single patch fits, so
    // one could-not-write box appears and single.syx exists.
    rig.patches().saveBankToFile (0, file);
    rig.patches().savePatchToFile (0, 0, path ("single.syx"));

    // Limit and handler are restored before the checks so cleanup and later tests write normally.
    setrlimit (RLIMIT_FSIZE, &saved);
    std::signal (SIGXFSZ, previousHandler);

    EXPECT_EQ (read (file), former);
    EXPECT_EQ (messages(), couldNotWrite);
    EXPECT_EQ (filesInDirectory(), "bank.syx, single.syx");
}
#else
// Windows refuses to replace a file that another program holds open without sharing it: the
// save fails at its last step, and the former file must stay whole.
TEST_F (PatchFiles, ASaveThatCannotReplaceTheFileKeepsTheFormerFile)
{
    const auto former = filler (500, 0x55);
    const auto file = write ("bank.syx", former);

    // A share mode of 0 keeps every other opener, the save included, from the file until
    // CloseHandle.
    const auto held = CreateFileW (file.toWideCharPointer(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                   FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE (held, INVALID_HANDLE_VALUE);
    rig.patches().saveBankToFile (0, file);
    CloseHandle (held);

    EXPECT_EQ (read (file), former);
    EXPECT_EQ (messages(), couldNotWrite);
    EXPECT_EQ (filesInDirectory(), "bank.syx");
}
#endif

TEST_F (PatchFiles, LoaderClosesItsFileOnEveryPath)
{
    // One file for each way the loader can end: too small, too large, a good dump, text, only a
    // received dump, and a dump followed by one cut short.
    const juce::String files[] = {
        write ("small.syx", cut (fileDump (1), 233)),
        write ("large.syx", filler (131072)),
        write ("good.syx", fileDump (1)),
        write ("text.syx", filler (300, 'x')),
        write ("foreign.syx", patchDump (17, 0x40, 0, 0, taggedRecord (1))),
        write ("cut.syx", fileDump (1) + cut (fileDump (2), 50)),
    };

   #if JUCE_WINDOWS
    for (int round = 0; round < 3; ++round)
        for (const auto& file : files)
            rig.patches().loadFromFile (0, 0, file);

    // Windows refuses to open a file for itself alone while any other handle holds it.
    for (const auto& file : files)
    {
        const auto handle = CreateFileW (file.toWideCharPointer(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        EXPECT_NE (handle, INVALID_HANDLE_VALUE) << file;

        if (handle != INVALID_HANDLE_VALUE)
            CloseHandle (handle);
    }
   #else
    const int openBefore = countOpenFiles();

    // Each file is loaded three times, so a handle left open on any path leaves extra descriptors
    // afterwards.
    for (int round = 0; round < 3; ++round)
        for (const auto& file : files)
            rig.patches().loadFromFile (0, 0, file);

    EXPECT_EQ (countOpenFiles(), openBefore);
   #endif
}

TEST_F (PatchFiles, BankFromTheSynthesizerSurvivesASaveAndALoad)
{
    auto& memory = rig.synth.getPatchMemory();
    const std::set<int> leftOut { 0, 17, 64, 127 };
    // Replies come back shuffled by a fixed seed, and the four left-out patches get no reply.
    memory.shuffleBankReplies (20240611u);
    memory.leaveOutPatches (leftOut);

    rig.patches().requestBank (1, 9);

    PatchBank expected;

    for (int n = 0; n < 128; ++n)
        expected[(size_t) n] = leftOut.count (n) != 0 ? taggedRecord (1000 + n) : SimPatchMemory::makeInitialPatch (9, n);

    ASSERT_TRUE (pumpUntil ([&] { return editorBanks[1] == expected; }, 5000));

    // The synthesizer answered 124 requests, not in order.
    const auto replies = rig.synth.getSent();
    // 128 slots minus the 4 left out give 124 replies.
    ASSERT_EQ (replies.size(), 124u);
    std::vector<int> order;

    // Byte 7 of each reply is taken as its patch number; an unsorted sequence shows the replies
    // arrived out of order.
    for (const auto& reply : replies)
        order.push_back (reply[7]);

    EXPECT_FALSE (std::is_sorted (order.begin(), order.end()));

    rig.patches().saveBankToFile (1, path ("from synth.syx"));
    // Initialising bank 1 first means only the load can produce the match.
    rig.patches().initialiseBank (1);
    rig.patches().loadFromFile (1, 0, path ("from synth.syx"));
    EXPECT_EQ (editorBanks[1], expected);

    // Loaded into bank 0 at row 77, the bank file still fills from slot 0.
    rig.patches().loadFromFile (0, 77, path ("from synth.syx"));
    EXPECT_EQ (editorBanks[0], expected);
    EXPECT_TRUE (messages().isEmpty());
}
