/*
 * Carries the simulated synthesizer's message path. The output receiver set up in the constructor
 * passes each message to receive on the program's sending thread, which logs it and posts it to
 * the work queue. handleInTurn then runs handle on the queue's thread and counts the message,
 * waking waitForHandled. handle routes parsed frames by type to the built-in replies, the patch
 * memory or the multi memory. Every answer goes through reply, which applies the scripted faults
 * under stateLock before sending it to the input of the same name.
 */
#include "sim/SimulatedSynth.h"

#include "firmware/SerialNumber.h"
#include "firmware/SystemInfo.h"

SimulatedSynth::SimulatedSynth (VirtualMidiPortLayer& portsToUse, const juce::String& name)
    : ports (portsToUse), portName (name), link (std::make_shared<Link>())
{
    link->synth = this;
    ports.addInput (portName);
    // The receiver captures the shared Link rather than this, so an output the program still holds
    // after the synthesizer is gone reaches a null pointer, not a dead object. Because receive
    // runs under the Link's lock, the destructor waits for any call in progress.
    ports.addOutput (portName, [target = link] (const juce::MidiMessage& message)
    {
        const std::lock_guard<std::mutex> lock (target->lock);

        if (target->synth != nullptr)
            target->synth->receive (message);
    });
}

SimulatedSynth::~SimulatedSynth()
{
    // Steps run in this order: the output is withdrawn, then the Link is cut so no further receive
    // can start, and only then the queue's thread is stopped.
    ports.removeOutput (portName);

    {
        const std::lock_guard<std::mutex> lock (link->lock);
        link->synth = nullptr;
    }

    work.stop();
}

//==============================================================================
void SimulatedSynth::setDeviceId (juce::uint8 newDeviceId)
{
    const std::lock_guard<std::mutex> lock (stateLock);
    deviceId = newDeviceId;
}

juce::uint8 SimulatedSynth::getDeviceId() const
{
    const std::lock_guard<std::mutex> lock (stateLock);
    return deviceId;
}

void SimulatedSynth::setVersions (juce::uint16 software, juce::uint16 controlPanel, juce::uint16 fpga, juce::uint8 kind)
{
    const std::lock_guard<std::mutex> lock (stateLock);
    softwareVersion = software;
    controlPanelVersion = controlPanel;
    fpgaVersion = fpga;
    buildKind = kind;
}

void SimulatedSynth::setSerialNumber (const std::array<juce::uint8, 11>& digitValues)
{
    const std::lock_guard<std::mutex> lock (stateLock);
    serialDigits = digitValues;
}

void SimulatedSynth::dropReplies (int count)
{
    const std::lock_guard<std::mutex> lock (stateLock);
    repliesToDrop = count;
}

void SimulatedSynth::truncateReplies (int count, int length)
{
    const std::lock_guard<std::mutex> lock (stateLock);
    repliesToTruncate = count;
    truncatedLength = length;
}

void SimulatedSynth::setReplyDeviceId (std::optional<juce::uint8> newReplyDeviceId)
{
    const std::lock_guard<std::mutex> lock (stateLock);
    replyDeviceId = newReplyDeviceId;
}

void SimulatedSynth::setReplyDelay (int milliseconds)
{
    const std::lock_guard<std::mutex> lock (stateLock);
    replyDelayMs = milliseconds;
}

//==============================================================================
std::vector<SimulatedSynth::Bytes> SimulatedSynth::getReceived() const
{
    const std::lock_guard<std::mutex> lock (stateLock);
    return received;
}

size_t SimulatedSynth::getNumReceived() const
{
    const std::lock_guard<std::mutex> lock (stateLock);
    return received.size();
}

void SimulatedSynth::clearReceived()
{
    // A message still in hand would otherwise be counted as handled after the clear.
    work.waitUntilIdle();

    // The queue is drained before stateLock is taken, because handleInTurn must take stateLock
    // itself to finish.
    const std::lock_guard<std::mutex> lock (stateLock);
    received.clear();
    sent.clear();
    handledCount = 0;
}

bool SimulatedSynth::waitForHandled (size_t count, int timeoutMs) const
{
    std::unique_lock<std::mutex> lock (stateLock);
    // The predicate is checked under the lock before waiting and after each wake-up, so a count
    // already reached returns true at once; false means the timeout passed first.
    return handledChanged.wait_for (lock, std::chrono::milliseconds (timeoutMs),
                                    [this, count] { return handledCount >= count; });
}

std::vector<SimulatedSynth::Bytes> SimulatedSynth::getSent() const
{
    const std::lock_guard<std::mutex> lock (stateLock);
    return sent;
}

