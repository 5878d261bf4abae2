#pragma once

#include "app/CorvaneEditor.h"
#include "library/PatchManager.h"
#include "midi/MidiManager.h"
#include "sim/SimulatedSynth.h"
#include "sim/VirtualMidiPortLayer.h"

#include <string>
#include <vector>

using Bytes = std::vector<juce::uint8>;

/** One call a recording page received, e.g. "display 5 1" or "hypersaw 1". */
struct PageCall
{
    std::string page, what;
    int parameter = -1, value = -1;

    bool operator== (const PageCall& other) const
    {
        return page == other.page && what == other.what && parameter == other.parameter && value == other.value;
    }
};

std::ostream& operator<< (std::ostream& out, const PageCall& call);

using PageLog = std::vector<PageCall>;

/** Stand-ins for the pages that record what PatchManager calls on them, in one log. */
class RecordingPage : public ParameterDisplay
{
public:
    RecordingPage (PageLog& logToUse, std::string nameToUse) : log (logToUse), name (std::move (nameToUse)) {}
    void setParameterDisplay (int parameter, int value) override { log.push_back ({ name, "display", parameter, value }); }

private:
    PageLog& log;
    std::string name;
};

class RecordingPatchPage : public PatchPageDisplay
{
public:
    explicit RecordingPatchPage (PageLog& logToUse) : log (logToUse) {}
    void setParameterDisplay (int parameter, int value) override { log.push_back ({ "patch", "display", parameter, value }); }
    void setCommitButtonEnabled (bool enabled) override    { log.push_back ({ "patch", "commit", -1, enabled ? 1 : 0 }); }
    void showPolyphonicKeyMode() override                   { log.push_back ({ "patch", "polyKeyMode", -1, -1 }); }
    void repaintBankList (int bank) override                { log.push_back ({ "patch", "repaintBank", -1, bank }); }

private:
    PageLog& log;
};

class RecordingOscillatorPage : public OscillatorPageDisplay
{
public:
    explicit RecordingOscillatorPage (PageLog& logToUse) : log (logToUse) {}
    void setParameterDisplay (int parameter, int value) override { log.push_back ({ "osc", "display", parameter, value }); }
    void setHypersawMode (int value) override        { log.push_back ({ "osc", "hypersaw", -1, value }); }
    void setNoiseOrRingModLabel (int value) override { log.push_back ({ "osc", "ringModLabel", -1, value }); }

private:
    PageLog& log;
};

class RecordingArpeggiatorPage : public ArpeggiatorPageDisplay
{
public:
    explicit RecordingArpeggiatorPage (PageLog& logToUse) : log (logToUse) {}
    void setParameterDisplay (int parameter, int value) override { log.push_back ({ "arp", "display", parameter, value }); }
    void showClockRatioButtons (int value) override { log.push_back ({ "arp", "clockRatio", -1, value }); }
    void showArpeggiatorOff() override              { log.push_back ({ "arp", "arpOff", -1, -1 }); }

private:
    PageLog& log;
};

class RecordingFilterAmpPage : public FilterAmpPageDisplay
{
public:
    explicit RecordingFilterAmpPage (PageLog& logToUse) : log (logToUse) {}
    void setParameterDisplay (int parameter, int value) override { log.push_back ({ "filter", "display", parameter, value }); }
    void setDualFilterMode (int value) override { log.push_back ({ "filter", "dualFilter", -1, value }); }

private:
    PageLog& log;
};

class RecordingEqDistDelayPage : public EqDistDelayPageDisplay
{
public:
    explicit RecordingEqDistDelayPage (PageLog& logToUse) : log (logToUse) {}
    void setParameterDisplay (int parameter, int value) override { log.push_back ({ "eq", "display", parameter, value }); }
    void showDelaySyncControls (int value) override { log.push_back ({ "eq", "delaySync", -1, value }); }

private:
    PageLog& log;
};

/** The program's side wired to a simulated synthesizer over virtual ports: the content
    component (which builds the PatchManager), its MidiManager, the synthesizer on its own
    thread. The part selector gets parts 1 to 8 and shows the given part. */
struct PatchRig
{
    explicit PatchRig (int part = 0);

    PatchManager& patches() { return editor.getPatchManager(); }

    /** -1 empties the selector. */
    void selectPart (int part);
    void selectDeviceId (int deviceId);
    void setReceiving (bool shouldReceive);

    /** What the synthesizer has received since the last clear, and clears it. */
    std::vector<Bytes> takeReceived();

    VirtualMidiPortLayer ports;
    SimulatedSynth synth { ports };
    MidiManager midi { ports };
    CorvaneEditor editor { &midi };
};

/** Registers one recording page in every slot for its lifetime, all into one log. */
struct AllPages
{
    explicit AllPages (PatchManager& manager);
    ~AllPages();

    /** The calls of one kind, in order. */
    PageLog calls (const std::string& what) const;

    PatchManager& manager;
    PageLog log;
    RecordingPatchPage patch { log };
    RecordingOscillatorPage oscillator { log };
    RecordingPage lfo { log, "lfo" }, eg { log, "eg" }, modMat123 { log, "modMat123" }, modMat456 { log, "modMat456" };
    RecordingEqDistDelayPage eq { log };
    RecordingPage phaser { log, "phaser" };
    RecordingFilterAmpPage filter { log };
    RecordingArpeggiatorPage arp { log };
};

Bytes bytesOf (std::initializer_list<int> values);
Bytes recordBytes (const PatchRecord& record);

/** A record that differs from every other made with another tag, every byte below 0x80. */
PatchRecord taggedRecord (int tag);

/** A whole PatchDump: F0 3E 22 device type 00 location1 location2, record, checksum, F7. */
Bytes patchDump (juce::uint8 device, juce::uint8 type, juce::uint8 location1, juce::uint8 location2,
                 const PatchRecord& record, std::optional<juce::uint8> checksumOverride = std::nullopt);

/** True when no byte between the first and the last of any message is 0x80 or more. */
bool allSevenBit (const std::vector<Bytes>& messages);
