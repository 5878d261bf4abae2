#include "firmware/DemoBackgroundThread.h"

#include "firmware/BasicMessage.h"
#include "firmware/FirmwareUpdatePage.h"
#include "midi/MidiManager.h"
#include "midi/SysEx.h"

namespace
{
    std::atomic<int> ackWaitMilliseconds { DemoBackgroundThread::defaultAckWaitMs };
    std::atomic<int> ackWaitRepeats { DemoBackgroundThread::defaultAckWaitCount };

    constexpr int readBufferSize = 8192;

    /** A message needs this length, F0 and F7 included, to hold a type byte. */
    constexpr int shortestTypedLength = SysEx::typeOffset + 2;
}

DemoBackgroundThread::DemoBackgroundThread (FirmwareUpdatePage* pageToReport, MidiManager* midiManagerToUse,
                                            juce::WaitableEvent* ackEventToWaitOn)
    : juce::ThreadWithProgressWindow ("Sending New Firmware to Vorsel", true, true, cancelTimeoutMs),
      page (pageToReport),
      midiManager (midiManagerToUse),
      ackEvent (ackEventToWaitOn),
      filePath (pageToReport->getFirmwareFilePath()),
      ackWaitMs (ackWaitMilliseconds.load()),
      ackWaitCount (ackWaitRepeats.load())
{
    setStatusMessage ("Getting ready...");
}

DemoBackgroundThread::~DemoBackgroundThread()
{
    // The thread must not outlive what it points to, nor run on a half-destroyed object.
    stopThread (cancelTimeoutMs);
    updateFile.reset();
}

void DemoBackgroundThread::setAcknowledgementWait (int milliseconds, int count)
{
    ackWaitMilliseconds = milliseconds;
    ackWaitRepeats = count;
}

bool DemoBackgroundThread::readByte (juce::uint8& byte)
{
    return updateFile->read (&byte, 1) == 1;
}

int DemoBackgroundThread::readMessage()
{
    juce::uint8 byte = 0;

    if (! readByte (byte) || byte != SysEx::start)
    {
        status = noMessageStart;
        return 0;
    }

    int length = 0;
    messageBuffer[(size_t) length++] = SysEx::start;

    // A file that ends inside a message is as broken as a message without its F7.
    while (readByte (byte))
    {
        if (byte == SysEx::end)
        {
            messageBuffer[(size_t) length++] = SysEx::end;
            return length;
        }

        if (length - 1 == maxDataBytes)
            break;

        messageBuffer[(size_t) length++] = byte;
    }

    status = messageTooLong;
    return 0;
}

DemoBackgroundThread::Step DemoBackgroundThread::awaitAcknowledgement()
{
    for (int i = 0; i < ackWaitCount; ++i)
    {
        if (threadShouldExit())
            return Step::stopRequested;

        if (ackEvent->wait (ackWaitMs))
        {
            status = page->getAckStatus();
            return status == completed ? Step::next : Step::stop;
        }
    }

    status = noAcknowledgement;
    return Step::stop;
}

DemoBackgroundThread::Step DemoBackgroundThread::sendNextMessage()
{
    const int length = readMessage();

    if (length == 0)
        return Step::stop;

    const auto position = updateFile->getPosition();
    setProgress (fileSize > 0 ? (double) position / (double) fileSize : 1.0);
    setStatusMessage (juce::String (position / 1024) + " kBytes");

    // A message too short to hold a type byte is not the end message: it awaits its
    // acknowledgement like any other.
    const bool isEnd = length >= shortestTypedLength
                        && messageBuffer[(size_t) SysEx::typeOffset] == SysEx::firmwareUpdateEnd;

    // Forget any earlier acknowledgement before the send, not after: a fast synthesizer
    // answers before the send returns.
    if (! isEnd)
        page->clearAck();

    midiManager->sendMessage (SysEx::toMidiMessage (messageBuffer.data(), (size_t) length));

    if (isEnd)
        return Step::stop;

    const auto step = awaitAcknowledgement();

    if (step == Step::next && threadShouldExit())
        return Step::stopRequested;

    return step;
}

void DemoBackgroundThread::run()
{
    setStatusMessage ("Opening Firmware Update File");

    // An acknowledgement left over from earlier must not answer this transfer's first message.
    page->clearAck();

    auto file = std::make_unique<juce::FileInputStream> (juce::File (filePath));

    if (file->failedToOpen())
    {
        status = fileOpenFailed;
        endedByItself = true;
        return;
    }

    fileSize = file->getTotalLength();
    updateFile = std::make_unique<juce::BufferedInputStream> (file.release(), readBufferSize, true);

    auto step = Step::next;

    while (step == Step::next)
        step = sendNextMessage();

    updateFile.reset();
    endedByItself = (step != Step::stopRequested);
}

void DemoBackgroundThread::threadComplete (bool userPressedCancel)
{
    // Cancel is the outcome only when the thread did stop on it; an outcome of its own that
    // came first (the end message sent, an error) is the one to report.
    if (userPressedCancel && ! endedByItself)
        status = cancelled;

    updateFile.reset();
    outcomePosted = true;
    page->postMessage (new BasicMessage (status));
}
