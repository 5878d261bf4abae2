/*
 * Keeps the 128-multi bank, a name per multi and an edit buffer, and talks to the synthesizer
 * through the MIDI manager whenever a device byte is set. Incoming dumps replace bank slots and
 * trigger a patch-name request. Each name reply is copied to every multi whose part 0 uses that
 * bank and patch. A registered page is told about part values, the Commit state and list changes.
 * Files are read and written as whole banks through MultiBankFile.
 */
#include "library/MultiManager.h"

#include "library/Dialogs.h"
#include "library/MultiBankFile.h"
#include "library/MultiEditorView.h"
#include "library/SafeFileWriter.h"
#include "midi/SysEx.h"

#include <algorithm>
#include <cstring>

namespace
{
    /** Location byte 2 of a dump of the synthesizer's edit multi. */
    constexpr juce::uint8 editMultiNumber = 0x00;

    // Copied without its terminator into a zero-filled array, so the name ends at the first zero
    // that follows.
    constexpr auto unknownName = "Unknown";
    constexpr auto fileBoxTitle = "File Chooser...";
    constexpr auto cannotOpenText = "Could not open file";
    constexpr auto cannotWriteText = "Could not write file";
    constexpr auto notMultiFileText = "That doesn't seem to be a Vorsel SysEx file.";

    // Accepts 0 to 127; negative numbers and 128 or more are rejected.
    bool isMultiNumber (int n) noexcept
    {
        return juce::isPositiveAndBelow (n, numMultis);
    }

    enum class FileRead { ok, cannotOpen, refused };

    /** The whole file, if it is small enough to be a multi bank. The size is learned by
        reading; a read that fails leaves it unknown, and the file is refused. */
    FileRead readSmallFile (const juce::File& file, juce::MemoryBlock& content)
    {
        // On Linux a folder opens for reading and only its reads fail; it is no file to open.
        if (file.isDirectory())
            return FileRead::cannotOpen;

        juce::FileInputStream in (file);

        if (in.failedToOpen())
            return FileRead::cannotOpen;

        // Reads at most tooLargeSize bytes. A 17,664-byte bank reads fully, while a 40,000-byte
        // file stops at 32,768, equals the limit and is refused.
        const auto numRead = in.readIntoMemoryBlock (content, MultiBankFile::tooLargeSize);

        if (in.getStatus().failed() || numRead >= (size_t) MultiBankFile::tooLargeSize)
            return FileRead::refused;

        return FileRead::ok;
    }
}

// Registers with the MIDI manager first, so midiManager must not be null. Every slot then starts
// as defaultMulti named "Unknown".
MultiManager::MultiManager (EditorSettings* settingsToUse, MidiManager* midiManagerToUse)
    : settings (settingsToUse), midiManager (midiManagerToUse)
{
    midiManager->setMultiManager (this);

    multiBank.fill (defaultMulti);

    for (int n = 0; n < numMultis; ++n)
        setUnknownName (n);

    multiEditBuffer = defaultMulti;
}

//==============================================================================
std::optional<juce::uint8> MultiManager::getDeviceByte() const
{
    return settings->getDeviceByte();
}

// Without a device byte nothing is sent, and a message that cannot be composed is dropped
// silently.
void MultiManager::send (std::optional<juce::uint8> deviceByte, juce::uint8 type, juce::uint8 location1, juce::uint8 location2,
                         const juce::uint8* data, size_t dataSize, bool withChecksum)
{
    if (! deviceByte)
        return;

    if (auto message = SysEx::compose (*deviceByte, type, location1, location2, data, dataSize, withChecksum))
        midiManager->sendMessage (*message);
}

void MultiManager::requestPatchName (std::optional<juce::uint8> deviceByte, juce::uint8 bank, juce::uint8 patch)
{
    send (deviceByte, SysEx::patchNameRequest, bank, patch);
}

void MultiManager::setUnknownName (int multiNumber)
{
    // Zero-filling first clears the tail of a longer earlier name.
    auto& name = multiNames[(size_t) multiNumber];
    name.fill (0);
    std::copy_n (unknownName, std::strlen (unknownName), name.begin());
}

void MultiManager::showFileBox (const juce::String& message)
{
    Dialogs::get().showMessageBoxAsync (juce::MessageBoxIconType::WarningIcon, fileBoxTitle, message);
}

