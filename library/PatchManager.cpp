/*
 * Holds the editor's patch banks and the edit buffer, and links them to the registered pages, to
 * the synthesizer through SysEx messages and to patch files. setParameter is the one path by which
 * the edit buffer changes: it stores the byte, sets the dirty flag, updates dependent page
 * controls and, unless told not to, sends a parameter change for the current part. Loading a
 * record calls it for every byte without sending, then clears the dirty flag, refreshes every page
 * and sends one edit buffer dump. A bank request records which editor bank the answering dumps
 * fill.
 */
#include "library/PatchManager.h"

#include "library/Dialogs.h"
#include "library/NativeFile.h"
#include "library/PatchFile.h"
#include "library/SafeFileWriter.h"
#include "midi/SysEx.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace
{
    // Parameters whose writes change what other controls of the pages show.
    constexpr int hypersawParameter = 4;
    constexpr int arpeggiatorOnParameter = 11;
    constexpr int arpeggiatorClockSyncParameter = 17;
    constexpr int keyModeParameter = 19;
    constexpr int auxOscillatorModeParameter = 34;
    constexpr int dualFilterModeParameter = 51;
    constexpr int delaySyncModeParameter = 165;

    // Parts 0 to 7; a part number goes into the high bits of a parameter change's first location
    // byte.
    constexpr int numParts = 8;

    /** Synthesizer banks 0 to 6 are RAM, the only ones that take patch dumps. */
    constexpr int numRamBanks = 7;

    /** A synthesizer bank number that fits a location byte without meaning the edit buffer. */
    constexpr int numSynthBankNumbers = 0x7F;

    // Title and texts of the warning boxes that the file operations show.
    constexpr auto fileBoxTitle = "File Chooser";
    constexpr auto couldNotOpenText = "Could not open specified file";
    constexpr auto couldNotWriteText = "Could not write specified file";
    constexpr auto notAPatchFileText = "That doesn't seem to be a Vorsel Patch file.";

    // Editor bank and row indexes both start at 0.
    bool isBank (int bank)    { return juce::isPositiveAndBelow (bank, numEditorBanks); }
    bool isPatch (int patch)  { return juce::isPositiveAndBelow (patch, patchesPerBank); }

    // The deleter of ScopedFile; unique_ptr calls it only for a non-null file, so every return
    // from loadFromFile closes an opened file exactly once.
    struct FileCloser
    {
        void operator() (std::FILE* file) const { std::fclose (file); }
    };

    using ScopedFile = std::unique_ptr<std::FILE, FileCloser>;

    //==============================================================================
    // The modulation matrix, seen one slot at a time.
    size_t slotStart (int slot)                  { return (size_t) (modMatrixStart + slot * modMatrixSlotSize); }
    // Each slot is its first byte, then a destination and an amount byte per route: for slot 1,
    // route 2 the destination is at modMatrixStart + modMatrixSlotSize + 5 and the amount at + 6.
    size_t destinationIndex (int slot, int route) { return slotStart (slot) + 1 + (size_t) (route * 2); }
    size_t amountIndex (int slot, int route)      { return destinationIndex (slot, route) + 1; }

    // A route counts as empty when either its destination is 0 or its amount is modAmountNone,
    // even if the other byte is set.
    bool isRouteEmpty (const PatchRecord& record, int slot, int route)
    {
        return record[destinationIndex (slot, route)] == 0 || record[amountIndex (slot, route)] == modAmountNone;
    }

    // The cleared form of a route is destination 0 with amount modAmountNone.
    void clearRoute (PatchRecord& record, int slot, int route)
    {
        record[destinationIndex (slot, route)] = 0;
        record[amountIndex (slot, route)] = modAmountNone;
    }

    /** Moves route `from` into route `to` and clears `from`. */
    void takeRoute (PatchRecord& record, int slot, int to, int from)
    {
        record[destinationIndex (slot, to)] = record[destinationIndex (slot, from)];
        record[amountIndex (slot, to)] = record[amountIndex (slot, from)];
        clearRoute (record, slot, from);
    }

    // A slot whose first byte is 0 is unused; it is cleared together with all its routes.
    void clearSlot (PatchRecord& record, int slot)
    {
        record[slotStart (slot)] = 0;

        for (int route = 0; route < modMatrixRoutes; ++route)
            clearRoute (record, slot, route);
    }

    // Puts one slot in a fixed form: empty routes get their cleared bytes, a slot with no live
    // route or with first byte 0 is cleared whole, and live routes move up so routes 0 and 1 fill
    // first, keeping their order.
    void tidySlot (PatchRecord& record, int slot)
    {
        bool allEmpty = true;

        for (int route = 0; route < modMatrixRoutes; ++route)
        {
            if (isRouteEmpty (record, slot, route))
                clearRoute (record, slot, route);
            else
                allEmpty = false;
        }

        // With no live route the first byte is zeroed so the next test clears the whole slot.
        if (allEmpty)
            record[slotStart (slot)] = 0;

        if (record[slotStart (slot)] == 0)
        {
            clearSlot (record, slot);
            return;
        }

        // Routes 0 to 2 are packed upward: for empty, Y, X route 0 takes Y, then route 1 takes X,
        // giving Y, X, empty; for empty, empty, X route 0 takes X and route 1 then takes the
        // already cleared route 2.
        if (isRouteEmpty (record, slot, 0))
            takeRoute (record, slot, 0, isRouteEmpty (record, slot, 1) ? 2 : 1);

        if (isRouteEmpty (record, slot, 1))
            takeRoute (record, slot, 1, 2);
    }

    // Moves every used slot down over unused ones, in order: with slot 0 unused and slot 1 used,
    // slot 1 is copied into 0 and cleared. nextFree never passes slot, so a copy never overwrites
    // a slot still to be visited.
    void compactSlots (PatchRecord& record)
    {
        int nextFree = 0;

        for (int slot = 0; slot < modMatrixSlots; ++slot)
        {
            if (record[slotStart (slot)] == 0)
                continue;

            if (slot != nextFree)
            {
                std::copy_n (record.begin() + (std::ptrdiff_t) slotStart (slot), modMatrixSlotSize,
                             record.begin() + (std::ptrdiff_t) slotStart (nextFree));
                clearSlot (record, slot);
            }

            ++nextFree;
        }
    }
}

