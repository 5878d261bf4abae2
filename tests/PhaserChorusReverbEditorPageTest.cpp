/*
 * Tests the phaser, chorus and reverb editor page against a PatchRig. It checks which sixteen
 * slider parameters and which four effect-mode buttons the page shows, and that a moved slider or
 * a clicked button writes the global edit buffer and sends exactly one parameter change. It also
 * checks that setParameterDisplay and refreshPages show values without sending or changing
 * anything. Each fixture builds the rig first and the page on its PatchManager, so the page
 * registers itself in the manager's slot and is destroyed before the rig. The helpers read the
 * widgets back into plain numbers so that states can be compared.
 */
#include "EditorPageDriver.h"

#include "pages/PhaserChorusReverbEditorPage.h"

#include <gtest/gtest.h>

using namespace EditorPageDriver;

namespace
{
    // Only these parameters have a slider here; 171 and 176 have none.
    const int sliderParameters[] = { 150, 151, 152, 153, 154, 155, 170, 172, 173, 174, 175, 180, 181, 182, 183, 184 };

    bool isShownHere (int parameter)
    {
        // The effect mode is shown by buttons rather than a slider; every other parameter counts
        // as not belonging to this page.
        return parameter == PhaserChorusReverbEditorPage::effectModeParameter
            || std::find (std::begin (sliderParameters), std::end (sliderParameters), parameter) != std::end (sliderParameters);
    }

    /** Everything the page shows, to compare before and after. */
    std::vector<double> shownState (PhaserChorusReverbEditorPage& page)
    {
        // Slider values come first, then 1.0 or 0.0 for each mode button, in a fixed order so two
        // snapshots compare element by element.
        std::vector<double> state;

        for (int parameter : sliderParameters)
            state.push_back (page.getSliderFor (parameter)->getValue());

        for (int mode = 0; mode < PhaserChorusReverbEditorPage::numEffectModes; ++mode)
            state.push_back (page.getEffectModeButton (mode).getToggleState() ? 1.0 : 0.0);

        return state;
    }

    int effectModeShown (PhaserChorusReverbEditorPage& page)
    {
        // Returns -1 when no button is on, -2 when two or more are on, otherwise the index of the
        // one that is on.
        int shown = -1;

        for (int mode = 0; mode < PhaserChorusReverbEditorPage::numEffectModes; ++mode)
        {
            if (page.getEffectModeButton (mode).getToggleState())
            {
                if (shown >= 0)
                    return -2;     // more than one on

                shown = mode;
            }
        }

        return shown;
    }

    struct PhaserPageTest : public ::testing::Test
    {
        PatchRig rig;
        // Declared after rig, so the page is built on the rig's manager and destroyed before it.
        PhaserChorusReverbEditorPage page { &rig.patches() };
    };
}

//==============================================================================
TEST (PhaserChorusReverbPage, StandsInItsSlotForItsLifetime)
{
    PatchRig rig;

    {
        PhaserChorusReverbEditorPage page (&rig.patches());
        // Building the page registers it in the manager's slot; leaving the scope must put nullptr
        // back.
        EXPECT_EQ (rig.patches().phaserChorusReverbPage, &page);
    }

    EXPECT_EQ (rig.patches().phaserChorusReverbPage, nullptr);
}

TEST_F (PhaserPageTest, ABuiltPageShowsTheDefaultPatch)
{
    // Like its sliders, the effect mode starts at the default patch's value ("Doubler").
    EXPECT_EQ (effectModeShown (page), 2);
    EXPECT_EQ (page.getEffectModeButton (2).getButtonText(), "Doubler");
    EXPECT_EQ (page.getSliderFor (153)->getValue(), 0.0);
    EXPECT_EQ (page.getSliderFor (151)->getValue(), 8.0);
    // Building the page must not send anything to the synthesizer.
    EXPECT_TRUE (rig.takeReceived().empty());
}

