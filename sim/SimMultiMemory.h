#pragma once

#include "midi/SysEx.h"

#include <array>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

/** The simulated synthesizer's multis and patch names: 128 stored multis and the edit multi,
    which take the multi dumps and multi parameter changes sent to the synthesizer, and the
    answers to multi dump and patch name requests.

    Every patch of every bank, ROM banks included, has a name: one generated from its bank and
    number unless a test set another. Thread-safe: the synthesizer's thread handles messages
    while a test reads and sets the contents. */
class SimMultiMemory
{
public:
    using Bytes = std::vector<juce::uint8>;

    static constexpr int numMultis = 128;
    static constexpr int recordSize = 128;
    static constexpr int nameLength = 22;

    using Record = std::array<juce::uint8, recordSize>;

    /** Fills the multis with distinct contents; multis n and n + 16 of each group of 32 start
        with the same part-0 patch. */
    SimMultiMemory();

    /** Takes one message sent to the synthesizer; returns the reply when it asks for one. The
        reply carries the given device ID. */
    std::optional<Bytes> handle (const SysEx::Frame& message, juce::uint8 deviceId);

    Record getMulti (int multiNumber) const;
    void setMulti (int multiNumber, const Record& record);
    Record getEditMulti() const;

    /** The 22 name characters of a patch, padded with blanks. */
    juce::String getPatchName (int bank, int patch) const;
    void setPatchName (int bank, int patch, const juce::String& name);

    /** The multi this memory starts with at a number. */
    static Record makeMulti (int multiNumber);

private:
    using Name = std::array<juce::uint8, nameLength>;

    Name nameOf (int bank, int patch) const;

    mutable std::mutex lock;
    std::array<Record, numMultis> multis;
    Record editMulti;
    std::map<std::pair<int, int>, Name> names;

    JUCE_DECLARE_NON_COPYABLE (SimMultiMemory)
};
