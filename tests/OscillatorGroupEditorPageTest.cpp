/*
 * Tests the oscillator group page against a PatchRig. Sliders, toggles and sub-oscillator buttons
 * must write the patch edit buffer and send one parameter change each, while setParameterDisplay
 * and refreshPages must only show values. Static tables of wave groups map a group and a wave
 * number to a 48-pixel tile in an embedded 64 × 64 tile picture, and tileShown reads that tile
 * back through a code drawn in its bottom row. Other tests cover values that follow from others
 * and the layout switch when parameter 4 becomes non-zero. The fixture drains received messages
 * after construction, so each test compares only what it set off.
 */
#include "PatchTestRig.h"
#include "TestHelpers.h"

#include "pages/OscillatorGroupEditorPage.h"
#include "pages/ValueNameTables.h"

#include <BinaryData.h>

#include <gtest/gtest.h>

namespace
{
    Bytes parameterChange (int parameter, int value)
    {
        // Uses device ID 17 to match the rig. The parameter number is split into two 7-bit bytes,
        // so 200 gives 1 and 72, and the value is sent as it is.
        return bytesOf ({ 0xF0, 0x3E, 0x22, 17, 0x10, 0x00, parameter >> 7, parameter & 0x7F, value, 0xF7 });
    }

    std::vector<Bytes> parameterChanges (std::initializer_list<std::pair<int, int>> writes)
    {
        std::vector<Bytes> result;

        // The order is kept, so the expectations also check the order of sending.
        for (const auto& [parameter, value] : writes)
            result.push_back (parameterChange (parameter, value));

        return result;
    }

    /** Every tile carries its own number in its bottom row, one faint dot per set bit. */
    int tileShown (const juce::ImageComponent& picture)
    {
        const auto image = picture.getImage();

        // -1 means no picture is shown and -2 means a picture of the wrong size; both differ from
        // any tile number.
        if (! image.isValid())
            return -1;

        if (image.getWidth() != OscillatorGroupEditorPage::waveTileSize || image.getHeight() != OscillatorGroupEditorPage::waveTileSize)
            return -2;

        int tile = 0;

        // Twelve pixels cover tiles 0 to 4095; for example, tile 1900 lights bits 2, 3, 5, 6, 8, 9
        // and 10.
        for (int bit = 0; bit < 12; ++bit)
            if (image.getPixelAt (bit, OscillatorGroupEditorPage::waveTileSize - 1).getBrightness() > 0.05f)
                tile |= 1 << bit;

        return tile;
    }

    int firstWaveOf (int group) { return OscillatorGroupEditorPage::firstWave[(size_t) group]; }
    int waveCountOf (int group) { return OscillatorGroupEditorPage::waveCount[(size_t) group]; }

    /** The parameters the page shows on a slider, with the offset it shows them with. */
    const std::vector<std::pair<int, int>> sliderParameters {
        { 7, 0 }, { 9, 0 }, { 10, 0 }, { 20, 24 }, { 21, 0 }, { 22, 0 }, { 23, 0 }, { 24, 0 }, { 25, 0 }, { 27, 64 },
        { 30, 0 }, { 31, 0 }, { 32, 0 }, { 35, 24 }, { 36, 64 }, { 37, 0 }, { 38, 0 }, { 39, 0 }, { 40, 0 },
        { 41, 0 }, { 43, 64 }, { 46, 0 }, { 47, 0 }
    };

    struct OscillatorPage : ::testing::Test
    {
        // Discards what building the rig and the page sent, so take() in a test returns only that
        // test's messages.
        OscillatorPage() { rig.takeReceived(); }

        std::vector<Bytes> take() { return rig.takeReceived(); }

        juce::Slider& slider (int parameter)
        {
            auto* s = page.getSliderFor (parameter);
            EXPECT_NE (s, nullptr) << parameter;
            return *s;
        }

        juce::ToggleButton& toggle (int parameter) { return *page.getToggleFor (parameter); }
        juce::String caption (int parameter)       { return page.getCaptionFor (parameter)->getText(); }

        /** Every value and toggle state the page shows, to show that something left them alone. */
        std::vector<double> everythingShown()
        {
            std::vector<double> shown;

            // Asks for a slider at every parameter number and keeps those the page has, so the
            // snapshot needs no separate list.
            for (int p = 0; p < patchRecordSize; ++p)
                if (auto* s = page.getSliderFor (p))
                    shown.push_back (s->getValue());

            for (int section = 1; section <= 2; ++section)
            {
                for (int i = 0; i < 6; ++i)
                    shown.push_back (page.getSubOscButton (section, i).getToggleState() ? 1 : 0);

                shown.push_back (tileShown (page.getWavePicture (section)));
            }

            shown.push_back (toggle (48).getToggleState() ? 1 : 0);
            shown.push_back (toggle (49).getToggleState() ? 1 : 0);
            shown.push_back (page.getGroup1SubOscBits());
            shown.push_back (page.getGroup2SubOscBits());
            return shown;
        }

