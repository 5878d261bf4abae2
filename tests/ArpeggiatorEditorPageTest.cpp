/*
 * Tests the arpeggiator page against a PatchManager in a PatchRig, with a simulated synthesizer on
 * the far end and a RecordingPatchPage logging what the manager tells the patch page. Display
 * calls (setParameterDisplay and refreshPages) move the controls, clamp out-of-range values to
 * what the default patch shows, and never send. Clicks and slider moves write patchEditBuffer and
 * send one ParameterChange per value. Switching the arpeggiator on sends key mode 19 as 0 first.
 * The clock-sync value 17 decides whether the nine ratio buttons are visible. The manager's
 * setParameter stores only when its last argument is true, and also sends when it is false.
 */
#include "PatchTestRig.h"
#include "TestHelpers.h"

#include "pages/ArpeggiatorEditorPage.h"

#include <gtest/gtest.h>

namespace
{
    // Builds the ParameterChange the page should send: the parameter is split into two 7-bit
    // bytes, high first, so 18 gives 0x00, 0x12. Byte 3 is the device ID (0x11 is 17, the rig's
    // device), and byte 4 (0x10) is the byte the load test checks to spot a ParameterChange. The
    // value goes in as one data byte unsplit, so only 0..127 fits; every value these tests send is
    // at most 117.
    Bytes parameterChange (int parameter, int value)
    {
        return bytesOf ({ 0xF0, 0x3E, 0x22, 0x11, 0x10, 0x00, parameter >> 7, parameter & 0x7F, value, 0xF7 });
    }

    /** The arpeggiator page on a PatchManager wired to the simulated synthesizer (device 17,
        part 0), with a recording patch page beside it. */
    struct ArpeggiatorPageTest : public ::testing::Test
    {
        // Only the slot is set here; the page member is already built by the time this body runs.
        ArpeggiatorPageTest()
        {
            rig.patches().patchPage = &patchPage;
        }

        // Members are destroyed in reverse order, so the rig and its manager go last; clearing the
        // slot first means the manager never points at the destroyed recording page.
        ~ArpeggiatorPageTest() override
        {
            rig.patches().patchPage = nullptr;
        }

        /** Clicks a button the way the framework delivers a mouse click, and waits for what
            reaches the synthesizer. */
        std::vector<Bytes> click (juce::Button& button, size_t expectedMessages)
        {
            // Empties whatever earlier steps left, so the returned list holds only this click's
            // messages.
            rig.takeReceived();
            button.triggerClick();
            // The result of pumpUntil is ignored: if the expected count never arrives, the
            // comparison in the test fails instead. The 20 ms after it lets any surplus message
            // arrive, so sending too many fails too.
            pumpUntil ([&] { return rig.synth.getNumReceived() >= expectedMessages; });
            pumpFor (20);
            return rig.takeReceived();
        }

        /** Which values of a radio group show their button on. */
        std::vector<int> valuesShownOn (juce::ToggleButton* (ArpeggiatorEditorPage::*buttonFor) (int), int numValues)
        {
            // Calls the given member getter for each value from 0 to numValues - 1. A radio group
            // shows exactly one button on, so a correct page gives a one-element list.
            std::vector<int> on;

            for (int v = 0; v < numValues; ++v)
                if ((page.*buttonFor) (v)->getToggleState())
                    on.push_back (v);

            return on;
        }

        // The counts match the groups: five modes, three ranges and nine ratios. getModeButton (5)
        // returns nullptr, so a larger count would dereference null.
        std::vector<int> modesOn()  { return valuesShownOn (&ArpeggiatorEditorPage::getModeButton, 5); }
        std::vector<int> rangesOn() { return valuesShownOn (&ArpeggiatorEditorPage::getRangeButton, 3); }
        std::vector<int> ratiosOn() { return valuesShownOn (&ArpeggiatorEditorPage::getRatioButton, 9); }

