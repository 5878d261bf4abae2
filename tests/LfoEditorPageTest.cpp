/*
 * Checks the LFO editor page against a PatchManager wired to a simulated synthesizer. The page
 * must register itself in the manager's lfoPage slot and show the expected captions, button texts
 * and slider types. setParameterDisplay must only move controls, mapping out-of-range values to
 * fixed positions, and never send or dirty the edit buffer. Loading a patch must refresh every
 * control without sending a parameter change. User clicks and slider moves must each send one
 * parameter change, update the edit buffer and reach the synth's part 0. sliderParameters and
 * groups list which parameters each test walks, and the fixture's click and valuesOn helpers read
 * back the outcome.
 */
#include "PatchTestRig.h"
#include "TestHelpers.h"

#include "pages/LfoEditorPage.h"

#include <gtest/gtest.h>

namespace
{
    Bytes parameterChange (int parameter, int value)
    {
        // The parameter number is split into its high bits and its low 7 bits: 99 gives 0, 99 and
        // 130 would give 1, 2. value goes in as one byte unmasked.
        return bytesOf ({ 0xF0, 0x3E, 0x22, 0x11, 0x10, 0x00, parameter >> 7, parameter & 0x7F, value, 0xF7 });
    }

    // The parameters shown by sliders; 96 to 101 are radio groups instead.
    const std::vector<int> sliderParameters { 90, 91, 92, 93, 94, 95, 102, 103 };

    /** The radio groups: parameter and the number of values it has buttons for. */
    struct Group { int parameter, numValues; };
    // Each group has buttons for values 0 to numValues minus 1, so 99 has 13 buttons, for values 0
    // to 12.
    const std::vector<Group> groups { { 96, 5 }, { 97, 5 }, { 98, 3 }, { 99, 13 }, { 100, 13 }, { 101, 13 } };

    /** The LFO page on a PatchManager wired to the simulated synthesizer (device 17, part 0). */
    struct LfoPageTest : public ::testing::Test
    {
        /** Clicks a button the way the framework delivers a mouse click, and returns what
            reaches the synthesizer. */
        std::vector<Bytes> click (juce::Button& button)
        {
            // Earlier messages are discarded, so the result holds only what this click caused.
            rig.takeReceived();
            button.triggerClick();
            // Waits for the first message, then pumps a little longer so that a duplicate send
            // would also show up in the result.
            pumpUntil ([&] { return rig.synth.getNumReceived() >= 1; });
            pumpFor (20);
            return rig.takeReceived();
        }

        /** Which values of a radio group show their button on. */
        std::vector<int> valuesOn (int parameter)
        {
            // Values are collected in ascending order; a parameter that is not in groups gives an
            // empty list, and a correct radio group gives exactly one value.
            std::vector<int> on;

            for (const auto& g : groups)
                if (g.parameter == parameter)
                    for (int v = 0; v < g.numValues; ++v)
                        if (page.getButton (parameter, v)->getToggleState())
                            on.push_back (v);

            return on;
        }

        PatchRig rig;
        LfoEditorPage page { &rig.patches() };
    };
}

//==============================================================================
TEST (LfoPageSlot, PageFillsItsSlotAndEmptiesItWhenDestroyed)
{
    // The rig lives outside the inner scope, so the slot can still be read after the page's
    // destructor has run.
    PatchRig rig;

    {
        LfoEditorPage page (&rig.patches());
        EXPECT_EQ (rig.patches().lfoPage, &page);
        EXPECT_EQ (page.getName(), "LFOs");
    }

    EXPECT_EQ (rig.patches().lfoPage, nullptr);
}