        PatchRig rig;
        // Declared after rig, so the rig exists when the page is given its patch manager.
        OscillatorGroupEditorPage page { &rig.patches() };
    };
}

//==============================================================================
TEST (OscillatorPageSlot, FillsItsSlotWhileItLives)
{
    PatchRig rig;

    {
        OscillatorGroupEditorPage page (&rig.patches());
        // The page puts itself into the manager's oscillatorPage slot when it is constructed.
        EXPECT_EQ (rig.patches().oscillatorPage, &page);
    }

    // Destruction clears the slot. The calls that follow then run with no page to show on, and the
    // test passes if they complete.
    EXPECT_EQ (rig.patches().oscillatorPage, nullptr);
    rig.patches().setParameter (4, 1, true);
    rig.patches().refreshPages();
}

TEST (OscillatorPageWaves, CountsAndFirstWavesOfTheGroups)
{
    int total = 0;

    for (int g = 0; g < OscillatorGroupEditorPage::numWaveGroups; ++g)
    {
        // Each group starts where the groups before it end, so firstWave is a running sum of
        // waveCount.
        EXPECT_EQ (firstWaveOf (g), total) << g;
        EXPECT_GE (waveCountOf (g), 4) << g;
        EXPECT_LE (waveCountOf (g), 128) << g;
        total += waveCountOf (g);
    }

    // 4096 waves, one per tile of the 64 × 64 picture.
    EXPECT_EQ (total, 4096);

    for (int g = 0; g <= 18; ++g)
        EXPECT_EQ (waveCountOf (g), 100) << g;

    for (const auto& [group, count] : std::vector<std::pair<int, int>> { { 19, 111 }, { 20, 38 }, { 35, 128 }, { 46, 128 },
                                                                         { 65, 4 }, { 69, 128 }, { 71, 14 } })
        EXPECT_EQ (waveCountOf (group), count) << group;

    // Nineteen groups of 100 put group 19 at 1900, and its 111 waves put group 20 at 2011; group
    // 71 starts at 4082 and its 14 waves end at tile 4095.
    EXPECT_EQ (firstWaveOf (19), 1900);
    EXPECT_EQ (firstWaveOf (20), 2011);
    EXPECT_EQ (firstWaveOf (71), 4082);
}

TEST (OscillatorPageWaves, TileAreas)
{
    using R = juce::Rectangle<int>;
    // Tile t sits at column t % 64 and row t / 64, with 48 pixels per step.
    EXPECT_EQ (OscillatorGroupEditorPage::getWaveTileArea (0, 0), R (0, 0, 48, 48));
    EXPECT_EQ (OscillatorGroupEditorPage::getWaveTileArea (0, 63), R (3024, 0, 48, 48));
    EXPECT_EQ (OscillatorGroupEditorPage::getWaveTileArea (0, 64), R (0, 48, 48, 48));
    // Group 19, wave 0 is tile 1900: 1900 % 64 = 44 and 1900 / 64 = 29.
    EXPECT_EQ (OscillatorGroupEditorPage::getWaveTileArea (19, 0), R (44 * 48, 29 * 48, 48, 48));
    EXPECT_EQ (OscillatorGroupEditorPage::getWaveTileArea (71, 13), R (63 * 48, 63 * 48, 48, 48));
    // Wave 14 of group 71 would be tile 4096 in row 64, which starts at y = 3072, below the
    // picture; the area is still computed rather than emptied.
    EXPECT_EQ (OscillatorGroupEditorPage::getWaveTileArea (71, 14), R (0, 3072, 48, 48)) << "past the picture";
    // Group numbers outside 0..71 give an empty rectangle.
    EXPECT_TRUE (OscillatorGroupEditorPage::getWaveTileArea (-1, 0).isEmpty());
    EXPECT_TRUE (OscillatorGroupEditorPage::getWaveTileArea (72, 0).isEmpty());
}

