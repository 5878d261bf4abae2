#include "FirmwareTestRig.h"

#include <functional>

namespace
{
    using Bytes = SimulatedSynth::Bytes;
    using Kind = ScriptedDialogs::Kind;

    const juce::String completedText = "Update was completed.\nIf Vorsel powered down, please power it up now.";
    const juce::String cancelledText = "Update was cancelled";

    juce::String errorText (const char* code)
    {
        return juce::String ("Sorry, there was an error during the upgrade.\nThe error code returned was 0x") + code
             + "\n\nPlease check and try again.";
    }

    /** The first bytes of a file, up to and including the F7 of its n-th message. */
    Bytes firstMessages (const Bytes& file, int n)
    {
        size_t end = 0;

        for (int found = 0; found < n && end < file.size(); ++end)
            if (file[end] == 0xF7)
                ++found;

        return Bytes (file.begin(), file.begin() + (std::ptrdiff_t) end);
    }

    int countMessages (const Bytes& file)
    {
        return (int) std::count (file.begin(), file.end(), (juce::uint8) 0xF7);
    }

    /** Acknowledgement waits of the program's length that together last a minute. */
    constexpr int longAckWaitCount = 60000 / DemoBackgroundThread::defaultAckWaitMs;
}

class FirmwareTransferTest : public ::testing::Test
{
protected:
    FirmwareTestRig rig;
    FirmwareUpdatePage& page = *rig.page;

    /** The page is back at its start and holds no transfer. */
    void expectReset()
    {
        EXPECT_EQ (page.getTransfer(), nullptr);
        EXPECT_FALSE (page.getStepLabel (1).isEnabled());
        EXPECT_FALSE (page.getStepToggle (6).isVisible());
        EXPECT_FALSE (page.getStartUpdateButton().isEnabled());
        EXPECT_EQ (page.getSoftwareVersionLabel().getText(), "-");
        EXPECT_EQ (page.getVersionMessageLabel().getText(), "Please load Firmware Update file to continue");
    }
};

//==============================================================================
TEST_F (FirmwareTransferTest, CompletedTransfersReachTheSynthesizerByteForByte)
{
    auto anyTypes = UpdateFile::startMessage();

    // Data messages may carry any type byte, requests and replies included, and may be too
    // short to hold one: each is sent and acknowledged like any other.
    for (juce::uint8 type : std::initializer_list<juce::uint8> { 0x00, 0x15, 0x34, 0x38, 0x55, 0x7F })
        UpdateFile::append (anyTypes, UpdateFile::dataMessage (type, 12));

    UpdateFile::append (anyTypes, { 0xF0, 0x01, 0xF7 });
    UpdateFile::append (anyTypes, { 0xF0, 0xF7 });
    UpdateFile::append (anyTypes, UpdateFile::endMessage());

    auto largest = UpdateFile::startMessage();
    UpdateFile::append (largest, UpdateFile::dataMessage (0x17, DemoBackgroundThread::maxDataBytes));
    UpdateFile::append (largest, UpdateFile::endMessage());

    const std::pair<const char*, Bytes> cases[] =
    {
        { "start and end only", UpdateFile::standard (0) },
        { "ten data messages", UpdateFile::standard (10) },
        { "any type byte", anyTypes },
        { "8191 bytes between F0 and F7", largest },
    };

    // One rig for all: each case walks the wizard again from Start Process.
    for (const auto& [name, bytes] : cases)
    {
        SCOPED_TRACE (name);
        UpdateFile file (bytes);
        rig.walkToStart (file.getFile());
        const int acksBefore = rig.receiver().getNumAcksSent();
        rig.synth.clearReceived();

        const auto box = rig.transfer();

        EXPECT_EQ (box.title, "Firmware Update");
        EXPECT_EQ (box.icon, juce::MessageBoxIconType::InfoIcon);
        EXPECT_EQ (box.message, completedText);
        EXPECT_EQ (rig.receiver().getReceivedBytes(), bytes);
        EXPECT_EQ (rig.receiver().getNumMessages(), countMessages (bytes));
        EXPECT_EQ (rig.synth.getNumReceived(), (size_t) countMessages (bytes));
        EXPECT_EQ (rig.receiver().getNumAcksSent() - acksBefore, countMessages (bytes) - 1);
        EXPECT_FALSE (rig.receiver().isInTransfer());
        expectReset();
    }
}

