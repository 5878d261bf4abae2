#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <atomic>
#include <memory>

class FirmwareUpdatePage;
class MidiManager;

/** Sends an accepted firmware update file to the synthesizer under a modal progress window.

    The file is read message by message on the thread; each message goes out unchanged, and
    after every message but FirmwareUpdateEnd the thread waits for the synthesizer's
    FirmwareAck, which the page receives on the message thread and hands over through its
    acknowledgement status and event. Once the thread has ended, the outcome is posted to the
    page as a BasicMessage.

    The page that starts a transfer owns it: it deletes it once the outcome has arrived, or
    stops and deletes it when the page itself goes first. */
class DemoBackgroundThread : public juce::ThreadWithProgressWindow
{
public:
    /** Outcomes besides 0 (completed) and the synthesizer's own codes 1 to 127. */
    enum Status : juce::uint8
    {
        completed         = 0,
        cancelled         = 250,
        fileOpenFailed    = 251,
        noMessageStart    = 252,
        messageTooLong    = 253,
        noAcknowledgement = 254
    };

    /** At most this many bytes stand between a message's F0 and its F7. */
    static constexpr int maxDataBytes = 8191;

    static constexpr int cancelTimeoutMs = 10000;
    static constexpr int defaultAckWaitMs = 4;
    static constexpr int defaultAckWaitCount = 1000;

    DemoBackgroundThread (FirmwareUpdatePage* page, MidiManager* midiManager, juce::WaitableEvent* ackEvent);
    ~DemoBackgroundThread() override;

    void run() override;
    void threadComplete (bool userPressedCancel) override;

    /** True once the outcome has been posted; the object may then be deleted. */
    bool hasCompleted() const noexcept { return outcomePosted; }

    /** The acknowledgement wait taken by transfers created from now on: this many waits of
        this many milliseconds each. Tests shorten it; the program keeps the default. */
    static void setAcknowledgementWait (int milliseconds, int count);

private:
    enum class Step { next, stop, stopRequested };

    bool readByte (juce::uint8& byte);

    /** Reads the next message whole into messageBuffer; returns its length, F0 and F7
        included, or 0 with status set. */
    int readMessage();

    Step awaitAcknowledgement();

    /** Reads, sends and, but for the end message, waits for one message of the file. */
    Step sendNextMessage();

    FirmwareUpdatePage* page;
    MidiManager* midiManager;
    juce::WaitableEvent* ackEvent;

    /** F0, up to maxDataBytes, F7. */
    std::array<juce::uint8, (size_t) maxDataBytes + 2> messageBuffer {};

    /** Open while run reads it; closed by run, or after a forced stop by whoever comes next. */
    std::unique_ptr<juce::InputStream> updateFile;
    juce::int64 fileSize = 0;

    juce::uint8 status = completed;

    const juce::String filePath;
    const int ackWaitMs;
    const int ackWaitCount;

    /** Set by run when it ends for a reason of its own rather than on a stop request. */
    std::atomic<bool> endedByItself { false };
    bool outcomePosted = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DemoBackgroundThread)
};