TEST (OscillatorPageWaves, EmbeddedPictureHoldsEveryTile)
{
    const auto tiles = juce::ImageCache::getFromMemory (BinaryData::waveTiles_png, BinaryData::waveTiles_pngSize);
    ASSERT_TRUE (tiles.isValid());
    // 64 tiles of 48 pixels on each side.
    EXPECT_EQ (tiles.getBounds(), juce::Rectangle<int> (0, 0, 3072, 3072));

    juce::ImageComponent picture;

    for (int t : { 0, 1, 63, 64, 1900, 2011, 4095 })
    {
        // Uses the same arithmetic as getWaveTileArea, so tiles at both ends of the picture and
        // the group starts 1900 and 2011 must read back their own numbers.
        picture.setImage (tiles.getClippedImage ({ (t % 64) * 48, (t / 64) * 48, 48, 48 }));
        EXPECT_EQ (tileShown (picture), t);
    }
}

//==============================================================================
TEST_F (OscillatorPage, SlidersWriteAndSendTheirParameters)
{
    struct Case { int parameter; double shown; int sent; };
    const Case cases[] = {
        { 20, -24, 0 }, { 20, 24, 48 }, { 20, 0, 24 }, { 35, -3, 21 }, { 35, 24, 48 },
        { 27, -64, 0 }, { 27, 63, 127 }, { 36, 1, 65 }, { 43, -1, 63 },
        { 7, 99, 99 }, { 9, 127, 127 }, { 10, 3, 3 }, { 21, 1, 1 }, { 22, 2, 2 }, { 23, 3, 3 }, { 24, 4, 4 },
        { 25, 5, 5 }, { 30, 30, 30 }, { 31, 31, 31 }, { 32, 32, 32 }, { 37, 37, 37 }, { 38, 38, 38 },
        { 39, 39, 39 }, { 40, 40, 40 }, { 41, 41, 41 }, { 46, 46, 46 }, { 47, 47, 47 },
    };

    for (const auto& c : cases)
    {
        slider (c.parameter).setValue (c.shown, juce::sendNotificationSync);

        // The sent value is the shown value plus the slider's offset: parameter 20 shown at -24
        // sends 0, parameter 35 at -3 sends 21, and parameter 27 at 63 sends 127.
        EXPECT_EQ (take(), std::vector<Bytes> { parameterChange (c.parameter, c.sent) }) << c.parameter << " " << c.shown;
        EXPECT_EQ (patchEditBuffer[(size_t) c.parameter], c.sent) << c.parameter;
    }

    // Any of these writes marks the edit buffer dirty.
    EXPECT_TRUE (rig.patches().isEditBufferDirty());
}

TEST_F (OscillatorPage, SliderRangesHoldEveryValueTheyCanShow)
{
    for (const auto& [parameter, offset] : sliderParameters)
    {
        // The shown value is the stored value minus the offset, so the range runs from -offset to
        // the maximum minus the offset; for parameter 20, offset 24 and maximum 48 give -24 to 24.
        EXPECT_EQ (slider (parameter).getMinimum(), -offset) << parameter;
        EXPECT_EQ (slider (parameter).getMaximum(), parameterMaximums[(size_t) parameter] - offset) << parameter;
        EXPECT_EQ (slider (parameter).getInterval(), 1.0) << parameter;
    }

    // The group sliders run to 71, the last of the 72 groups.
    EXPECT_EQ (slider (28).getMaximum(), 71.0);
    EXPECT_EQ (slider (44).getMaximum(), 71.0);
}

TEST_F (OscillatorPage, ShowsClampedValuesWithoutSending)
{
    struct Case { int parameter, value; double shown; };
    // Within range, the shown value is the value minus the offset, so 20 with 30 shows 6. Above
    // the maximum the page shows a fallback instead: 20 with 49 shows 0 (stored 24), and 9 with
    // 200 shows 64.
    const Case cases[] = {
        { 20, 30, 6 }, { 20, 0, -24 }, { 20, 48, 24 }, { 20, 49, 0 }, { 35, 255, 0 },
        { 27, 0, -64 }, { 27, 127, 63 }, { 27, 128, 0 }, { 36, 100, 36 }, { 43, 200, 0 },
        { 7, 127, 127 }, { 7, 128, 0 }, { 9, 200, 64 }, { 10, 130, 32 }, { 21, 255, 127 }, { 21, 5, 5 },
        { 32, 40, 40 }, { 47, 128, 0 },
    };

    for (const auto& c : cases)
    {
        page.setParameterDisplay (c.parameter, c.value);
        EXPECT_EQ (slider (c.parameter).getValue(), c.shown) << c.parameter << " " << c.value;
    }

    struct ToggleCase { int parameter, value; bool on; };
    // Only 1 turns a toggle on; 0, 2 and 255 all show it off.
    const ToggleCase toggleCases[] = { { 48, 1, true }, { 48, 0, false }, { 48, 2, false }, { 49, 1, true }, { 49, 255, false } };

    for (const auto& c : toggleCases)
    {
        page.setParameterDisplay (c.parameter, c.value);
        EXPECT_EQ (toggle (c.parameter).getToggleState(), c.on) << c.parameter << " " << c.value;
    }

    // Gives any queued sending time to happen before checking that none did.
    pumpFor (50);
    EXPECT_TRUE (take().empty());
    EXPECT_FALSE (rig.patches().isEditBufferDirty());
}