//==============================================================================
PatchManager::PatchManager (EditorSettings* settingsToUse, MidiManager* midiManagerToUse)
    : settings (settingsToUse), midiManager (midiManagerToUse)
{
    // With a null MIDI manager nothing registers this object for incoming dumps, and every send
    // does nothing.
    if (midiManager != nullptr)
        midiManager->setPatchManager (this);

    // Every editor bank slot and the edit buffer start as defaultPatch.
    for (auto& bank : editorBanks)
        bank.fill (defaultPatch);

    patchEditBuffer = defaultPatch;
}

//==============================================================================
bool PatchManager::isReceivingParameters() const
{
    // Without settings, parameters count as not received.
    return settings != nullptr && settings->isReceivingParameters();
}

juce::int8 PatchManager::getPart() const
{
    // -1 stands for no part when there are no settings; getPartNumber treats it as no part.
    return settings != nullptr ? settings->getPart() : (juce::int8) -1;
}

std::optional<juce::uint8> PatchManager::getDeviceByte() const
{
    return settings != nullptr ? settings->getDeviceByte() : std::nullopt;
}

std::optional<juce::uint8> PatchManager::getPartNumber() const
{
    const int part = getPart();

    // Only parts 0 to 7 give a number; any other part leaves parameter changes and edit buffer
    // dumps unsent.
    if (! juce::isPositiveAndBelow (part, numParts))
        return std::nullopt;

    return (juce::uint8) part;
}

void PatchManager::send (const std::optional<juce::MidiMessage>& message)
{
    // A message SysEx could not compose arrives empty and is dropped here, as is every message
    // when there is no MIDI manager.
    if (message && midiManager != nullptr)
        midiManager->sendMessage (*message);
}