        /** Waits until the synthesizer's part 0 edit buffer holds every given byte. */
        bool synthHolds (std::initializer_list<std::pair<int, int>> bytes)
        {
            // Polls because the synthesizer handles messages on its own thread; the edit buffer is
            // read afresh on every try. Returns false if pumpUntil gives up.
            return pumpUntil ([&]
            {
                const auto buffer = rig.synth.getPatchMemory().getEditBuffer (0);

                for (auto [p, v] : bytes)
                    if (buffer[(size_t) p] != v)
                        return false;

                return true;
            });
        }

        // True only when all nine buttons match; a mix of visible and hidden buttons gives false
        // for either argument.
        bool ratioButtonsVisible (bool visible)
        {
            for (int v = 0; v < 9; ++v)
                if (page.getRatioButton (v)->isVisible() != visible)
                    return false;

            return true;
        }

        // Declaration order sets build order: the rig first, then the log, the recording page that
        // writes into it, and the page under test last, which fills the manager's arpeggiatorPage
        // slot as it is built.
        PatchRig rig;
        PageLog log;
        RecordingPatchPage patchPage { log };
        ArpeggiatorEditorPage page { &rig.patches() };
    };

    // Collects the text of each child in child order. Children that are neither label, button nor
    // group, such as the three sliders, add nothing, which is why the expected list has no entries
    // for them.
    std::vector<juce::String> textsOf (juce::Component& page)
    {
        std::vector<juce::String> texts;

        for (auto* child : page.getChildren())
        {
            if (auto* label = dynamic_cast<juce::Label*> (child))
                texts.push_back (label->getText());
            else if (auto* button = dynamic_cast<juce::Button*> (child))
                texts.push_back (button->getButtonText());
            else if (auto* group = dynamic_cast<juce::GroupComponent*> (child))
                texts.push_back (group->getText());
        }

        return texts;
    }
}

//==============================================================================
TEST (ArpeggiatorPageSlot, PageFillsItsSlotAndEmptiesItWhenDestroyed)
{
    // The inner block bounds the page's life, so the slot is checked both while the page exists
    // and after its destructor has run.
    PatchRig rig;

    {
        ArpeggiatorEditorPage page (&rig.patches());
        EXPECT_EQ (rig.patches().arpeggiatorPage, &page);
        EXPECT_EQ (page.getName(), "Arp");
    }

    EXPECT_EQ (rig.patches().arpeggiatorPage, nullptr);
}

TEST_F (ArpeggiatorPageTest, ShowsEveryCaptionAndButtonText)
{
    // The order is the child order. The mode buttons are added Up, Down, Up + Down, Chord, Random,
    // while their values run 1, 2, 3, 4, 0: value 0 is Random, as the checks below show. The ratio
    // buttons 1/32 to 1/4 stand for values 0 to 8.
    const std::vector<juce::String> expected {
        "Part Arpeggiator",
        "", "Enable",
        "Up", "Down", "Up + Down", "Chord", "Random", "Arpeggiator\nMode",
        "1 Octave", "2 Octaves", "1 Octaves", "Arpeggiator\nRange",
        "Tempo", "Pattern", "Note Length",
        "", "MIDI Clock Sync Enable",
        "1/32", "1/24", "1/16", "1/12", "3/32", "1/8", "1/6", "3/16", "1/4", "External Sync Clock Beat Ratio"
    };

    EXPECT_EQ (textsOf (page), expected);

    EXPECT_EQ (page.getModeButton (1)->getButtonText(), "Up");
    EXPECT_EQ (page.getModeButton (0)->getButtonText(), "Random");
    EXPECT_EQ (page.getRatioButton (8)->getButtonText(), "1/4");
    // Out-of-range requests give nullptr: mode buttons exist for 0..4 only, and sliders exist for
    // parameters 14, 15 and 16 only.
    EXPECT_EQ (page.getModeButton (5), nullptr);
    EXPECT_EQ (page.getSlider (17), nullptr);

    // The sliders hold every value the parameters allow.
    struct Range { int parameter; double max; };

    for (auto r : { Range { 14, 127.0 }, Range { 15, 127.0 }, Range { 16, 117.0 } })
    {
        EXPECT_EQ (page.getSlider (r.parameter)->getMinimum(), 0.0) << r.parameter;
        EXPECT_EQ (page.getSlider (r.parameter)->getMaximum(), r.max) << r.parameter;
    }
}