TEST_F (OscillatorPage, IgnoresParametersItDoesNotShow)
{
    // Non-default values come first, so a stray change from the calls below would show in the
    // snapshot.
    page.setParameterDisplay (26, 5);
    page.setParameterDisplay (44, 30);
    page.setParameterDisplay (45, 7);
    const auto before = everythingShown();
    const auto captionBefore = caption (7);

    // The list includes negative numbers, numbers past the record and 4. Showing a value for 4
    // must not switch the layout the way setParameter does, so section 2 must stay visible.
    for (int p : { -1, 0, 1, 4, 8, 11, 19, 33, 34, 50, 60, 105, 223, 224, 1000 })
        page.setParameterDisplay (p, 1);

    EXPECT_EQ (everythingShown(), before);
    EXPECT_EQ (caption (7), captionBefore);
    EXPECT_TRUE (page.getSectionBox (2).isVisible());
}

TEST_F (OscillatorPage, RefreshShowsTheEditBufferAndSendsNothing)
{
    auto record = defaultPatch;
    record[20] = 36;
    record[26] = 6;
    record[28] = 19;
    record[29] = 110;
    record[36] = 70;
    record[42] = 1;
    record[44] = 65;
    record[45] = 2;
    record[48] = 1;
    record[43] = 200;
    patchEditBuffer = record;

    // Pushes every byte of the edit buffer through the page's display.
    rig.patches().refreshPages();

    // 36 - 24 = 12, and for parameter 36, 70 - 64 = 6.
    EXPECT_EQ (slider (20).getValue(), 12.0);
    EXPECT_EQ (slider (36).getValue(), 6.0);
    EXPECT_EQ (slider (43).getValue(), 0.0) << "200 is above the maximum: the default 64 is shown";
    EXPECT_EQ (slider (28).getValue(), 19.0);
    EXPECT_EQ (slider (29).getValue(), 110.0);
    // Group 19 has 111 waves, so the wave slider tops out at 110, and wave 110 is tile 1900 + 110
    // = 2010.
    EXPECT_EQ (slider (29).getMaximum(), 110.0);
    EXPECT_EQ (tileShown (page.getWavePicture (1)), 1900 + 110);
    EXPECT_EQ (slider (44).getValue(), 65.0);
    EXPECT_EQ (slider (45).getValue(), 2.0);
    // Group 65 holds 4 waves, which gives a maximum of 3.
    EXPECT_EQ (slider (45).getMaximum(), 3.0);
    EXPECT_EQ (tileShown (page.getWavePicture (2)), firstWaveOf (65) + 2);
    EXPECT_TRUE (toggle (48).getToggleState());
    // Parameters 26 and 42 hold the sub-oscillator bits of the two sections, 6 and 1 here.
    EXPECT_EQ (page.getGroup1SubOscBits(), 6);
    EXPECT_EQ (page.getGroup2SubOscBits(), 1);

    pumpFor (50);
    EXPECT_TRUE (take().empty());
    EXPECT_EQ (patchEditBuffer, record) << "showing never writes the store";
}

TEST_F (OscillatorPage, ReceivedParameterChangeIsShownAndNotEchoed)
{
    rig.setReceiving (true);
    // The synthesizer sends parameter 35 as 30 on its own, and the page shows 30 - 24 = 6.
    rig.synth.getPatchMemory().sendParameterChange (0, 35, 30);

    ASSERT_TRUE (pumpUntil ([this] { return slider (35).getValue() == 6.0; }));
    // Pumps a little longer, so an echo would have time to arrive.
    pumpFor (50);
    EXPECT_TRUE (take().empty());
}

