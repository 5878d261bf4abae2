/*
 * Checks the simulated synthesizer end to end through virtual ports. The fixture opens the layer's
 * output, enables and listens on the synthesizer's input, and collects each reply with its arrival
 * time under one mutex shared with the waiting helpers. Tests configure the synthesizer, send
 * request bytes and compare the replies byte for byte. Replies build up for the whole test and are
 * never cleared, so every count is a running total.
 */
#include "sim/SimulatedSynth.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

namespace
{
    using Bytes = SimulatedSynth::Bytes;

    const Bytes systemInfoRequest   { 0xF0, 0x3E, 0x22, 0x11, 0x34, 0x00, 0x00, 0x00, 0xF7 };
    const Bytes serialNumberRequest { 0xF0, 0x3E, 0x22, 0x11, 0x38, 0x00, 0x00, 0x00, 0xF7 };

    /** Talks to the simulated synthesizer over its virtual ports, as the program does: sends on
        its output, and collects its replies from its input with their arrival times. */
    class SimulatedSynthTest : public ::testing::Test, private MidiPortLayer::InputCallback
    {
    protected:
        SimulatedSynthTest()
        {
            // getOutputs()[0] is the synthesizer's port, which the first test shows to be the only
            // output.
            output = ports.openOutput (ports.getOutputs()[0].identifier);
            ports.setInputEnabled (synth.getPortName(), true);
            ports.addInputCallback (synth.getPortName(), this);
        }

        ~SimulatedSynthTest() override
        {
            // Runs before any member is destroyed, so the callback is removed before output, synth
            // and ports are torn down in reverse declaration order.
            ports.removeInputCallback (synth.getPortName(), this);
        }

        void send (const Bytes& bytes)
        {
            output->sendMessageNow (juce::MidiMessage (bytes.data(), (int) bytes.size()));
        }

        /** Waits for this many replies in all; returns what arrived by then. */
        std::vector<Bytes> replies (size_t count)
        {
            std::unique_lock<std::mutex> lock (mutex);
            // count is a running total: after one earlier reply, replies (2) waits for one more
            // and returns both. On the 20-second timeout it returns whatever arrived, so callers
            // check the size.
            arrived.wait_for (lock, std::chrono::seconds (20), [&] { return collected.size() >= count; });
            return collected;
        }

        /** Waits until the synthesizer has handled all it was sent, then a little for stray replies. */
        std::vector<Bytes> repliesAfterHandling (size_t handled)
        {
            EXPECT_TRUE (synth.waitForHandled (handled));
            ports.waitUntilInputsIdle();
            // Once the synthesizer is done and the inputs are idle, replies (0) returns at once
            // with all replies so far, which lets a test assert that nothing was sent.
            return replies (0);
        }

        double lastArrivalMs()
        {
            const std::lock_guard<std::mutex> lock (mutex);
            return arrivalMs;
        }

        VirtualMidiPortLayer ports;
        SimulatedSynth synth { ports };
        std::unique_ptr<MidiPortLayer::Output> output;

    private:
        void handleIncomingMidiMessage (const juce::String& source, const juce::MidiMessage& message) override
        {
            {
                const std::lock_guard<std::mutex> lock (mutex);
                EXPECT_EQ (source, synth.getPortName());
                collected.emplace_back (message.getRawData(), message.getRawData() + message.getRawDataSize());
                arrivalMs = juce::Time::getMillisecondCounterHiRes();
            }

            arrived.notify_all();
        }

        std::mutex mutex;
        std::condition_variable arrived;
        std::vector<Bytes> collected;
        double arrivalMs = 0;
    };
}

TEST_F (SimulatedSynthTest, SitsOnAPortPairNamedVorsel)
{
    EXPECT_TRUE (ports.getInputNames().contains (synth.getPortName()));
    EXPECT_EQ (ports.getOutputNames(), juce::StringArray (synth.getPortName()));
    EXPECT_TRUE (synth.getPortName().contains ("Vorsel"));
    EXPECT_EQ (synth.getDeviceId(), 17);
}

