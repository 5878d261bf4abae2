/*
 * Tests the envelope editor page, built on a PatchRig's patches for part 5. Each fixture test
 * builds the rig, then the page, and checks that building sent nothing. Controls are then moved or
 * clicked, and what the rig's synthesizer received is compared with messages made by
 * parameterChange. Other tests feed values through setParameterDisplay, a received message or a
 * loaded patch, and check that the controls show clamped values without sending anything or
 * changing patchEditBuffer.
 */
#include "PatchTestRig.h"
#include "TestHelpers.h"

#include "pages/EgEditorPage.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace
{
    constexpr int testPart = 5;

    // Splits the parameter number: bits 7 and up join the part, shifted up by four, in one byte,
    // and the low seven bits fill the next.
    Bytes parameterChange (int parameter, int value)
    {
        return bytesOf ({ 0xF0, 0x3E, 0x22, 0x11, 0x10, 0x00, (testPart << 4) | (parameter >> 7), parameter & 0x7F,
                          value, 0xF7 });
    }

    // Sliders for these parameters show times in seconds; the levels list adds 72, 77 and 82,
    // which show plain numbers.
    const std::vector<int> timeParameters { 70, 71, 73, 75, 76, 78, 80, 81, 83 };
    const std::vector<int> levelParameters { 70, 71, 72, 73, 75, 76, 77, 78, 80, 81, 82, 83 };
    // Slopes are shown from -64 to 63 and sent offset by 64.
    const std::vector<int> slopeParameters { 147, 148, 149 };

    struct EgPageTest : public ::testing::Test
    {
        EgPageTest()
        {
            // Runs after both members are built, so any message taken here came from building the
            // page.
            EXPECT_TRUE (rig.takeReceived().empty()) << "building the page sent something";
        }

        juce::Slider& slider (int parameter)
        {
            // Throws instead of returning a null reference, so a missing control fails only the
            // test that asked for it.
            auto* s = page.getSlider (parameter);

            if (s == nullptr)
                throw std::runtime_error ("no slider for " + std::to_string (parameter));

            return *s;
        }

        juce::Button& bassDelay (int parameter)
        {
            auto* b = page.getButton (parameter);

            if (b == nullptr)
                throw std::runtime_error ("no switch for " + std::to_string (parameter));

            return *b;
        }

        /** Everything the page's controls show, to prove that something changed nothing. */
        std::vector<double> snapshot()
        {
            std::vector<double> shown;

            // Only sliders and buttons count, buttons as 1 or 0, in the order of the page's
            // children.
            for (auto* child : page.getChildren())
            {
                if (auto* s = dynamic_cast<juce::Slider*> (child))
                    shown.push_back (s->getValue());
                else if (auto* b = dynamic_cast<juce::Button*> (child))
                    shown.push_back (b->getToggleState() ? 1.0 : 0.0);
            }

            return shown;
        }

        void click (juce::Button& button)
        {
            button.triggerClick();
            // Waits until the synthesizer has received something, since the page sends its state
            // after the click is handled.
            pumpUntil ([this] { return rig.synth.getNumReceived() > 0; });
        }

        // Declared before page, so the rig is built first and destroyed last, outliving the page
        // that holds a pointer to its patches.
        PatchRig rig { testPart };
        EgEditorPage page { &rig.patches() };
    };

    /** The captions of the page's labels and frames, in the order they were added. */
    std::vector<juce::String> textsOf (const juce::Component& page)
    {
        std::vector<juce::String> texts;

        for (auto* child : page.getChildren())
        {
            if (auto* label = dynamic_cast<juce::Label*> (child))
                texts.push_back (label->getText());
            else if (auto* group = dynamic_cast<juce::GroupComponent*> (child))
                texts.push_back (group->getText());
        }

        return texts;
    }
}

//==============================================================================
TEST (EgPage, StandsInItsSlotUntilDestroyed)
{
    PatchRig rig;
    auto page = std::make_unique<EgEditorPage> (&rig.patches());
    // Building the page fills the patches' egPage slot; destroying it empties the slot.
    EXPECT_EQ (rig.patches().egPage, page.get());

    page.reset();
    EXPECT_EQ (rig.patches().egPage, nullptr);

    // A refresh must not reach the page that is gone.
    rig.patches().refreshPages();
}

TEST_F (EgPageTest, FramesAndCaptions)
{
    const std::vector<juce::String> expected {
        "Envelope Generator 1 (Amplifier)", "Attack", "Decay", "Sustain", "Release", "Slope",
        "Envelope Generator 2 (Filter)", "Attack", "Decay", "Sustain", "Release", "Slope", "Bass Delay",
        "Envelope Generator 3 (User-Assignable)", "Attack", "Decay", "Sustain", "Release", "Slope", "Bass Delay",
    };

    EXPECT_EQ (textsOf (page), expected);
}