//==============================================================================
TEST_F (OscillatorPage, SubOscillatorButtonsShowTheBits)
{
    struct Case { int value; int lowButton; bool highBit; };
    // The low two bits select one of buttons 0 to 3, and bit 2 lights button 5, with button 4
    // showing the cleared bit; for example, 6 lights button 2 and button 5.
    const Case cases[] = { { 0, 0, false }, { 1, 1, false }, { 2, 2, false }, { 3, 3, false },
                           { 4, 0, true }, { 6, 2, true }, { 7, 3, true } };

    for (int section = 1; section <= 2; ++section)
    {
        for (const auto& c : cases)
        {
            page.setParameterDisplay (section == 1 ? 26 : 42, c.value);

            for (int j = 0; j < 4; ++j)
                EXPECT_EQ (page.getSubOscButton (section, j).getToggleState(), j == c.lowButton) << section << " " << c.value << " " << j;

            EXPECT_EQ (page.getSubOscButton (section, 4).getToggleState(), ! c.highBit) << section << " " << c.value;
            EXPECT_EQ (page.getSubOscButton (section, 5).getToggleState(), c.highBit) << section << " " << c.value;
            EXPECT_EQ (section == 1 ? page.getGroup1SubOscBits() : page.getGroup2SubOscBits(), c.value);
        }
    }

    // 8 is above the 3-bit range and shows as 0.
    page.setParameterDisplay (26, 8);
    EXPECT_EQ (page.getGroup1SubOscBits(), 0) << "above the maximum: the default";
    EXPECT_TRUE (take().empty());
}

TEST_F (OscillatorPage, SubOscillatorButtonsChangeOnlyTheirOwnBits)
{
    struct Case { int shown; int button; int sent; };
    // Buttons 0 to 3 replace the low two bits and buttons 4 and 5 clear or set bit 2, keeping the
    // rest: 6 with button 0 gives 4, 6 with button 4 gives 2, and 3 with button 5 gives 7.
    const Case cases[] = {
        { 6, 4, 2 }, { 6, 5, 6 }, { 6, 0, 4 }, { 6, 1, 5 }, { 6, 3, 7 }, { 6, 2, 6 },
        { 3, 5, 7 }, { 3, 4, 3 }, { 3, 0, 0 }, { 1, 2, 2 }, { 5, 4, 1 },
    };

    for (int section = 1; section <= 2; ++section)
    {
        const auto parameter = section == 1 ? 26 : 42;

        for (const auto& c : cases)
        {
            page.setParameterDisplay (parameter, c.shown);
            page.getSubOscButton (section, c.button).triggerClick();
            // JUCE's triggerClick posts the click, so the loop is pumped until the synthesizer has
            // the message.
            ASSERT_TRUE (pumpUntil ([&] { return rig.synth.getNumReceived() > 0; }));

            EXPECT_EQ (take(), std::vector<Bytes> { parameterChange (parameter, c.sent) }) << section << " " << c.shown << " " << c.button;
            EXPECT_EQ (patchEditBuffer[(size_t) parameter], c.sent);
            EXPECT_EQ (section == 1 ? page.getGroup1SubOscBits() : page.getGroup2SubOscBits(), c.sent);

            for (int j = 0; j < 4; ++j)
                EXPECT_EQ (page.getSubOscButton (section, j).getToggleState(), j == (c.sent & 3)) << c.shown << " " << c.button;

            EXPECT_EQ (page.getSubOscButton (section, 5).getToggleState(), (c.sent & 4) != 0) << c.shown << " " << c.button;
            // Buttons 4 and 5 always show opposite states.
            EXPECT_NE (page.getSubOscButton (section, 4).getToggleState(), page.getSubOscButton (section, 5).getToggleState());
        }
    }
}

TEST_F (OscillatorPage, SuccessiveButtonsKeepTheBitsSentBefore)
{
    page.setParameterDisplay (26, 0);

    // Each click starts from the bits the previous click left: 0 becomes 4 (bit 2 set), then 7
    // (low bits 3), then 3 (bit 2 cleared).
    page.getSubOscButton (1, 5).triggerClick();
    page.getSubOscButton (1, 3).triggerClick();
    page.getSubOscButton (1, 4).triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return rig.synth.getNumReceived() >= 3; }));

    EXPECT_EQ (take(), parameterChanges ({ { 26, 4 }, { 26, 7 }, { 26, 3 } }));
    // The clicks in section 1 leave section 2's bits untouched.
    EXPECT_EQ (page.getGroup2SubOscBits(), 0);
}

//==============================================================================
TEST_F (OscillatorPage, MovingAWaveGroupSendsGroupThenWaveZero)
{
    // Earlier display values, so that the reset of wave 40 is visible.
    page.setParameterDisplay (28, 3);
    page.setParameterDisplay (29, 40);

    slider (28).setValue (19, juce::sendNotificationSync);

    // A group change also sends wave 0, after the group.
    EXPECT_EQ (take(), parameterChanges ({ { 28, 19 }, { 29, 0 } }));
    EXPECT_EQ (slider (29).getValue(), 0.0);
    EXPECT_EQ (slider (29).getMaximum(), 110.0);
    EXPECT_EQ (tileShown (page.getWavePicture (1)), 1900);

    slider (44).setValue (65, juce::sendNotificationSync);

    EXPECT_EQ (take(), parameterChanges ({ { 44, 65 }, { 45, 0 } }));
    EXPECT_EQ (slider (45).getMaximum(), 3.0);
    EXPECT_EQ (tileShown (page.getWavePicture (2)), firstWaveOf (65));
    // Changing section 2's group leaves section 1's picture as it was.
    EXPECT_EQ (tileShown (page.getWavePicture (1)), 1900) << "the other section keeps its picture";

    pumpFor (50);
    EXPECT_TRUE (take().empty());
}

