#include "RecordingPortLayer.h"
#include "TestHelpers.h"

#include "midi/MidiManager.h"
#include "sim/VirtualMidiPortLayer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

namespace
{
    using Bytes = std::vector<juce::uint8>;

    Bytes bytesOf (const juce::MidiMessage& message)
    {
        return Bytes (message.getRawData(), message.getRawData() + message.getRawDataSize());
    }

    juce::MidiMessage sysEx (const Bytes& bytes)
    {
        return juce::MidiMessage (bytes.data(), (int) bytes.size());
    }

    /** What one virtual output was sent, and whether every send came on the message thread. */
    struct OutputRecord
    {
        std::mutex lock;
        std::vector<Bytes> messages;
        bool allOnMessageThread = true;

        VirtualMidiPortLayer::Receiver receiver()
        {
            return [this] (const juce::MidiMessage& message)
            {
                const std::lock_guard<std::mutex> guard (lock);
                messages.push_back (bytesOf (message));
                allOnMessageThread = allOnMessageThread && juce::MessageManager::existsAndIsCurrentThread();
            };
        }

        std::vector<Bytes> get()
        {
            const std::lock_guard<std::mutex> guard (lock);
            return messages;
        }

        size_t size()
        {
            const std::lock_guard<std::mutex> guard (lock);
            return messages.size();
        }
    };

    /** Three inputs and two outputs: enough to tell the synthesizer input, the thru input
        and a stranger apart, and to see which output a message went to. */
    class MidiManagerTest : public ::testing::Test
    {
    protected:
        MidiManagerTest()
        {
            ports.addInput ("Keyboard");
            ports.addInput ("Vorsel In");
            ports.addInput ("Other In");
            ports.addOutput ("Out A", outA.receiver());
            ports.addOutput ("Out B", outB.receiver());
        }

        /** Sends from the peer side of an input and waits until it has been handled. */
        void sendFrom (const juce::String& input, const juce::MidiMessage& message)
        {
            ASSERT_TRUE (ports.sendToInput (input, message));
            ports.waitUntilInputsIdle();
            ASSERT_TRUE (pumpPosted());
        }

        VirtualMidiPortLayer ports;
        OutputRecord outA, outB;
        MidiManager manager { ports };
    };

    const juce::MidiMessage noteOn = juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100);
}

TEST (MidiManagerSmoke, SendsNothingWithoutOutput)
{
    VirtualMidiPortLayer ports;
    std::vector<juce::MidiMessage> got;
    ports.addOutput ("Out", [&got] (const juce::MidiMessage& m) { got.push_back (m); });
    MidiManager manager (ports);
    manager.sendMessage (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100));
    EXPECT_TRUE (got.empty());
    manager.setOutputDevice (0);
    manager.sendMessage (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100));
    EXPECT_EQ (got.size(), 1u);
}

TEST_F (MidiManagerTest, StartsWithDeviceId17AndNothingOpen)
{
    EXPECT_EQ (manager.getDeviceId(), 17);
    EXPECT_EQ (manager.getSynthInputIndex(), 0);
    EXPECT_EQ (manager.getThruInputIndex(), 0);
    EXPECT_FALSE (manager.hasOutput());

    for (const auto& name : ports.getInputNames())
        EXPECT_FALSE (ports.isInputEnabled (name)) << name;
}

TEST_F (MidiManagerTest, OutputIsChosenByZeroBasedPositionAndClosedByAnyPositionOutsideTheList)
{
    const Bytes message { 0xF0, 0x3E, 0x22, 0x11, 0x34, 0x00, 0x00, 0x00, 0xF7 };

    manager.setOutputDevice (1);
    manager.sendMessage (sysEx (message));
    EXPECT_EQ (outB.get(), std::vector<Bytes> { message });
    EXPECT_EQ (outA.size(), 0u);

    manager.setOutputDevice (0);
    manager.sendMessage (sysEx (message));
    EXPECT_EQ (outA.get(), std::vector<Bytes> { message });
    EXPECT_EQ (outB.size(), 1u);

    for (const int position : { -1, 2, 99 })
    {
        manager.setOutputDevice (0);
        ASSERT_TRUE (manager.hasOutput());
        manager.setOutputDevice (position);
        EXPECT_FALSE (manager.hasOutput()) << position;
        manager.sendMessage (sysEx (message));
    }

    EXPECT_EQ (outA.size(), 1u);
    EXPECT_EQ (outB.size(), 1u);
}