//==============================================================================
void MultiManager::refreshPage()
{
    if (page == nullptr)
        return;

    for (int part = 0; part < MultiRecord::numParts; ++part)
        for (int field = 0; field < MultiRecord::numFields; ++field)
            page->setPartControl (part, field, multiEditBuffer.get (part, field));
}

// Stops at the first zero byte and trims surrounding spaces; an out-of-range number gives an empty
// string.
juce::String MultiManager::getMultiName (int multiNumber) const
{
    if (! isMultiNumber (multiNumber))
        return {};

    juce::String name;

    for (auto c : multiNames[(size_t) multiNumber])
    {
        if (c == 0)
            break;

        name += (juce::juce_wchar) c;
    }

    return name.trim();
}

//==============================================================================
void MultiManager::setPartParameter (int part, int field, int value, bool noSend)
{
    // A value of 0x80 or more could never be sent, so it is not stored either.
    if (! MultiRecord::isValid (part, field) || ! juce::isPositiveAndBelow (value, 0x80))
        return;

    const auto byte = (juce::uint8) value;

    // Only a real change marks the buffer dirty and enables Commit, but the value is still sent
    // even when unchanged unless noSend is set.
    if (multiEditBuffer.get (part, field) != byte)
    {
        multiEditBuffer.set (part, field, byte);
        editBufferDirty = true;

        if (page != nullptr)
            page->setCommitEnabled (true);
    }

    if (! noSend)
        send (getDeviceByte(), SysEx::multiParameterChange, (juce::uint8) part, (juce::uint8) field, &byte, 1);
}

// Sends 128 bank dumps in slot order, or none without a device byte.
void MultiManager::sendAllMultis()
{
    const auto deviceByte = getDeviceByte();

    for (int n = 0; n < numMultis; ++n)
        send (deviceByte, SysEx::multiDump, bankMultiLocation, (juce::uint8) n,
              multiBank[(size_t) n].bytes.data(), (size_t) MultiRecord::size, true);
}

void MultiManager::requestAllMultis()
{
    const auto deviceByte = getDeviceByte();

    for (int n = 0; n < numMultis; ++n)
        send (deviceByte, SysEx::multiDumpRequest, bankMultiLocation, (juce::uint8) n);
}

// The number is a byte, so 128 to 255 are rejected here.
void MultiManager::handleMultiDump (const juce::uint8* data, juce::uint8 multiNumber)
{
    if (! isMultiNumber (multiNumber))
        return;

    auto& multi = multiBank[(size_t) multiNumber];

    // The multi keeps its name either way: a good dump's name comes with the name reply.
    if (const auto received = MultiRecord::fromDump (data))
    {
        multi = *received;
        requestPatchName (getDeviceByte(), multi.getPart0Bank(), multi.getPart0Patch());
    }
    else
    {
        multi = defaultMulti;
    }

    if (page != nullptr)
        page->repaintList();
}

void MultiManager::handlePatchName (const juce::uint8* data, juce::uint8 bank, juce::uint8 patch)
{
    // A reply whose checksum fails changes no name.
    if (! SysEx::checksumMatches (data, (size_t) multiNameLength))
        return;

    for (int n = 0; n < numMultis; ++n)
    {
        const auto& multi = multiBank[(size_t) n];

        // Several multis can start with the same patch, so one reply may name many slots.
        if (multi.getPart0Bank() == bank && multi.getPart0Patch() == patch)
        {
            auto& name = multiNames[(size_t) n];
            std::copy_n (data, multiNameLength, name.begin());
            name[multiNameLength] = 0;
        }
    }

    if (page != nullptr)
        page->repaintList();
}

//==============================================================================
void MultiManager::moveMulti (int from, int to, bool copy)
{
    if (! isMultiNumber (from) || ! isMultiNumber (to))
        return;

    if (copy)
    {
        multiBank[(size_t) to] = multiBank[(size_t) from];
        multiNames[(size_t) to] = multiNames[(size_t) from];
        return;
    }

    // Dropped before itself or before the next row: it already stands there.
    if (to == from || to == from + 1)
        return;

    // One generic lambda rotates the bank and the names the same way, keeping each name beside its
    // multi.
    const auto moveIn = [from, to] (auto& store)
    {
        const auto first = store.begin();

        if (to > from)
            std::rotate (first + from, first + from + 1, first + to);
        else
            std::rotate (first + to, first + from, first + from + 1);
    };

    moveIn (multiBank);
    moveIn (multiNames);
}