TEST_F (FirmwareTransferTest, NothingAfterTheFirstEndMessageIsSent)
{
    // The last nine bytes look like an end message, so Load accepts the file; the transfer
    // stops at the first one.
    auto bytes = UpdateFile::standard (2);
    const auto sent = bytes;
    UpdateFile::append (bytes, UpdateFile::dataMessage (0x17, 20));
    UpdateFile::append (bytes, UpdateFile::endMessage());

    UpdateFile file (bytes);
    rig.walkToStart (file.getFile());
    const auto box = rig.transfer();

    EXPECT_EQ (box.message, completedText);
    EXPECT_EQ (rig.receiver().getReceivedBytes(), sent);
}

//==============================================================================
TEST_F (FirmwareTransferTest, EachFailureEndsTheTransferWithItsCode)
{
    struct Case
    {
        const char* name;
        Bytes file;
        std::function<void (SimFirmwareReceiver&, const juce::File&)> prepare;
        const char* code;
        int messagesReceived;
    };

    const auto silentOrErrorFree = [] (SimFirmwareReceiver&, const juce::File&) {};

    const auto errorAt = [] (int message, juce::uint8 status)
    {
        return [message, status] (SimFirmwareReceiver& receiver, const juce::File&) { receiver.setErrorAt (message, status); };
    };

    // A stray byte where the next message should begin.
    auto strayByte = UpdateFile::standard (3);
    strayByte.insert (strayByte.begin() + (std::ptrdiff_t) firstMessages (strayByte, 2).size(), 0x00);

    // Accepted by Load, as its last nine bytes begin like an end message, yet they lie inside
    // a data message: the file ends without an end message.
    auto noEnd = UpdateFile::startMessage();
    UpdateFile::append (noEnd, { 0xF0, 0x3E, 0x22, 0x11, 0x17, 0x00, 0x00, 0x00,
                                 0xF0, 0x3E, 0x22, 0x11, 0x16, 0x00, 0x00, 0x00, 0xF7 });

    auto tooLong = UpdateFile::startMessage();
    UpdateFile::append (tooLong, UpdateFile::dataMessage (0x17, 16));
    UpdateFile::append (tooLong, UpdateFile::dataMessage (0x18, 16));
    UpdateFile::append (tooLong, UpdateFile::dataMessage (0x19, DemoBackgroundThread::maxDataBytes + 1));
    UpdateFile::append (tooLong, UpdateFile::endMessage());

    // The file changed on disk after Load: it now ends inside its second message.
    const auto truncateAfterLoad = [] (SimFirmwareReceiver&, const juce::File& file)
    {
        auto bytes = UpdateFile::standard (2);
        bytes.resize (firstMessages (bytes, 1).size() + 10);
        file.replaceWithData (bytes.data(), bytes.size());
    };

    const auto deleteAfterLoad = [] (SimFirmwareReceiver&, const juce::File& file) { file.deleteFile(); };
    const auto silentFromFirstData = [] (SimFirmwareReceiver& receiver, const juce::File&) { receiver.setSilentFrom (1); };

    const std::vector<Case> cases
    {
        { "synthesizer error after the third message", UpdateFile::standard (5), errorAt (2, 0x12), "12", 3 },
        { "synthesizer error at the start message", UpdateFile::standard (5), errorAt (0, 0x01), "01", 1 },
        { "highest synthesizer code", UpdateFile::standard (5), errorAt (4, 0x7F), "7f", 5 },
        { "file gone before the transfer", UpdateFile::standard (2), deleteAfterLoad, "fb", 0 },
        { "stray byte between messages", strayByte, silentOrErrorFree, "fc", 2 },
        { "file ends without an end message", noEnd, silentOrErrorFree, "fc", 2 },
        { "8192 bytes between F0 and F7", tooLong, silentOrErrorFree, "fd", 3 },
        { "file ends inside a message", UpdateFile::standard (2), truncateAfterLoad, "fd", 1 },
        { "no acknowledgement", UpdateFile::standard (2), silentFromFirstData, "fe", 2 },
    };

    // The transfers keep the program's own acknowledgement wait: only the silent synthesizer
    // lets it run out, however late a loaded machine delivers the other answers.
    for (const auto& test : cases)
    {
        SCOPED_TRACE (test.name);
        rig.receiver().reset();
        UpdateFile file (test.file);
        rig.walkToStart (file.getFile());
        test.prepare (rig.receiver(), file.getFile());
        const int transfersBefore = rig.receiver().getNumTransfers();
        rig.synth.clearReceived();

        const auto box = rig.transfer();

        EXPECT_EQ (box.title, "Firmware Update");
        EXPECT_EQ (box.icon, juce::MessageBoxIconType::WarningIcon);
        EXPECT_EQ (box.message, errorText (test.code));

        // Nothing after the failing message reached the synthesizer, firmware or not.
        EXPECT_EQ (rig.synth.getNumReceived(), (size_t) test.messagesReceived);

        if (test.messagesReceived > 0)
            EXPECT_EQ (rig.receiver().getReceivedBytes(), firstMessages (test.file, test.messagesReceived));
        else
            EXPECT_EQ (rig.receiver().getNumTransfers(), transfersBefore);

        expectReset();
    }
}