TEST_F (PhaserPageTest, FramesCaptionsAndModeTexts)
{
    EXPECT_EQ (page.getPhaserFrame().getText(), "6-Stage Phaser Module");
    EXPECT_EQ (page.getModulatedDelayFrame().getText(), "Modulated Delay Effects Module");
    EXPECT_EQ (page.getReverbFrame().getText(), "Reverberation Module");

    const std::pair<int, const char*> captions[] = {
        { 154, "Phaser\nMix" }, { 153, "Phaser\nFeedback" }, { 151, "Base\nFrequency" },
        { 152, "Modulation\nSpeed" }, { 155, "Modulation\nDepth" }, { 150, "Modulation\nWaveshape" },
        { 175, "Effect\nMix" }, { 170, "Effect\nFeedback" }, { 172, "Delay\nTime" },
        { 173, "Modulation\nSpeed" }, { 174, "Modulation\nDepth" },
        { 184, "Reverb\nMix" }, { 181, "Predelay\nTime" }, { 180, "Reverb\nTime" },
        { 182, "Reverb\nDarkness" }, { 183, "Reverb\nDamping" },
    };

    for (const auto& [parameter, text] : captions)
        EXPECT_EQ (page.getCaptionFor (parameter)->getText(), text) << parameter;

    EXPECT_EQ (page.getEffectModeLabel().getText(), "Effect Mode");

    const char* modes[] = { "Comb", "Flanger", "Doubler", "Chorus" };

    for (int mode = 0; mode < 4; ++mode)
        EXPECT_EQ (page.getEffectModeButton (mode).getButtonText(), modes[mode]);

    // 171 is the effect mode, shown by buttons; 176 is not on this page.
    EXPECT_EQ (page.getSliderFor (171), nullptr);
    EXPECT_EQ (page.getSliderFor (176), nullptr);
}

TEST_F (PhaserPageTest, SlidersWriteAndSendTheirParameter)
{
    struct Case { int parameter; double sliderValue; int sent; };
    // Parameter 153's slider is centred: the value sent is the slider value plus 64, so -64 sends
    // 0, -1 sends 63 and 63 sends 127.
    const Case cases[] = {
        { 150, 127, 127 }, { 151, 0, 0 }, { 152, 33, 33 }, { 154, 100, 100 }, { 155, 5, 5 },
        { 153, 0, 64 }, { 153, -64, 0 }, { 153, 63, 127 }, { 153, -1, 63 },
        { 170, 1, 1 }, { 172, 126, 126 }, { 173, 64, 64 }, { 174, 17, 17 }, { 175, 90, 90 },
        { 180, 2, 2 }, { 181, 3, 3 }, { 182, 4, 4 }, { 183, 120, 120 }, { 184, 77, 77 },
    };

    for (const auto& c : cases)
    {
        // Drops earlier messages so each move is checked for exactly one change.
        rig.takeReceived();
        moveSlider (*page.getSliderFor (c.parameter), c.sliderValue);

        EXPECT_EQ (patchEditBuffer[(size_t) c.parameter], c.sent) << c.parameter;
        EXPECT_EQ (rig.takeReceived(), std::vector<Bytes> { parameterChange (c.parameter, c.sent) }) << c.parameter;
    }

    EXPECT_TRUE (rig.patches().isEditBufferDirty());
}

TEST_F (PhaserPageTest, ShowsClampedValuesWithoutSending)
{
    struct Case { int parameter, value; double shown; };
    // The reverse of the 153 offset: 127 shows 63. A value out of range shows the default, so 153
    // with 128 shows 64 - 64 = 0 and 150 with 200 shows 64.
    const Case cases[] = {
        { 153, 0, -64 }, { 153, 64, 0 }, { 153, 127, 63 }, { 153, 128, 0 },     // default 64
        { 150, 0, 0 }, { 150, 127, 127 }, { 150, 200, 64 },                    // default 64
        { 172, 255, 8 }, { 174, 128, 96 }, { 184, 99, 99 }, { 175, 0, 0 },
    };

    rig.takeReceived();

    for (const auto& c : cases)
    {
        page.setParameterDisplay (c.parameter, c.value);
        EXPECT_EQ (page.getSliderFor (c.parameter)->getValue(), c.shown) << c.parameter << " " << c.value;
    }

    // setParameterDisplay only updates the page: the buffer stays the default patch, nothing is
    // sent and the buffer stays clean.
    EXPECT_TRUE (rig.takeReceived().empty());
    EXPECT_EQ (patchEditBuffer, defaultPatch);
    EXPECT_FALSE (rig.patches().isEditBufferDirty());
}