TEST_F (LfoPageTest, ShowsEveryCaptionAndButtonText)
{
    // Only direct children are read, in child order, so the expected list below must follow the
    // page's child order exactly.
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

    // This is child order, not value order: value 0 is "Internal LFO Clock" and values 1 to 12 are
    // the fractions in list order, as the getButton checks below show.
    const std::vector<juce::String> clocks { "1/16", "1/12", "3/32", "1/8", "1/6", "3/16", "1/4", "1/3", "3/8", "1/2",
                                             "1/1", "2/1", "Internal LFO Clock", "MIDI Clock" };
    std::vector<juce::String> expected;
    auto add = [&expected] (const std::vector<juce::String>& more) { expected.insert (expected.end(), more.begin(), more.end()); };

    add ({ "Low Frequency Oscillator 1", "Shape", "Rate", "Delay", "Polyphonic", "Mono/Free", "Dual Antiphase",
           "Random Phase", "Dual Quadrature", "Operating Mode" });
    add (clocks);
    add ({ "Low Frequency Oscillator 2", "Shape", "Rate", "Decay", "Polyphonic", "Mono/Free", "Dual Antiphase",
           "Random Phase", "Dual Quadrature", "Operating Mode" });
    add (clocks);
    add ({ "Low Frequency Oscillator 3", "Shape", "Rate", "Polyphonic", "Mono/Free", "Random Phase", "Operating Mode" });
    add (clocks);

    EXPECT_EQ (texts, expected);

    // Each button stands for its value.
    EXPECT_EQ (page.getButton (99, 0)->getButtonText(), "Internal LFO Clock");
    // Value 1 of group 100 is the first fraction, and value 12 of group 101 is the last one.
    EXPECT_EQ (page.getButton (100, 1)->getButtonText(), "1/16");
    EXPECT_EQ (page.getButton (101, 12)->getButtonText(), "2/1");
    EXPECT_EQ (page.getButton (98, 2)->getButtonText(), "Random Phase");
    EXPECT_EQ (page.getButton (97, 4)->getButtonText(), "Dual Quadrature");
    // getButton returns nullptr for a value past the group's size and for a slider parameter, and
    // getSlider returns nullptr for a radio parameter.
    EXPECT_EQ (page.getButton (98, 3), nullptr);
    EXPECT_EQ (page.getButton (99, 13), nullptr);
    EXPECT_EQ (page.getButton (102, 0), nullptr);
    EXPECT_EQ (page.getSlider (96), nullptr);
}

TEST_F (LfoPageTest, SlidersAreTheValueDisplayTypes)
{
    for (int p : { 90, 91, 92 })
        EXPECT_NE (dynamic_cast<LfoShapeSlider*> (page.getSlider (p)), nullptr) << p;

    for (int p : { 93, 94, 95 })
        EXPECT_NE (dynamic_cast<LfoRateSlider*> (page.getSlider (p)), nullptr) << p;

    for (int p : { 102, 103 })
    {
        auto* slider = dynamic_cast<LfoSlider*> (page.getSlider (p));
        ASSERT_NE (slider, nullptr) << p;
        // The slider's text comes from its own getTextFromValue, so this checks the display type
        // and not the stored value.
        EXPECT_EQ (slider->getTextFromValue (127.0), "10.00s") << "value 127 stands for the page's longest time";
    }

    for (int p : sliderParameters)
    {
        EXPECT_EQ (page.getSlider (p)->getMinimum(), 0.0) << p;
        EXPECT_EQ (page.getSlider (p)->getMaximum(), 127.0) << p;
    }

    // Display text is produced by the slider subclass from the shown value: 127 on parameter 92
    // reads "Blend 44", and 16 on parameter 93 reads "1.7Hz".
    page.setParameterDisplay (92, 127);
    EXPECT_EQ (page.getSlider (92)->getTextFromValue (page.getSlider (92)->getValue()), "Blend 44");
    page.setParameterDisplay (93, 16);
    EXPECT_EQ (page.getSlider (93)->getTextFromValue (page.getSlider (93)->getValue()), "1.7Hz");
}

