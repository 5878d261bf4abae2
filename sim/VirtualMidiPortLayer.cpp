/*
 * Implements the in-process ports. Each input owns a work queue whose thread delivers posted
 * messages to the callbacks registered on it. Each output stores the peer's receiver, which an
 * opened output copies and calls directly. The layer keeps inputs, outputs and unplugged inputs in
 * lists guarded by listLock. Each input guards its enabled flag and callback list with a lock of
 * its own, so delivery and callback changes never take listLock. Unplugged inputs stay alive until
 * the layer is destroyed, which keeps the raw pointers from findInput valid after the list lock is
 * released.
 */
#include "sim/VirtualMidiPortLayer.h"

#include "sim/WorkQueue.h"

#include <algorithm>

//==============================================================================
class VirtualMidiPortLayer::InputPort
{
public:
    explicit InputPort (const juce::String& portName)
        : name (portName)
    {
    }

    ~InputPort()
    {
        // Joins the delivery thread while the callback list and lock it uses still exist.
        deliveries.stop();
    }

    void post (const juce::MidiMessage& message) { deliveries.post (message); }
    void waitUntilIdle()                         { deliveries.waitUntilIdle(); }

    void setEnabled (bool shouldBeEnabled)
    {
        const std::lock_guard<std::mutex> lock (callbackLock);
        enabled = shouldBeEnabled;
    }

    bool isEnabled()
    {
        const std::lock_guard<std::mutex> lock (callbackLock);
        return enabled;
    }

    void addCallback (InputCallback* callback)
    {
        const std::lock_guard<std::mutex> lock (callbackLock);

        // A callback added while the input is disabled is not kept, and one already present is not
        // added twice.
        if (enabled && std::find (callbacks.begin(), callbacks.end(), callback) == callbacks.end())
            callbacks.push_back (callback);
    }

    /** Once this returns the callback is not called again. */
    void removeCallback (InputCallback* callback)
    {
        const std::lock_guard<std::mutex> lock (callbackLock);
        // Takes the same lock deliver holds, so it waits for a delivery in progress to finish.
        callbacks.erase (std::remove (callbacks.begin(), callbacks.end(), callback), callbacks.end());
    }

    const juce::String name;

private:
    void deliver (const juce::MidiMessage& message)
    {
        // The lock is held across the callbacks, so a callback must not add or remove callbacks on
        // this input from inside the call.
        const std::lock_guard<std::mutex> lock (callbackLock);

        // A disabled input is closed: what arrives on it is lost.
        if (enabled)
            for (auto* callback : callbacks)
                callback->handleIncomingMidiMessage (name, message);
    }

    std::mutex callbackLock;
    bool enabled = false;
    std::vector<InputCallback*> callbacks;

    WorkQueue<juce::MidiMessage> deliveries { [this] (juce::MidiMessage& message) { deliver (message); } };
};

//==============================================================================
struct VirtualMidiPortLayer::OutputPort
{
    juce::String name, identifier;
    Receiver receiver;
};

namespace
{
    class VirtualOutput final : public MidiPortLayer::Output
    {
    public:
        explicit VirtualOutput (VirtualMidiPortLayer::Receiver receiverToUse) : receiver (std::move (receiverToUse)) {}

        // The receiver is a copy made at opening, so the output keeps working after removeOutput;
        // an empty receiver makes sends do nothing.
        void sendMessageNow (const juce::MidiMessage& message) override
        {
            if (receiver)
                receiver (message);
        }

    private:
        VirtualMidiPortLayer::Receiver receiver;
    };
}

//==============================================================================
VirtualMidiPortLayer::VirtualMidiPortLayer() = default;

VirtualMidiPortLayer::~VirtualMidiPortLayer()
{
    // Join every input thread before anything they call into can go.
    const std::lock_guard<std::mutex> lock (listLock);
    inputs.clear();
    removedInputs.clear();
}

void VirtualMidiPortLayer::addInput (const juce::String& name)
{
    // Created before the lock is taken. A duplicate name adds a second input, and findInput then
    // finds only the first.
    auto port = std::make_shared<InputPort> (name);
    const std::lock_guard<std::mutex> lock (listLock);
    inputs.push_back (std::move (port));
}

