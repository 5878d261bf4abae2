/*
 * Tests the in-memory MIDI port layer, which stands in for real ports. Outputs deliver to a
 * receiver function on the sending thread. Inputs fed through sendToInput reach their registered
 * callbacks on a separate thread. Collector records each delivery under a mutex, and
 * waitUntilInputsIdle is called before counting so that asynchronous delivery has finished. The
 * tests also cover port order, lookup failures, enabling, callback removal while messages are in
 * flight, and removing a port.
 */
#include "sim/VirtualMidiPortLayer.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace
{
    /** Collects what an input delivers, with the thread it came on. */
    struct Collector final : public MidiPortLayer::InputCallback
    {
        // This runs on the input's delivery thread, so every record is made under the lock.
        void handleIncomingMidiMessage (const juce::String& sourceName, const juce::MidiMessage& message) override
        {
            const std::lock_guard<std::mutex> lock (mutex);
            sources.add (sourceName);
            // Byte 1 of a note-on message is the note number, which the tests use as a sequence
            // tag.
            messages.push_back (message.getRawData()[1]);
            threads.push_back (std::this_thread::get_id());
        }

        // Takes the lock because the test thread polls this while delivery may still be appending.
        size_t size()
        {
            const std::lock_guard<std::mutex> lock (mutex);
            return messages.size();
        }

        std::mutex mutex;
        juce::StringArray sources;
        std::vector<int> messages;
        std::vector<std::thread::id> threads;
    };

    // Channel 1, velocity 64. The number must stay within 0–127 to be a valid note.
    juce::MidiMessage note (int number) { return juce::MidiMessage::noteOn (1, number, (juce::uint8) 64); }
}

TEST (VirtualMidiPortLayer, ListsPortsInTheOrderAddedWithDistinctOutputIdentifiers)
{
    VirtualMidiPortLayer ports;
    ports.addInput ("In 1");
    ports.addInput ("In 2");
    ports.addOutput ("Out", {});
    ports.addOutput ("Out", {});

    EXPECT_EQ (ports.getInputNames(), juce::StringArray ("In 1", "In 2"));

    const auto outputs = ports.getOutputs();
    ASSERT_EQ (outputs.size(), 2);
    EXPECT_EQ (outputs[0].name, "Out");
    EXPECT_EQ (outputs[1].name, "Out");
    // Outputs may share a name, so only the identifier tells them apart when opening one.
    EXPECT_NE (outputs[0].identifier, outputs[1].identifier);
    EXPECT_EQ (ports.getOutputNames(), juce::StringArray ("Out", "Out"));

    // Unknown or empty identifiers and input names fail by returning null or false, without
    // throwing.
    EXPECT_EQ (ports.openOutput ("no such identifier"), nullptr);
    EXPECT_EQ (ports.openOutput ({}), nullptr);
    EXPECT_FALSE (ports.sendToInput ("No such input", note (1)));
    EXPECT_FALSE (ports.sendToInput ({}, note (1)));
}

TEST (VirtualMidiPortLayer, OutputHandsEveryMessageToItsReceiverAtOnceAndOutlivesItsRemoval)
{
    VirtualMidiPortLayer ports;
    std::vector<int> got;
    ports.addOutput ("Out", [&got] (const juce::MidiMessage& m) { got.push_back (m.getNoteNumber()); });

    auto output = ports.openOutput (ports.getOutputs()[0].identifier);
    ASSERT_NE (output, nullptr);

    output->sendMessageNow (note (10));
    // Delivery is synchronous: the receiver has run before sendMessageNow returns.
    EXPECT_EQ (got, std::vector<int> { 10 });

    ports.removeOutput ("Out");
    EXPECT_TRUE (ports.getOutputs().isEmpty());
    // An opened output keeps delivering to its receiver after its port is removed from the list.
    output->sendMessageNow (note (11));
    EXPECT_EQ (got, std::vector<int> ({ 10, 11 }));
}

