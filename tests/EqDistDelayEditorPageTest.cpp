/*
 * Checks the page that edits the EQ, formant, distortion, delay and final-level parameters through
 * the shared test driver. Each test builds a PatchRig, attaches a page to its patch set, and then
 * works the page from one of four sides: moving sliders, clicking radio buttons, calling
 * setParameterDisplay or showDelaySyncControls, or changing the patch set itself. The tests then
 * compare what the controls show, what patchEditBuffer holds and which messages reached the rig's
 * synthesizer. Tests that only display a value also check that nothing was sent. The delay sync
 * tests check that the clock-beat row and the wider delay frame follow parameter writes and not
 * display calls.
 */
#include "EditorPageDriver.h"

#include "pages/EqDistDelayEditorPage.h"

#include <gtest/gtest.h>

using namespace EditorPageDriver;

namespace
{
    // Every parameter that has a slider on this page. shownState and the refresh test walk this
    // list in this order.
    const int sliderParameters[] = { 161, 162, 163, 185, 186, 187, 188, 190, 191, 192, 193, 194, 195, 196, 197, 198, 199, 201 };
    // Each radio group as its parameter and its button count. For example, 166 has fourteen beat
    // buttons.
    const std::pair<int, int> radioGroups[] = { { 160, 2 }, { 165, 3 }, { 166, 14 }, { 189, 4 } };

    /** The value whose button is on, -1 when none is, -2 when more than one is. */
    int radioShown (EqDistDelayEditorPage& page, int parameter)
    {
        // -1 stays the answer when no button is toggled on.
        int shown = -1;

        // The condition declares the button, so the loop ends at the first value with no button.
        // The group's size therefore comes from the page and not from radioGroups.
        for (int value = 0; auto* button = page.getRadioButton (parameter, value); ++value)
        {
            if (button->getToggleState())
            {
                // A second button that is on ends the search at once with -2, so a broken group
                // can never look like a valid value.
                if (shown >= 0)
                    return -2;

                shown = value;
            }
        }

        return shown;
    }

    // Everything the page shows, flattened into one vector so that two calls can be compared for
    // equality. It holds the slider values, then the radioShown result of each group, then the
    // delay frame width and the beat label's visibility.
    std::vector<double> shownState (EqDistDelayEditorPage& page)
    {
        std::vector<double> state;

        for (int parameter : sliderParameters)
            state.push_back (page.getSliderFor (parameter)->getValue());

        for (const auto& group : radioGroups)
            state.push_back (radioShown (page, group.first));

        state.push_back (page.getDelayFrame().getWidth());
        state.push_back (page.getRadioLabel (166)->isVisible() ? 1 : 0);
        return state;
    }

    /** Whether the fourteen clock beats and their label are all shown (1), all hidden (0), or mixed. */
    int clockBeatsVisible (EqDistDelayEditorPage& page)
    {
        // The maximum is fifteen: fourteen beat buttons plus their label.
        int shown = 0;

        for (int value = 0; value < 14; ++value)
            shown += page.getRadioButton (166, value)->isVisible() ? 1 : 0;

        shown += page.getRadioLabel (166)->isVisible() ? 1 : 0;
        // For example, 15 gives 1, 0 gives 0, and any count in between gives -1.
        return shown == 15 ? 1 : shown == 0 ? 0 : -1;
    }

    struct EqDistDelayPageTest : public ::testing::Test
    {
        PatchRig rig;
        // The member order matters: rig must be built first because the page takes its patch set
        // when it is constructed.
        EqDistDelayEditorPage page { &rig.patches() };
    };
}

//==============================================================================
TEST (EqDistDelayPage, StandsInItsSlotForItsLifetime)
{
    PatchRig rig;

    {
        // While the page exists, the patch set's eqDistDelayPage slot points at it. Leaving the
        // inner scope must clear that slot again.
        EqDistDelayEditorPage page (&rig.patches());
        EXPECT_EQ (rig.patches().eqDistDelayPage, &page);
    }

    EXPECT_EQ (rig.patches().eqDistDelayPage, nullptr);
}

