/*
 * Exercises saving and loading the whole multi bank as a SysEx file through the multi manager that
 * MultiTestRig exposes, with ScriptedDialogs recording any message box instead of showing it. A
 * saved bank is 128 dumps of 138 bytes each: an 8-byte header whose last byte is the multi number,
 * the 128-byte record, a checksum byte and F7, which makes 17,664 bytes. Tests seed the global
 * multiBank and multiNames, run a save or a load, and then compare the store, the names, the
 * dialogs and what the simulated synthesizer received. Each test uses its own TempDir, so no file
 * outlives the test that wrote it.
 */
#include "MultiTestRig.h"

#include "ScriptedDialogs.h"
#include "midi/SysEx.h"

#include <gtest/gtest.h>

#if JUCE_WINDOWS
 #include <windows.h>
#else
 #include <csignal>
 #include <sys/resource.h>
#endif

namespace
{
    // This is the device ID the rig starts with: saves and name requests carry 0x11 even when the
    // test never calls setDeviceId.
    constexpr juce::uint8 dev = 0x11;   // device ID 17

    /** A fresh directory for one test's files, removed afterwards. */
    struct TempDir
    {
        // createTempFile only yields an unused path, so the constructor turns it into a directory.
        // The destructor removes the directory and all its contents, even when a failed ASSERT
        // returns early.
        TempDir()   { dir.createDirectory(); }
        ~TempDir()  { dir.deleteRecursively(); }

        juce::File file (const char* name) const  { return dir.getChildFile (name); }

        // Writes the content and checks that the write succeeded. Empty content still leaves an
        // existing, empty file behind.
        juce::File write (const char* name, const Bytes& content) const
        {
            const auto f = file (name);
            // The framework deletes a file replaced with no data.
            EXPECT_TRUE (content.empty() ? f.create().wasOk() : f.replaceWithData (content.data(), content.size()));
            return f;
        }

        juce::File dir { juce::File::createTempFile ("multifiles") };
    };

    // Reads the whole file into a byte vector so it can be compared with expected dumps.
    Bytes readAll (const juce::File& file)
    {
        juce::MemoryBlock block;
        file.loadFileAsData (block);
        const auto* bytes = static_cast<const juce::uint8*> (block.getData());
        return Bytes (bytes, bytes + block.getSize());
    }

    // Joins the byte vectors end to end in argument order, which is how multi-dump files are
    // built.
    Bytes concat (std::initializer_list<Bytes> parts)
    {
        Bytes result;

        for (auto& part : parts)
            result.insert (result.end(), part.begin(), part.end());

        return result;
    }

    /** The name requests a load sends: one per multi for its part-0 patch. */
    std::vector<Bytes> nameRequestsForBank (juce::uint8 device)
    {
        std::vector<Bytes> result;

        // Follows multiBank slot order, so the result holds 128 requests. Bytes 6 and 7 of each
        // request are that slot's part-0 bank and patch, as the store holds them at the moment of
        // the call.
        for (const auto& multi : multiBank)
            result.push_back ({ 0xF0, 0x3E, 0x22, device, 0x22, 0x00, multi.getPart0Bank(), multi.getPart0Patch(), 0xF7 });

        return result;
    }

    void setName (int n, const juce::String& text)
    {
        // Zero-filling first means a shorter text leaves no bytes of the previous name behind. The
        // copy adds no terminator and relies on this fill.
        multiNames[(size_t) n].fill (0);
        std::copy_n (text.toRawUTF8(), text.length(), multiNames[(size_t) n].begin());
    }

    /** The store before each load: recognisable multis, all named "Before". */
    void fillBank()
    {
        // Seeds 100 to 227 give each slot a record that differs from defaultMulti and from seeds 1
        // to 3 used for file contents. This lets a test tell loaded, reset and untouched slots
        // apart.
        for (int n = 0; n < numMultis; ++n)
        {
            multiBank[(size_t) n] = seededMulti (100 + n);
            setName (n, "Before");
        }
    }
}