//==============================================================================
TEST_F (ArpeggiatorPageTest, DisplayClampsAndNeverSends)
{
    // Empties the received list so that the empty check at the end covers only this test.
    rig.takeReceived();

    // Stores 3 without sending; refreshPages then shows it. This single write is also the one the
    // commit check at the end expects.
    rig.patches().setParameter (12, 3, true);
    rig.patches().refreshPages();
    EXPECT_EQ (modesOn(), std::vector<int> { 3 });

    // Each row: parameter, stored value, what the page then shows.
    page.setParameterDisplay (11, 1);
    EXPECT_TRUE (page.getEnableToggle().getToggleState());
    page.setParameterDisplay (11, 2);                       // above 1: the default, off
    EXPECT_FALSE (page.getEnableToggle().getToggleState());

    // Value 1 shows clock sync on, and 130 shows it off. Only a stored value or a click changes
    // the ratio buttons' visibility, never a display call.
    page.setParameterDisplay (17, 1);
    EXPECT_TRUE (page.getClockSyncToggle().getToggleState());
    EXPECT_TRUE (ratioButtonsVisible (false)) << "showing 17 leaves the ratio buttons alone";
    page.setParameterDisplay (17, 130);
    EXPECT_FALSE (page.getClockSyncToggle().getToggleState());

    struct Case { int value; std::vector<int> modes; };
    // Mode values above 4, such as 9 and 255, fall back to 0, the default mode.
    for (const auto& c : { Case { 4, { 4 } }, Case { 0, { 0 } }, Case { 1, { 1 } }, Case { 9, { 0 } }, Case { 255, { 0 } } })
    {
        page.setParameterDisplay (12, c.value);
        EXPECT_EQ (modesOn(), c.modes) << c.value;
    }

    // Out of range, the range falls back to 0 and the ratio to 2, the same values the default
    // patch shows.
    page.setParameterDisplay (13, 2);
    EXPECT_EQ (rangesOn(), std::vector<int> { 2 });
    page.setParameterDisplay (13, 3);
    EXPECT_EQ (rangesOn(), std::vector<int> { 0 });

    page.setParameterDisplay (18, 8);
    EXPECT_EQ (ratiosOn(), std::vector<int> { 8 });
    page.setParameterDisplay (18, 200);
    EXPECT_EQ (ratiosOn(), std::vector<int> { 2 });

    struct SliderCase { int parameter, value; double shown; };
    // An out-of-range slider value shows the slider's default: 11 for 14, 64 for 15 and 32 for 16,
    // matching the default patch checked below.
    for (auto c : { SliderCase { 14, 127, 127.0 }, SliderCase { 14, 128, 11.0 }, SliderCase { 15, 0, 0.0 },
                     SliderCase { 15, 200, 64.0 }, SliderCase { 16, 117, 117.0 }, SliderCase { 16, 120, 32.0 } })
    {
        page.setParameterDisplay (c.parameter, c.value);
        EXPECT_EQ (page.getSlider (c.parameter)->getValue(), c.shown) << c.parameter << " " << c.value;
    }

    // Gives the page time to send anything it might. The edit buffer differs from the default only
    // by the stored write above, because display calls write nothing.
    pumpFor (50);
    EXPECT_TRUE (rig.takeReceived().empty());
    EXPECT_EQ (patchEditBuffer, [] { auto r = defaultPatch; r[12] = 3; return r; }());
    EXPECT_FALSE (log.empty()) << "the commit button was told about the one write";
    EXPECT_EQ (log.front(), (PageCall { "patch", "commit", -1, 1 }));
}