//==============================================================================
void PatchManager::setParameter (int parameter, int value, bool noSend)
{
    // A parameter outside the record is ignored, side effects included.
    if (! juce::isPositiveAndBelow (parameter, patchRecordSize))
        return;

    // Only the low byte is kept: 300 is stored as 44.
    const auto byte = (juce::uint8) (value & 0xFF);
    auto& stored = patchEditBuffer[(size_t) parameter];

    // The dirty flag changes only when the byte really differs, and the commit button is enabled
    // only on the first change after a clean state.
    if (stored != byte)
    {
        stored = byte;

        if (! editBufferDirty)
        {
            editBufferDirty = true;

            if (patchPage != nullptr)
                patchPage->setCommitButtonEnabled (true);
        }
    }

    // Side effects run on every call, changed or not and sent or not, so loading a record also
    // sets the dependent page layouts.
    applySideEffects (parameter, byte);

    if (noSend)
        return;

    const auto device = getDeviceByte();
    const auto part = getPartNumber();

    if (! device || ! part)
        return;

    // An unchanged value is sent too. The part takes the high bits of location byte 1 and the
    // parameter the rest: part 2 with parameter 165 gives 0x21 and 0x25.
    send (SysEx::compose (*device, SysEx::parameterChange,
                          (juce::uint8) ((*part << 4) | (parameter >> 7)),
                          (juce::uint8) (parameter & 0x7F), &byte, 1));
}

void PatchManager::applySideEffects (int parameter, int value)
{
    // Only these parameters change which controls the pages show; every other parameter needs
    // nothing here.
    switch (parameter)
    {
        case hypersawParameter:
            if (oscillatorPage != nullptr)
                oscillatorPage->setHypersawMode (value);
            break;

        case arpeggiatorOnParameter:
            // Switching the arpeggiator on shows a polyphonic key mode, and a non-zero key mode
            // shows the arpeggiator off; a value of 0 changes neither.
            if (value != 0 && patchPage != nullptr)
                patchPage->showPolyphonicKeyMode();
            break;

        case arpeggiatorClockSyncParameter:
            if (arpeggiatorPage != nullptr)
                arpeggiatorPage->showClockRatioButtons (value);
            break;

        case keyModeParameter:
            if (value != 0 && arpeggiatorPage != nullptr)
                arpeggiatorPage->showArpeggiatorOff();
            break;

        case auxOscillatorModeParameter:
            if (oscillatorPage != nullptr)
                oscillatorPage->setNoiseOrRingModLabel (value);
            break;

        case dualFilterModeParameter:
            if (filterAmpPage != nullptr)
                filterAmpPage->setDualFilterMode (value);
            break;

        case delaySyncModeParameter:
            if (eqDistDelayPage != nullptr)
                eqDistDelayPage->showDelaySyncControls (value);
            break;

        default:
            break;
    }
}

void PatchManager::refreshPages()
{
    // Each registered page gets every byte of the edit buffer; a page ignores the parameters it
    // does not show.
    ParameterDisplay* const pages[] = { patchPage, oscillatorPage, lfoPage, egPage, modMat123Page, modMat456Page,
                                        eqDistDelayPage, phaserChorusReverbPage, filterAmpPage, arpeggiatorPage };

    for (auto* page : pages)
    {
        if (page == nullptr)
            continue;

        for (int p = 0; p < patchRecordSize; ++p)
            page->setParameterDisplay (p, patchEditBuffer[(size_t) p]);
    }
}

//==============================================================================
void PatchManager::requestBank (int editorBank, int synthBank)
{
    // Synthesizer banks 0 to 126 can be requested, although only RAM banks take dumps back.
    if (! isBank (editorBank) || ! juce::isPositiveAndBelow (synthBank, numSynthBankNumbers))
        return;

    // Set before the device check, so the replies handled by handlePatchDump fill this editor
    // bank; a later request changes the target for dumps still arriving.
    dumpTargetBank = editorBank;

    const auto device = getDeviceByte();

    if (! device)
        return;

    // One request per row: location 1 is the synthesizer bank and location 2 the row.
    for (int n = 0; n < patchesPerBank; ++n)
        send (SysEx::compose (*device, SysEx::patchDumpRequest, (juce::uint8) synthBank, (juce::uint8) n));
}

