#pragma once

#include "midi/SysEx.h"

#include <array>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <vector>

class SimulatedSynth;

/** The simulated synthesizer's patch memory: banks of 128 patches (RAM banks 0 to 6, the
    rest Flash ROM filled with generated patches) and one edit buffer per part.

    It answers PatchDumpRequests, stores the PatchDumps it is sent in RAM banks and part edit
    buffers, applies ParameterChanges to the part's edit buffer, and sends ParameterChanges
    of its own when asked. Tests can script the answers to a bank request: shuffled, and
    with some patches left out. Handling runs on the synthesizer's thread; everything else
    may be called from any thread. */
class SimPatchMemory
{
public:
    using Bytes = std::vector<juce::uint8>;

    static constexpr int recordSize = 224;
    static constexpr int patchesPerBank = 128;
    static constexpr int numBanks = 16;
    static constexpr int numRamBanks = 7;
    static constexpr int numParts = 8;

    using Record = std::array<juce::uint8, (size_t) recordSize>;

    /** Replies go out through the replier, so that the synthesizer's scripted faults apply. */
    SimPatchMemory (SimulatedSynth& synth, std::function<void (Bytes)> replier);

    /** One received message of the types the memory deals with. */
    void handle (const SysEx::Frame& frame);

    Record getPatch (int bank, int patch) const;
    void setPatch (int bank, int patch, const Record& record);
    Record getEditBuffer (int part) const;
    void setEditBuffer (int part, const Record& record);

    /** The part whose edit buffer answers a request for the edit buffer. */
    void setCurrentPart (int part);

    /** With a seed, requests for bank patches are gathered until a bank's worth (128) has
        arrived and then answered in an order shuffled with the seed; without one each is
        answered at once. */
    void shuffleBankReplies (std::optional<unsigned int> seed);

    /** Requests for these patch numbers (of any bank) are not answered. */
    void leaveOutPatches (const std::set<int>& patches);

    /** Sends a ParameterChange of the synthesizer's own for a part's edit buffer. */
    void sendParameterChange (int part, int parameter, int value);

    /** The generated patch a bank slot holds at start: different in every slot, every byte
        below 0x80, named "Sim" with the bank letter and the number. */
    static Record makeInitialPatch (int bank, int patch);

    /** A PatchDump as the synthesizer sends it (type 0x40) with its own device ID. */
    Bytes makePatchDump (juce::uint8 location1, juce::uint8 location2, const Record& record) const;

private:
    void handleRequest (juce::uint8 bank, juce::uint8 patch, std::vector<Bytes>& replies);
    void handleDump (const SysEx::Frame& frame);
    void handleParameterChange (const SysEx::Frame& frame);

    SimulatedSynth& synth;
    std::function<void (Bytes)> replier;

    mutable std::mutex lock;
    std::vector<std::array<Record, (size_t) patchesPerBank>> banks;
    std::array<Record, (size_t) numParts> editBuffers;
    int currentPart = 0;

    std::optional<unsigned int> shuffleSeed;
    std::vector<std::pair<juce::uint8, juce::uint8>> pendingRequests;
    std::set<int> leftOut;
};