//==============================================================================
TEST (MultiBankFile, SavingRightAfterStartWritesTheDefaultBank)
{
    // Nothing is seeded, so every slot holds defaultMulti as the rig leaves it.
    ScriptedDialogs dialogs;
    TempDir temp;
    MultiTestRig rig;
    const auto file = temp.file ("start.syx");

    rig.multis().saveToFile (file.getFullPathName());

    const auto content = readAll (file);
    ASSERT_EQ (content.size(), 17664u);

    for (size_t n = 0; n < 128; ++n)
    {
        // Dump n starts at n × 138. For n = 2 that is bytes 276 to 413, with a header ending in
        // 0x02.
        const Bytes dump (content.begin() + (long) (n * 138), content.begin() + (long) (n * 138 + 138));
        const Bytes header { 0xF0, 0x3E, 0x22, dev, 0x01, 0x00, 0x00, (juce::uint8) n };
        EXPECT_EQ (Bytes (dump.begin(), dump.begin() + 8), header) << n;
        EXPECT_EQ (Bytes (dump.begin() + 8, dump.begin() + 136), bytesOf (defaultMulti)) << n;
        // 0x7C is the checksum of the default record, and it repeats for every dump because all
        // records are equal.
        EXPECT_EQ (Bytes (dump.begin() + 136, dump.end()), Bytes ({ 0x7C, 0xF7 })) << n;
    }

    // A save needs no dialog and sends nothing. The directory holds only the file, so no temporary
    // file is left behind.
    EXPECT_TRUE (dialogs.getRequests().empty());
    EXPECT_EQ (rig.synth.getNumReceived(), 0u);
    EXPECT_EQ (temp.dir.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);
}

TEST (MultiBankFile, AFileSavedUnderDevice5LoadsUnchangedUnderDevice17)
{
    ScriptedDialogs dialogs;
    TempDir temp;
    MultiTestRig rig;
    auto& multis = rig.multis();
    const auto file = temp.file ("device5.syx");
    // With replies dropped, the name requests that the load sends go unanswered, so every name
    // stays "Unknown" afterwards.
    rig.synth.dropReplies (-1);

    fillBank();
    const auto saved = multiBank;
    // Saving under device 5 puts 0x05 in every header, the same layout fileDump (5, ...) builds.
    rig.setDeviceId (5);
    multis.saveToFile (file.getFullPathName());

    const auto content = readAll (file);
    ASSERT_EQ (content.size(), 17664u);

    for (size_t n = 0; n < 128; ++n)
        EXPECT_EQ (Bytes (content.begin() + (long) (n * 138), content.begin() + (long) (n * 138 + 138)),
                   fileDump (5, (juce::uint8) n, saved[n])) << n;

    // Overwriting an existing, larger file leaves exactly the bank and no temporary file.
    ASSERT_TRUE (file.replaceWithData (Bytes (20000, 0x55).data(), 20000));
    multis.saveToFile (file.getFullPathName());
    EXPECT_EQ (readAll (file), content);
    EXPECT_EQ (temp.dir.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);

    // Resetting every slot first means any later match can only come from the file.
    for (int n = 0; n < numMultis; ++n)
        multis.deleteMulti (n, true);

    // The load ignores the device byte in the headers. The device-5 dumps are accepted under 17,
    // and the name requests go out with 0x11.
    rig.setDeviceId (17);
    rig.synth.clearReceived();
    multis.loadFromFile (file.getFullPathName());

    EXPECT_EQ (multiBank, saved);

    for (int n = 0; n < numMultis; ++n)
        EXPECT_EQ (multis.getMultiName (n), "Unknown") << n;

    EXPECT_EQ (rig.synth.getReceived(), nameRequestsForBank (dev));
    EXPECT_TRUE (dialogs.getRequests().empty());
}