// Deleting slot 10 shifts 11 to 127 up to 10 to 126 and resets 127. With resetOnly, only slot 10
// itself is reset.
void MultiManager::deleteMulti (int multiNumber, bool resetOnly)
{
    if (! isMultiNumber (multiNumber))
        return;

    auto last = multiNumber;

    if (! resetOnly)
    {
        std::rotate (multiBank.begin() + multiNumber, multiBank.begin() + multiNumber + 1, multiBank.end());
        std::rotate (multiNames.begin() + multiNumber, multiNames.begin() + multiNumber + 1, multiNames.end());
        last = numMultis - 1;
    }

    multiBank[(size_t) last] = defaultMulti;
    setUnknownName (last);

    // Names the new default multi, and every other multi that starts with that patch.
    requestPatchName (getDeviceByte(), defaultMulti.getPart0Bank(), defaultMulti.getPart0Patch());
}

// The slot reads "Unknown" until the name reply arrives. Edits are not sent here, because they
// already went out as parameter changes.
void MultiManager::commitEditMulti (int multiNumber)
{
    if (! isMultiNumber (multiNumber))
        return;

    multiBank[(size_t) multiNumber] = multiEditBuffer;
    editBufferDirty = false;
    setUnknownName (multiNumber);

    requestPatchName (getDeviceByte(), multiEditBuffer.getPart0Bank(), multiEditBuffer.getPart0Patch());

    if (page != nullptr)
        page->setCommitEnabled (false);
}

void MultiManager::selectMultiForEditing (int multiNumber)
{
    if (! isMultiNumber (multiNumber))
        return;

    // Replaces the edit buffer without asking, discarding any uncommitted edits.
    multiEditBuffer = multiBank[(size_t) multiNumber];
    editBufferDirty = false;

    if (page != nullptr)
    {
        page->setCommitEnabled (false);
        refreshPage();
    }

    // The synthesizer's edit multi follows, when there is a device to address.
    send (getDeviceByte(), SysEx::multiDump, SysEx::editBufferLocation, editMultiNumber,
          multiEditBuffer.bytes.data(), (size_t) MultiRecord::size, true);
}

//==============================================================================
void MultiManager::saveToFile (const juce::String& path)
{
    // The dumps carry the device byte, so with no device selected nothing is written and the error
    // box appears.
    const auto deviceByte = getDeviceByte();
    const auto content = deviceByte ? MultiBankFile::write (multiBank, *deviceByte) : std::nullopt;

    if (! content || SafeFileWriter::write (SafeFileWriter::fileAt (path), content->data(), content->size())
                         != SafeFileWriter::Result::written)
        showFileBox (cannotWriteText);
}

void MultiManager::loadFromFile (const juce::String& path)
{
    juce::MemoryBlock content;

    // An unopenable file returns at once with no requests. A refused file leaves the bank as it
    // was, but its names are still requested below.
    switch (readSmallFile (SafeFileWriter::fileAt (path), content))
    {
        case FileRead::cannotOpen:
            showFileBox (cannotOpenText);
            return;

        case FileRead::refused:
            showFileBox (notMultiFileText);
            break;

        case FileRead::ok:
            readBank (static_cast<const juce::uint8*> (content.getData()), content.getSize());
            break;
    }

    // Sends one request per slot, repeats included; with no device byte nothing is sent.
    for (const auto& multi : multiBank)
        requestPatchName (getDeviceByte(), multi.getPart0Bank(), multi.getPart0Patch());
}

void MultiManager::readBank (const juce::uint8* bytes, size_t size)
{
    const auto records = MultiBankFile::read (bytes, size);

    // The slot where the reading stopped reads "Unknown" too, and keeps its data.
    for (size_t slot = 0; slot < multiBank.size(); ++slot)
    {
        // If the file gives 3 records, slots 0 to 2 take them, slot 3 is renamed only, and the
        // loop stops at slot 4.
        if (slot > records.size())
            break;

        setUnknownName ((int) slot);

        if (slot < records.size())
            multiBank[slot] = records[slot];
    }
}
