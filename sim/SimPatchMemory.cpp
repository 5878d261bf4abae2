/*
 * Holds the simulated patch banks and part edit buffers behind one mutex and answers the SysEx
 * frames the synthesizer routes to it. handle passes a parsed frame to the request, dump or
 * parameter-change handler. Only requests produce replies; these are collected while the lock is
 * held and given to the replier only after it is released. Requests may be batched, shuffled and
 * filtered by patch number, following the settings made by shuffleBankReplies and leaveOutPatches.
 * sendParameterChange and handleParameterChange pack the part and parameter number into the two
 * location bytes in the same way.
 */
#include "sim/SimPatchMemory.h"

#include "sim/SimulatedSynth.h"

#include <algorithm>
#include <random>

namespace
{
    // Byte positions inside a Record: the category sits at byte 200, and the 22-character name
    // fills bytes 202 to 223, ending exactly at recordSize.
    constexpr int categoryByte = 200;
    constexpr int numCategories = 20;
    constexpr int nameOffset = 202;
    constexpr int nameLength = 22;

    /** From offset 8: the record, its checksum and F7. */
    constexpr int dumpPayloadSize = SimPatchMemory::recordSize + 2;
}

SimPatchMemory::SimPatchMemory (SimulatedSynth& synthToUse, std::function<void (Bytes)> replierToUse)
    : synth (synthToUse), replier (std::move (replierToUse)), banks ((size_t) numBanks)
{
    for (int bank = 0; bank < numBanks; ++bank)
        for (int patch = 0; patch < patchesPerBank; ++patch)
            banks[(size_t) bank][(size_t) patch] = makeInitialPatch (bank, patch);

    // Each edit buffer gets the generated patch of the bank one past the last, so it differs from
    // every bank slot; part 2 starts named "Sim Q-002".
    for (int part = 0; part < numParts; ++part)
        editBuffers[(size_t) part] = makeInitialPatch (numBanks, part);
}

SimPatchMemory::Record SimPatchMemory::makeInitialPatch (int bank, int patch)
{
    Record record {};

    // Bytes 0 to 201 come from a formula of bank, patch and position, masked to 7 bits so every
    // byte is valid SysEx data; for bank 0, patch 0, byte 1 is 7 + 1 % 13 = 8. The category
    // written next overwrites byte 200.
    for (int p = 0; p < nameOffset; ++p)
        record[(size_t) p] = (juce::uint8) ((bank * 37 + patch * 11 + p * 7 + (p * p) % 13) & 0x7F);

    // For example bank 3, patch 19 gets category (3 + 19) % 20 = 2.
    record[categoryByte] = (juce::uint8) ((bank + patch) % numCategories);

    // Bank 0, patch 5 gives "Sim A-005", padded with spaces to 22 characters so every name byte is
    // written.
    const auto name = juce::String::formatted ("Sim %c-%03d", 'A' + bank, patch).paddedRight (' ', nameLength);

    for (int i = 0; i < nameLength; ++i)
        record[(size_t) (nameOffset + i)] = (juce::uint8) name[i];

    return record;
}

SimPatchMemory::Bytes SimPatchMemory::makePatchDump (juce::uint8 location1, juce::uint8 location2, const Record& record) const
{
    // The final argument asks for a checksum, the same kind handleDump checks on incoming dumps.
    return synth.frame (SysEx::patchDumpReply, location1, location2, Bytes (record.begin(), record.end()), true);
}

//==============================================================================
SimPatchMemory::Record SimPatchMemory::getPatch (int bank, int patch) const
{
    const std::lock_guard<std::mutex> guard (lock);
    jassert (juce::isPositiveAndBelow (bank, numBanks) && juce::isPositiveAndBelow (patch, patchesPerBank));
    return banks[(size_t) bank][(size_t) patch];
}

void SimPatchMemory::setPatch (int bank, int patch, const Record& record)
{
    const std::lock_guard<std::mutex> guard (lock);
    jassert (juce::isPositiveAndBelow (bank, numBanks) && juce::isPositiveAndBelow (patch, patchesPerBank));
    banks[(size_t) bank][(size_t) patch] = record;
}

SimPatchMemory::Record SimPatchMemory::getEditBuffer (int part) const
{
    const std::lock_guard<std::mutex> guard (lock);
    jassert (juce::isPositiveAndBelow (part, numParts));
    return editBuffers[(size_t) part];
}

void SimPatchMemory::setEditBuffer (int part, const Record& record)
{
    const std::lock_guard<std::mutex> guard (lock);
    jassert (juce::isPositiveAndBelow (part, numParts));
    editBuffers[(size_t) part] = record;
}

void SimPatchMemory::setCurrentPart (int part)
{
    const std::lock_guard<std::mutex> guard (lock);
    // Out-of-range parts are clamped rather than rejected: -1 selects part 0 and 9 selects part 7.
    currentPart = juce::jlimit (0, numParts - 1, part);
}