TEST (MultiBankFile, LoaderRefusalsAndPartialLoads)
{
    const auto a = seededMulti (1), b = seededMulti (2), c = seededMulti (3);
    // This 234-byte message shares the first four bytes with a multi dump but has a different
    // fifth byte and length. The loader takes nothing from it.
    const Bytes patchDump = [] { Bytes d (234, 0x10); d[0] = 0xF0; d[1] = 0x3E; d[2] = 0x22; d[3] = dev;
                                 d[4] = 0x00; d[5] = 0x00; d[6] = 0x7F; d[7] = 0x7F; d[233] = 0xF7; return d; }();

    auto badChecksum = fileDump (dev, 1, b);
    // Adding one modulo 128 keeps the checksum a 7-bit byte but makes it wrong; for example, 0x7F
    // becomes 0x00.
    badChecksum[136] = (juce::uint8) ((badChecksum[136] + 1) & 0x7F);
    auto highRecordByte = fileDump (dev, 1, b);
    highRecordByte[8 + 100] |= 0x80;   // the checksum still adds up
    auto highChecksum = fileDump (dev, 1, b);
    // Sets the top bit of the checksum byte itself, leaving the record untouched.
    highChecksum[136] |= 0x80;
    auto cutShort = fileDump (dev, 1, b);
    cutShort.pop_back();   // F7 missing
    auto fromSynth = fileDump (dev, 0, a);
    // A fifth byte of 0x41 gives the form the case calls a dump received from the synthesizer. A
    // file dump carries 0x01 there.
    fromSynth[4] = 0x41;

    // Three dumps are 414 bytes. Padding them with zeros to 32,767 bytes is still accepted, while
    // 32,768 bytes is refused, which brackets the loader's size limit.
    const auto threeDumps = concat ({ fileDump (dev, 0, a), fileDump (dev, 1, b), fileDump (dev, 2, c) });
    auto fill32767 = threeDumps;
    fill32767.resize (32767, 0x00);
    auto fill32768 = threeDumps;
    fill32768.resize (32768, 0x00);

    Bytes dumps130;

    // The multi numbers in these 130 dumps wrap after 127, which shows the loader stops after 128
    // dumps.
    for (int n = 0; n < 130; ++n)
    {
        const auto dump = fileDump (dev, (juce::uint8) (n % 128), seededMulti (n));
        dumps130.insert (dumps130.end(), dump.begin(), dump.end());
    }

    struct Case
    {
        const char* what;
        Bytes content;
        std::vector<std::pair<int, MultiRecord>> loaded;   // slots that take a new multi
        int unknownNames;                                   // names 0 to this - 1 read "Unknown"
        const char* box;                                    // nullptr: no box
    };

    // Dumps fill slots 0, 1 and 2 in file order, whatever multi number their header holds. A dump
    // with a bad checksum or a high byte still takes its slot but leaves defaultMulti in it. Stray
    // bytes are skipped, and reading stops at a foreign header or a cut-short dump. The name of
    // every slot read, plus the next one, becomes "Unknown": three dumps give 4 and an empty file
    // gives 1.
    const Case cases[] = {
        { "empty file", {}, {}, 1, nullptr },
        { "three dumps filled to 32,767 bytes", fill32767, { { 0, a }, { 1, b }, { 2, c } }, 4, nullptr },
        { "three dumps filled to 32,768 bytes", fill32768, {}, 0, "That doesn't seem to be a Vorsel SysEx file." },
        { "a patch file", patchDump, {}, 1, nullptr },
        { "a dump received from the synthesizer", fromSynth, {}, 1, nullptr },
        { "multi numbers out of order", concat ({ fileDump (dev, 9, a), fileDump (dev, 2, b), fileDump (dev, 5, c) }),
          { { 0, a }, { 1, b }, { 2, c } }, 4, nullptr },
        { "a bad checksum", concat ({ fileDump (dev, 0, a), badChecksum, fileDump (dev, 2, c) }),
          { { 0, a }, { 1, defaultMulti }, { 2, c } }, 4, nullptr },
        { "a record byte of 0x80 or more", concat ({ fileDump (dev, 0, a), highRecordByte }),
          { { 0, a }, { 1, defaultMulti } }, 3, nullptr },
        { "a checksum of 0x80 or more", concat ({ fileDump (dev, 0, a), highChecksum }),
          { { 0, a }, { 1, defaultMulti } }, 3, nullptr },
        { "bytes before and between the dumps", concat ({ { 0x01, 0x02, 0x7F }, fileDump (dev, 0, a), { 'x', 'y' }, fileDump (dev, 1, b) }),
          { { 0, a }, { 1, b } }, 3, nullptr },
        { "the last dump cut short", concat ({ fileDump (dev, 0, a), cutShort }),
          { { 0, a } }, 2, nullptr },
        { "a foreign header after one dump", concat ({ fileDump (dev, 0, a), { 0xF0, 0x3E, 0x23, dev, 0x01, 0x00, 0x00, 0x01 }, fileDump (dev, 2, b) }),
          { { 0, a } }, 2, nullptr },
    };

    for (const auto& testCase : cases)
    {
        // Each case builds its own dialogs, directory and rig, so nothing carries over from one
        // case to the next.
        SCOPED_TRACE (testCase.what);
        ScriptedDialogs dialogs;
        TempDir temp;
        MultiTestRig rig;
        rig.synth.dropReplies (-1);
        fillBank();
        // The expected store is the seeded bank with only the listed slots replaced.
        auto expected = multiBank;

        for (const auto& [slot, record] : testCase.loaded)
            expected[(size_t) slot] = record;

        rig.multis().loadFromFile (temp.write ("bank.syx", testCase.content).getFullPathName());

        EXPECT_EQ (multiBank, expected);

        for (int n = 0; n < numMultis; ++n)
            EXPECT_EQ (rig.multis().getMultiName (n), n < testCase.unknownNames ? "Unknown" : "Before") << n;

        // A refusal shows exactly one warning box. Every other case shows none, partial loads
        // included.
        if (testCase.box == nullptr)
        {
            EXPECT_TRUE (dialogs.getRequests().empty());
        }
        else
        {
            ASSERT_EQ (dialogs.count (ScriptedDialogs::Kind::messageBox), 1);
            const auto* box = dialogs.last (ScriptedDialogs::Kind::messageBox);
            EXPECT_EQ (box->icon, juce::MessageBoxIconType::WarningIcon);
            EXPECT_EQ (box->title, "File Chooser...");
            EXPECT_EQ (box->message, testCase.box);
        }

        // Whatever was read, every multi's name is asked for.
        EXPECT_EQ (rig.synth.getReceived(), nameRequestsForBank (dev));
    }

    // More than 128 dumps: the first 128, every name "Unknown".
    ScriptedDialogs dialogs;
    TempDir temp;
    MultiTestRig rig;
    rig.synth.dropReplies (-1);
    fillBank();
    // Slots 0 to 127 take seeds 0 to 127. Dumps 128 and 129 are not stored over slots 0 and 1.
    rig.multis().loadFromFile (temp.write ("130.syx", dumps130).getFullPathName());

    for (int n = 0; n < numMultis; ++n)
    {
        EXPECT_EQ (multiBank[(size_t) n], seededMulti (n)) << n;
        EXPECT_EQ (rig.multis().getMultiName (n), "Unknown") << n;
    }
}

