#pragma once

#include "library/EditorSettings.h"
#include "library/MultiStore.h"
#include "midi/MidiManager.h"

#include <juce_core/juce_core.h>

#include <optional>

class MultiEditorView;

/** The one owner of every operation on the multi store: part edits, the exchange of multis
    and patch names with the synthesizer, the bank operations and the multi bank file.

    Message thread only. Every message goes out on the MidiManager's output with the device
    byte of the editor's device-ID selector at the time of sending. */
class MultiManager : public MidiManager::MultiReceiver
{
public:
    /** Registers with the MIDI manager and fills the store with defaultMulti and "Unknown". */
    MultiManager (EditorSettings* settings, MidiManager* midiManager);

    /** The multi page while one is registered, else null; every call on it is skipped then. */
    void setPage (MultiEditorView* newPage) noexcept   { page = newPage; }
    MultiEditorView* getPage() const noexcept          { return page; }

    /** Whether the edit multi changed since it was last selected or committed. */
    bool isEditBufferDirty() const noexcept            { return editBufferDirty; }

    /** Shows all 128 fields of the edit multi on the page. */
    void refreshPage();

    /** The name of a multi without surrounding blanks; empty for a number out of range. */
    juce::String getMultiName (int multiNumber) const;

    /** Stores one field of the edit multi and, unless noSend, sends it to the synthesizer's
        edit multi (also when the value did not change). */
    void setPartParameter (int part, int field, int value, bool noSend);

    void sendAllMultis();
    void requestAllMultis();

    /** A multi dump from the synthesizer: data holds the 128 record bytes and the checksum. */
    void handleMultiDump (const juce::uint8* data, juce::uint8 multiNumber) override;

    /** A patch name from the synthesizer: data holds the 22 name bytes and the checksum. It
        names every multi whose part 0 plays that patch. */
    void handlePatchName (const juce::uint8* data, juce::uint8 bank, juce::uint8 patch) override;

    /** For a move "to" is the row before which the multi lands; a copy overwrites row "to". */
    void moveMulti (int from, int to, bool copy);
    void deleteMulti (int multiNumber, bool resetOnly);
    void commitEditMulti (int multiNumber);
    void selectMultiForEditing (int multiNumber);

    void saveToFile (const juce::String& path);
    void loadFromFile (const juce::String& path);

private:
    /** The device byte of the editor's selector, or nothing when it has no selection. */
    std::optional<juce::uint8> getDeviceByte() const;

    /** Sends a composed message; without a device byte, or when it cannot be composed,
        nothing is sent. */
    void send (std::optional<juce::uint8> deviceByte, juce::uint8 type, juce::uint8 location1, juce::uint8 location2,
               const juce::uint8* data = nullptr, size_t dataSize = 0, bool withChecksum = false);
    void requestPatchName (std::optional<juce::uint8> deviceByte, juce::uint8 bank, juce::uint8 patch);

    /** Puts the multis of a bank file into the store, message by message from multi 0. */
    static void readBank (const juce::uint8* bytes, size_t size);

    static void setUnknownName (int multiNumber);
    static void showFileBox (const juce::String& message);

    MultiEditorView* page = nullptr;
    EditorSettings* settings;
    MidiManager* midiManager;
    bool editBufferDirty = false;

    JUCE_DECLARE_NON_COPYABLE (MultiManager)
};