TEST_F (SimulatedSynthTest, AnswersSystemInfoWithItsVersionsAsThreeSevenBitGroups)
{
    // Each value goes out as three seven-bit groups, high first: 0xFFFF = 3*16384 + 127*128 + 127
    // gives 03 7F 7F at byte 19, 0x0105 = 2*128 + 5 gives 00 02 05 at byte 22, and 0x10AB = 33*128
    // + 43 gives 00 21 2B at byte 27.
    synth.setVersions (0x0105, 0xFFFF, 0x10AB, 2);
    send (systemInfoRequest);

    const auto got = replies (1);
    ASSERT_EQ (got.size(), 1u);

    Bytes expected (31, 0x00);
    const Bytes header { 0xF0, 0x3E, 0x22, 0x11, 0x54, 0x00, 0x00, 0x00 };
    std::copy (header.begin(), header.end(), expected.begin());
    const Bytes controlPanel { 0x03, 0x7F, 0x7F }, software { 0x00, 0x02, 0x05 }, fpga { 0x00, 0x21, 0x2B };
    std::copy (controlPanel.begin(), controlPanel.end(), expected.begin() + 19);
    std::copy (software.begin(), software.end(), expected.begin() + 22);
    expected[25] = 2;
    std::copy (fpga.begin(), fpga.end(), expected.begin() + 27);
    expected[30] = 0xF7;

    EXPECT_EQ (got[0], expected);
}

TEST_F (SimulatedSynthTest, AnswersSerialNumberWithItsDigitValues)
{
    synth.setSerialNumber ({ { 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 9 } });
    send (serialNumberRequest);

    const auto got = replies (1);
    ASSERT_EQ (got.size(), 1u);
    EXPECT_EQ (got[0], Bytes ({ 0xF0, 0x3E, 0x22, 0x11, 0x58, 0x00, 0x00, 0x00,
                                9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 9, 0xF7 }));
}

TEST_F (SimulatedSynthTest, AnswersOnlyRequestsCarryingItsOwnDeviceId)
{
    synth.setDeviceId (3);

    // The stock requests carry 0x11 at byte 3, so after setDeviceId (3) only the copy with byte 3
    // set to 3 is answered, and the reply echoes 3.
    Bytes toOther = systemInfoRequest;
    send (toOther);
    EXPECT_TRUE (repliesAfterHandling (1).empty());

    Bytes toIt = serialNumberRequest;
    toIt[3] = 3;
    send (toIt);

    const auto got = replies (1);
    ASSERT_EQ (got.size(), 1u);
    EXPECT_EQ (got[0].size(), 20u);
    EXPECT_EQ (got[0][3], 3);
    EXPECT_EQ (got[0][4], 0x58);
}

TEST_F (SimulatedSynthTest, RecordsEverythingItReceivesByteForByte)
{
    const std::vector<Bytes> sent {
        systemInfoRequest,
        { 0x90, 0x3C, 0x40 },
        { 0xF0, 0x3E, 0x22, 0x11, 0x12, 0x00, 0x00, 0x16, 0x01, 0xF7 },
        { 0xF0, 0x01, 0xF7 },
    };

    for (const auto& bytes : sent)
        send (bytes);

    ASSERT_TRUE (synth.waitForHandled (sent.size()));
    EXPECT_EQ (synth.getReceived(), sent);
    EXPECT_EQ (synth.getNumReceived(), sent.size());
    // Of the four messages, only the SystemInfo request gets a reply; clearReceived empties the
    // sent log as well.
    EXPECT_EQ (synth.getSent().size(), 1u);

    synth.clearReceived();
    EXPECT_TRUE (synth.getReceived().empty());
    EXPECT_TRUE (synth.getSent().empty());
}