TEST_F (FirmwareTransferTest, WithoutOutputTheFirstWaitTimesOutAfterFourSeconds)
{
    UpdateFile file (UpdateFile::standard (2));
    rig.walkToStart (file.getFile());
    rig.editor->getMidiOutputCombo().setSelectedId (1, juce::sendNotificationSync);
    ASSERT_FALSE (rig.midiManager.hasOutput());

    const auto started = juce::Time::getMillisecondCounterHiRes();
    const auto box = rig.transfer();
    const auto elapsed = juce::Time::getMillisecondCounterHiRes() - started;

    EXPECT_EQ (box.message, errorText ("fe"));
    EXPECT_EQ (rig.receiver().getNumTransfers(), 0);

    // A thousand waits of 4 ms take four seconds at least. Each may take longer on a loaded
    // machine, so the bound above only catches a wait many times too long.
    EXPECT_GE (elapsed, 4000.0);
    EXPECT_LT (elapsed, 30000.0);
}

//==============================================================================
TEST_F (FirmwareTransferTest, UnaskedAcknowledgementDoesNotAnswerTheFirstMessage)
{
    UpdateFile file (UpdateFile::standard (3));
    rig.walkToStart (file.getFile());

    // An error status nobody asked for, latched before the transfer starts.
    rig.receiver().sendUnaskedAck (0x33);
    ASSERT_TRUE (pumpUntil ([this] { return page.getAckStatus() == 0x33; }));

    const auto box = rig.transfer();

    EXPECT_EQ (box.message, completedText);
    EXPECT_EQ (rig.receiver().getReceivedBytes(), file.bytes);
}

TEST_F (FirmwareTransferTest, LateAcknowledgementAfterATimeOutDoesNotAnswerTheNextTransfer)
{
    // The synthesizer answers the start message only once the wait has run out, while
    // nothing waits. Only this first transfer's wait is short: the second one must complete
    // however slowly a loaded machine delivers its acknowledgements.
    UpdateFile file (UpdateFile::standard (3));

    {
        const ScopedAckWait shortWait (2, 25);
        rig.receiver().setSilentFrom (0);
        rig.walkToStart (file.getFile());
        EXPECT_EQ (rig.transfer().message, errorText ("fe"));
    }

    rig.receiver().sendUnaskedAck (0x21);
    ASSERT_TRUE (pumpUntil ([this] { return page.getAckStatus() == 0x21; }));

    rig.receiver().reset();
    rig.walkToStart (file.getFile());
    const auto box = rig.transfer();

    EXPECT_EQ (box.message, completedText);
    EXPECT_EQ (rig.receiver().getReceivedBytes(), file.bytes);
}

