/*
 * Connects the port layer to the editor's receivers. The output is held under outputLock so any
 * thread can send. Synthesizer and thru inputs are chosen by list position and resolved to names
 * at every use, so a changed input list changes which port a position means. Each incoming message
 * is copied into an IncomingMessageCallback and posted to the message thread. There it is first
 * forwarded to the output if it came from the thru input, then, if it came from the synthesizer
 * input with this device ID, parsed and routed by type.
 */
#include "midi/MidiManager.h"

#include "midi/SysEx.h"

MidiManager::MidiManager (MidiPortLayer& portLayer)
    : ports (portLayer), selfPointer (this)
{
}

MidiManager::~MidiManager()
{
    // Leave every input first, so that no input thread calls into a half-destroyed manager.
    for (const auto& name : subscribedInputs)
        ports.removeInputCallback (name, this);

    // Released under the lock so that a sender on another thread cannot reach the output while it
    // is being destroyed.
    const juce::ScopedLock sl (outputLock);
    midiOutput.reset();
}

juce::String MidiManager::inputNameAt (int position)
{
    // Position 1 reads index 0; position 0 reads index -1, for which StringArray returns an empty
    // string.
    return ports.getInputNames()[position - 1];
}

bool MidiManager::hasOutput() const
{
    const juce::ScopedLock sl (outputLock);
    return midiOutput != nullptr;
}

void MidiManager::setOutputDevice (int position)
{
    {
        const juce::ScopedLock sl (outputLock);
        // The old output is closed before the list is read, so an invalid position leaves no
        // output open.
        midiOutput.reset();
    }

    const auto outputs = ports.getOutputs();

    if (! juce::isPositiveAndBelow (position, outputs.size()) || outputs[position].name.isEmpty())
        return;

    // Opened outside the lock so senders are not held up by the device; a failed open stores null.
    auto opened = ports.openOutput (outputs[position].identifier);

    const juce::ScopedLock sl (outputLock);
    midiOutput = std::move (opened);
}

void MidiManager::setSynthInputDevice (int position) { setInputDevice (synthInputIndex, position); }
void MidiManager::setThruInputDevice (int position)  { setInputDevice (thruInputIndex, position); }

void MidiManager::setInputDevice (int& storedIndex, int position)
{
    if (storedIndex != 0)
    {
        const auto formerName = inputNameAt (storedIndex);

        // The other input may be the same port and must keep its callback.
        const int otherIndex = (&storedIndex == &synthInputIndex) ? thruInputIndex : synthInputIndex;

        // With synth and thru both at position 2, moving synth to 3 keeps the callback at position
        // 2 for thru.
        if (formerName.isNotEmpty() && ! (otherIndex != 0 && inputNameAt (otherIndex) == formerName))
            ports.removeInputCallback (formerName, this);
    }

    if (position != 0)
    {
        const auto name = inputNameAt (position);

        // With the framework an empty name would mean every input: nothing is subscribed.
        if (name.isNotEmpty())
        {
            if (! ports.isInputEnabled (name))
                ports.setInputEnabled (name, true);

            ports.addInputCallback (name, this);
            // The name stays in the set after a later removal, so the destructor removes this
            // object from every input it was ever added to.
            subscribedInputs.insert (name);
        }
    }

    // Stored even when the name was empty, so the next change still looks up and tries to leave
    // this position.
    storedIndex = position;
}

void MidiManager::sendMessage (const juce::MidiMessage& message)
{
    const juce::ScopedLock sl (outputLock);

    if (midiOutput != nullptr)
        midiOutput->sendMessageNow (message);
}

//==============================================================================
MidiManager::IncomingMessageCallback::IncomingMessageCallback (juce::Component::SafePointer<MidiManager> ownerToUse,
                                                               const juce::MidiMessage& messageToCopy,
                                                               const juce::String& sourceName)
    : owner (std::move (ownerToUse)), message (messageToCopy), source (sourceName)
{
}

void MidiManager::IncomingMessageCallback::messageCallback()
{
    if (auto* manager = owner.getComponent())
        manager->handleIncomingMessage (source, message);
}

void MidiManager::handleIncomingMidiMessage (const juce::String& sourceName, const juce::MidiMessage& message)
{
    (new IncomingMessageCallback (selfPointer, message, sourceName))->post();
}

//==============================================================================
void MidiManager::handleIncomingMessage (const juce::String& sourceName, const juce::MidiMessage& message)
{
    // Thru forwarding needs an open output; sendMessage takes the lock again, so an output closed
    // in between only drops the message.
    if (thruInputIndex != 0 && hasOutput())
    {
        const auto thruName = inputNameAt (thruInputIndex);

        if (thruName.isNotEmpty() && sourceName == thruName)
            sendMessage (message);
    }

    handleSysEx (sourceName, message);
}

void MidiManager::handleSysEx (const juce::String& sourceName, const juce::MidiMessage& message)
{
    if (synthInputIndex == 0)
        return;

    const auto synthName = inputNameAt (synthInputIndex);

    if (synthName.isEmpty() || sourceName != synthName)
        return;

    const auto frame = SysEx::parse (message, SysEx::shortestRoutedLength);

    // Frames for another device ID are dropped, and so is every type while no PatchManager is set,
    // multi and firmware replies included.
    if (! frame || frame->deviceId != deviceId || patchManager == nullptr)
        return;

    if (frame->type < SysEx::lowestIncomingType || frame->type > SysEx::highestIncomingType)
        return;

    const auto* data = frame->payload;
    const auto length = frame->length;

    switch (frame->type)
    {
        case SysEx::parameterChange:
        {
            if (! patchManager->isReceivingParameters())
                return;

            // location1 carries the part in its high nibble and the parameter's upper half in bit
            // 0: location1 0x21 with location2 5 means part 2, parameter 133. noSend keeps the
            // value from being echoed back to the synthesizer.
            if ((frame->location1 >> 4) != (juce::uint8) patchManager->getPart())
                return;

            patchManager->setParameter ((frame->location1 & 1) * 128 + frame->location2, data[0], true);
            patchManager->refreshPages();
            return;
        }

        case SysEx::patchDumpReply:
            // Each length check covers the fixed number of bytes the receiver reads; a shorter
            // frame is dropped without notice.
            if (length >= SysEx::patchDumpLength)
                patchManager->handlePatchDump (data, frame->location1, frame->location2);
            return;

        case SysEx::multiDumpReply:
            if (length >= SysEx::multiDumpLength && multiManager != nullptr)
                multiManager->handleMultiDump (data, frame->location2);
            return;

        case SysEx::patchNameDump:
            if (length >= SysEx::patchNameDumpLength && multiManager != nullptr)
                multiManager->handlePatchName (data, frame->location1, frame->location2);
            return;

        case SysEx::systemInfo:
            if (length >= SysEx::systemInfoLength && firmwarePage != nullptr)
                firmwarePage->handleSystemInfo (data);
            return;

        case SysEx::firmwareAck:
            if (length >= SysEx::firmwareAckLength && firmwarePage != nullptr)
                firmwarePage->receiveAck (data[0]);
            return;

        case SysEx::serialNumber:
            if (length >= SysEx::serialNumberLength && firmwarePage != nullptr)
                firmwarePage->setSerialNumber (data);
            return;

        default:
            return;
    }
}