TEST_F (SimulatedSynthTest, DroppedRepliesAreNotSentThenAnsweringResumes)
{
    // Two replies are swallowed, one for each request, and the third request is answered again.
    synth.dropReplies (2);
    send (systemInfoRequest);
    send (serialNumberRequest);
    EXPECT_TRUE (repliesAfterHandling (2).empty());
    EXPECT_TRUE (synth.getSent().empty());

    send (serialNumberRequest);
    ASSERT_EQ (replies (1).size(), 1u);
}

TEST_F (SimulatedSynthTest, DroppingEveryReplyLastsUntilCleared)
{
    synth.dropReplies (-1);

    for (int i = 0; i < 3; ++i)
        send (systemInfoRequest);

    EXPECT_TRUE (repliesAfterHandling (3).empty());

    synth.dropReplies (0);
    send (systemInfoRequest);
    EXPECT_EQ (replies (1).size(), 1u);
}

TEST_F (SimulatedSynthTest, TruncatedReplyIsCutShortAndStillEndsWithF7)
{
    // The next single reply is cut to 19 bytes with F7 kept last, so only ten of the eleven digits
    // survive, here the default 0 to 9; the reply after it is whole at 20 bytes.
    synth.truncateReplies (1, 19);
    send (serialNumberRequest);
    send (serialNumberRequest);

    const auto got = replies (2);
    ASSERT_EQ (got.size(), 2u);
    EXPECT_EQ (got[0], Bytes ({ 0xF0, 0x3E, 0x22, 0x11, 0x58, 0x00, 0x00, 0x00,
                                0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0xF7 }));
    EXPECT_EQ (got[1].size(), 20u);
}

TEST_F (SimulatedSynthTest, ReplyCanCarryAnotherDeviceId)
{
    // Only byte 3 changes and the reply keeps its 31 bytes; std::nullopt returns to the
    // synthesizer's own 0x11.
    synth.setReplyDeviceId (5);
    send (systemInfoRequest);

    auto got = replies (1);
    ASSERT_EQ (got.size(), 1u);
    EXPECT_EQ (got[0][3], 5);
    EXPECT_EQ (got[0].size(), 31u);

    synth.setReplyDeviceId (std::nullopt);
    send (systemInfoRequest);
    got = replies (2);
    ASSERT_EQ (got.size(), 2u);
    EXPECT_EQ (got[1][3], 0x11);
}

TEST_F (SimulatedSynthTest, DelayedReplyComesNoSoonerThanTheDelay)
{
    synth.setReplyDelay (300);
    const auto sentAt = juce::Time::getMillisecondCounterHiRes();
    send (systemInfoRequest);

    ASSERT_EQ (replies (1).size(), 1u);
    // Measured from just before sending to the callback's arrival time, with 5 ms of slack under
    // the 300 ms delay.
    EXPECT_GE (lastArrivalMs() - sentAt, 295.0);
}

TEST_F (SimulatedSynthTest, UnsolicitedMessagesAndFramesCarryItsDeviceId)
{
    synth.setDeviceId (9);
    // frame puts 0x00 between the type and the next two arguments; with the last flag set, one
    // more byte (0x01 here) comes before F7.
    const auto frame = synth.frame (0x10, 0x01, 0x02, { 0x03 });
    EXPECT_EQ (frame, Bytes ({ 0xF0, 0x3E, 0x22, 0x09, 0x10, 0x00, 0x01, 0x02, 0x03, 0xF7 }));

    const auto withSum = synth.frame (0x42, 0x00, 0x05, { 0x40, 0x41 }, true);
    EXPECT_EQ (withSum, Bytes ({ 0xF0, 0x3E, 0x22, 0x09, 0x42, 0x00, 0x00, 0x05, 0x40, 0x41, 0x01, 0xF7 }));

    synth.sendUnsolicited (frame);
    const auto got = replies (1);
    ASSERT_EQ (got.size(), 1u);
    EXPECT_EQ (got[0], frame);
}