TEST_F (EqDistDelayPageTest, FramesCaptionsAndButtonTexts)
{
    EXPECT_EQ (page.getEqFrame().getText(), "Shelving EQ Module");
    EXPECT_EQ (page.getFormantFrame().getText(), "Formant Filter Module");
    EXPECT_EQ (page.getDistortionFrame().getText(), "Distortion Module");
    EXPECT_EQ (page.getDelayFrame().getText(), "Stereo Digital Delay Module");
    EXPECT_EQ (page.getLevelFrame().getText(), "Final Level");

    const std::pair<int, const char*> captions[] = {
        { 190, "Low Shelf\nFrequency" }, { 191, "Low Shelf\nGain" }, { 192, "Mid Peak\nFrequency" },
        { 194, "Mid Peak\nGain" }, { 193, "Mid Peak\nQ Factor" }, { 195, "High Shelf\nFrequency" },
        { 196, "High Shelf\nGain" }, { 188, "Final (post-fx) Level\nUse to equalize patch levels" },
        { 197, "Formant\nMix" }, { 198, "Formant\nTune" }, { 201, "Modulation\nSpeed" }, { 199, "Modulation\nDepth" },
        { 185, "Distortion\nDrive" }, { 186, "Distortion\nMix" }, { 187, "Distortion\nAlgorithm" },
        { 163, "Delay\nMix" }, { 161, "Delay\nFeedback" }, { 162, "Delay\nTime" },
    };

    // A failing check prints the parameter number, so the caption at fault can be found.
    for (const auto& [parameter, text] : captions)
        EXPECT_EQ (page.getCaptionFor (parameter)->getText(), text) << parameter;

    EXPECT_EQ (page.getRadioLabel (189)->getText(), "Corner\nFrequency");
    EXPECT_EQ (page.getRadioLabel (160)->getText(), "DDL Mode");
    EXPECT_EQ (page.getRadioLabel (165)->getText(), "Delay Time\nSync Mode");
    EXPECT_EQ (page.getRadioLabel (166)->getText(), "Delay Time MIDI Clock Beat");

    const char* corners[] = { "1kHz", "2kHz", "4kHz", "8kHz" };

    for (int value = 0; value < 4; ++value)
        EXPECT_EQ (page.getRadioButton (189, value)->getButtonText(), corners[value]);

    EXPECT_EQ (page.getRadioButton (160, 1)->getButtonText(), "Ping Pong");
    EXPECT_EQ (page.getRadioButton (165, 0)->getButtonText(), "Internal");
    EXPECT_EQ (page.getRadioButton (165, 1)->getButtonText(), "MIDI Clock");

    juce::StringArray beats;

    for (int value = 0; value < 14; ++value)
        beats.add (page.getRadioButton (166, value)->getButtonText());

    // Only a sample of the beat texts is looked up with contains, so the test does not fix the
    // order of the fourteen buttons.
    for (auto* beat : { "1/64", "1/48", "1/32", "1/24", "1/16", "1/12", "3/32", "3/16" })
        EXPECT_TRUE (beats.contains (beat)) << beat;

    // Value 14 lies one past the beat group. Parameter 164 has neither a slider nor radio buttons
    // on this page.
    EXPECT_EQ (page.getRadioButton (166, 14), nullptr);
    EXPECT_EQ (page.getSliderFor (164), nullptr);
    EXPECT_EQ (page.getRadioButton (164, 0), nullptr);
}