TEST_F (OscillatorPage, WaveNumberSliderSendsAndShowsItsWave)
{
    // Group 35 holds 128 waves, so 127 is its last.
    page.setParameterDisplay (44, 35);
    slider (45).setValue (127, juce::sendNotificationSync);

    EXPECT_EQ (take(), std::vector<Bytes> { parameterChange (45, 127) });
    EXPECT_EQ (tileShown (page.getWavePicture (2)), firstWaveOf (35) + 127);
}

TEST_F (OscillatorPage, ShowingAGroupResetsItsWaveNumber)
{
    // Showing a new group resets the shown wave to 0 without sending, and the maximum follows the
    // new group's 38 waves.
    page.setParameterDisplay (28, 19);
    page.setParameterDisplay (29, 50);
    page.setParameterDisplay (28, 20);

    EXPECT_EQ (slider (29).getValue(), 0.0);
    EXPECT_EQ (slider (29).getMaximum(), 37.0);
    EXPECT_EQ (tileShown (page.getWavePicture (1)), 2011);

    page.setParameterDisplay (44, 71);
    // The group slider's text comes from waveGroupNames rather than from the number.
    EXPECT_EQ (slider (44).getTextFromValue (slider (44).getValue()), waveGroupNames[71]) << "groups are shown by name";
    EXPECT_EQ (slider (44).getTextFromValue (slider (44).getValue()), "Violin");
    EXPECT_TRUE (take().empty());
}

TEST_F (OscillatorPage, WaveNumberBeyondItsGroupShowsNoPicture)
{
    page.setParameterDisplay (44, 65);
    // 10 is beyond group 65's 4 waves: the slider clamps to 3, but the picture is cleared rather
    // than showing a tile of the next group.
    page.setParameterDisplay (45, 10);

    EXPECT_EQ (slider (45).getValue(), 3.0) << "the slider stays within the group";
    EXPECT_EQ (tileShown (page.getWavePicture (2)), -1) << "wave 10 is not in a group of 4";

    page.setParameterDisplay (28, 71);
    // Wave 127 of group 71 would be tile 4082 + 127 = 4209, past 4095.
    page.setParameterDisplay (29, 127);

    EXPECT_EQ (tileShown (page.getWavePicture (1)), -1) << "past the last wave";

    page.setParameterDisplay (29, 13);
    // 4082 + 13 = 4095, the last tile.
    EXPECT_EQ (tileShown (page.getWavePicture (1)), 4095);
    EXPECT_TRUE (take().empty());
}

TEST_F (OscillatorPage, PreviousAndNextWrapWithinTheGroup)
{
    struct Case { int section, group, start; bool next; int expected; };
    // Previous from 0 wraps to the group's last wave, and next from the last wave wraps to 0; for
    // example, group 19 wraps between 0 and 110 and group 65 between 0 and 3.
    const Case cases[] = {
        { 1, 19, 0, false, 110 }, { 1, 19, 110, true, 0 }, { 1, 0, 0, false, 99 }, { 1, 18, 99, true, 0 },
        { 2, 65, 3, true, 0 }, { 2, 65, 0, false, 3 }, { 2, 35, 5, true, 6 }, { 2, 35, 5, false, 4 },
    };

    for (const auto& c : cases)
    {
        const auto groupParameter = c.section == 1 ? 28 : 44;
        page.setParameterDisplay (groupParameter, c.group);
        page.setParameterDisplay (groupParameter + 1, c.start);
        // Clears the record before the click, so the check below sees only the click's message.
        take();

        auto& button = c.next ? page.getNextWaveButton (c.section) : page.getPreviousWaveButton (c.section);
        button.triggerClick();
        ASSERT_TRUE (pumpUntil ([&] { return rig.synth.getNumReceived() > 0; })) << c.group << " " << c.start;

        EXPECT_EQ (take(), std::vector<Bytes> { parameterChange (groupParameter + 1, c.expected) }) << c.group << " " << c.start;
        EXPECT_EQ (slider (groupParameter + 1).getValue(), c.expected);
        EXPECT_EQ (tileShown (page.getWavePicture (c.section)), firstWaveOf (c.group) + c.expected);
    }
}