void PatchManager::requestEditBuffer()
{
    if (const auto device = getDeviceByte())
        send (SysEx::compose (*device, SysEx::patchDumpRequest, SysEx::editBufferLocation, SysEx::editBufferLocation));
}

void PatchManager::sendBank (int editorBank, int synthBank)
{
    // Only RAM banks 0 to 6 are written.
    if (! isBank (editorBank) || ! juce::isPositiveAndBelow (synthBank, numRamBanks))
        return;

    const auto device = getDeviceByte();

    if (! device)
        return;

    const auto& bank = editorBanks[(size_t) editorBank];

    for (int n = 0; n < patchesPerBank; ++n)
        send (SysEx::compose (*device, SysEx::patchDump, (juce::uint8) synthBank, (juce::uint8) n,
                              bank[(size_t) n].data(), (size_t) patchRecordSize, true));
}

void PatchManager::sendEditBufferTo (int synthBank, int patch)
{
    // Writes the edit buffer into one RAM slot; the editor banks and the dirty flag stay as they
    // are.
    if (! juce::isPositiveAndBelow (synthBank, numRamBanks) || ! isPatch (patch))
        return;

    if (const auto device = getDeviceByte())
        send (SysEx::compose (*device, SysEx::patchDump, (juce::uint8) synthBank, (juce::uint8) patch,
                              patchEditBuffer.data(), (size_t) patchRecordSize, true));
}

void PatchManager::sendEditBufferDump (const PatchRecord& record)
{
    const auto device = getDeviceByte();
    const auto part = getPartNumber();

    if (! device || ! part)
        return;

    // Location 2 is the part, so the dump goes to the edit buffer of the part selected in the
    // settings.
    send (SysEx::compose (*device, SysEx::patchDump, SysEx::editBufferLocation, *part,
                          record.data(), (size_t) patchRecordSize, true));
}

void PatchManager::handlePatchDump (const juce::uint8* data, juce::uint8 location1, juce::uint8 location2)
{
    if (data == nullptr)
        return;

    // Empty when recordFromDump refuses the payload.
    const auto received = recordFromDump (data);

    // A refused edit buffer dump changes nothing; a good one goes through setParameter without
    // sending, so the dirty flag and side effects apply, then every page is refreshed.
    if (location1 == SysEx::editBufferLocation)
    {
        if (! received)
            return;

        for (int p = 0; p < patchRecordSize; ++p)
            setParameter (p, (*received)[(size_t) p], true);

        refreshPages();
        return;
    }

    // Any other location 1 is taken as a bank reply: location 2 picks the row of dumpTargetBank,
    // and a refused dump stores defaultPatch there.
    if (! isPatch (location2))
        return;

    editorBanks[(size_t) dumpTargetBank][location2] = received.value_or (defaultPatch);

    if (patchPage != nullptr)
        patchPage->repaintBankList (dumpTargetBank);
}