TEST_F (EqDistDelayPageTest, SlidersWriteAndSendTheirParameter)
{
    struct Case { int parameter; double sliderValue; int sent; };
    // Gain sliders send value times four plus 64, truncated. For example, 1.3 gives 5.2, which
    // truncates to 5 and sends 69; -16 gives 0 and 15.75 gives 127. All other sliders send their
    // value unchanged.
    const Case cases[] = {
        // Gains: a quarter decibel per step around 64.
        { 191, -16.0, 0 }, { 191, 15.75, 127 }, { 191, 1.3, 69 }, { 191, 0.0, 64 },
        { 194, -0.25, 63 }, { 194, 2.5, 74 }, { 196, -16.0, 0 }, { 196, 0.75, 67 },
        { 190, 0, 0 }, { 190, 127, 127 }, { 192, 72, 72 }, { 193, 17, 17 }, { 195, 95, 95 },
        { 188, 100, 100 }, { 197, 63, 63 }, { 198, 5, 5 }, { 201, 6, 6 }, { 199, 7, 7 },
        { 185, 8, 8 }, { 186, 9, 9 }, { 187, 4, 4 }, { 187, 0, 0 },
        { 163, 11, 11 }, { 161, 12, 12 }, { 162, 127, 127 },
    };

    for (const auto& c : cases)
    {
        // Clears anything left over, so the check below sees only the message from this one slider
        // move.
        rig.takeReceived();
        moveSlider (*page.getSliderFor (c.parameter), c.sliderValue);

        // A move both stores the value in the edit buffer and sends exactly one parameter change.
        EXPECT_EQ (patchEditBuffer[(size_t) c.parameter], c.sent) << c.parameter << " " << c.sliderValue;
        EXPECT_EQ (rig.takeReceived(), std::vector<Bytes> { parameterChange (c.parameter, c.sent) })
            << c.parameter << " " << c.sliderValue;
    }

    EXPECT_EQ (page.getSliderFor (187)->getMaximum(), 4.0);
    EXPECT_EQ (page.getSliderFor (197)->getMaximum(), 63.0);
}

TEST_F (EqDistDelayPageTest, ShowsClampedAndScaledValuesWithoutSending)
{
    struct Case { int parameter, value; double shown; };
    // A gain shows (stored - 64) times 0.25, so 69 shows 1.25. A value above a parameter's range
    // shows that parameter's default instead: 128 on 191 shows 0.0, 64 on 197 shows 0, 5 on 187
    // shows 0, 128 on 190 shows 20, 255 on 193 shows 32 and 130 on 162 shows 16.
    const Case cases[] = {
        { 191, 64, 0.0 }, { 191, 0, -16.0 }, { 191, 127, 15.75 }, { 191, 69, 1.25 }, { 191, 128, 0.0 },
        { 194, 63, -0.25 }, { 196, 200, 0.0 },
        { 197, 63, 63 }, { 197, 64, 0 }, { 197, 12, 12 },
        { 187, 4, 4 }, { 187, 5, 0 },
        { 190, 127, 127 }, { 190, 128, 20 }, { 193, 255, 32 }, { 188, 0, 0 }, { 162, 130, 16 },
    };

    rig.takeReceived();

    for (const auto& c : cases)
    {
        page.setParameterDisplay (c.parameter, c.value);
        EXPECT_EQ (page.getSliderFor (c.parameter)->getValue(), c.shown) << c.parameter << " " << c.value;
    }

    EXPECT_EQ (page.getSliderFor (191)->getTextFromValue (page.getSliderFor (191)->getValue()), "0.00 dB");
    page.setParameterDisplay (187, 4);
    // The distortion algorithm slider shows a name as its text, not a number.
    EXPECT_EQ (page.getSliderFor (187)->getTextFromValue (4.0), "Gnasher");

    EXPECT_TRUE (rig.takeReceived().empty());
    // Only displaying values leaves the edit buffer equal to the default patch.
    EXPECT_EQ (patchEditBuffer, defaultPatch);
}

TEST_F (EqDistDelayPageTest, RadioGroupsShowOneButtonAndTheDefaultForTooLargeValues)
{
    struct Case { int parameter, value, shown; };
    // A value past a group's last button turns on that group's default button: 10 for the beats, 2
    // for the corner, 0 for the DDL mode and 0 for the sync mode. Value 2 is still valid for 165
    // because that group has three buttons.
    const Case cases[] = {
        { 166, 14, 10 }, { 166, 13, 13 }, { 166, 0, 0 }, { 166, 99, 10 },
        { 189, 3, 3 }, { 189, 4, 2 }, { 189, 0, 0 },
        { 160, 1, 1 }, { 160, 2, 0 },
        { 165, 2, 2 }, { 165, 3, 0 }, { 165, 1, 1 },
    };

    rig.takeReceived();

    for (const auto& c : cases)
    {
        page.setParameterDisplay (c.parameter, c.value);
        EXPECT_EQ (radioShown (page, c.parameter), c.shown) << c.parameter << " " << c.value;
    }

    EXPECT_TRUE (rig.takeReceived().empty());
}