TEST_F (MidiManagerTest, ThruInputForwardsEveryKindOfMessageUnchangedAndNothingElse)
{
    manager.setOutputDevice (0);
    manager.setSynthInputDevice (2);
    manager.setThruInputDevice (1);

    // A foreign device byte, a controller, a note and an unknown SysEx: all go through as they are.
    const std::vector<Bytes> sent {
        { 0x90, 0x3C, 0x64 },
        { 0xB3, 0x07, 0x20 },
        { 0xF0, 0x3E, 0x22, 0x05, 0x10, 0x00, 0x00, 0x01, 0x02, 0xF7 },
        { 0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7 },
    };

    for (const auto& bytes : sent)
        sendFrom ("Keyboard", juce::MidiMessage (bytes.data(), (int) bytes.size()));

    EXPECT_EQ (outA.get(), sent);

    // Neither the synthesizer input nor an input that is not chosen is forwarded.
    sendFrom ("Vorsel In", noteOn);
    sendFrom ("Other In", noteOn);
    EXPECT_EQ (outA.size(), sent.size());
}

TEST_F (MidiManagerTest, NothingIsForwardedWithoutAnOutput)
{
    manager.setThruInputDevice (1);
    sendFrom ("Keyboard", noteOn);
    EXPECT_EQ (outA.size() + outB.size(), 0u);

    // Once an output opens, the next message goes through: the thru input was listening all along.
    manager.setOutputDevice (1);
    sendFrom ("Keyboard", noteOn);
    EXPECT_EQ (outB.size(), 1u);

    manager.setOutputDevice (-1);
    sendFrom ("Keyboard", noteOn);
    EXPECT_EQ (outA.size() + outB.size(), 1u);
}

TEST_F (MidiManagerTest, MessagesFromAnInputThreadArriveOnTheMessageThreadInOrder)
{
    manager.setOutputDevice (0);
    manager.setThruInputDevice (3);

    constexpr int count = 500;
    std::vector<Bytes> expected;

    // The peer sends from a thread of its own while the message thread keeps dispatching.
    std::thread peer ([this]
    {
        for (int i = 0; i < count; ++i)
            ports.sendToInput ("Other In", juce::MidiMessage::controllerEvent (1, i % 120, i % 128));
    });

    for (int i = 0; i < count; ++i)
        expected.push_back (bytesOf (juce::MidiMessage::controllerEvent (1, i % 120, i % 128)));

    ASSERT_TRUE (pumpUntil ([this] { return outA.size() >= (size_t) count; }, 10000));
    peer.join();

    EXPECT_EQ (outA.get(), expected);
    EXPECT_TRUE (outA.allOnMessageThread);
}

TEST_F (MidiManagerTest, FormerInputStaysEnabledButIsNoLongerHeard)
{
    manager.setOutputDevice (0);
    manager.setThruInputDevice (1);
    manager.setThruInputDevice (3);

    EXPECT_TRUE (ports.isInputEnabled ("Keyboard"));
    EXPECT_TRUE (ports.isInputEnabled ("Other In"));
    EXPECT_EQ (manager.getThruInputIndex(), 3);

    sendFrom ("Keyboard", noteOn);
    EXPECT_EQ (outA.size(), 0u);

    sendFrom ("Other In", noteOn);
    EXPECT_EQ (outA.size(), 1u);

    manager.setThruInputDevice (0);
    EXPECT_EQ (manager.getThruInputIndex(), 0);
    sendFrom ("Other In", noteOn);
    EXPECT_EQ (outA.size(), 1u);
}

TEST_F (MidiManagerTest, StoredPositionsFollowTheInputListAsItIsNow)
{
    manager.setOutputDevice (0);
    manager.setSynthInputDevice (3);   // "Other In"
    manager.setThruInputDevice (2);    // "Vorsel In"

    ports.removeInput ("Vorsel In");
    ASSERT_EQ (ports.getInputNames(), juce::StringArray ("Keyboard", "Other In"));

    // Position 2 now names "Other In": its messages are forwarded, although it was chosen as
    // the synthesizer input.
    sendFrom ("Other In", noteOn);
    EXPECT_EQ (outA.size(), 1u);

    // Now position 2 lies outside the list: nothing is forwarded, though "Other In" is still heard.
    ports.removeInput ("Keyboard");
    sendFrom ("Other In", noteOn);
    EXPECT_EQ (outA.size(), 1u);

    // A port plugged in at position 2 was never listened to.
    ports.addInput ("Late In");
    sendFrom ("Late In", noteOn);
    sendFrom ("Other In", noteOn);
    EXPECT_EQ (outA.size(), 1u);
}