void VirtualMidiPortLayer::addOutput (const juce::String& name, Receiver receiver)
{
    const std::lock_guard<std::mutex> lock (listLock);
    auto port = std::make_shared<OutputPort>();
    port->name = name;
    // Identifiers are numbered per layer and never reused, so outputs with the same name stay
    // distinguishable; the first is "virtual-output-0".
    port->identifier = "virtual-output-" + juce::String (nextOutputNumber++);
    port->receiver = std::move (receiver);
    outputs.push_back (std::move (port));
}

void VirtualMidiPortLayer::removeInput (const juce::String& name)
{
    const std::lock_guard<std::mutex> lock (listLock);

    // Only the first input of that name is unplugged.
    for (auto it = inputs.begin(); it != inputs.end(); ++it)
    {
        if ((*it)->name == name)
        {
            // Kept alive: the program may still hold callbacks on it.
            removedInputs.push_back (*it);
            inputs.erase (it);
            return;
        }
    }
}

void VirtualMidiPortLayer::removeOutput (const juce::String& name)
{
    const std::lock_guard<std::mutex> lock (listLock);
    // Unlike removeInput, this removes every output of that name.
    outputs.erase (std::remove_if (outputs.begin(), outputs.end(),
                                   [&name] (const auto& port) { return port->name == name; }),
                   outputs.end());
}

VirtualMidiPortLayer::InputPort* VirtualMidiPortLayer::findInput (const juce::String& name)
{
    // An empty name matches no input.
    if (name.isEmpty())
        return nullptr;

    const std::lock_guard<std::mutex> lock (listLock);

    // The raw pointer is used after listLock is released. It stays valid because removed inputs
    // are kept in removedInputs until the layer goes.
    for (auto& port : inputs)
        if (port->name == name)
            return port.get();

    return nullptr;
}

bool VirtualMidiPortLayer::sendToInput (const juce::String& name, const juce::MidiMessage& message)
{
    if (auto* port = findInput (name))
    {
        // Queued, and the call returns at once; a removed input is not found, so the peer gets
        // false.
        port->post (message);
        return true;
    }

    return false;
}

void VirtualMidiPortLayer::waitUntilInputsIdle()
{
    std::vector<std::shared_ptr<InputPort>> ports;

    {
        const std::lock_guard<std::mutex> lock (listLock);
        // The list is copied so waiting does not hold listLock while deliveries run into the
        // program; inputs removed before the call are not waited for.
        ports = inputs;
    }

    for (auto& port : ports)
        port->waitUntilIdle();
}

juce::StringArray VirtualMidiPortLayer::getInputNames()
{
    const std::lock_guard<std::mutex> lock (listLock);
    juce::StringArray names;

    for (auto& port : inputs)
        names.add (port->name);

    return names;
}

juce::Array<juce::MidiDeviceInfo> VirtualMidiPortLayer::getOutputs()
{
    const std::lock_guard<std::mutex> lock (listLock);
    juce::Array<juce::MidiDeviceInfo> result;

    for (auto& port : outputs)
        result.add ({ port->name, port->identifier });

    return result;
}

std::unique_ptr<MidiPortLayer::Output> VirtualMidiPortLayer::openOutput (const juce::String& identifier)
{
    const std::lock_guard<std::mutex> lock (listLock);

    for (auto& port : outputs)
        if (port->identifier == identifier)
            return std::make_unique<VirtualOutput> (port->receiver);

    return {};
}

void VirtualMidiPortLayer::setInputEnabled (const juce::String& name, bool enabled)
{
    if (auto* port = findInput (name))
        port->setEnabled (enabled);
}

bool VirtualMidiPortLayer::isInputEnabled (const juce::String& name)
{
    auto* port = findInput (name);
    // A missing input reads as disabled.
    return port != nullptr && port->isEnabled();
}

void VirtualMidiPortLayer::addInputCallback (const juce::String& name, InputCallback* callback)
{
    if (auto* port = findInput (name); port != nullptr && callback != nullptr)
        port->addCallback (callback);
}

void VirtualMidiPortLayer::removeInputCallback (const juce::String& name, InputCallback* callback)
{
    // Unplugged inputs included: they may still deliver what was queued before.
    const std::lock_guard<std::mutex> lock (listLock);

    // The callback is removed from every port of that name in either list.
    for (auto* list : { &inputs, &removedInputs })
        for (auto& port : *list)
            if (port->name == name)
                port->removeCallback (callback);
}