TEST_F (EqDistDelayPageTest, RadioClicksSendTheButtonsValue)
{
    for (const auto& [parameter, count] : radioGroups)
    {
        // The buttons are walked from the last down to 0. Each click must therefore move the 'on'
        // state away from the button turned on just before it.
        for (int value = count - 1; value >= 0; --value)
        {
            rig.takeReceived();
            click (*page.getRadioButton (parameter, value));

            EXPECT_EQ (patchEditBuffer[(size_t) parameter], value);
            EXPECT_EQ (rig.takeReceived(), std::vector<Bytes> { parameterChange (parameter, value) })
                << parameter << " " << value;
            EXPECT_EQ (radioShown (page, parameter), value);
        }

        // A click on the button that is already on sends its value again.
        click (*page.getRadioButton (parameter, 0));
        // After the loop, button 0 is already on. The repeated click must still send, rather than
        // being swallowed as no change.
        EXPECT_EQ (rig.takeReceived(), std::vector<Bytes> { parameterChange (parameter, 0) }) << parameter;
    }
}

TEST_F (EqDistDelayPageTest, SyncModeDisplayLeavesTheClockBeatsAlone)
{
    // On the default patch the beats are hidden and the delay frame has its narrow bounds.
    ASSERT_EQ (clockBeatsVisible (page), 0);
    ASSERT_EQ (page.getDelayFrame().getBounds(), juce::Rectangle<int> (4, 320, 476, 152));

    // Displaying MIDI clock sync turns the radio button on, but it must not widen the frame or
    // reveal the beats.
    page.setParameterDisplay (165, 1);

    EXPECT_EQ (radioShown (page, 165), 1);
    EXPECT_EQ (clockBeatsVisible (page), 0);
    EXPECT_EQ (page.getDelayFrame().getWidth(), 476);

    // Only a write of the parameter switches the beats.
    rig.patches().setParameter (165, 1, true);
    EXPECT_EQ (clockBeatsVisible (page), 1);
    EXPECT_EQ (page.getDelayFrame().getBounds(), juce::Rectangle<int> (4, 320, 782, 152));

    // A display call does not hide the beats again; only another write or showDelaySyncControls
    // does.
    page.setParameterDisplay (165, 0);
    EXPECT_EQ (clockBeatsVisible (page), 1);
    EXPECT_EQ (page.getDelayFrame().getWidth(), 782);
}

TEST_F (EqDistDelayPageTest, ShowDelaySyncControlsShowsBeatsOnlyForMidiClock)
{
    // Only value 1 shows the beats. The repeated 1 entries check that the row comes back after
    // each hide. Values 3 and 255 have no sync mode and hide the beats.
    for (const auto& [value, visible] : { std::pair { 1, 1 }, { 2, 0 }, { 1, 1 }, { 0, 0 }, { 3, 0 }, { 1, 1 }, { 255, 0 } })
    {
        page.showDelaySyncControls (value);

        EXPECT_EQ (clockBeatsVisible (page), visible) << value;
        EXPECT_EQ (page.getDelayFrame().getBounds(),
                   juce::Rectangle<int> (4, 320, visible ? 782 : 476, 152)) << value;
    }

    // Switching the beats sends nothing on its own.
    EXPECT_TRUE (rig.takeReceived().empty());
}

TEST_F (EqDistDelayPageTest, SyncModeButtonsSwitchTheBeatsThroughTheParameterWrite)
{
    // A click goes through the parameter write, so the layout switches at once and exactly one
    // change is sent.
    click (*page.getRadioButton (165, 1));
    EXPECT_EQ (clockBeatsVisible (page), 1);
    EXPECT_EQ (page.getDelayFrame().getWidth(), 782);
    EXPECT_EQ (rig.takeReceived(), std::vector<Bytes> { parameterChange (165, 1) });

    click (*page.getRadioButton (165, 2));
    EXPECT_EQ (clockBeatsVisible (page), 0);
    EXPECT_EQ (page.getDelayFrame().getWidth(), 476);
    EXPECT_EQ (rig.takeReceived(), std::vector<Bytes> { parameterChange (165, 2) });
}