//==============================================================================
TEST_F (OscillatorPage, HardSyncClearsTheFmAmount)
{
    // Sets the FM amount to 40, so clearing it is visible.
    page.setParameterDisplay (32, 40);

    toggle (48).triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return rig.synth.getNumReceived() >= 2; }));

    // Turning sync on sends the sync first and then parameter 32 as 0, and the slider follows.
    EXPECT_EQ (take(), parameterChanges ({ { 48, 1 }, { 32, 0 } }));
    EXPECT_EQ (slider (32).getValue(), 0.0);

    toggle (48).triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return rig.synth.getNumReceived() >= 1; }));
    // Pumps on so a second message would have time to arrive; turning sync off leaves the FM
    // amount alone.
    pumpFor (50);

    EXPECT_EQ (take(), std::vector<Bytes> { parameterChange (48, 0) });
}

TEST_F (OscillatorPage, HardSyncWithTheFmAmountAtZeroSendsOnlyTheSync)
{
    page.setParameterDisplay (32, 0);

    toggle (48).triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return rig.synth.getNumReceived() >= 1; }));
    // Waits longer, so a redundant zero for parameter 32 would show up.
    pumpFor (100);

    EXPECT_EQ (take(), std::vector<Bytes> { parameterChange (48, 1) });
}

TEST_F (OscillatorPage, HypersawSubOscillatorToggle)
{
    toggle (49).triggerClick();
    toggle (49).triggerClick();
    // Each of the two clicks produces a message, in order.
    ASSERT_TRUE (pumpUntil ([&] { return rig.synth.getNumReceived() >= 2; }));

    EXPECT_EQ (take(), parameterChanges ({ { 49, 1 }, { 49, 0 } }));
}

//==============================================================================
TEST_F (OscillatorPage, HypersawModeSwitchesTheLayout)
{
    // Controls of the first group that only the two-group layout shows.
    const std::vector<int> firstGroupOnly { 7, 21, 22, 23, 24, 25, 27, 28, 29, 31, 32 };
    // The whole second section hides in the hypersaw layout.
    const std::vector<int> secondGroup { 35, 36, 37, 38, 39, 40, 41, 43, 44, 45, 46, 47 };

    // Both 1 and 2 give the hypersaw layout, and each is followed by 0 to show that the two-group
    // layout comes back.
    for (int mode : { 1, 0, 2, 0 })
    {
        rig.patches().setParameter (4, mode, true);
        const auto hyper = mode != 0;
        const auto why = "mode " + std::to_string (mode);

        EXPECT_EQ (page.getSectionBox (1).getText(), hyper ? "Hypersaw Configuration" : "Oscillator Group 1") << why;
        // In the hypersaw layout section 1 shrinks and slider 30 moves left.
        EXPECT_EQ (page.getSectionBox (1).getBounds(), hyper ? juce::Rectangle<int> (4, 4, 412, 156)
                                                             : juce::Rectangle<int> (4, 4, 782, 270)) << why;
        EXPECT_EQ (slider (30).getBounds(), hyper ? juce::Rectangle<int> (236, 24, 80, 80) : juce::Rectangle<int> (532, 24, 80, 80)) << why;
        EXPECT_EQ (page.getCaptionFor (30)->getBounds(), hyper ? juce::Rectangle<int> (232, 110, 80, 32)
                                                               : juce::Rectangle<int> (528, 110, 80, 32)) << why;
        EXPECT_TRUE (slider (30).isVisible() && page.getCaptionFor (30)->isVisible()) << why;
        EXPECT_TRUE (slider (20).isVisible() && page.getCaptionFor (20)->isVisible()) << why;

        // Parameters 9 and 10, like toggle 49, show only in the hypersaw layout.
        for (int p : { 9, 10 })
            EXPECT_EQ (slider (p).isVisible() && page.getCaptionFor (p)->isVisible(), hyper) << why << " " << p;

        EXPECT_EQ (toggle (49).isVisible(), hyper) << why;
        EXPECT_EQ (page.getCaptionFor (49)->isVisible(), hyper) << why;

        for (int p : firstGroupOnly)
        {
            EXPECT_EQ (slider (p).isVisible(), ! hyper) << why << " " << p;
            EXPECT_EQ (page.getCaptionFor (p)->isVisible(), ! hyper) << why << " " << p;
        }

        EXPECT_EQ (toggle (48).isVisible(), ! hyper) << why;
        EXPECT_EQ (page.getCaptionFor (48)->isVisible(), ! hyper) << why;

        for (int p : secondGroup)
        {
            EXPECT_EQ (slider (p).isVisible(), ! hyper) << why << " " << p;
            EXPECT_EQ (page.getCaptionFor (p)->isVisible(), ! hyper) << why << " " << p;
        }

        for (int section = 1; section <= 2; ++section)
        {
            for (int i = 0; i < 6; ++i)
                EXPECT_EQ (page.getSubOscButton (section, i).isVisible(), ! hyper) << why << " " << section << " " << i;

            // The sub-oscillator captions, wave picture, picture caption and wave buttons hide
            // along with the sub-oscillator buttons.
            for (juce::Component* c : std::initializer_list<juce::Component*> {
                     &page.getSubOscShapeCaption (section), &page.getSubOscTuningCaption (section),
                     &page.getWavePicture (section), &page.getWavePictureCaption (section),
                     &page.getPreviousWaveButton (section), &page.getNextWaveButton (section) })
                EXPECT_EQ (c->isVisible(), ! hyper) << why << " " << section;
        }

        EXPECT_EQ (page.getSectionBox (2).isVisible(), ! hyper) << why;
    }

    // Nothing reaches the synthesizer from these switches.
    EXPECT_TRUE (take().empty());
}

