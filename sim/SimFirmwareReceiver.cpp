/*
 * Plays the synthesizer's end of a firmware transfer on the synthesizer's thread while tests read
 * and script it from others. The mutex guards all state. handle records each message and decides,
 * under the lock, which status to answer with. acknowledge then sends outside the lock, so a
 * scripted gap between duplicates blocks neither later messages nor a test's reads. Counters and
 * recorded times for one transfer are cleared only when the next start message arrives.
 */
#include "sim/SimFirmwareReceiver.h"

#include "midi/SysEx.h"

#include <thread>

SimFirmwareReceiver::SimFirmwareReceiver (AckSender sender)
    : sendAck (std::move (sender))
{
}

bool SimFirmwareReceiver::handle (const Bytes& message)
{
    const auto typeAt = [&message] (juce::uint8 type)
    {
        return message.size() > (size_t) SysEx::typeOffset && message[(size_t) SysEx::typeOffset] == type;
    };

    juce::uint8 status = 0;
    int gapMs = 0;
    bool duplicate = false;

    {
        const std::lock_guard<std::mutex> guard (lock);

        // Outside a transfer, only a start message is taken. Any other message is left to the
        // synthesizer, and the start message becomes message 0.
        if (! inTransfer)
        {
            if (! SysEx::isOfType (message.data(), message.size(), SysEx::firmwareUpdateStart))
                return false;

            inTransfer = true;
            ++numTransfers;
            numMessages = 0;
            receivedBytes.clear();
            arrivalTimes.clear();
            ackTimes.clear();
        }

        // The index is taken before the increment, so the first message is 0 and numMessages
        // always equals the count recorded so far.
        const int index = numMessages++;
        receivedBytes.insert (receivedBytes.end(), message.begin(), message.end());
        arrivalTimes.push_back (juce::Time::getMillisecondCounterHiRes());

        // The end message is recorded but never acknowledged, and it closes the transfer whatever
        // the scripting says.
        if (typeAt (SysEx::firmwareUpdateEnd))
        {
            inTransfer = false;
            return true;
        }

        // Silence is tested before the error index, so an error scripted at or after silentFrom is
        // never sent.
        if (silentFrom >= 0 && index >= silentFrom)
            return true;

        // A scripted error is still acknowledged once, or twice when duplicating, but it ends the
        // transfer. The next message is then only taken if it is a new start.
        if (index == errorIndex)
        {
            status = errorStatus;
            inTransfer = false;
        }

        // The duplication settings are copied under the lock so the sending below uses one
        // consistent pair even if a test changes them meanwhile.
        duplicate = duplicateAcks;
        gapMs = duplicateGapMs;
    }

    acknowledge (status, duplicate, gapMs);
    return true;
}

void SimFirmwareReceiver::acknowledge (juce::uint8 status, bool duplicate, int gapMs)
{
    // Each send counts and timestamps under the lock before handing the status over, so ackTimes
    // marks the moment just before the send.
    for (int i = 0; i < (duplicate ? 2 : 1); ++i)
    {
        // The gap sleep runs only before the second send and without the lock held.
        if (i > 0 && gapMs > 0)
            std::this_thread::sleep_for (std::chrono::milliseconds (gapMs));

        {
            const std::lock_guard<std::mutex> guard (lock);
            ++numAcksSent;
            ackTimes.push_back (juce::Time::getMillisecondCounterHiRes());
        }

        sendAck (status);
    }
}

//==============================================================================
void SimFirmwareReceiver::setErrorAt (int messageIndex, juce::uint8 status)
{
    const std::lock_guard<std::mutex> guard (lock);
    errorIndex = messageIndex;
    errorStatus = status;
}

void SimFirmwareReceiver::setSilentFrom (int messageIndex)
{
    const std::lock_guard<std::mutex> guard (lock);
    silentFrom = messageIndex;
}

void SimFirmwareReceiver::setDuplicateAcks (bool shouldDuplicate, int gapMs)
{
    const std::lock_guard<std::mutex> guard (lock);
    duplicateAcks = shouldDuplicate;
    duplicateGapMs = gapMs;
}

void SimFirmwareReceiver::sendUnaskedAck (juce::uint8 status)
{
    // This goes through the same counting, so it appears in numAcksSent and in ackTimes, even
    // outside any transfer.
    acknowledge (status, false, 0);
}

// Only the scripting and the transfer flag are cleared. The counts, bytes and times stay readable
// until the next start message.
void SimFirmwareReceiver::reset()
{
    const std::lock_guard<std::mutex> guard (lock);
    inTransfer = false;
    errorIndex = -1;
    errorStatus = 0;
    silentFrom = -1;
    duplicateAcks = false;
    duplicateGapMs = 0;
}

//==============================================================================
bool SimFirmwareReceiver::isInTransfer() const
{
    const std::lock_guard<std::mutex> guard (lock);
    return inTransfer;
}

int SimFirmwareReceiver::getNumTransfers() const
{
    const std::lock_guard<std::mutex> guard (lock);
    return numTransfers;
}

int SimFirmwareReceiver::getNumMessages() const
{
    const std::lock_guard<std::mutex> guard (lock);
    return numMessages;
}

SimFirmwareReceiver::Bytes SimFirmwareReceiver::getReceivedBytes() const
{
    const std::lock_guard<std::mutex> guard (lock);
    return receivedBytes;
}

std::vector<double> SimFirmwareReceiver::getArrivalTimes() const
{
    const std::lock_guard<std::mutex> guard (lock);
    return arrivalTimes;
}

std::vector<double> SimFirmwareReceiver::getAckTimes() const
{
    const std::lock_guard<std::mutex> guard (lock);
    return ackTimes;
}

int SimFirmwareReceiver::getNumAcksSent() const
{
    const std::lock_guard<std::mutex> guard (lock);
    return numAcksSent;
}