TEST_F (EqDistDelayPageTest, ReceivedSyncModeAndLoadedPatchSwitchTheBeats)
{
    rig.setReceiving (true);
    // A change from the synthesizer arrives asynchronously, so the test pumps messages until it
    // has reached the edit buffer.
    rig.synth.getPatchMemory().sendParameterChange (0, 165, 1);
    ASSERT_TRUE (pumpUntil ([] { return patchEditBuffer[165] == 1; }));

    EXPECT_EQ (clockBeatsVisible (page), 1);
    EXPECT_EQ (radioShown (page, 165), 1);

    // Loading a patch with sync mode 0 must hide the beats again and show the stored beat value,
    // 3.
    editorBanks[1][7] = defaultPatch;
    editorBanks[1][7][165] = 0;
    editorBanks[1][7][166] = 3;
    rig.patches().selectPatchForEditing (1, 7);

    EXPECT_EQ (clockBeatsVisible (page), 0);
    EXPECT_EQ (page.getDelayFrame().getWidth(), 476);
    EXPECT_EQ (radioShown (page, 165), 0);
    EXPECT_EQ (radioShown (page, 166), 3);
}

TEST_F (EqDistDelayPageTest, RefreshShowsTheEditBufferAndSendsNothing)
{
    patchEditBuffer = taggedRecord (5);
    patchEditBuffer[160] = 1;
    patchEditBuffer[165] = 1;
    // Beat 20 lies past the group's fourteen buttons, so the default beat, 10, is shown while the
    // buffer keeps 20.
    patchEditBuffer[166] = 20;     // shows the default beat, stays stored
    patchEditBuffer[189] = 3;
    patchEditBuffer[191] = 70;
    patchEditBuffer[197] = 100;    // above 63: shows 0
    // This copy proves afterwards that the refresh rewrote no byte.
    const auto stored = patchEditBuffer;
    rig.takeReceived();

    rig.patches().refreshPages();

    for (int parameter : sliderParameters)
    {
        // The expected value is computed with the same clamp-then-scale rule as the display tests.
        // For example, 191 holding 70 gives (70 - 64) times 0.25, which is 1.5.
        const int v = clampForDisplay (parameter, stored[(size_t) parameter]);
        const bool gain = parameter == 191 || parameter == 194 || parameter == 196;
        EXPECT_EQ (page.getSliderFor (parameter)->getValue(), gain ? (v - 64) * 0.25 : v) << parameter;
    }

    EXPECT_EQ (page.getSliderFor (191)->getValue(), 1.5);
    EXPECT_EQ (page.getSliderFor (197)->getValue(), 0.0);
    EXPECT_EQ (radioShown (page, 160), 1);
    EXPECT_EQ (radioShown (page, 165), 1);
    EXPECT_EQ (radioShown (page, 166), 10);
    EXPECT_EQ (radioShown (page, 189), 3);
    // A refresh with sync mode 1 still leaves the beats hidden, because only a parameter write
    // switches them.
    EXPECT_EQ (clockBeatsVisible (page), 0);

    EXPECT_EQ (patchEditBuffer, stored);
    EXPECT_TRUE (rig.takeReceived().empty());
    // Showing the buffer must not mark it dirty.
    EXPECT_FALSE (rig.patches().isEditBufferDirty());
}

TEST_F (EqDistDelayPageTest, OtherParametersChangeNothing)
{
    // Non-default values are set first, so a stray reset to defaults by some other parameter would
    // change the snapshot.
    page.setParameterDisplay (191, 100);
    page.setParameterDisplay (166, 4);
    page.setParameterDisplay (160, 1);
    const auto before = shownState (page);

    const auto shownHere = [] (int parameter)
    {
        return std::find (std::begin (sliderParameters), std::end (sliderParameters), parameter) != std::end (sliderParameters)
            || std::any_of (std::begin (radioGroups), std::end (radioGroups), [parameter] (auto& g) { return g.first == parameter; });
    };

    // The sweep includes -1 and numbers up to 256 to cover values outside the parameter range as
    // well as every parameter this page does not show.
    for (int parameter = -1; parameter <= 256; ++parameter)
        if (! shownHere (parameter))
            for (int value : { 0, 1, 5, 64, 127 })
                page.setParameterDisplay (parameter, value);

    EXPECT_EQ (shownState (page), before);
    EXPECT_TRUE (rig.takeReceived().empty());
}