// 10, 19 and the values outside the table (0, 90, 223, 224, -1) change nothing. Even 19 leaves the
// enable toggle on here: the key-mode effect seen in the monophonic test does not come through
// setParameterDisplay.
TEST_F (ArpeggiatorPageTest, OtherParametersLeaveEveryControlAlone)
{
    page.setParameterDisplay (12, 2);
    page.setParameterDisplay (14, 50);
    page.setParameterDisplay (11, 1);

    for (int parameter : { 10, 19, 0, 90, 223, 224, -1 })
        page.setParameterDisplay (parameter, 1);

    EXPECT_EQ (modesOn(), std::vector<int> { 2 });
    EXPECT_EQ (page.getSlider (14)->getValue(), 50.0);
    EXPECT_TRUE (page.getEnableToggle().getToggleState());
}

// In the default patch the ratio value is 2 and clock sync is 0, so button 2 (1/16) is on but all
// nine ratio buttons stay hidden.
TEST_F (ArpeggiatorPageTest, DefaultPatchShowsTheThirdRatioButtonAndSendsNothing)
{
    rig.takeReceived();
    rig.patches().refreshPages();

    EXPECT_EQ (ratiosOn(), std::vector<int> { 2 });
    EXPECT_EQ (page.getRatioButton (2)->getButtonText(), "1/16");
    EXPECT_EQ (modesOn(), std::vector<int> { 0 });
    EXPECT_EQ (rangesOn(), std::vector<int> { 0 });
    EXPECT_EQ (page.getSlider (14)->getValue(), 11.0);
    EXPECT_EQ (page.getSlider (15)->getValue(), 64.0);
    EXPECT_EQ (page.getSlider (16)->getValue(), 32.0);
    EXPECT_FALSE (page.getEnableToggle().getToggleState());
    EXPECT_FALSE (page.getClockSyncToggle().getToggleState());
    EXPECT_TRUE (ratioButtonsVisible (false));

    pumpFor (50);
    EXPECT_TRUE (rig.takeReceived().empty());
}

//==============================================================================
TEST_F (ArpeggiatorPageTest, RadioButtonsSendTheirOwnValueOnce)
{
    // Stores clock sync on without sending, which makes the ratio buttons visible before they are
    // clicked.
    rig.patches().setParameter (17, 1, true);

    struct Case { juce::ToggleButton* button; int parameter, value; };
    std::vector<Case> cases;

    // Each list starts away from the group's default and ends on the value checked below (mode 0,
    // range 2, ratio 8), so every click changes the selection.
    for (int v : { 1, 2, 3, 4, 0 })
        cases.push_back ({ page.getModeButton (v), 12, v });

    for (int v : { 0, 1, 2 })
        cases.push_back ({ page.getRangeButton (v), 13, v });

    for (int v = 0; v < 9; ++v)
        cases.push_back ({ page.getRatioButton (v), 18, v });

    for (const auto& c : cases)
    {
        // Each click sends exactly one message and writes that parameter's byte; the button
        // clicked shows on.
        EXPECT_EQ (click (*c.button, 1), std::vector<Bytes> { parameterChange (c.parameter, c.value) })
            << c.parameter << " " << c.value;
        EXPECT_EQ (patchEditBuffer[(size_t) c.parameter], c.value);
        EXPECT_TRUE (c.button->getToggleState());
    }

    EXPECT_EQ (modesOn(), std::vector<int> { 0 });
    EXPECT_EQ (rangesOn(), std::vector<int> { 2 });
    EXPECT_EQ (ratiosOn(), std::vector<int> { 8 });

    // A click on the button already on sends its value again.
    EXPECT_EQ (click (*page.getRatioButton (8), 1), std::vector<Bytes> { parameterChange (18, 8) });
    EXPECT_EQ (ratiosOn(), std::vector<int> { 8 });

    // The synthesizer ends with the last value of each group.
    EXPECT_TRUE (synthHolds ({ { 12, 0 }, { 13, 2 }, { 18, 8 } }));
}

