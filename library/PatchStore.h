#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <optional>

/** The editor's copy of synthesizer patches: two banks of 128 patches and the patch being
    edited, each patch 224 bytes. The byte index is the parameter number everywhere: in
    messages, files and on the pages. Only PatchManager changes the store, on the message
    thread. */

/** Bytes of one patch. */
constexpr int patchRecordSize = 224;

/** Slots of a bank, and the editor banks. */
constexpr int patchesPerBank = 128;
constexpr int numEditorBanks = 2;

/** Byte 200 is the category (0 to 19); bytes 202 to 223 the name, 22 characters from 32 to
    126, blank-padded, without a terminator. */
constexpr int patchCategoryParameter = 200;
constexpr int patchNameOffset = 202;
constexpr int patchNameLength = 22;

/** The modulation matrix: six slots of seven bytes (source, then three destination and
    amount pairs) from parameter 105. */
constexpr int modMatrixStart = 105;
constexpr int modMatrixSlots = 6;
constexpr int modMatrixSlotSize = 7;
constexpr int modMatrixRoutes = 3;
constexpr juce::uint8 modAmountNone = 64;

using PatchRecord = std::array<juce::uint8, (size_t) patchRecordSize>;
using PatchBank = std::array<PatchRecord, (size_t) patchesPerBank>;

/** Editor banks A (0) and B (1), and the patch being edited. */
extern std::array<PatchBank, (size_t) numEditorBanks> editorBanks;
extern PatchRecord patchEditBuffer;

/** What fills the store at start and replaces initialised, reset and corrupt slots. */
extern const PatchRecord defaultPatch;

/** One entry per patch byte. The defaults equal defaultPatch. */
extern const PatchRecord parameterDefaults;
extern const PatchRecord parameterMaximums;
extern const PatchRecord parameterMinimums;

/** The value a page shows for a stored value: the default when the value is above the
    maximum, or above 0 but below the minimum. The store itself is never clamped. */
int clampForDisplay (int parameter, int value);

/** Whether every byte can travel as a SysEx data byte (below 0x80). */
bool isSevenBitClean (const juce::uint8* data, size_t size);

/** The record of a received or loaded dump, given its 224 bytes and checksum: nothing when
    the checksum is wrong or a byte is 0x80 or more, which no real dump holds. */
std::optional<PatchRecord> recordFromDump (const juce::uint8* recordAndChecksum);
