/*
 * Checks that every editor page, and the commit dialog shown from the patch page, draws all its
 * labels, buttons and box titles readably. Each check goes through expectReadable, which asks
 * findUnreadableTexts for the texts it could not read, collects every text it did see, and then
 * checks that the named texts are among those seen. Pages with more than one layout are switched
 * between their modes on the same object, and each layout is checked in turn. The commit dialog is
 * answered by a ModalWindowAnswerer callback, which inspects the alert window and then cancels it.
 */
#include "DesktopWindows.h"
#include "ModalWindowAnswerer.h"
#include "MultiTestRig.h"
#include "PatchTestRig.h"
#include "TestHelpers.h"
#include "TextReadability.h"

#include "pages/ArpeggiatorEditorPage.h"
#include "pages/EgEditorPage.h"
#include "pages/EqDistDelayEditorPage.h"
#include "pages/FilterAmpEditorPage.h"
#include "pages/LfoEditorPage.h"
#include "pages/ModMat123EditorPage.h"
#include "pages/ModMat456EditorPage.h"
#include "pages/MultiEditorPage.h"
#include "pages/OscillatorGroupEditorPage.h"
#include "pages/PatchEditorPage.h"
#include "pages/PhaserChorusReverbEditorPage.h"

#include <gtest/gtest.h>

// Each page is drawn as the framework draws it, at the size it gives itself, and every label,
// button and box title on it must be whole, uncut and clear of anything else drawn.
namespace
{
    /** Every text under the component readable, and among them at least the texts named. */
    void expectReadable (juce::Component& root, const juce::StringArray& textsThatMustBeSeen, const juce::String& state = {})
    {
        // findUnreadableTexts fills seen with every text it visits. Its unreadable texts are
        // joined and compared with the empty string, so a failure prints each offending text on
        // its own line.
        juce::StringArray seen;
        EXPECT_EQ (findUnreadableTexts (root, &seen).joinIntoString ("\n"), "") << state;

        // contains only asks whether a text was seen at least once. A text listed several times,
        // like the multi page's repeated part labels, is therefore satisfied by one occurrence.
        for (const auto& text : textsThatMustBeSeen)
            EXPECT_TRUE (seen.contains (text)) << state << ": " << text;
    }

    // texts is taken by value, so the caller's array is left untouched. The result is a copy with
    // more appended after the original entries.
    juce::StringArray joined (juce::StringArray texts, const juce::StringArray& more)
    {
        texts.addArray (more);
        return texts;
    }

    // Returns texts concatenated times over: {"A","B"} with 2 gives A, B, A, B. A count of zero or
    // less gives an empty array.
    juce::StringArray repeated (const juce::StringArray& texts, int times)
    {
        juce::StringArray result;

        for (int i = 0; i < times; ++i)
            result.addArray (texts);

        return result;
    }
}

TEST (PageTexts, PatchPage)
{
    PatchRig rig;
    PatchEditorPage page (&rig.patches());
    // The patch page is sized before the check, because its texts are laid out and judged at that
    // size.
    page.setSize (1262, 720);

    expectReadable (page, { "Voice Control & Patch Management", "Vorsel Module Configuration", "Voice Mode", "Key Mode",
                            "Aux Oscillator Mode", "Bend\nRange", "Dual Mode\nDetune", "Panorama", "Patch\nLevel",
                            "Portamento", "Editor Patch Bank A", "Editor Patch Bank B", "Load Patch Bank",
                            "Save Editor Bank A", "Save Editor Bank B", "Get Bank from Vorsel", "Put Bank to Vorsel",
                            "Initialise Editor Bank A", "Initialise Editor Bank B", "Delete", "Target Synth Patch Bank",
                            "Patch Name & Category", "Initialise Patch", "Commit Changes", "Sync from Synth" });
}