//==============================================================================
TEST_F (LfoPageTest, DisplayClampsAndNeverSends)
{
    // Messages from setup are cleared, so the final emptiness check covers only the display calls.
    rig.takeReceived();

    struct Case { int parameter, value; std::vector<int> on; };
    // An in-range value turns on exactly its own button, and any value at or past numValues turns
    // on button 0 instead: 13 for group 99, 255 for 100, and 4 for 98.
    const Case radioCases[] = {
        { 99, 12, { 12 } },     // "2/1"
        { 99, 13, { 0 } },      // above the maximum: the internal clock
        { 100, 255, { 0 } },
        { 101, 1, { 1 } },
        { 101, 0, { 0 } },
        { 96, 4, { 4 } },       // LFO 1 has five modes
        { 97, 2, { 2 } },
        { 98, 2, { 2 } },
        { 98, 4, { 0 } },       // LFO 3 has three: the default
    };

    for (const auto& c : radioCases)
    {
        page.setParameterDisplay (c.parameter, c.value);
        EXPECT_EQ (valuesOn (c.parameter), c.on) << c.parameter << " " << c.value;
    }

    EXPECT_EQ (page.getButton (99, 12)->getButtonText(), "2/1");

    struct SliderCase { int parameter, value; double shown; };
    // A value above 127 shows as 16 on rate sliders 93 to 95 and as 0 on the others, while 127 and
    // below show as given; for example 128 on 93 shows 16 and 200 on 91 shows 0.
    const SliderCase sliderCases[] = {
        { 93, 128, 16.0 }, { 94, 255, 16.0 }, { 95, 127, 127.0 }, { 93, 0, 0.0 },
        { 90, 127, 127.0 }, { 91, 200, 0.0 }, { 102, 64, 64.0 }, { 103, 128, 0.0 },
    };

    for (auto c : sliderCases)
    {
        page.setParameterDisplay (c.parameter, c.value);
        EXPECT_EQ (page.getSlider (c.parameter)->getValue(), c.shown) << c.parameter << " " << c.value;
    }

    // Displaying values alone must leave no message, no change to the edit buffer and no dirty
    // flag.
    pumpFor (50);
    EXPECT_TRUE (rig.takeReceived().empty());
    EXPECT_EQ (patchEditBuffer, defaultPatch);
    EXPECT_FALSE (rig.patches().isEditBufferDirty());
}

TEST_F (LfoPageTest, OtherParametersLeaveEveryControlAlone)
{
    page.setParameterDisplay (99, 5);
    page.setParameterDisplay (98, 1);
    page.setParameterDisplay (95, 40);
    page.setParameterDisplay (103, 77);

    // Parameters outside 90 to 103 must not move any control, including neighbours 89 and 104,
    // negative numbers and numbers above one byte.
    for (int parameter : { 89, 104, 11, 0, 223, -1, 224 })
        page.setParameterDisplay (parameter, 3);

    EXPECT_EQ (valuesOn (99), std::vector<int> { 5 });
    EXPECT_EQ (valuesOn (98), std::vector<int> { 1 });
    EXPECT_EQ (page.getSlider (95)->getValue(), 40.0);
    EXPECT_EQ (page.getSlider (103)->getValue(), 77.0);
}

TEST_F (LfoPageTest, RefreshShowsTheLoadedPatchWithoutSending)
{
    auto record = defaultPatch;
    // Each value is in range except 130 on rate slider 95, which the refresh must show as 16.
    const std::vector<std::pair<int, int>> bytes { { 90, 5 }, { 91, 127 }, { 92, 64 }, { 93, 1 }, { 94, 100 },
                                                   { 95, 130 }, { 96, 3 }, { 97, 1 }, { 98, 2 }, { 99, 11 },
                                                   { 100, 0 }, { 101, 7 }, { 102, 20 }, { 103, 126 } };
    for (auto [p, v] : bytes)
        record[(size_t) p] = (juce::uint8) v;

    // The record is stored in bank 0 slot 3 and then selected, so the page is refreshed by the
    // manager rather than by direct display calls.
    editorBanks[0][3] = record;
    rig.takeReceived();
    rig.patches().selectPatchForEditing (0, 3);

    for (int p : sliderParameters)
        EXPECT_EQ (page.getSlider (p)->getValue(), p == 95 ? 16.0 : (double) record[(size_t) p]) << p;

    for (const auto& g : groups)
        EXPECT_EQ (valuesOn (g.parameter), std::vector<int> { record[(size_t) g.parameter] }) << g.parameter;

    pumpFor (50);

    // Byte 4 is where parameterChange puts 0x10, so no received message may have that shape; other
    // traffic from selecting the patch is allowed.
    for (const auto& message : rig.takeReceived())
        EXPECT_NE (message[4], 0x10) << "showing a patch sends no ParameterChange";
}