TEST (MultiBankFile, WhatCannotBeOpenedAsAFileIsReportedAndNothingIsSent)
{
    ScriptedDialogs dialogs;
    TempDir temp;
    MultiTestRig rig;
    rig.synth.dropReplies (-1);
    fillBank();
    const auto before = multiBank;

    const auto folder = temp.file ("folder.syx");
    ASSERT_TRUE (folder.createDirectory().wasOk());

    // A missing file, the temporary directory itself, a directory named like a bank file and an
    // empty path must each fail to open.
    juce::StringArray paths { temp.file ("missing.syx").getFullPathName(), temp.dir.getFullPathName(),
                              folder.getFullPathName(), juce::String() };
   #if ! JUCE_WINDOWS
    // Windows makes symbolic links only with a privilege that a user may not hold.
    const auto linkToFolder = temp.file ("link.syx");
    ASSERT_TRUE (folder.createSymbolicLink (linkToFolder, true));
    paths.add (linkToFolder.getFullPathName());
   #endif

    for (const auto& path : paths)
    {
        // Clearing the dialogs for each path makes the expected count of one belong to that path
        // alone.
        dialogs.clear();
        rig.multis().loadFromFile (path);
        rig.settle();

        ASSERT_EQ (dialogs.count (ScriptedDialogs::Kind::messageBox), 1) << path;
        const auto* box = dialogs.last (ScriptedDialogs::Kind::messageBox);
        EXPECT_EQ (box->title, "File Chooser...");
        EXPECT_EQ (box->message, "Could not open file") << path;
        EXPECT_EQ (box->icon, juce::MessageBoxIconType::WarningIcon);
        EXPECT_EQ (rig.synth.getNumReceived(), 0u) << path;
    }

    // A failed open leaves the bank and names exactly as fillBank set them and sends no name
    // requests. An empty file, by contrast, marks name 0 "Unknown" and asks for all 128 names.
    EXPECT_EQ (multiBank, before);
    EXPECT_EQ (rig.multis().getMultiName (0), "Before");
}