TEST (VirtualMidiPortLayer, InputDeliversInOrderOnAThreadOfItsOwn)
{
    VirtualMidiPortLayer ports;
    ports.addInput ("In");
    Collector collector;

    ports.setInputEnabled ("In", true);
    ports.addInputCallback ("In", &collector);
    // If the duplicate were registered, each message would arrive twice and the count would be
    // 200.
    ports.addInputCallback ("In", &collector);   // added once only

    for (int i = 0; i < 100; ++i)
        ASSERT_TRUE (ports.sendToInput ("In", note (i)));

    // Without this wait the count below could be read before the delivery thread catches up.
    ports.waitUntilInputsIdle();

    ASSERT_EQ (collector.size(), 100u);

    for (int i = 0; i < 100; ++i)
        EXPECT_EQ (collector.messages[(size_t) i], i);

    EXPECT_EQ (collector.sources[0], "In");
    // Every message arrives on the same thread, and it is never the sender's.
    EXPECT_NE (collector.threads[0], std::this_thread::get_id());

    for (const auto& id : collector.threads)
        EXPECT_EQ (id, collector.threads[0]);
}

TEST (VirtualMidiPortLayer, OnlyAnEnabledInputTakesCallbacksAndDelivers)
{
    VirtualMidiPortLayer ports;
    ports.addInput ("In");
    Collector collector;

    EXPECT_FALSE (ports.isInputEnabled ("In"));
    // A callback added while the input is disabled is not kept.
    ports.addInputCallback ("In", &collector);
    ports.sendToInput ("In", note (1));
    ports.waitUntilInputsIdle();
    EXPECT_EQ (collector.size(), 0u);

    // Enabling afterwards does not bring back the callback added while it was closed.
    ports.setInputEnabled ("In", true);
    EXPECT_TRUE (ports.isInputEnabled ("In"));
    ports.sendToInput ("In", note (2));
    ports.waitUntilInputsIdle();
    EXPECT_EQ (collector.size(), 0u);

    ports.addInputCallback ("In", &collector);
    ports.sendToInput ("In", note (3));
    ports.waitUntilInputsIdle();
    EXPECT_EQ (collector.messages, std::vector<int> { 3 });

    // Disabling drops further messages even with a callback registered.
    ports.setInputEnabled ("In", false);
    ports.sendToInput ("In", note (4));
    ports.waitUntilInputsIdle();
    EXPECT_EQ (collector.messages, std::vector<int> { 3 });
}

TEST (VirtualMidiPortLayer, RemovedCallbackIsNeverCalledAgain)
{
    VirtualMidiPortLayer ports;
    ports.addInput ("In");
    ports.setInputEnabled ("In", true);
    Collector collector;
    ports.addInputCallback ("In", &collector);

    // i % 128 keeps each note number valid across the 2000 sends.
    std::thread peer ([&ports] { for (int i = 0; i < 2000; ++i) ports.sendToInput ("In", note (i % 128)); });

    // Waiting for ten deliveries makes the removal happen while messages are still flowing.
    while (collector.size() < 10)
        std::this_thread::yield();

    ports.removeInputCallback ("In", &collector);
    const auto countAtRemoval = collector.size();
    peer.join();
    ports.waitUntilInputsIdle();

    // No delivery may land after removeInputCallback returns, so the layer must not finish an
    // in-flight call after removal.
    EXPECT_EQ (collector.size(), countAtRemoval);
}

TEST (VirtualMidiPortLayer, UnpluggedInputLeavesTheListButItsCallbacksCanStillBeRemoved)
{
    VirtualMidiPortLayer ports;
    ports.addInput ("A");
    ports.addInput ("B");
    ports.setInputEnabled ("A", true);
    Collector collector;
    ports.addInputCallback ("A", &collector);

    ports.removeInput ("A");
    EXPECT_EQ (ports.getInputNames(), juce::StringArray ("B"));
    EXPECT_FALSE (ports.isInputEnabled ("A"));
    EXPECT_FALSE (ports.sendToInput ("A", note (1)));

    // Removing a callback from an input that no longer exists must be accepted quietly.
    ports.removeInputCallback ("A", &collector);
    EXPECT_EQ (collector.size(), 0u);
}