TEST_F (FirmwareTransferTest, DuplicatedAcknowledgementsLeaveNothingForTheNextTransfer)
{
    // Back to back: the transfer still completes with the file intact.
    UpdateFile file (UpdateFile::standard (4));
    rig.receiver().setDuplicateAcks (true);
    rig.walkToStart (file.getFile());
    EXPECT_EQ (rig.transfer().message, completedText);
    EXPECT_EQ (rig.receiver().getReceivedBytes(), file.bytes);

    // The copy of the start message's acknowledgement comes after the end message was sent,
    // while nothing waits.
    UpdateFile shortest (UpdateFile::standard (0));
    rig.receiver().reset();
    rig.receiver().setDuplicateAcks (true, 30);
    const int acksBefore = rig.receiver().getNumAcksSent();
    rig.walkToStart (shortest.getFile());
    EXPECT_EQ (rig.transfer().message, completedText);
    ASSERT_TRUE (pumpUntil ([&] { return rig.receiver().getNumAcksSent() == acksBefore + 2; }));
    rig.settle();

    // It must not let the next transfer run ahead of the synthesizer: the first message is
    // refused, and it is the only one sent.
    rig.receiver().reset();
    rig.receiver().setErrorAt (0, 0x12);
    rig.walkToStart (file.getFile());
    rig.synth.clearReceived();
    EXPECT_EQ (rig.transfer().message, errorText ("12"));
    EXPECT_EQ (rig.synth.getNumReceived(), 1u);
}

//==============================================================================
TEST_F (FirmwareTransferTest, CancelDuringAWaitStopsTheTransfer)
{
    // A wait far longer than the test, so that only the cancel can end it.
    const ScopedAckWait longWait (DemoBackgroundThread::defaultAckWaitMs, longAckWaitCount);
    UpdateFile file (UpdateFile::standard (5));
    rig.receiver().setSilentFrom (2);
    rig.walkToStart (file.getFile());

    const int boxesBefore = rig.numBoxes();
    FirmwareTestRig::click (page.getStartUpdateButton());
    ASSERT_TRUE (pumpUntil ([this] { return rig.receiver().getNumMessages() == 3; }));

    auto* window = dynamic_cast<juce::AlertWindow*> (juce::Component::getCurrentlyModalComponent());
    ASSERT_NE (window, nullptr);
    EXPECT_EQ (window->getName(), "Sending New Firmware to Vorsel");
    ASSERT_EQ (window->getNumButtons(), 1);

    const auto cancelled = juce::Time::getMillisecondCounterHiRes();
    window->triggerButtonClick ("Cancel");
    const auto box = rig.awaitBox (boxesBefore);
    const auto elapsed = juce::Time::getMillisecondCounterHiRes() - cancelled;

    EXPECT_EQ (box.title, "Firmware Update");
    EXPECT_EQ (box.icon, juce::MessageBoxIconType::InfoIcon);
    EXPECT_EQ (box.message, cancelledText);

    // Stopped on the request, not forced once the framework's cancel time-out had run out.
    EXPECT_LT (elapsed, (double) DemoBackgroundThread::cancelTimeoutMs);
    EXPECT_EQ (rig.receiver().getNumMessages(), 3);
    EXPECT_EQ (juce::Component::getCurrentlyModalComponent(), nullptr);
    expectReset();
}