TEST_F (EgPageTest, TimesAreShownInSecondsAndLevelsAndSlopesAsNumbers)
{
    for (int parameter : timeParameters)
    {
        auto* time = dynamic_cast<EgSlider*> (&slider (parameter));
        ASSERT_NE (time, nullptr) << parameter;
        EXPECT_GT (time->maxTime, 0.0) << parameter;
        EXPECT_EQ (time->getTextFromValue (0.0), "0.000s") << parameter;
        EXPECT_TRUE (time->getTextFromValue (127.0).endsWith ("s")) << parameter;
    }

    // Levels and slopes use plain sliders, not EgSlider.
    for (int parameter : { 72, 77, 82, 147, 148, 149 })
        EXPECT_EQ (dynamic_cast<EgSlider*> (&slider (parameter)), nullptr) << parameter;

    for (int parameter : levelParameters)
    {
        EXPECT_EQ (slider (parameter).getMinimum(), 0.0) << parameter;
        EXPECT_EQ (slider (parameter).getMaximum(), 127.0) << parameter;
        EXPECT_EQ (slider (parameter).getInterval(), 1.0) << parameter;
    }

    for (int parameter : slopeParameters)
    {
        EXPECT_EQ (slider (parameter).getMinimum(), -64.0) << parameter;
        EXPECT_EQ (slider (parameter).getMaximum(), 63.0) << parameter;
    }
}

TEST_F (EgPageTest, SlidersSendTheirParameterWithSlopesOffsetBy64)
{
    struct Case { int parameter; double shown; int sent; };
    std::vector<Case> cases;

    for (int parameter : levelParameters)
    {
        cases.push_back ({ parameter, 100.0, 100 });
        cases.push_back ({ parameter, 0.0, 0 });
        cases.push_back ({ parameter, 127.0, 127 });
    }

    for (int parameter : slopeParameters)
    {
        cases.push_back ({ parameter, 0.0, 64 });
        cases.push_back ({ parameter, -64.0, 0 });
        cases.push_back ({ parameter, 63.0, 127 });
        cases.push_back ({ parameter, -1.0, 63 });
    }

    for (const auto& c : cases)
    {
        auto& s = slider (c.parameter);
        // Leaves the target silently first, using 2 when the target is 1, so the next setValue is
        // a change and notifies.
        s.setValue (c.shown == 1.0 ? 2.0 : 1.0, juce::dontSendNotification);

        s.setValue (c.shown, juce::sendNotificationSync);

        EXPECT_EQ (rig.takeReceived(), std::vector<Bytes> { parameterChange (c.parameter, c.sent) })
            << "parameter " << c.parameter << " shown " << c.shown;
        // The store holds the sent value, not the shown one.
        EXPECT_EQ (patchEditBuffer[(size_t) c.parameter], c.sent) << c.parameter;
    }

    // Slopes lie above parameter 127: bit 7 of the number rides in the part byte.
    slider (149).setValue (10.0, juce::sendNotificationSync);
    // Shown 10 is sent as 74 (0x4A); 149 >> 7 is 1, which joined with part 5 shifted by four gives
    // 0x51, and 149 & 0x7F is 0x15.
    EXPECT_EQ (rig.takeReceived(), std::vector<Bytes> { bytesOf ({ 0xF0, 0x3E, 0x22, 0x11, 0x10, 0x00, 0x51, 0x15, 0x4A, 0xF7 }) });
}

TEST_F (EgPageTest, SliderValuesAreTruncatedTowardZero)
{
    // An interval of zero lets the slider hold 12.9, so receiving 12 proves the page truncates
    // rather than rounds.
    slider (71).setRange (0.0, 127.0, 0.0);
    slider (71).setValue (12.9, juce::sendNotificationSync);
    EXPECT_EQ (rig.takeReceived(), std::vector<Bytes> { parameterChange (71, 12) });

    slider (148).setRange (-64.0, 63.0, 0.0);
    // -0.5 truncates toward zero to 0, and the offset makes it 64; rounding down would have sent
    // 63.
    slider (148).setValue (-0.5, juce::sendNotificationSync);
    EXPECT_EQ (rig.takeReceived(), std::vector<Bytes> { parameterChange (148, 64) });
}

TEST_F (EgPageTest, BassDelaySwitchesSendTheirStateAfterTheClick)
{
    for (int parameter : { 79, 84 })
    {
        // Showing the switch on first makes the first click turn it off.
        page.setParameterDisplay (parameter, 1);
        EXPECT_TRUE (bassDelay (parameter).getToggleState()) << parameter;
        pumpFor (20);
        EXPECT_TRUE (rig.takeReceived().empty()) << "showing a switch sent it";

        click (bassDelay (parameter));
        EXPECT_FALSE (bassDelay (parameter).getToggleState());
        EXPECT_EQ (rig.takeReceived(), std::vector<Bytes> { parameterChange (parameter, 0) });

        click (bassDelay (parameter));
        EXPECT_TRUE (bassDelay (parameter).getToggleState());
        EXPECT_EQ (rig.takeReceived(), std::vector<Bytes> { parameterChange (parameter, 1) });
        EXPECT_EQ (patchEditBuffer[(size_t) parameter], 1);
    }

    // Parameter 74 lies among the envelope numbers but has no switch.
    EXPECT_EQ (page.getButton (74), nullptr);
}

