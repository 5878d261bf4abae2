#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <mutex>
#include <vector>

/** The simulated synthesizer's side of a firmware transfer.

    A FirmwareUpdateStart (F0 3E 22, any device byte, type 0x15) begins a transfer; from then
    on every message is firmware, whatever its type byte, until the first one whose byte 4 is
    0x16 (FirmwareUpdateEnd). Each firmware message but the end message is answered with one
    FirmwareAck carrying a status: 0, unless scripted otherwise. A non-zero status ends the
    transfer, as the synthesizer gives up on it.

    Tests script the answers (an error code at message k, silence from message k, duplicated
    acknowledgements, an acknowledgement nobody asked for) and read back every byte
    of the transfer to compare it with the update file. Messages count from 0, the start
    message being message 0. */
class SimFirmwareReceiver
{
public:
    using Bytes = std::vector<juce::uint8>;

    /** Sends one FirmwareAck with this status, from the synthesizer's thread. */
    using AckSender = std::function<void (juce::uint8 status)>;

    explicit SimFirmwareReceiver (AckSender sendAck);

    /** Takes a message if it belongs to a transfer (answering it as scripted); returns
        false for anything else, which the synthesizer then handles itself. */
    bool handle (const Bytes& message);

    //==============================================================================
    /** Message k of a transfer gets this status instead of 0. */
    void setErrorAt (int messageIndex, juce::uint8 status);

    /** From message k on nothing is answered at all; -1 answers everything again. */
    void setSilentFrom (int messageIndex);

    /** Every acknowledgement is sent twice, the second this much after the first. */
    void setDuplicateAcks (bool shouldDuplicate, int gapMs = 0);

    /** Sends an acknowledgement now, asked for or not. */
    void sendUnaskedAck (juce::uint8 status);

    /** Back to answering every message with 0 at once, outside any transfer. */
    void reset();

    //==============================================================================
    bool isInTransfer() const;

    /** Transfers begun so far. */
    int getNumTransfers() const;

    /** The current or last transfer: its messages, and all of their bytes back to back. */
    int getNumMessages() const;
    Bytes getReceivedBytes() const;

    /** When each message of the current or last transfer was taken, in milliseconds
        (juce::Time::getMillisecondCounterHiRes). */
    std::vector<double> getArrivalTimes() const;

    /** When each acknowledgement of the current or last transfer was handed to the port, in
        the same milliseconds. */
    std::vector<double> getAckTimes() const;

    /** Acknowledgements sent so far, unasked ones included. */
    int getNumAcksSent() const;

private:
    void acknowledge (juce::uint8 status, bool duplicate, int gapMs);

    AckSender sendAck;

    mutable std::mutex lock;
    bool inTransfer = false;
    int numTransfers = 0;
    int numMessages = 0;
    Bytes receivedBytes;
    std::vector<double> arrivalTimes;
    std::vector<double> ackTimes;
    int numAcksSent = 0;

    int errorIndex = -1;
    juce::uint8 errorStatus = 0;
    int silentFrom = -1;
    bool duplicateAcks = false;
    int duplicateGapMs = 0;

    JUCE_DECLARE_NON_COPYABLE (SimFirmwareReceiver)
};