// Each message is taken straight after setValue, without pumping the loop.
TEST_F (ArpeggiatorPageTest, SlidersSendTheirValueTruncated)
{
    struct Case { int parameter; double value; int sent; };

    for (auto c : { Case { 14, 100.0, 100 }, Case { 15, 0.0, 0 }, Case { 16, 117.0, 117 }, Case { 14, 127.0, 127 } })
    {
        rig.takeReceived();
        page.getSlider (c.parameter)->setValue (c.value, juce::sendNotificationSync);

        EXPECT_EQ (rig.takeReceived(), std::vector<Bytes> { parameterChange (c.parameter, c.sent) }) << c.parameter;
        EXPECT_EQ (patchEditBuffer[(size_t) c.parameter], c.sent);
    }

    // Slider edits mark the edit buffer dirty.
    EXPECT_TRUE (rig.patches().isEditBufferDirty());
}

//==============================================================================
TEST_F (ArpeggiatorPageTest, SwitchingOnSendsPolyphonicKeyModeFirst)
{
    // Clears the page log so that only this click's calls to the patch page are counted below.
    log.clear();

    // Key mode already polyphonic: it is sent all the same.
    EXPECT_EQ (click (page.getEnableToggle(), 2), (std::vector<Bytes> { parameterChange (19, 0), parameterChange (11, 1) }));
    EXPECT_TRUE (page.getEnableToggle().getToggleState());
    EXPECT_EQ (patchEditBuffer[11], 1);
    EXPECT_EQ (patchEditBuffer[19], 0);

    // Exactly one polyKeyMode call reaches the patch page for the switch-on.
    PageLog effects;
    for (const auto& call : log)
        if (call.what == "polyKeyMode")
            effects.push_back (call);

    EXPECT_EQ (effects.size(), 1u) << "the patch page shows the polyphonic key mode";

    // Switching off sends only 11, with no key-mode message.
    EXPECT_EQ (click (page.getEnableToggle(), 1), std::vector<Bytes> { parameterChange (11, 0) });
    EXPECT_FALSE (page.getEnableToggle().getToggleState());
    EXPECT_EQ (patchEditBuffer[11], 0);

    // A stored monophonic key mode (1) is written back to 0 when the arpeggiator is switched on.
    rig.patches().setParameter (19, 1, true);
    EXPECT_EQ (click (page.getEnableToggle(), 2), (std::vector<Bytes> { parameterChange (19, 0), parameterChange (11, 1) }));
    EXPECT_EQ (patchEditBuffer[19], 0);

    EXPECT_TRUE (synthHolds ({ { 11, 1 }, { 19, 0 } }));
}

TEST_F (ArpeggiatorPageTest, MonophonicKeyModeShowsTheArpeggiatorOffUntilRefreshed)
{
    // Starts with the arpeggiator stored on and shown on, then empties the received list.
    rig.patches().setParameter (11, 1, true);
    rig.patches().refreshPages();
    ASSERT_TRUE (page.getEnableToggle().getToggleState());
    rig.takeReceived();

    // Stored and sent: the received list checked below holds both key-mode messages, in order.
    rig.patches().setParameter (19, 0, false);
    EXPECT_TRUE (page.getEnableToggle().getToggleState()) << "the polyphonic key mode leaves it on";

    // A key mode other than 0 turns the toggle off on screen only: byte 11 still says on.
    rig.patches().setParameter (19, 2, false);
    EXPECT_FALSE (page.getEnableToggle().getToggleState());
    EXPECT_EQ (patchEditBuffer[11], 1) << "byte 11 is not written";
    EXPECT_EQ (rig.takeReceived(), (std::vector<Bytes> { parameterChange (19, 0), parameterChange (19, 2) }));

    // Also when only stored, and when the toggle was already off.
    rig.patches().setParameter (19, 1, true);
    EXPECT_FALSE (page.getEnableToggle().getToggleState());

    // A refresh reads byte 11 again, so the toggle comes back on; neither the stores nor the
    // refresh sent anything.
    rig.patches().refreshPages();
    EXPECT_TRUE (page.getEnableToggle().getToggleState());
    EXPECT_TRUE (rig.takeReceived().empty());
}