//==============================================================================
TEST_F (LfoPageTest, EveryRadioButtonSendsItsOwnValueOnce)
{
    for (const auto& g : groups)
    {
        for (int v = 0; v < g.numValues; ++v)
        {
            auto* button = page.getButton (g.parameter, v);
            // Every button, including the one already on, must send exactly one change carrying
            // its own value and group's parameter, and also write that value into the edit buffer.
            EXPECT_EQ (click (*button), std::vector<Bytes> { parameterChange (g.parameter, v) })
                << g.parameter << " " << button->getButtonText();
            EXPECT_EQ (patchEditBuffer[(size_t) g.parameter], v);
            EXPECT_EQ (valuesOn (g.parameter), std::vector<int> { v });
        }
    }

    // The groups are independent of each other.
    EXPECT_EQ (valuesOn (96), std::vector<int> { 4 });
    // Each group ends on its last button, value numValues minus 1: 4 for 96, 2 for 98 and 12 for
    // 100.
    EXPECT_EQ (valuesOn (98), std::vector<int> { 2 });
    EXPECT_EQ (valuesOn (100), std::vector<int> { 12 });

    // The synth handles messages asynchronously, so the loop pumps until part 0's edit buffer
    // holds each group's last value.
    for (const auto& g : groups)
        EXPECT_TRUE (pumpUntil ([&] { return rig.synth.getPatchMemory().getEditBuffer (0)[(size_t) g.parameter] == g.numValues - 1; }))
            << "the synthesizer's part 0 holds the last value of " << g.parameter;
}

TEST_F (LfoPageTest, ClockButtonsByTheirText)
{
    // Starting from 12 makes the click on 11 a real change of selection.
    page.setParameterDisplay (100, 12);

    EXPECT_EQ (click (*page.getButton (100, 11)), std::vector<Bytes> { parameterChange (100, 11) });
    EXPECT_EQ (page.getButton (100, 11)->getButtonText(), "1/1");
    EXPECT_EQ (click (*page.getButton (100, 12)), std::vector<Bytes> { parameterChange (100, 12) });
    EXPECT_EQ (click (*page.getButton (100, 0)), std::vector<Bytes> { parameterChange (100, 0) });

    // Clicking the button already on sends its value again.
    EXPECT_EQ (click (*page.getButton (100, 0)), std::vector<Bytes> { parameterChange (100, 0) });
    EXPECT_EQ (valuesOn (100), std::vector<int> { 0 });
    // Clicks mark the edit buffer dirty, unlike setParameterDisplay.
    EXPECT_TRUE (rig.patches().isEditBufferDirty());
}

TEST_F (LfoPageTest, SlidersSendTheirValueTruncated)
{
    for (int p : sliderParameters)
    {
        // Gives each slider its own value in 0 to 127; for example 90 gives 630 % 128 = 118 and
        // 103 gives 721 % 128 = 81.
        const auto value = (p * 7) % 128;
        rig.takeReceived();
        // With synchronous notification the change has been sent before setValue returns, so no
        // pumping is needed before reading the received messages.
        page.getSlider (p)->setValue (value, juce::sendNotificationSync);

        EXPECT_EQ (rig.takeReceived(), std::vector<Bytes> { parameterChange (p, value) }) << p;
        EXPECT_EQ (patchEditBuffer[(size_t) p], value) << p;
    }

    for (int p : sliderParameters)
        EXPECT_TRUE (pumpUntil ([&] { return rig.synth.getPatchMemory().getEditBuffer (0)[(size_t) p] == (p * 7) % 128; }))
            << "the synthesizer's part 0 holds " << p;
}