TEST (PageTexts, OscillatorGroupPageInBothLayouts)
{
    PatchRig rig;
    OscillatorGroupEditorPage page (&rig.patches());
    // The test stops if the page's own size is not 790x554, since every layout below is judged at
    // that size.
    ASSERT_EQ (page.getBounds(), juce::Rectangle<int> (0, 0, 790, 554));

    const juce::StringArray groupTexts { "Oscillator Group 1", "Oscillator Group 2", "Sawtooth\nLevel", "Wavetable\nLevel",
                                         "Pulse\nLevel", "Pulse\nWidth", "Sub Osc\nLevel", "Sub Osc\nDetune", "LFO1 to\nPitch",
                                         "LFO2 to\nWidth", "WT2 FM\nAmount", "Fine\nTune", "Coarse\nTune", "Hard\nSync",
                                         "Sub Osc Shape", "Sub Osc Tuning", "Triangle", "Sawtooth", "Sub Mode", "Root Mode",
                                         "Wavetable\nGroup", "Wavetable\nNumber", "Wave\nScope" };
    const juce::StringArray hypersawTexts { "Hypersaw Configuration", "Coarse\nTune", "Hypersaw\nIntensity",
                                            "Hypersaw\nSpread", "LFO1 to\nPitch", "Hypersaw\nSub Oscillator" };

    // hypersaw goes to setHypersawMode and auxMode to setNoiseOrRingModLabel. With hypersaw off,
    // aux mode 0 adds "Noise\nLevel" and mode 1 adds "Ring Mod\nLevel" to the group texts.
    struct Case { int hypersaw, auxMode; juce::StringArray texts; };
    const Case cases[] = {
        { 0, 0, joined (groupTexts, { "Noise\nLevel" }) },
        { 0, 1, joined (groupTexts, { "Ring Mod\nLevel" }) },
        { 1, 1, hypersawTexts },
    };

    // One page object is reused, so each case is checked right after switching away from the
    // previous layout.
    for (const auto& c : cases)
    {
        page.setHypersawMode (c.hypersaw);
        page.setNoiseOrRingModLabel (c.auxMode);
        expectReadable (page, c.texts, "hypersaw " + juce::String (c.hypersaw) + ", aux mode " + juce::String (c.auxMode));
    }
}

TEST (PageTexts, MultiPage)
{
    MultiTestRig rig;
    MultiEditorPage page (&rig.multis());

    // The bank and commit buttons appear once, while the per-part labels are listed numParts times
    // over.
    expectReadable (page, joined ({ "Load Multi Bank", "Save Multi Bank", "Get Multi Bank from Synth",
                                     "Put Multi Bank to Synth", "Commit Changes", "Delete Multi" },
                                   repeated ({ "A", "B", "C", "D", "Line Output", "MIDI Chan", "Final Level", "Patch Bank",
                                        "Patch Num", "Transpose", "Post-FX Pan", "Detune", "Low Range", "Up Range",
                                        "MIDI Receive", "Program", "Volume", "FX Enables", "EQ/Formant", "MDFX/Phaser",
                                        "Delay", "Reverb" }, MultiEditorPage::numParts)));
}