TEST_F (ArpeggiatorPageTest, ClockSyncShowsAndHidesTheRatioButtons)
{
    // Hidden at first, because byte 17 of the default patch is 0.
    EXPECT_TRUE (ratioButtonsVisible (false));

    // Stores ratio 6 first, so button 6 is the one on once the buttons are shown.
    rig.patches().setParameter (18, 6, true);
    rig.patches().refreshPages();

    EXPECT_EQ (click (page.getClockSyncToggle(), 1), std::vector<Bytes> { parameterChange (17, 1) });
    EXPECT_TRUE (ratioButtonsVisible (true));
    EXPECT_EQ (ratiosOn(), std::vector<int> { 6 });

    EXPECT_EQ (click (page.getClockSyncToggle(), 1), std::vector<Bytes> { parameterChange (17, 0) });
    EXPECT_TRUE (ratioButtonsVisible (false));
    EXPECT_EQ (patchEditBuffer[18], 6) << "18 keeps its value while hidden";

    // Only the value 1 shows them, and a refresh alone does not change what is shown.
    for (int value : { 2, 1, 0, 127, 1 })
    {
        rig.patches().setParameter (17, value, true);
        EXPECT_TRUE (ratioButtonsVisible (value == 1)) << value;
    }

    // The byte is written past the manager, so only the refresh sees it: the toggle shows off
    // while the buttons stay visible, keeping ratio 6.
    patchEditBuffer[17] = 0;
    rig.patches().refreshPages();
    EXPECT_TRUE (ratioButtonsVisible (true));
    EXPECT_FALSE (page.getClockSyncToggle().getToggleState());
    EXPECT_EQ (ratiosOn(), std::vector<int> { 6 });

    // Finds the ratio caption among the children by its text.
    const auto caption = std::find_if (page.getChildren().begin(), page.getChildren().end(), [] (auto* child)
    {
        auto* label = dynamic_cast<juce::Label*> (child);
        return label != nullptr && label->getText() == "External Sync Clock Beat Ratio";
    });

    ASSERT_NE (caption, page.getChildren().end());
    rig.patches().setParameter (17, 0, true);
    EXPECT_TRUE ((*caption)->isVisible()) << "the caption keeps its visibility";
}

TEST (ArpeggiatorPageLoad, LoadedPatchSetsRatioButtonsAndControls)
{
    // A page built before the load: selectPatchForEditing copies the bank record into the edit
    // buffer, and the page shows each changed byte.
    PatchRig rig;
    ArpeggiatorEditorPage page (&rig.patches());

    auto record = defaultPatch;
    record[11] = 1;
    record[12] = 4;
    record[13] = 1;
    record[14] = 99;
    record[17] = 1;
    record[18] = 7;
    editorBanks[1][5] = record;

    rig.takeReceived();
    rig.patches().selectPatchForEditing (1, 5);

    EXPECT_TRUE (page.getEnableToggle().getToggleState());
    EXPECT_TRUE (page.getModeButton (4)->getToggleState());
    EXPECT_TRUE (page.getRangeButton (1)->getToggleState());
    EXPECT_EQ (page.getSlider (14)->getValue(), 99.0);
    EXPECT_TRUE (page.getClockSyncToggle().getToggleState());
    EXPECT_TRUE (page.getRatioButton (7)->isVisible());
    EXPECT_TRUE (page.getRatioButton (7)->getToggleState());

    pumpFor (50);

    // Loading may send other messages, but none with 0x10 in byte 4.
    for (const auto& message : rig.takeReceived())
        EXPECT_NE (message[4], 0x10) << "loading sends no ParameterChange";

    // A page built after the load shows the ratio buttons as the edit buffer says.
    rig.patches().arpeggiatorPage = nullptr;
    ArpeggiatorEditorPage later (&rig.patches());
    EXPECT_TRUE (later.getRatioButton (0)->isVisible());
}