TEST (MultiBankFile, AFailedSaveIsReportedAndKeepsThePreviousFile)
{
    ScriptedDialogs dialogs;
    TempDir temp;
    MultiTestRig rig;
    // Checks that exactly count warnings have been shown so far, and that the latest one reads
    // "Could not write file".
    const auto expectWriteBox = [&dialogs] (int count)
    {
        ASSERT_EQ (dialogs.count (ScriptedDialogs::Kind::messageBox), count);
        const auto* box = dialogs.last (ScriptedDialogs::Kind::messageBox);
        EXPECT_EQ (box->icon, juce::MessageBoxIconType::WarningIcon);
        EXPECT_EQ (box->title, "File Chooser...");
        EXPECT_EQ (box->message, "Could not write file");
    };

    // A directory that does not exist.
    const auto nowhere = temp.file ("no such dir").getChildFile ("bank.syx");
    rig.multis().saveToFile (nowhere.getFullPathName());
    expectWriteBox (1);
    // The save does not create the missing directory.
    EXPECT_FALSE (nowhere.getParentDirectory().exists());

    // A directory in the way of the file.
    rig.multis().saveToFile (temp.dir.getFullPathName());
    expectWriteBox (2);

    // No device ID to put in the dumps: the old file stays as it was.
    const auto old = temp.write ("bank.syx", { 'o', 'l', 'd' });
    // With device ID -1 the save fails. The old file still holds its three bytes, and no temporary
    // file remains beside it.
    rig.setDeviceId (-1);
    rig.multis().saveToFile (old.getFullPathName());
    expectWriteBox (3);
    EXPECT_EQ (readAll (old), Bytes ({ 'o', 'l', 'd' }));
    EXPECT_EQ (temp.dir.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);
}