//==============================================================================
void PatchManager::movePatch (int srcBank, int srcPatch, int dstBank, int dstPatch, bool copy)
{
    if (! isBank (srcBank) || ! isBank (dstBank) || ! isPatch (srcPatch) || ! isPatch (dstPatch))
        return;

    // Dropping a patch on itself does nothing.
    if (srcBank == dstBank && srcPatch == dstPatch)
        return;

    auto& source = editorBanks[(size_t) srcBank];
    auto& target = editorBanks[(size_t) dstBank];
    const auto record = source[(size_t) srcPatch];

    // A copy overwrites the target row in any bank.
    if (copy)
    {
        target[(size_t) dstPatch] = record;
        return;
    }

    // A move to another bank inserts the record at dstPatch, shifting later rows down; the source
    // row keeps its record.
    if (srcBank != dstBank)
    {
        // The target bank's last patch falls off the end.
        for (int n = patchesPerBank - 1; n > dstPatch; --n)
            target[(size_t) n] = target[(size_t) n - 1];

        target[(size_t) dstPatch] = record;
        return;
    }

    // Dropping on the row just after the source leaves the bank as it is. Moving row 2 to 5: rows
    // 3 and 4 move up to 2 and 3 and the record lands at 4.
    if (dstPatch > srcPatch + 1)
    {
        // Dropped on a later row: it goes in before that row.
        for (int n = srcPatch; n < dstPatch - 1; ++n)
            source[(size_t) n] = source[(size_t) n + 1];

        source[(size_t) dstPatch - 1] = record;
    }
    else if (dstPatch < srcPatch)
    {
        // Moving row 5 to 2: rows 2 to 4 move down to 3 to 5 and the record lands at 2.
        for (int n = srcPatch; n > dstPatch; --n)
            source[(size_t) n] = source[(size_t) n - 1];

        source[(size_t) dstPatch] = record;
    }
}

void PatchManager::deletePatch (int bank, int patch, bool resetOnly)
{
    if (! isBank (bank) || ! isPatch (patch))
        return;

    auto& slots = editorBanks[(size_t) bank];

    // Deleting row 10 moves rows 11 to the last up by one and puts defaultPatch in the last row;
    // resetOnly resets row 10 alone.
    if (! resetOnly)
        for (int n = patch; n < patchesPerBank - 1; ++n)
            slots[(size_t) n] = slots[(size_t) n + 1];

    slots[(size_t) (resetOnly ? patch : patchesPerBank - 1)] = defaultPatch;
}

void PatchManager::initialiseBank (int bank)
{
    if (isBank (bank))
        editorBanks[(size_t) bank].fill (defaultPatch);
}

void PatchManager::selectPatchForEditing (int bank, int patch)
{
    if (isBank (bank) && isPatch (patch))
        loadEditBuffer (editorBanks[(size_t) bank][(size_t) patch]);
}

void PatchManager::initialiseEditBuffer()
{
    loadEditBuffer (defaultPatch);
}

void PatchManager::loadEditBuffer (const PatchRecord& slot)
{
    const auto record = slot;

    // Bytes are stored without sending, so no parameter change goes out per byte; the synthesizer
    // gets the single dump at the end.
    for (int p = 0; p < patchRecordSize; ++p)
        setParameter (p, record[(size_t) p], true);

    // Cleared after the loop, which sets the flag again whenever a byte differs.
    clearEditBufferDirty();
    refreshPages();
    // Goes out only with a device byte and a part from 0 to 7.
    sendEditBufferDump (record);
}

void PatchManager::commitEditBuffer (int bank, int patch)
{
    if (! isBank (bank) || ! isPatch (patch))
        return;

    // The slot takes the whole edit buffer, and the buffer counts as clean again.
    editorBanks[(size_t) bank][(size_t) patch] = patchEditBuffer;
    clearEditBufferDirty();
}

void PatchManager::clearEditBufferDirty()
{
    editBufferDirty = false;

    if (patchPage != nullptr)
        patchPage->setCommitButtonEnabled (false);
}

//==============================================================================
void PatchManager::savePatchToFile (int bank, int patch, const juce::String& path)
{
    if (! isBank (bank) || ! isPatch (patch))
        return;

    const auto device = getDeviceByte();
    // Without a device byte there are no bytes to write, which shows the could-not-write warning.
    writeFileSafely (path, device ? PatchFile::writeSingle (editorBanks[(size_t) bank][(size_t) patch], *device)
                                  : std::nullopt);
}

void PatchManager::saveBankToFile (int bank, const juce::String& path)
{
    if (! isBank (bank))
        return;

    const auto device = getDeviceByte();
    writeFileSafely (path, device ? PatchFile::writeBank (editorBanks[(size_t) bank], *device) : std::nullopt);
}

