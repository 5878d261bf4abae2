#pragma once

#include "app/CorvaneEditor.h"
#include "library/MultiEditorView.h"
#include "midi/MidiManager.h"
#include "sim/SimulatedSynth.h"
#include "sim/VirtualMidiPortLayer.h"

#include <vector>

using Bytes = std::vector<juce::uint8>;

/** The real path for multi tests: the content component and its MultiManager over a MidiManager
    whose output and synthesizer input are the simulated synthesizer's ports, device ID 17. */
struct MultiTestRig
{
    MultiTestRig();

    MultiManager& multis() noexcept { return editor.getMultiManager(); }

    /** Selects a device ID on the editor's selector (or none for -1), and on the synthesizer. */
    void setDeviceId (int id);

    /** Sends bytes from the synthesizer and waits until they and everything they set off
        (replies of the synthesizer included) have been handled. */
    void deliver (const Bytes& message);

    /** Waits until the synthesizer, the inputs and the message loop are all idle. */
    void settle();

    /** What the synthesizer received of one type, in order. */
    std::vector<Bytes> received (juce::uint8 type) const;

    VirtualMidiPortLayer ports;
    SimulatedSynth synth { ports };
    MidiManager midi { ports };
    CorvaneEditor editor { &midi };
};

/** Stands in for the multi page and records every call the manager makes on it. */
struct RecordingMultiPage final : public MultiEditorView
{
    struct PartControl
    {
        int part, field, value;
    };

    void setPartControl (int part, int field, int value) override  { partControls.push_back ({ part, field, value }); }
    void setCommitEnabled (bool shouldBeEnabled) override            { commitStates.push_back (shouldBeEnabled); }
    void repaintList() override                                      { ++repaints; }

    std::vector<PartControl> partControls;
    std::vector<bool> commitStates;
    int repaints = 0;
};

/** The bytes of a record, and a record of bytes. */
Bytes bytesOf (const MultiRecord& record);

/** A multi whose bytes are all different from defaultMulti's and from other seeds'. */
MultiRecord seededMulti (int seed);

/** A MultiDump as it comes from the synthesizer: 0x41, location, multi number, record, checksum. */
Bytes multiDumpFromSynth (const SimulatedSynth& synth, juce::uint8 multiNumber, const MultiRecord& record,
                          juce::uint8 location = 0x00);

/** A PatchNameDump from the synthesizer: 0x42, bank, patch, the name padded to 22 with blanks. */
Bytes patchNameFromSynth (const SimulatedSynth& synth, juce::uint8 bank, juce::uint8 patch, const juce::String& name);

/** A multi dump of type 0x01 as a bank file holds it. */
Bytes fileDump (juce::uint8 deviceId, juce::uint8 multiNumber, const MultiRecord& record);

/** Bytes between F0 and F7 that are not 7-bit, in every message given. */
int countHighDataBytes (const std::vector<Bytes>& messages);