// Only POSIX lets a process cap the size of the files it writes, which makes the write fail
// after the file was opened.
#if ! JUCE_WINDOWS
TEST (MultiBankFile, AWriteThatFailsHalfWayKeepsThePreviousFile)
{
    ScriptedDialogs dialogs;
    TempDir temp;
    MultiTestRig rig;
    const auto old = temp.write ("bank.syx", { 'o', 'l', 'd' });

    // Files may grow to 1,000 bytes only: the write fails after the file was opened.
    rlimit saved {};
    // The current limits are kept so they can be restored after the save.
    ASSERT_EQ (getrlimit (RLIMIT_FSIZE, &saved), 0);
    // Exceeding RLIMIT_FSIZE raises SIGXFSZ, which ends the process by default. Ignoring the
    // signal makes the write fail with an error instead.
    const auto previousHandler = std::signal (SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    // A 1,000-byte cap is below the 17,664 bytes a bank needs, so the write starts and then fails.
    limited.rlim_cur = 1000;
    ASSERT_EQ (setrlimit (RLIMIT_FSIZE, &limited), 0);

    rig.multis().saveToFile (old.getFullPathName());

    // The limit and the handler are restored before any assertion, because a failed ASSERT returns
    // early and would leave the cap on every later test.
    setrlimit (RLIMIT_FSIZE, &saved);
    std::signal (SIGXFSZ, previousHandler);

    ASSERT_EQ (dialogs.count (ScriptedDialogs::Kind::messageBox), 1);
    EXPECT_EQ (dialogs.last (ScriptedDialogs::Kind::messageBox)->message, "Could not write file");
    EXPECT_EQ (readAll (old), Bytes ({ 'o', 'l', 'd' }));
    EXPECT_EQ (temp.dir.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);
}
#else
// Windows refuses to replace a file that another program holds open without sharing it: the
// save fails at its last step, and the former file must stay whole.
TEST (MultiBankFile, ASaveThatCannotReplaceTheFileKeepsThePreviousFile)
{
    ScriptedDialogs dialogs;
    TempDir temp;
    MultiTestRig rig;
    const auto old = temp.write ("bank.syx", { 'o', 'l', 'd' });

    // Share mode 0 opens the file with no sharing, so no other open or replacement of it can
    // succeed until CloseHandle.
    const auto held = CreateFileW (old.getFullPathName().toWideCharPointer(), GENERIC_READ, 0, nullptr,
                                   OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE (held, INVALID_HANDLE_VALUE);
    rig.multis().saveToFile (old.getFullPathName());
    // The handle is closed before the checks, so a failed ASSERT cannot leave the file locked
    // inside the TempDir directory.
    CloseHandle (held);

    ASSERT_EQ (dialogs.count (ScriptedDialogs::Kind::messageBox), 1);
    EXPECT_EQ (dialogs.last (ScriptedDialogs::Kind::messageBox)->message, "Could not write file");
    EXPECT_EQ (readAll (old), Bytes ({ 'o', 'l', 'd' }));
    EXPECT_EQ (temp.dir.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);
}
#endif

//==============================================================================
TEST (MultiBankFile, RoundTripThroughTheSimulatedSynthesizer)
{
    ScriptedDialogs dialogs;
    TempDir temp;
    MultiTestRig rig;
    auto& multis = rig.multis();
    auto& memory = rig.synth.getMultiMemory();
    memory.setPatchName (0, 3, "Warm Pad");   // part 0 of multis 3 and 19

    // For every slot, the app's record must equal the simulated memory's record. The app's name
    // must equal the trimmed name of the patch that record bytes 4 and 5 select.
    const auto expectSynthMultisWithNames = [&]
    {
        for (int n = 0; n < numMultis; ++n)
        {
            const auto record = memory.getMulti (n);
            EXPECT_EQ (bytesOf (multiBank[(size_t) n]), Bytes (record.begin(), record.end())) << n;
            EXPECT_EQ (multis.getMultiName (n), memory.getPatchName (record[4], record[5]).trim()) << n;
        }
    };

    // With replies enabled, settle lets all 128 dump requests and 128 name requests be answered.
    multis.requestAllMultis();
    rig.settle();

    EXPECT_EQ (rig.received (SysEx::multiDumpRequest).size(), 128u);
    EXPECT_EQ (rig.received (SysEx::patchNameRequest).size(), 128u);
    expectSynthMultisWithNames();
    EXPECT_EQ (multis.getMultiName (3), "Warm Pad");
    EXPECT_EQ (multis.getMultiName (19), "Warm Pad");
    EXPECT_EQ (multis.getMultiName (4), "Patch 0-4");

    const auto file = temp.file ("roundtrip.syx");
    multis.saveToFile (file.getFullPathName());
    const auto content = readAll (file);
    ASSERT_EQ (content.size(), 17664u);

    // deleteMulti resets each slot to defaultMulti, as the check on slot 3 shows, so only the load
    // can bring the synth's multis back.
    for (int n = 0; n < numMultis; ++n)
        multis.deleteMulti (n, true);

    rig.settle();
    ASSERT_EQ (multiBank[3], defaultMulti);

    // Loading restores the bank and asks for the names again, which the simulated synth answers,
    // so multi 19 gets "Warm Pad" back.
    multis.loadFromFile (file.getFullPathName());
    rig.settle();

    expectSynthMultisWithNames();
    EXPECT_EQ (multis.getMultiName (19), "Warm Pad");
    EXPECT_TRUE (dialogs.getRequests().empty());

    // And the bank goes back as it came.
    rig.synth.clearReceived();
    multis.sendAllMultis();
    const auto dumps = rig.received (SysEx::multiDump);
    ASSERT_EQ (dumps.size(), 128u);
    // Sent dumps match the saved file byte for byte, so the first 276 bytes of the file are dumps
    // 0 and 1.
    EXPECT_EQ (concat ({ dumps[0], dumps[1] }), Bytes (content.begin(), content.begin() + 276));
}