TEST_F (EgPageTest, DisplayShowsClampedValuesAndSendsNothing)
{
    struct Case { int parameter, value; double shown; };
    // A stored slope of 0 shows -64 and 127 shows 63; a value above a parameter's range shows its
    // default instead.
    const Case sliderCases[] = {
        { 147, 0, -64.0 },
        { 147, 127, 63.0 },
        { 148, 64, 0.0 },
        { 149, 200, 0.0 },    // above the maximum: the default 64, the centre
        { 72, 255, 96.0 },
        { 70, 200, 0.0 },
        { 70, 127, 127.0 },
        { 83, 9, 9.0 },
        { 77, 128, 0.0 },
    };

    for (const auto& c : sliderCases)
    {
        page.setParameterDisplay (c.parameter, c.value);
        EXPECT_EQ (slider (c.parameter).getValue(), c.shown) << c.parameter << " " << c.value;
    }

    struct SwitchCase { int parameter, value; bool on; };
    // Only the value 1 turns a switch on; 0, 2 and 255 leave it off.
    const SwitchCase switchCases[] = {
        { 79, 1, true }, { 79, 2, false }, { 79, 0, false }, { 84, 1, true }, { 84, 255, false },
    };

    for (const auto& c : switchCases)
    {
        page.setParameterDisplay (c.parameter, c.value);
        EXPECT_EQ (bassDelay (c.parameter).getToggleState(), c.on) << c.parameter << " " << c.value;
    }

    pumpFor (50);
    EXPECT_TRUE (rig.takeReceived().empty());
    // Showing alone leaves the store at the default patch and the edit buffer clean.
    EXPECT_EQ (patchEditBuffer, defaultPatch);
    EXPECT_FALSE (rig.patches().isEditBufferDirty());
}

TEST_F (EgPageTest, ParametersWithoutControlChangeNothing)
{
    // Turns a switch on first, so the snapshot holds a value a stray parameter could reset.
    page.setParameterDisplay (79, 1);
    const auto before = snapshot();

    // Numbers next to and between the page's parameters, none of which has a control.
    for (int parameter : { 0, 69, 74, 85, 90, 146, 150, 223 })
        for (int value : { 0, 1, 5, 127 })
            page.setParameterDisplay (parameter, value);

    EXPECT_EQ (snapshot(), before);
    EXPECT_EQ (page.getSlider (74), nullptr);
}

TEST_F (EgPageTest, ReceivedChangesAndLoadedPatchesShowWithoutSending)
{
    // The synthesizer moves envelope 3's slope, over the real input path.
    rig.setReceiving (true);
    rig.synth.sendUnsolicited (parameterChange (149, 10));
    // A received slope of 10 shows as 10 - 64 = -54.
    EXPECT_TRUE (pumpUntil ([this] { return slider (149).getValue() == -54.0; }));
    pumpFor (50);
    EXPECT_TRUE (rig.takeReceived().empty()) << "a received change is not sent back";

    // Bank 1, record 7 gets the default patch with a few edits, among them 200 for parameter 82,
    // above its range.
    auto& record = editorBanks[1][7];
    record = defaultPatch;
    record[70] = 5;
    record[78] = 120;
    record[79] = 1;
    record[82] = 200;
    record[147] = 0;

    rig.patches().selectPatchForEditing (1, 7);

    EXPECT_EQ (slider (70).getValue(), 5.0);
    EXPECT_EQ (slider (78).getValue(), 120.0);
    EXPECT_TRUE (bassDelay (79).getToggleState());
    // The out-of-range 200 shows as the parameter's default.
    EXPECT_EQ (slider (82).getValue(), (double) parameterDefaults[82]);
    EXPECT_EQ (slider (147).getValue(), -64.0);
    EXPECT_EQ (patchEditBuffer[82], 200) << "showing never rewrites the store";

    // Loading may send the patch as an edit-buffer dump; showing it adds no ParameterChange.
    pumpFor (50);

    // Byte 4 is 0x10 in every message parameterChange builds, so no received message may have it.
    for (const auto& message : rig.takeReceived())
        EXPECT_NE (message.at (4), 0x10);
}

TEST (EgPage, ABuiltPageShowsThePatchBeingEdited)
{
    PatchRig rig;
    // Set before the page exists, so the page must read them when it is built.
    rig.patches().setParameter (76, 33, true);
    rig.patches().setParameter (84, 1, true);
    rig.patches().setParameter (148, 100, true);

    EgEditorPage page (&rig.patches());

    EXPECT_EQ (page.getSlider (76)->getValue(), 33.0);
    EXPECT_TRUE (page.getButton (84)->getToggleState());
    EXPECT_FALSE (page.getButton (79)->getToggleState());
    // A stored slope of 100 shows as 100 - 64 = 36.
    EXPECT_EQ (page.getSlider (148)->getValue(), 36.0);
    pumpFor (50);
    EXPECT_TRUE (rig.takeReceived().empty());
}
