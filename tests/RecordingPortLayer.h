#pragma once

#include "sim/VirtualMidiPortLayer.h"

#include <atomic>
#include <mutex>
#include <thread>

/** Virtual ports that log every call made on them, in order, and watch their open outputs:
    whether two sends ever overlap, and whether an output is destroyed while a send runs. */
class RecordingPortLayer final : public MidiPortLayer
{
public:
    VirtualMidiPortLayer& virtualPorts() noexcept { return inner; }

    juce::StringArray getLog() const
    {
        const std::lock_guard<std::mutex> lock (logLock);
        return log;
    }

    /** Adds a line of the test's own to the log, to see where it falls among the calls. */
    void record (const juce::String& entry)
    {
        const std::lock_guard<std::mutex> lock (logLock);
        log.add (entry);
    }

    /** Each send on an output lasts at least this long, to widen any race. */
    void setSendDuration (std::chrono::microseconds duration) { sendDuration = duration; }

    bool sendsOverlapped() const noexcept { return overlapped; }
    bool outputDestroyedWhileSending() const noexcept { return destroyedWhileSending; }

    juce::StringArray getInputNames() override                { return inner.getInputNames(); }
    juce::Array<juce::MidiDeviceInfo> getOutputs() override   { return inner.getOutputs(); }

    std::unique_ptr<Output> openOutput (const juce::String& identifier) override
    {
        record ("open " + identifier);

        if (auto port = inner.openOutput (identifier))
            return std::make_unique<WatchedOutput> (*this, std::move (port), identifier);

        return {};
    }

    void setInputEnabled (const juce::String& name, bool enabled) override
    {
        record ((enabled ? "enable '" : "disable '") + name + "'");
        inner.setInputEnabled (name, enabled);
    }

    bool isInputEnabled (const juce::String& name) override
    {
        return inner.isInputEnabled (name);
    }

    void addInputCallback (const juce::String& name, InputCallback* callback) override
    {
        record ("add '" + name + "'");
        inner.addInputCallback (name, callback);
    }

    void removeInputCallback (const juce::String& name, InputCallback* callback) override
    {
        record ("remove '" + name + "'");
        inner.removeInputCallback (name, callback);
    }

private:
    class WatchedOutput final : public Output
    {
    public:
        WatchedOutput (RecordingPortLayer& ownerToUse, std::unique_ptr<Output> portToUse, const juce::String& id)
            : owner (ownerToUse), port (std::move (portToUse)), identifier (id) {}

        ~WatchedOutput() override
        {
            if (owner.inFlight.load() != 0)
                owner.destroyedWhileSending = true;

            owner.record ("close " + identifier);
        }

        void sendMessageNow (const juce::MidiMessage& message) override
        {
            if (++owner.inFlight > 1)
                owner.overlapped = true;

            port->sendMessageNow (message);
            std::this_thread::sleep_for (owner.sendDuration.load());
            --owner.inFlight;
        }

    private:
        RecordingPortLayer& owner;
        std::unique_ptr<Output> port;
        juce::String identifier;
    };

    VirtualMidiPortLayer inner;
    mutable std::mutex logLock;
    juce::StringArray log;
    std::atomic<int> inFlight { 0 };
    std::atomic<bool> overlapped { false }, destroyedWhileSending { false };
    std::atomic<std::chrono::microseconds> sendDuration { std::chrono::microseconds (0) };
};