void PatchManager::writeFileSafely (const juce::String& path, const std::optional<std::vector<juce::uint8>>& bytes)
{
    // Bytes that could not be composed, or no device byte, show the could-not-write warning before
    // any file is touched.
    if (! bytes)
    {
        showFileWarning (couldNotWriteText);
        return;
    }

    switch (SafeFileWriter::write (SafeFileWriter::fileAt (path), bytes->data(), bytes->size()))
    {
        case SafeFileWriter::Result::cannotOpen:  showFileWarning (couldNotOpenText); break;
        case SafeFileWriter::Result::cannotWrite: showFileWarning (couldNotWriteText); break;
        case SafeFileWriter::Result::written:     break;
    }
}

void PatchManager::loadFromFile (int bank, int row, const juce::String& path)
{
    if (! isBank (bank) || ! isPatch (row))
        return;

    // A relative path is taken from the working directory; getChildFile keeps an absolute path as
    // it is.
    const auto source = juce::File::getCurrentWorkingDirectory().getChildFile (path);
    // An empty path or a folder is reported like a file that cannot be opened.
    ScopedFile file (path.isNotEmpty() && ! source.isDirectory() ? NativeFile::open (source, "rb")
                                                                  : nullptr);

    if (file == nullptr)
    {
        showFileWarning (couldNotOpenText);
        return;
    }

    // A failed seek or ftell leaves -1, which isReadableSize refuses, so the file is then reported
    // as not a patch file.
    long size = -1;

    if (std::fseek (file.get(), 0, SEEK_END) == 0)
        size = std::ftell (file.get());

    PatchFile::Contents contents;

    if (PatchFile::isReadableSize (size) && std::fseek (file.get(), 0, SEEK_SET) == 0)
    {
        std::vector<juce::uint8> bytes ((size_t) size);
        // Only the bytes actually read are parsed, which may be fewer than the size when the read
        // stops early.
        const size_t length = std::fread (bytes.data(), 1, bytes.size(), file.get());
        contents = PatchFile::read (bytes.data(), length, row);
    }

    // Closed before a warning is shown or the bank changes.
    file.reset();

    if (contents.records.empty())
    {
        showFileWarning (notAPatchFileText);
        return;
    }

    // PatchFile::read caps the records at the rows from firstSlot to the end of the bank, so the
    // copy stays inside it; a 234-byte file at row 5 replaces row 5 alone.
    std::copy (contents.records.begin(), contents.records.end(),
               editorBanks[(size_t) bank].begin() + contents.firstSlot);
}

void PatchManager::showFileWarning (const juce::String& text)
{
    // The box is shown asynchronously, so the caller returns before the user dismisses it.
    Dialogs::get().showMessageBoxAsync (juce::MessageBoxIconType::WarningIcon, fileBoxTitle, text, "OK");
}

//==============================================================================
void PatchManager::tidyModMatrix()
{
    // A copy is tidied so the edit buffer changes only through setParameter below.
    auto copy = patchEditBuffer;

    for (int slot = 0; slot < modMatrixSlots; ++slot)
        tidySlot (copy, slot);

    compactSlots (copy);

    const int end = modMatrixStart + modMatrixSlots * modMatrixSlotSize;

    // Every matrix byte is sent as a parameter change, unchanged ones too, so the synthesizer ends
    // with the same layout as the editor.
    for (int p = modMatrixStart; p < end; ++p)
        setParameter (p, copy[(size_t) p], false);

    refreshPages();
}

juce::String PatchManager::getPatchName (int bank, int patch) const
{
    // An invalid bank or row gives an empty string.
    if (! isBank (bank) || ! isPatch (patch))
        return {};

    const auto& record = editorBanks[(size_t) bank][(size_t) patch];
    juce::String name;

    // Exactly 22 characters: the bytes are not terminated, and a 0 cannot stand in a string.
    for (int i = 0; i < patchNameLength; ++i)
    {
        // A byte of 0 becomes a space; any other byte becomes the character with that code.
        const auto byte = record[(size_t) (patchNameOffset + i)];
        name += juce::String::charToString (byte != 0 ? (juce::juce_wchar) byte : (juce::juce_wchar) ' ');
    }

    return name;
}