TEST (MidiManagerPorts, PositionOutsideTheListEnablesAndSubscribesNothing)
{
    RecordingPortLayer ports;
    ports.virtualPorts().addInput ("Only In");
    MidiManager manager (ports);

    manager.setSynthInputDevice (2);
    manager.setThruInputDevice (7);

    EXPECT_EQ (manager.getSynthInputIndex(), 2);
    EXPECT_EQ (manager.getThruInputIndex(), 7);
    EXPECT_FALSE (ports.isInputEnabled ("Only In"));

    // An empty name reaching the ports would mean every input to the framework.
    for (const auto& entry : ports.getLog())
        EXPECT_FALSE (entry.endsWith ("''")) << entry;

    EXPECT_TRUE (ports.getLog().isEmpty());

    // Leaving such a position touches nothing either.
    manager.setSynthInputDevice (1);
    EXPECT_EQ (ports.getLog(), juce::StringArray ("enable 'Only In'", "add 'Only In'"));
}

TEST (MidiManagerPorts, ChoosingAnInputEnablesItOnlyOnce)
{
    RecordingPortLayer ports;
    ports.virtualPorts().addInput ("A");
    ports.virtualPorts().addInput ("B");
    MidiManager manager (ports);

    manager.setSynthInputDevice (1);
    manager.setSynthInputDevice (2);
    manager.setSynthInputDevice (1);

    EXPECT_EQ (ports.getLog(), juce::StringArray ({ "enable 'A'", "add 'A'",
                                                    "remove 'A'", "enable 'B'", "add 'B'",
                                                    "remove 'B'", "add 'A'" }));
}

TEST (MidiManagerPorts, DestructorLeavesEveryInputBeforeClosingTheOutput)
{
    RecordingPortLayer ports;
    auto& virtualPorts = ports.virtualPorts();
    virtualPorts.addInput ("A");
    virtualPorts.addInput ("B");
    virtualPorts.addOutput ("Out", [] (const juce::MidiMessage&) {});

    {
        MidiManager manager (ports);
        manager.setOutputDevice (0);
        manager.setSynthInputDevice (1);
        manager.setThruInputDevice (2);
    }

    const auto log = ports.getLog();
    const auto closed = log.indexOf ("close virtual-output-0");
    ASSERT_GE (closed, 0) << log.joinIntoString (", ");

    for (const auto* name : { "remove 'A'", "remove 'B'" })
    {
        const auto removed = log.indexOf (name);
        EXPECT_GE (removed, 0) << name;
        EXPECT_LT (removed, closed) << name;
    }

    // Nothing is subscribed any more: what the inputs still deliver reaches nobody.
    virtualPorts.sendToInput ("A", noteOn);
    virtualPorts.waitUntilInputsIdle();
    pumpFor (20);
}

TEST (MidiManagerPorts, SendsFromTwoThreadsNeverOverlapAndNeverOutliveTheOutput)
{
    RecordingPortLayer ports;
    std::atomic<int> received { 0 };
    ports.virtualPorts().addOutput ("Out A", [&received] (const juce::MidiMessage&) { ++received; });
    ports.virtualPorts().addOutput ("Out B", [&received] (const juce::MidiMessage&) { ++received; });
    ports.setSendDuration (std::chrono::microseconds (200));

    MidiManager manager (ports);
    manager.setOutputDevice (0);

    // A firmware transfer thread sending while the message thread sends and switches outputs.
    std::atomic<bool> stop { false };
    std::thread transfer ([&]
    {
        const Bytes data { 0xF0, 0x3E, 0x22, 0x11, 0x15, 0x00, 0x01, 0x02, 0x03, 0xF7 };

        while (! stop)
            manager.sendMessage (sysEx (data));
    });

    for (int i = 0; i < 200; ++i)
    {
        manager.sendMessage (noteOn);
        manager.setOutputDevice (i % 3 == 2 ? -1 : i % 2);
    }

    stop = true;
    transfer.join();

    EXPECT_GT (received.load(), 0);
    EXPECT_FALSE (ports.sendsOverlapped());
    EXPECT_FALSE (ports.outputDestroyedWhileSending());
}

TEST (MidiManagerPorts, MessagesPostedBeforeTheManagerWentAreDropped)
{
    VirtualMidiPortLayer ports;
    ports.addInput ("In");
    std::atomic<int> forwarded { 0 };
    ports.addOutput ("Out", [&forwarded] (const juce::MidiMessage&) { ++forwarded; });

    {
        MidiManager manager (ports);
        manager.setOutputDevice (0);
        manager.setThruInputDevice (1);

        // Posted to the message thread, but not yet delivered when the manager goes.
        for (int i = 0; i < 20; ++i)
            ports.sendToInput ("In", noteOn);

        ports.waitUntilInputsIdle();
    }

    pumpFor (50);
    EXPECT_EQ (forwarded.load(), 0);
}