TEST_F (PhaserPageTest, EffectModeShowsOneButtonAndTheDefaultForTooLargeValues)
{
    // Parameter 171 allows 0..3; any larger value, such as 4, 7 or 255, shows the default mode 2,
    // and exactly one button is on after each call.
    const std::pair<int, int> cases[] = { { 3, 3 }, { 0, 0 }, { 1, 1 }, { 7, 2 }, { 4, 2 }, { 255, 2 }, { 2, 2 } };

    rig.takeReceived();

    for (const auto& [value, shown] : cases)
    {
        page.setParameterDisplay (171, value);
        EXPECT_EQ (effectModeShown (page), shown) << value;
    }

    EXPECT_TRUE (rig.takeReceived().empty());
}

TEST_F (PhaserPageTest, EffectModeClickSendsTheButtonsValue)
{
    // A click sends its value even when that mode is already on.
    for (int mode : { 0, 3, 1, 2, 2 })     // the last click is on the button already on
    {
        rig.takeReceived();
        click (page.getEffectModeButton (mode));

        EXPECT_EQ (patchEditBuffer[171], mode);
        EXPECT_EQ (rig.takeReceived(), std::vector<Bytes> { parameterChange (171, mode) }) << mode;
        EXPECT_EQ (effectModeShown (page), mode);
    }
}

TEST_F (PhaserPageTest, RefreshShowsTheEditBufferAndSendsNothing)
{
    patchEditBuffer = taggedRecord (9);
    // Over a tagged record, 153 stored as 10 must show 10 - 64 = -54, and 171 stored as 1 must
    // turn on the second mode button.
    patchEditBuffer[153] = 10;
    patchEditBuffer[171] = 1;
    patchEditBuffer[150] = 0xC8;     // out of range: the default shows, the store keeps it
    const auto stored = patchEditBuffer;
    rig.takeReceived();

    rig.patches().refreshPages();

    for (int parameter : sliderParameters)
    {
        // Each slider expects the default 64 for the out-of-range 150, the offset value for 153,
        // and the stored byte for every other parameter.
        const int expected = parameter == 150 ? 64 : parameter == 153 ? 10 - 64 : patchEditBuffer[(size_t) parameter];
        EXPECT_EQ (page.getSliderFor (parameter)->getValue(), expected) << parameter;
    }

    EXPECT_EQ (effectModeShown (page), 1);
    // Showing an out-of-range value must not rewrite it in the buffer.
    EXPECT_EQ (patchEditBuffer, stored);
    EXPECT_TRUE (rig.takeReceived().empty());
    EXPECT_FALSE (rig.patches().isEditBufferDirty());
}

TEST_F (PhaserPageTest, OtherParametersChangeNothing)
{
    // Moves the display away from the defaults first, so a foreign parameter that reset a widget
    // would show up in the comparison.
    page.setParameterDisplay (171, 3);
    page.setParameterDisplay (153, 100);
    page.setParameterDisplay (184, 50);
    const auto before = shownState (page);

    // Sweeps -1 to 256, past both ends of the record, with several values for every parameter not
    // shown here.
    for (int parameter = -1; parameter <= 256; ++parameter)
        if (! isShownHere (parameter))
            for (int value : { 0, 1, 5, 64, 127 })
                page.setParameterDisplay (parameter, value);

    EXPECT_EQ (shownState (page), before);
    EXPECT_TRUE (rig.takeReceived().empty());
}