TEST (PageTexts, CommitDialogInTheFrameworksWindow)
{
    // The desktop is prepared first, because committing opens a real alert window.
    prepareDesktopForWindows();
    PatchRig rig;
    PatchEditorPage page (&rig.patches());
    page.setSize (1262, 720);
    rig.patches().setParameter (2, 99, false);

    // Both kinds of target bank, with the shortest and the longest message.
    struct Case { int targetId, bank, row; const char* label; };
    // targetId is the id chosen in the target bank combo. bank picks list A (0) or B (1), row
    // picks the selected row, and label is the message expected in the dialog. Ids 3 and 7 expect
    // the write prompt, and ids 8 and 9 expect the ROM bank refusal.
    const Case cases[] = {
        { 3, 0, 0,   "Select to also write Patch to Vorsel Patch C-0" },
        { 7, 1, 127, "Select to also write Patch to Vorsel Patch G-127" },
        { 8, 0, 0,   "Editor can't save this Patch to Vorsel as you\nhave a ROM Bank selected." },
        { 9, 1, 127, "Editor can't save this Patch to Vorsel as you\nhave a ROM Bank selected." },
    };

    for (const auto& c : cases)
    {
        const auto state = "target " + juce::String (c.targetId) + ", row " + juce::String (c.row);
        page.getTargetBankCombo().setSelectedId (c.targetId, juce::sendNotificationSync);
        // The list not named by the case is given row -1, so only one list holds a selection when
        // Commit is clicked.
        page.getBankListA().selectRow (c.bank == 0 ? c.row : -1);
        page.getBankListB().selectRow (c.bank == 1 ? c.row : -1);

        bool looked = false;
        // The callback receives each modal component. It returns false for anything that is not an
        // AlertWindow. For the alert it checks the 520x220 size and the texts, then presses Cancel
        // so nothing is committed.
        const ModalWindowAnswerer answerer ([&] (juce::Component& modal)
        {
            auto* window = dynamic_cast<juce::AlertWindow*> (&modal);

            if (window == nullptr)
                return false;

            looked = true;
            EXPECT_EQ (window->getLocalBounds(), juce::Rectangle<int> (0, 0, 520, 220)) << state;
            expectReadable (*window, { c.label, "Commit Changes", "Cancel" }, state);
            window->triggerButtonClick ("Cancel");
            return true;
        });
        // The click opens the dialog, and the answerer's callback does the checks.
        page.getCommitButton().triggerClick();

        // Waits, with a limit of 20000, until the callback has seen a window and no modal
        // component remains. A dialog that never appeared or never closed fails here.
        EXPECT_TRUE (pumpUntil ([&] { return looked && juce::Component::getCurrentlyModalComponent() == nullptr; }, 20000)) << state;
    }
}

// These pages keep the size they give themselves. Those with switchable parts are checked with
// each switch value, 0 and 1.
TEST (PageTexts, TheOtherEditorPagesInEveryLayout)
{
    PatchRig rig;
    auto* patches = &rig.patches();

    {
        LfoEditorPage page (patches);
        expectReadable (page, { "Low Frequency Oscillator 1", "Low Frequency Oscillator 2", "Low Frequency Oscillator 3" });
    }
    {
        EgEditorPage page (patches);
        expectReadable (page, { "Attack", "Decay", "Sustain", "Release" });
    }
    {
        ModMat123EditorPage page (patches);
        expectReadable (page, { "Modulation Matrix Slot 1", "Modulation Matrix Slot 2", "Modulation Matrix Slot 3" });
    }
    {
        ModMat456EditorPage page (patches);
        expectReadable (page, { "Modulation Matrix Slot 4", "Modulation Matrix Slot 5", "Modulation Matrix Slot 6" });
    }
    {
        PhaserChorusReverbEditorPage page (patches);
        expectReadable (page, { "Effect Mode" });
    }
    {
        EqDistDelayEditorPage page (patches);

        for (int sync : { 0, 1 })
        {
            page.showDelaySyncControls (sync);
            expectReadable (page, { "Shelving EQ Module", "Formant Filter Module", "Ping Pong" }, "delay sync " + juce::String (sync));
        }
    }
    {
        FilterAmpEditorPage page (patches);

        for (int dual : { 0, 1 })
        {
            page.setDualFilterMode (dual);
            expectReadable (page, { "Filter Balance", "Amplifier" }, "dual filter mode " + juce::String (dual));
        }
    }
    {
        ArpeggiatorEditorPage page (patches);

        for (int ratio : { 0, 1 })
        {
            page.showClockRatioButtons (ratio);
            expectReadable (page, { "Part Arpeggiator" }, "clock ratio buttons " + juce::String (ratio));
        }
    }
}