TEST_F (FirmwareTransferTest, ProgressWindowShowsKilobytesSentAndTheShareOfTheFile)
{
    for (const auto& [endPosition, text] : { std::pair<size_t, const char*> { 2047, "1 kBytes" }, { 2048, "2 kBytes" } })
    {
        SCOPED_TRACE (text);
        auto bytes = UpdateFile::startMessage();
        bytes.insert (bytes.end() - 1, endPosition - bytes.size(), 0x55);
        UpdateFile::append (bytes, UpdateFile::dataMessage (0x17, 100));
        UpdateFile::append (bytes, UpdateFile::endMessage());

        // The start message alone is sent; the synthesizer keeps quiet and the wait outlasts
        // the test, so the window stays up.
        const ScopedAckWait longWait (DemoBackgroundThread::defaultAckWaitMs, longAckWaitCount);
        UpdateFile file (bytes);
        rig.receiver().reset();
        rig.receiver().setSilentFrom (0);
        rig.walkToStart (file.getFile());
        const int boxesBefore = rig.numBoxes();
        FirmwareTestRig::click (page.getStartUpdateButton());

        auto* window = dynamic_cast<juce::AlertWindow*> (juce::Component::getCurrentlyModalComponent());
        ASSERT_NE (window, nullptr);

        // The window shows its title and the status message to assistive technology too.
        const juce::String expected = juce::String ("Sending New Firmware to Vorsel. ") + text;
        EXPECT_TRUE (pumpUntil ([window, &expected] { return window->getDescription() == expected; }))
            << window->getDescription();

        juce::ProgressBar* bar = nullptr;

        for (auto* child : window->getChildren())
            if (auto* found = dynamic_cast<juce::ProgressBar*> (child))
                bar = found;

        ASSERT_NE (bar, nullptr);
        ASSERT_NE (bar->getAccessibilityHandler(), nullptr);
        EXPECT_DOUBLE_EQ (bar->getAccessibilityHandler()->getValueInterface()->getCurrentValue(),
                          (double) endPosition / (double) bytes.size());

        window->triggerButtonClick ("Cancel");
        EXPECT_EQ (rig.awaitBox (boxesBefore).message, cancelledText);
    }
}

TEST_F (FirmwareTransferTest, CancelAfterTheTransferEndedByItselfReportsItsOwnOutcome)
{
    // The framework reports Cancel when the thread was still running as the button was
    // pressed; if the thread then ends on its own outcome, that outcome is the one to show.
    const std::pair<juce::uint8, juce::String> cases[] = { { 0, completedText }, { 0x12, errorText ("12") } };

    for (const auto& [synthStatus, text] : cases)
    {
        rig.receiver().reset();

        if (synthStatus != 0)
            rig.receiver().setErrorAt (1, synthStatus);

        UpdateFile file (UpdateFile::standard (2));
        rig.walkToLoad();
        rig.load (file.getFile());

        DemoBackgroundThread transfer (&page, &rig.midiManager, &page.getAckEvent());
        transfer.startThread();
        ASSERT_TRUE (pumpUntil ([&transfer] { return ! transfer.isThreadRunning(); }));

        const int boxesBefore = rig.numBoxes();
        transfer.threadComplete (true);
        EXPECT_EQ (rig.awaitBox (boxesBefore).message, text);
    }
}

TEST_F (FirmwareTransferTest, ClosingThePageDuringATransferStopsTheThreadFirst)
{
    const ScopedAckWait longWait (DemoBackgroundThread::defaultAckWaitMs, longAckWaitCount);
    UpdateFile file (UpdateFile::standard (5));
    rig.receiver().setSilentFrom (1);
    rig.walkToStart (file.getFile());

    FirmwareTestRig::click (page.getStartUpdateButton());
    ASSERT_TRUE (pumpUntil ([this] { return rig.receiver().getNumMessages() == 2; }));
    ASSERT_NE (page.getTransfer(), nullptr);
    ASSERT_TRUE (page.getTransfer()->isThreadRunning());

    // As at shut-down: the window and its page go, then the MidiManager.
    // The thread stops on the request, not after the framework's time-out for stopping it.
    const auto closing = juce::Time::getMillisecondCounterHiRes();
    rig.editor.reset();
    EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - closing, (double) DemoBackgroundThread::cancelTimeoutMs);

    EXPECT_EQ (rig.midiManager.getFirmwarePage(), nullptr);
    pumpFor (200);
    EXPECT_EQ (rig.numBoxes(), 0);
    EXPECT_EQ (rig.receiver().getNumMessages(), 2);
}