TEST_F (OscillatorPage, AuxLevelCaptionFollowsTheAuxOscillatorMode)
{
    // Before parameter 34 has been shown, the caption names neither mode.
    EXPECT_EQ (caption (7), "Aux Osc\nLevel");

    // 0 selects noise and 1 selects the ring modulator.
    rig.patches().setParameter (34, 0, true);
    EXPECT_EQ (caption (7), "Noise\nLevel");

    rig.patches().setParameter (34, 1, true);
    EXPECT_EQ (caption (7), "Ring Mod\nLevel");

    rig.patches().setParameter (34, 0, true);
    // Re-initialising the edit buffer refreshes the caption from the default patch.
    rig.patches().initialiseEditBuffer();
    EXPECT_EQ (caption (7), "Ring Mod\nLevel") << "the default patch uses the ring modulator";
}

TEST_F (OscillatorPage, Captions)
{
    // The matching controls of the two sections carry the same captions, for example 21 and 37.
    const std::vector<std::pair<int, juce::String>> captions {
        { 9, "Hypersaw\nIntensity" }, { 10, "Hypersaw\nSpread" }, { 20, "Coarse\nTune" }, { 21, "Sawtooth\nLevel" },
        { 22, "Wavetable\nLevel" }, { 23, "Pulse\nLevel" }, { 24, "Pulse\nWidth" }, { 25, "Sub Osc\nLevel" },
        { 27, "Sub Osc\nDetune" }, { 28, "Wavetable\nGroup" }, { 29, "Wavetable\nNumber" }, { 30, "LFO1 to\nPitch" },
        { 31, "LFO2 to\nWidth" }, { 32, "WT2 FM\nAmount" }, { 35, "Coarse\nTune" }, { 36, "Fine\nTune" },
        { 37, "Sawtooth\nLevel" }, { 38, "Wavetable\nLevel" }, { 39, "Pulse\nLevel" }, { 40, "Pulse\nWidth" },
        { 41, "Sub Osc\nLevel" }, { 43, "Sub Osc\nDetune" }, { 44, "Wavetable\nGroup" }, { 45, "Wavetable\nNumber" },
        { 46, "LFO1 to\nPitch" }, { 47, "LFO2 to\nWidth" }, { 48, "Hard\nSync" }, { 49, "Hypersaw\nSub Oscillator" },
    };

    for (const auto& [parameter, text] : captions)
        EXPECT_EQ (caption (parameter), text) << parameter;

    for (int section = 1; section <= 2; ++section)
    {
        // Each section has its own copies of these captions and of the labelled sub-oscillator
        // buttons.
        EXPECT_EQ (page.getWavePictureCaption (section).getText(), "Wave\nScope");
        EXPECT_EQ (page.getSubOscShapeCaption (section).getText(), "Sub Osc Shape");
        EXPECT_EQ (page.getSubOscTuningCaption (section).getText(), "Sub Osc Tuning");
        EXPECT_EQ (page.getSubOscButton (section, 0).getButtonText(), "Triangle");
        EXPECT_EQ (page.getSubOscButton (section, 1).getButtonText(), "Sawtooth");
        EXPECT_EQ (page.getSubOscButton (section, 4).getButtonText(), "Sub Mode");
        EXPECT_EQ (page.getSubOscButton (section, 5).getButtonText(), "Root Mode");
    }

    // Section 2 keeps its title; only section 1's title changes with the mode.
    EXPECT_EQ (page.getSectionBox (2).getText(), "Oscillator Group 2");
}