void SimulatedSynth::sendUnsolicited (const Bytes& bytes)
{
    // Bypasses reply, so no scripted fault applies and nothing is added to the sent log.
    ports.sendToInput (portName, SysEx::toMidiMessage (bytes.data(), bytes.size()));
}

SimulatedSynth::Bytes SimulatedSynth::frame (juce::uint8 type, juce::uint8 location1, juce::uint8 location2,
                                             const Bytes& data, bool withChecksum) const
{
    // getDeviceId takes stateLock, so no caller may hold it while building a frame.
    return SysEx::frameBytes (getDeviceId(), type, location1, location2, data.data(), data.size(), withChecksum);
}

SimulatedSynth::Bytes SimulatedSynth::makeSystemInfo() const
{
    SystemInfo info;

    {
        const std::lock_guard<std::mutex> lock (stateLock);
        info.software = softwareVersion;
        info.controlPanel = controlPanelVersion;
        info.fpga = fpgaVersion;
        info.buildKind = buildKind;
    }

    return frame (SysEx::systemInfo, 0x00, 0x00, info.toData());
}

SimulatedSynth::Bytes SimulatedSynth::makeSerialNumber() const
{
    SerialNumber number;

    {
        const std::lock_guard<std::mutex> lock (stateLock);
        number.digits = serialDigits;
    }

    return frame (SysEx::serialNumber, 0x00, 0x00, Bytes (number.digits.begin(), number.digits.end()));
}

//==============================================================================
void SimulatedSynth::receive (const juce::MidiMessage& message)
{
    Bytes bytes (message.getRawData(), message.getRawData() + message.getRawDataSize());

    {
        const std::lock_guard<std::mutex> lock (stateLock);
        // Logged on the sending thread before queuing, so getReceived can already show a message
        // that has not been handled yet.
        received.push_back (bytes);
    }

    work.post (std::move (bytes));
}

void SimulatedSynth::handleInTurn (const Bytes& message)
{
    handle (message);

    {
        const std::lock_guard<std::mutex> lock (stateLock);
        // Counted only after handle returns, which includes any reply and its delay.
        ++handledCount;
    }

    handledChanged.notify_all();
}

void SimulatedSynth::handle (const Bytes& message)
{
    // Firmware messages carry the update file's own bytes, whatever their device and type.
    if (firmware.handle (message))
        return;

    const auto parsed = SysEx::parse (message.data(), (int) message.size());

    // Unparsable messages and those carrying another device ID are ignored without a reply.
    if (! parsed || parsed->deviceId != getDeviceId())
        return;

    switch (parsed->type)
    {
        case SysEx::systemInfoRequest:   reply (makeSystemInfo()); break;
        case SysEx::serialNumberRequest: reply (makeSerialNumber()); break;
        case SysEx::patchDumpRequest:
        case SysEx::patchDump:
        case SysEx::parameterChange:     patchMemory.handle (*parsed); break;
        case SysEx::multiDump:
        case SysEx::multiParameterChange:
        case SysEx::multiDumpRequest:
        case SysEx::patchNameRequest:
            // The multi memory decides whether there is an answer; an empty result sends nothing.
            if (auto answer = multiMemory.handle (*parsed, getDeviceId()))
                reply (std::move (*answer));

            break;
        default: break;
    }
}

void SimulatedSynth::reply (Bytes message)
{
    int delayMs = 0;

    {
        const std::lock_guard<std::mutex> lock (stateLock);

        // A positive count is used up one reply at a time. A negative count never reaches zero, so
        // every reply is dropped.
        if (repliesToDrop != 0)
        {
            if (repliesToDrop > 0)
                --repliesToDrop;

            return;
        }

        if (repliesToTruncate != 0)
        {
            if (repliesToTruncate > 0)
                --repliesToTruncate;

            // The length is clamped to between one byte and the message's size, and the last kept
            // byte becomes SysEx::end. A 230-byte reply cut to 10 keeps nine bytes plus the end
            // byte; length 0 leaves only the end byte.
            message.resize ((size_t) juce::jlimit (1, (int) message.size(), truncatedLength));
            message.back() = SysEx::end;
        }

        // Applied after truncation, and only when the message still reaches the device byte.
        if (replyDeviceId.has_value() && message.size() > (size_t) SysEx::deviceOffset)
            message[SysEx::deviceOffset] = *replyDeviceId;

        delayMs = replyDelayMs;
        // Logged before the delay, so getSent can show a reply the program has not received yet.
        sent.push_back (message);
    }

    // The sleep happens outside the lock but on the calling thread. For replies made by handle
    // that is the queue's thread, so later messages wait as well.
    if (delayMs > 0)
        std::this_thread::sleep_for (std::chrono::milliseconds (delayMs));

    ports.sendToInput (portName, SysEx::toMidiMessage (message.data(), message.size()));
}
