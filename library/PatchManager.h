#pragma once

#include "library/ArpeggiatorPageDisplay.h"
#include "library/EditorSettings.h"
#include "library/EqDistDelayPageDisplay.h"
#include "library/FilterAmpPageDisplay.h"
#include "library/OscillatorPageDisplay.h"
#include "library/ParameterDisplay.h"
#include "library/PatchPageDisplay.h"
#include "library/PatchStore.h"
#include "midi/MidiManager.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <optional>
#include <vector>

/** The one owner of every operation on the patch store: parameter writes and page refresh,
    requests and dumps to and from the synthesizer, bank rearrangement, the edit buffer's
    loading and commit, patch files and the modulation-matrix tidy.

    Message thread only. Banks are 0 (A) or 1 (B), patches 0 to 127; an operation given
    any other bank, patch or parameter number does nothing. */
class PatchManager : public MidiManager::PatchReceiver
{
public:
    PatchManager (EditorSettings* settings, MidiManager* midiManager);

    bool isReceivingParameters() const override;
    juce::int8 getPart() const override;

    //==============================================================================
    /** Stores the value's low byte in the edit buffer, runs the page side effects of the
        parameter and, unless noSend, sends a ParameterChange (also for an unchanged byte). */
    void setParameter (int parameter, int value, bool noSend) override;

    /** Shows every byte of the edit buffer on every page in a slot. */
    void refreshPages() override;

    //==============================================================================
    /** Asks for the 128 patches of a synthesizer bank; the dumps land in editorBank. */
    void requestBank (int editorBank, int synthBank);
    void requestEditBuffer();

    /** Writes an editor bank, or the edit buffer, into RAM banks of the synthesizer. */
    void sendBank (int editorBank, int synthBank);
    void sendEditBufferTo (int synthBank, int patch);

    /** A received dump: data holds the 224 patch bytes and the checksum. location1 0x7F
        means the edit buffer, anything else a slot (location2) of dumpTargetBank. */
    void handlePatchDump (const juce::uint8* data, juce::uint8 location1, juce::uint8 location2) override;

    //==============================================================================
    void movePatch (int srcBank, int srcPatch, int dstBank, int dstPatch, bool copy);
    void deletePatch (int bank, int patch, bool resetOnly);
    void initialiseBank (int bank);
    void selectPatchForEditing (int bank, int patch);
    void initialiseEditBuffer();
    void commitEditBuffer (int bank, int patch);

    //==============================================================================
    void savePatchToFile (int bank, int patch, const juce::String& path);
    void saveBankToFile (int bank, const juce::String& path);
    void loadFromFile (int bank, int row, const juce::String& path);

    //==============================================================================
    /** Clears empty routes and slots of the edit buffer's modulation matrix, moves what is
        left to the front, and sends all 42 matrix bytes. */
    void tidyModMatrix();

    /** The 22 name bytes of a slot, blanks included; empty for a slot out of range. */
    juce::String getPatchName (int bank, int patch) const;

    bool isEditBufferDirty() const noexcept { return editBufferDirty; }
    int getDumpTargetBank() const noexcept { return dumpTargetBank; }

    //==============================================================================
    /** The page slots, in refresh order. A page fills its own slot when it is built and
        empties it before it goes; an empty slot is skipped. */
    PatchPageDisplay* patchPage = nullptr;
    OscillatorPageDisplay* oscillatorPage = nullptr;
    ParameterDisplay* lfoPage = nullptr;
    ParameterDisplay* egPage = nullptr;
    ParameterDisplay* modMat123Page = nullptr;
    ParameterDisplay* modMat456Page = nullptr;
    EqDistDelayPageDisplay* eqDistDelayPage = nullptr;
    ParameterDisplay* phaserChorusReverbPage = nullptr;
    FilterAmpPageDisplay* filterAmpPage = nullptr;
    ArpeggiatorPageDisplay* arpeggiatorPage = nullptr;

private:
    void applySideEffects (int parameter, int value);
    void loadEditBuffer (const PatchRecord& record);
    void clearEditBufferDirty();
    void sendEditBufferDump (const PatchRecord& record);

    /** The device byte from the content component's selector, or nothing when it has no
        selection. */
    std::optional<juce::uint8> getDeviceByte() const;

    /** The selected part, 0 to 7, or nothing. */
    std::optional<juce::uint8> getPartNumber() const;

    /** Sends a composed message; a message that could not be composed is not sent. */
    void send (const std::optional<juce::MidiMessage>& message);

    /** Writes the bytes beside the target and puts them in its place only when every write
        succeeded, so that a failed save leaves the former file whole. No bytes (a record
        that cannot travel as SysEx, or no device byte) is a failed write. */
    void writeFileSafely (const juce::String& path, const std::optional<std::vector<juce::uint8>>& bytes);

    static void showFileWarning (const juce::String& text);

    EditorSettings* settings;
    MidiManager* midiManager;
    bool editBufferDirty = false;
    int dumpTargetBank = 0;

    JUCE_DECLARE_NON_COPYABLE (PatchManager)
};