void SimPatchMemory::shuffleBankReplies (std::optional<unsigned int> seed)
{
    const std::lock_guard<std::mutex> guard (lock);
    shuffleSeed = seed;
    // Requests gathered under the previous setting are discarded, so a partial batch is never
    // answered.
    pendingRequests.clear();
}

void SimPatchMemory::leaveOutPatches (const std::set<int>& patches)
{
    const std::lock_guard<std::mutex> guard (lock);
    leftOut = patches;
}

void SimPatchMemory::sendParameterChange (int part, int parameter, int value)
{
    const Bytes data { (juce::uint8) (value & 0x7F) };
    // location1 packs the part into bits 4 to 6 and bit 7 of the parameter into bit 0. Part 3,
    // parameter 200 gives 0x31 and 72, which handleParameterChange decodes back to 3 and 200.
    synth.sendUnsolicited (synth.frame (SysEx::parameterChange,
                                        (juce::uint8) (((part & 0x07) << 4) | ((parameter >> 7) & 1)),
                                        (juce::uint8) (parameter & 0x7F), data));
}

//==============================================================================
void SimPatchMemory::handle (const SysEx::Frame& frame)
{
    std::vector<Bytes> replies;

    switch (frame.type)
    {
        case SysEx::patchDumpRequest: handleRequest (frame.location1, frame.location2, replies); break;
        case SysEx::patchDump:        handleDump (frame); break;
        case SysEx::parameterChange:  handleParameterChange (frame); break;
        default: break;
    }

    // Replies are sent only here, after the handler has released the lock, so the replier (which
    // may sleep for a scripted delay) never runs while the memory is locked.
    for (auto& message : replies)
        replier (std::move (message));
}

void SimPatchMemory::handleRequest (juce::uint8 bank, juce::uint8 patch, std::vector<Bytes>& replies)
{
    const std::lock_guard<std::mutex> guard (lock);

    // An edit-buffer request is answered with the current part's buffer and that part's number,
    // and is never shuffled or left out.
    if (bank == SysEx::editBufferLocation && patch == SysEx::editBufferLocation)
    {
        replies.push_back (makePatchDump (SysEx::editBufferLocation, (juce::uint8) currentPart,
                                          editBuffers[(size_t) currentPart]));
        return;
    }

    // Requests for banks or patches out of range get no reply at all.
    if (bank >= numBanks || patch >= patchesPerBank)
        return;

    std::vector<std::pair<juce::uint8, juce::uint8>> toAnswer;

    if (shuffleSeed.has_value())
    {
        pendingRequests.emplace_back (bank, patch);

        // Nothing is answered until 128 requests have gathered, from any mix of banks.
        if ((int) pendingRequests.size() < patchesPerBank)
            return;

        toAnswer.swap (pendingRequests);
        // A fresh generator with the same seed gives every full batch the same order.
        std::mt19937 random (*shuffleSeed);
        std::shuffle (toAnswer.begin(), toAnswer.end(), random);
    }
    else
    {
        toAnswer.emplace_back (bank, patch);
    }

    // Leaving out goes by patch number alone, so a left-out number is skipped in every bank.
    for (const auto& [b, p] : toAnswer)
        if (leftOut.count (p) == 0)
            replies.push_back (makePatchDump (b, p, banks[b][p]));
}

void SimPatchMemory::handleDump (const SysEx::Frame& frame)
{
    // Dumps shorter than the record plus checksum and end byte, or whose checksum over the 224
    // record bytes fails, are dropped without a reply.
    if (frame.payloadSize < dumpPayloadSize || ! SysEx::checksumMatches (frame.payload, (size_t) recordSize))
        return;

    Record record;
    std::copy_n (frame.payload, recordSize, record.begin());

    const std::lock_guard<std::mutex> guard (lock);

    // Only RAM banks 0 to 6 and the eight edit buffers can be written; dumps aimed at ROM banks or
    // other locations are ignored.
    if (frame.location1 < numRamBanks && frame.location2 < patchesPerBank)
        banks[frame.location1][frame.location2] = record;
    else if (frame.location1 == SysEx::editBufferLocation && frame.location2 < numParts)
        editBuffers[frame.location2] = record;
}

void SimPatchMemory::handleParameterChange (const SysEx::Frame& frame)
{
    if (frame.payloadSize < 1)
        return;

    // Parameter numbers up to 255 can be encoded, but only those below 224 are written into the
    // record.
    const int part = frame.location1 >> 4;
    const int parameter = ((frame.location1 & 1) << 7) | frame.location2;

    const std::lock_guard<std::mutex> guard (lock);

    if (juce::isPositiveAndBelow (part, numParts) && juce::isPositiveAndBelow (parameter, recordSize))
        editBuffers[(size_t) part][(size_t) parameter] = frame.payload[0];
}
