/*
 * Puts the framework's MIDI ports behind MidiPortLayer. Outputs are opened by identifier and
 * wrapped in an owner that sends at once. Inputs are addressed by name, translated to an
 * identifier at each call and enabled on the device manager, and a callback can be added only to
 * an enabled input. This object registers itself with the framework once per identifier and, under
 * callbackLock, hands each incoming message to every InputCallback stored under the source's name.
 */
#include "midi/JuceMidiPortLayer.h"

namespace
{
    class JuceOutput final : public MidiPortLayer::Output
    {
    public:
        explicit JuceOutput (std::unique_ptr<juce::MidiOutput> portToUse) : port (std::move (portToUse)) {}

        void sendMessageNow (const juce::MidiMessage& message) override { port->sendMessageNow (message); }

    private:
        std::unique_ptr<juce::MidiOutput> port;
    };
}

JuceMidiPortLayer::JuceMidiPortLayer() = default;

JuceMidiPortLayer::~JuceMidiPortLayer()
{
    // Stop the framework's input threads from reaching us before the map goes.
    for (const auto& info : juce::MidiInput::getAvailableDevices())
        deviceManager.removeMidiInputDeviceCallback (info.identifier, this);
}

juce::StringArray JuceMidiPortLayer::getInputNames()
{
    juce::StringArray names;

    for (const auto& info : juce::MidiInput::getAvailableDevices())
        names.add (info.name);

    return names;
}

juce::Array<juce::MidiDeviceInfo> JuceMidiPortLayer::getOutputs()
{
    return juce::MidiOutput::getAvailableDevices();
}

std::unique_ptr<MidiPortLayer::Output> JuceMidiPortLayer::openOutput (const juce::String& identifier)
{
    // A port that fails to open also yields an empty pointer, so callers see one result for both
    // cases.
    if (identifier.isEmpty())
        return {};

    if (auto port = juce::MidiOutput::openDevice (identifier))
        return std::make_unique<JuceOutput> (std::move (port));

    return {};
}

juce::String JuceMidiPortLayer::identifierOfInput (const juce::String& name)
{
    if (name.isEmpty())
        return {};

    // When two inputs share a name, the first one listed is the one used.
    for (const auto& info : juce::MidiInput::getAvailableDevices())
        if (info.name == name)
            return info.identifier;

    return {};
}

void JuceMidiPortLayer::setInputEnabled (const juce::String& name, bool enabled)
{
    const auto identifier = identifierOfInput (name);

    if (identifier.isNotEmpty())
        deviceManager.setMidiInputDeviceEnabled (identifier, enabled);
}

bool JuceMidiPortLayer::isInputEnabled (const juce::String& name)
{
    const auto identifier = identifierOfInput (name);
    return identifier.isNotEmpty() && deviceManager.isMidiInputDeviceEnabled (identifier);
}

void JuceMidiPortLayer::addInputCallback (const juce::String& name, InputCallback* callback)
{
    const auto identifier = identifierOfInput (name);

    // A pair of name and callback is stored once, so a repeated add does not make one removal
    // leave a copy behind.
    if (identifier.isEmpty() || callback == nullptr || ! deviceManager.isMidiInputDeviceEnabled (identifier))
        return;

    {
        const juce::ScopedLock sl (callbackLock);

        for (auto [it, end] = callbacks.equal_range (name); it != end; ++it)
            if (it->second == callback)
                return;

        callbacks.emplace (name, callback);
    }

    // Removing first keeps this object registered at most once per identifier when a second
    // callback joins the same name; this runs outside the lock.
    deviceManager.removeMidiInputDeviceCallback (identifier, this);
    deviceManager.addMidiInputDeviceCallback (identifier, this);
}

void JuceMidiPortLayer::removeInputCallback (const juce::String& name, InputCallback* callback)
{
    const juce::ScopedLock sl (callbackLock);

    // Only the first match is erased, and the framework registration stays; later messages from
    // that input reach only the callbacks still stored.
    for (auto [it, end] = callbacks.equal_range (name); it != end; ++it)
    {
        if (it->second == callback)
        {
            callbacks.erase (it);
            break;
        }
    }
}

void JuceMidiPortLayer::handleIncomingMidiMessage (juce::MidiInput* source, const juce::MidiMessage& message)
{
    if (source == nullptr)
        return;

    // Callbacks are found by the source's name, so inputs sharing a name reach the same callbacks;
    // holding the lock through dispatch makes a concurrent removal wait until the loop ends.
    const auto name = source->getName();
    const juce::ScopedLock sl (callbackLock);

    for (auto [it, end] = callbacks.equal_range (name); it != end; ++it)
        it->second->handleIncomingMidiMessage (name, message);
}
