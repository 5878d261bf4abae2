/*
 * Checks the filter and amplifier page against a PatchRig set to part 3. The fixture builds the
 * page, checks that building it sent nothing, and supplies helpers to find sliders, radio buttons
 * and frames among the page's children. Other helpers count visible texts and take a snapshot of
 * every control's value, visibility and alpha. Tests drive the page through slider moves, clicks,
 * setParameterDisplay, setDualFilterMode and writes to the patch set. They then compare the page
 * against the messages the synthesizer received and the contents of patchEditBuffer. Dual filter
 * mode must follow every write of parameter 51 and no display call, hiding the second filter's
 * controls and dimming its frames.
 */
#include "PatchTestRig.h"
#include "TestHelpers.h"

#include "pages/FilterAmpEditorPage.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace
{
    constexpr int testPart = 3;

    // Builds the expected SysEx parameter change for testPart. The part fills the high nibble of
    // byte 6 and the parameter's top bit its low bits; byte 7 holds the lower seven bits. For
    // example, parameter 65 gives bytes 0x30 and 0x41.
    Bytes parameterChange (int parameter, int value)
    {
        return bytesOf ({ 0xF0, 0x3E, 0x22, 0x11, 0x10, 0x00, (testPart << 4) | (parameter >> 7), parameter & 0x7F,
                          value, 0xF7 });
    }

    const char* const filter2Title = "State Variable Filter 2 (Dual Filter Mode only)";

    struct FilterAmpPageTest : public ::testing::Test
    {
        FilterAmpPageTest()
        {
            // Runs after both members are built, so it sees anything the page sent while being
            // constructed.
            EXPECT_TRUE (rig.takeReceived().empty()) << "building the page sent something";
        }

        juce::Slider& slider (int parameter)
        {
            auto* s = page.getSlider (parameter);
            EXPECT_NE (s, nullptr) << parameter;
            return *s;
        }

        /** The parameter values the radio buttons of a group show as on. */
        std::vector<int> buttonsOn (int parameter, int numValues)
        {
            std::vector<int> on;

            for (int value = 0; value < numValues; ++value)
                if (page.getButton (parameter, value)->getToggleState())
                    on.push_back (value);

            return on;
        }

        /** How many children of the page with this exact text (labels, frames, buttons) are visible. */
        int visibleWithText (const juce::String& text)
        {
            int count = 0;

            for (auto* child : page.getChildren())
            {
                if (! child->isVisible())
                    continue;

                // Only labels and buttons are compared. A child of any other type adds nothing to
                // the count.
                if (auto* label = dynamic_cast<juce::Label*> (child); label != nullptr && label->getText() == text)
                    ++count;
                else if (auto* button = dynamic_cast<juce::Button*> (child); button != nullptr && button->getButtonText() == text)
                    ++count;
            }

            return count;
        }

        juce::GroupComponent& frame (const juce::String& title)
        {
            juce::GroupComponent* found = nullptr;

            // If several frames carry the same title, the last one wins. When none matches, the
            // exception fails the test.
            for (auto* child : page.getChildren())
                if (auto* group = dynamic_cast<juce::GroupComponent*> (child); group != nullptr && group->getText() == title)
                    found = group;

            if (found == nullptr)
                throw std::runtime_error ("no frame " + title.toStdString());

            return *found;
        }

        /** Everything the page's controls show, to prove that something changed nothing. */
        std::vector<double> snapshot()
        {
            std::vector<double> shown;

            for (auto* child : page.getChildren())
            {
                if (auto* s = dynamic_cast<juce::Slider*> (child))
                    shown.push_back (s->getValue());
                else if (auto* b = dynamic_cast<juce::Button*> (child))
                    shown.push_back (b->getToggleState() ? 1.0 : 0.0);

                // Visibility and alpha are added for every child, not only sliders and buttons, so
                // hiding or dimming a caption or frame shows up too.
                shown.push_back (child->isVisible() ? 1.0 : 0.0);
                shown.push_back (child->getAlpha());
            }

            return shown;
        }

        void click (juce::Button& button)
        {
            // The click message is handled asynchronously, so the helper pumps until the
            // synthesizer has received something.
            button.triggerClick();
            pumpUntil ([this] { return rig.synth.getNumReceived() > 0; });
        }

        // With testPart, every message the page sends carries part 3. The parameterChange above
        // relies on this.
        PatchRig rig { testPart };
        FilterAmpEditorPage page { &rig.patches() };
    };

    // Sliders with range 0 to 127 that send their shown value unchanged. Parameters 62 and 89 are
    // centred and are handled separately.
    const std::vector<int> plainSliderParameters { 52, 53, 54, 55, 56, 57, 58, 59, 63, 64, 66, 67, 68, 69, 85, 86, 87, 88 };
}

//==============================================================================
TEST (FilterAmpPage, StandsInItsSlotUntilDestroyed)
{
    PatchRig rig;
    auto page = std::make_unique<FilterAmpEditorPage> (&rig.patches());
    // The page takes the patch set's filterAmpPage slot while it lives and clears the slot in its
    // destructor.
    EXPECT_EQ (rig.patches().filterAmpPage, page.get());

    page.reset();
    EXPECT_EQ (rig.patches().filterAmpPage, nullptr);

    // With the slot empty, parameter 51 and a refresh reach nothing.
    rig.patches().setParameter (51, 1, false);
    rig.patches().refreshPages();
    // With false as its third argument, setParameter sends its one change. With no page attached,
    // neither the write nor the refresh may add another message.
    EXPECT_EQ (rig.takeReceived().size(), 1u);
}

TEST_F (FilterAmpPageTest, FramesCaptionsAndButtonTexts)
{
    // Children appear as a frame, then the filter-type label and six type buttons, then one empty
    // entry for each slider followed by its caption.
    const std::vector<juce::String> filterSection {
        "Filter Type", "2 Pole LPF", "2 Pole BPF", "2 Pole HPF", "4 Pole LPF", "4 Pole BPF", "4 Pole HPF",
        "", "Cutoff\nFrequency", "", "Resonance", "", "LFO2 to\nFrequency", "", "LFO3 to\nFrequency",
        "", "EG1 to\nFrequency", "", "EG2 to\nFrequency", "", "Key Follow\nKey", "", "Key Follow\nAmount"
    };

    std::vector<juce::String> expected { "State Variable Filter 1" };
    expected.insert (expected.end(), filterSection.begin(), filterSection.end());
    expected.push_back (filter2Title);
    // The second filter repeats the same block of children under its own frame title.
    expected.insert (expected.end(), filterSection.begin(), filterSection.end());

    for (const char* text : { "Filter Balance", "", "Filter\nBalance", "Filter 1", "Filter 2",
                              "Amplifier", "Limiter Curve", "Light", "Medium", "Heavy",
                              "", "Stereo Pan\n(pre-fx)", "", "LFO1 to\nAmplifier", "", "LFO2 to\nPan" })
        expected.push_back (text);

    // Sliders carry no text of their own: they stand as "" before their caption.
    std::vector<juce::String> shown;

    // Children of any other type are skipped, so the comparison covers only these four kinds.
    for (auto* child : page.getChildren())
    {
        if (dynamic_cast<juce::Slider*> (child) != nullptr)
            shown.push_back ({});
        else if (auto* label = dynamic_cast<juce::Label*> (child))
            shown.push_back (label->getText());
        else if (auto* group = dynamic_cast<juce::GroupComponent*> (child))
            shown.push_back (group->getText());
        else if (auto* button = dynamic_cast<juce::Button*> (child))
            shown.push_back (button->getButtonText());
    }

    EXPECT_EQ (shown, expected);
}

TEST_F (FilterAmpPageTest, SlidersSendTheirParameterWithCentredOnesOffsetBy64)
{
    struct Case { int parameter; double shown; int sent; };
    std::vector<Case> cases;

    for (int parameter : plainSliderParameters)
    {
        cases.push_back ({ parameter, 100.0, 100 });
        cases.push_back ({ parameter, 0.0, 0 });
        cases.push_back ({ parameter, 127.0, 127 });
    }

    for (int parameter : { 62, 89 })
    {
        cases.push_back ({ parameter, -64.0, 0 });
        cases.push_back ({ parameter, 63.0, 127 });
        // Centred sliders send their shown value plus 64: -64 sends 0, 0 sends 64 and -1 sends 63.
        cases.push_back ({ parameter, 0.0, 64 });
        cases.push_back ({ parameter, -1.0, 63 });
    }

    for (const auto& c : cases)
    {
        auto& s = slider (c.parameter);
        // Moving the slider away first makes the next setValue a real change, so its listener
        // fires even when the target value equals the current one.
        s.setValue (c.shown == 0.0 ? 1.0 : 0.0, juce::dontSendNotification);

        s.setValue (c.shown, juce::sendNotificationSync);

        EXPECT_EQ (rig.takeReceived(), std::vector<Bytes> { parameterChange (c.parameter, c.sent) })
            << "parameter " << c.parameter << " shown " << c.shown;
        EXPECT_EQ (patchEditBuffer[(size_t) c.parameter], c.sent) << c.parameter;
    }

    // Every slider move marks the edit buffer dirty.
    EXPECT_TRUE (rig.patches().isEditBufferDirty());
}

TEST_F (FilterAmpPageTest, SlidersHoldTheWholeRangeOfTheirParameter)
{
    for (int parameter : plainSliderParameters)
    {
        EXPECT_EQ (slider (parameter).getMinimum(), 0.0) << parameter;
        EXPECT_EQ (slider (parameter).getMaximum(), 127.0) << parameter;
    }

    for (int parameter : { 62, 89 })
    {
        EXPECT_EQ (slider (parameter).getMinimum(), -64.0) << parameter;
        EXPECT_EQ (slider (parameter).getMaximum(), 63.0) << parameter;
    }
}

TEST_F (FilterAmpPageTest, SliderValuesAreTruncatedTowardZero)
{
    // A step of 0 allows fractional values. This shows the page truncates 12.9 to 12 instead of
    // rounding up.
    slider (52).setRange (0.0, 127.0, 0.0);
    slider (52).setValue (12.9, juce::sendNotificationSync);
    EXPECT_EQ (rig.takeReceived(), std::vector<Bytes> { parameterChange (52, 12) });

    slider (89).setRange (-64.0, 63.0, 0.0);
    slider (89).setValue (-0.5, juce::sendNotificationSync);
    // -0.5 truncates toward zero to 0, which sends 64. Rounding down instead would send 63.
    EXPECT_EQ (rig.takeReceived(), std::vector<Bytes> { parameterChange (89, 64) });
}

TEST_F (FilterAmpPageTest, EachRadioButtonSendsItsValueOnceAndIsTheOnlyOneOn)
{
    struct Group { int parameter; std::vector<std::pair<juce::String, int>> buttons; };
    // Button values do not follow screen order: the 2-pole and 4-pole types alternate, so 4 Pole
    // LPF is value 1.
    const std::vector<std::pair<juce::String, int>> filterTypes {
        { "2 Pole LPF", 0 }, { "2 Pole BPF", 2 }, { "2 Pole HPF", 4 }, { "4 Pole LPF", 1 }, { "4 Pole BPF", 3 }, { "4 Pole HPF", 5 }
    };
    const Group groups[] = {
        { 50, filterTypes },
        { 65, filterTypes },
        { 61, { { "Light", 0 }, { "Medium", 1 }, { "Heavy", 2 } } },
    };

    for (const auto& group : groups)
    {
        // Every button, then the one already on once more: a click on it sends again.
        auto order = group.buttons;
        // Repeats the last button, which is already on after its first click, to prove a second
        // click sends again.
        order.push_back (group.buttons.back());

        for (const auto& [text, value] : order)
        {
            auto* button = page.getButton (group.parameter, value);
            ASSERT_NE (button, nullptr);
            EXPECT_EQ (button->getButtonText(), text);

            click (*button);

            EXPECT_EQ (rig.takeReceived(), std::vector<Bytes> { parameterChange (group.parameter, value) })
                << group.parameter << " " << text;
            EXPECT_EQ (patchEditBuffer[(size_t) group.parameter], value);
            EXPECT_EQ (buttonsOn (group.parameter, (int) group.buttons.size()), std::vector<int> { value })
                << group.parameter << " " << text;
        }
    }
}

TEST_F (FilterAmpPageTest, ClickingTheSecondFiltersBandPassSends65With2)
{
    click (*page.getButton (65, 2));

    EXPECT_EQ (rig.takeReceived(), std::vector<Bytes> { parameterChange (65, 2) });
    EXPECT_EQ (page.getButton (65, 2)->getButtonText(), "2 Pole BPF");
    // The second filter's group is independent: the first filter's group keeps its default, type
    // 0.
    EXPECT_EQ (buttonsOn (50, 6), std::vector<int> { 0 }) << "the first filter's group must not follow";
}

TEST_F (FilterAmpPageTest, DisplayShowsClampedValuesAndSendsNothing)
{
    struct Case { int parameter, value; double shown; };
    // A value above the range shows the parameter's default. Centred sliders show the stored value
    // minus 64, so 62 holding 255 shows its default 64 as 0.
    const Case sliderCases[] = {
        { 52, 100, 100.0 },
        { 52, 200, 127.0 },   // above the maximum: the default
        { 53, 128, 0.0 },
        { 88, 127, 127.0 },
        { 89, 64, 0.0 },
        { 89, 0, -64.0 },
        { 89, 127, 63.0 },
        { 62, 255, 0.0 },     // default 64, shown centred
        { 64, 5, 5.0 },
    };

    for (const auto& c : sliderCases)
    {
        page.setParameterDisplay (c.parameter, c.value);
        EXPECT_EQ (slider (c.parameter).getValue(), c.shown) << c.parameter << " " << c.value;
    }

    struct RadioCase { int parameter, value, numValues, on; };
    // Out-of-range values select the default button: type 0 for 50 and 65, Medium (1) for 61.
    const RadioCase radioCases[] = {
        { 50, 3, 6, 3 },
        { 50, 5, 6, 5 },
        { 50, 6, 6, 0 },
        { 65, 9, 6, 0 },
        { 65, 1, 6, 1 },
        { 61, 2, 3, 2 },
        { 61, 3, 3, 1 },
        { 61, 0, 3, 0 },
    };

    for (const auto& c : radioCases)
    {
        page.setParameterDisplay (c.parameter, c.value);
        EXPECT_EQ (buttonsOn (c.parameter, c.numValues), std::vector<int> { c.on }) << c.parameter << " " << c.value;
    }

    page.setParameterDisplay (50, 3);
    EXPECT_EQ (page.getButton (50, 3)->getButtonText(), "4 Pole BPF");

    // Pumps messages so that any delayed send would be caught by the checks below.
    pumpFor (50);
    EXPECT_TRUE (rig.takeReceived().empty());
    EXPECT_EQ (patchEditBuffer, defaultPatch);
    EXPECT_FALSE (rig.patches().isEditBufferDirty());
}

TEST_F (FilterAmpPageTest, ParametersWithoutControlChangeNothing)
{
    // Dual mode is on first, so the snapshot includes the second filter's controls in their
    // visible state.
    page.setDualFilterMode (1);
    const auto before = snapshot();

    for (int parameter : { 0, 49, 51, 60, 70, 84, 90, 223 })
        for (int value : { 0, 1, 5, 127 })
            page.setParameterDisplay (parameter, value);

    EXPECT_EQ (snapshot(), before);
    // 51 and 60 are parameters with no slider, and setParameterDisplay must ignore them.
    EXPECT_EQ (page.getSlider (51), nullptr);
    EXPECT_EQ (page.getSlider (60), nullptr);
}

TEST_F (FilterAmpPageTest, DualFilterModeDimsAndHidesTheSecondFilterAndTheBalance)
{
    const std::vector<juce::String> filterSliderTexts { "Cutoff\nFrequency", "Resonance", "LFO2 to\nFrequency",
                                                       "LFO3 to\nFrequency", "EG1 to\nFrequency", "EG2 to\nFrequency",
                                                       "Key Follow\nKey", "Key Follow\nAmount" };
    const std::vector<juce::String> filterTypeTexts { "2 Pole LPF", "2 Pole BPF", "2 Pole HPF",
                                                     "4 Pole LPF", "4 Pole BPF", "4 Pole HPF" };

    // The values turn the mode on, off and on again. 2 checks that any non-zero value counts as
    // on.
    for (int value : { 0, 1, 0, 2 })
    {
        const bool on = value != 0;
        page.setDualFilterMode (value);

        // The first filter's captions and buttons always show. Dual mode adds the second filter's
        // copy of each.
        const int copies = on ? 2 : 1;
        EXPECT_EQ (visibleWithText ("Filter Type"), copies) << value;

        for (const auto& text : filterSliderTexts)
            EXPECT_EQ (visibleWithText (text), copies) << text << " " << value;

        for (const auto& text : filterTypeTexts)
            EXPECT_EQ (visibleWithText (text), copies) << text << " " << value;

        for (int type = 0; type < 6; ++type)
            EXPECT_EQ (page.getButton (65, type)->isVisible(), on) << type << " " << value;

        for (int parameter : { 66, 67, 68, 69, 85, 86, 87, 88, 89 })
            EXPECT_EQ (slider (parameter).isVisible(), on) << parameter << " " << value;

        // The first filter's sliders and the shared sliders stay visible in both modes.
        for (int parameter : { 52, 53, 54, 55, 56, 57, 58, 59, 62, 63, 64 })
            EXPECT_TRUE (slider (parameter).isVisible()) << parameter << " " << value;

        EXPECT_EQ (visibleWithText ("Filter\nBalance"), on ? 1 : 0);
        EXPECT_EQ (visibleWithText ("Filter 1"), on ? 1 : 0);
        EXPECT_EQ (visibleWithText ("Filter 2"), on ? 1 : 0);

        for (const char* title : { filter2Title, "Filter Balance" })
        {
            EXPECT_TRUE (frame (title).isVisible()) << title;
            // The second filter's frame and the balance frame stay visible in both modes, but drop
            // to 0.4 alpha when dual mode is off.
            EXPECT_FLOAT_EQ (frame (title).getAlpha(), on ? 1.0f : 0.4f) << title << " " << value;
        }

        for (const char* title : { "State Variable Filter 1", "Amplifier" })
            EXPECT_FLOAT_EQ (frame (title).getAlpha(), 1.0f) << title;
    }

    EXPECT_TRUE (rig.takeReceived().empty());
}

TEST_F (FilterAmpPageTest, DualFilterModeFollowsEveryWriteOfParameter51)
{
    auto secondFilterShown = [this] { return slider (66).isVisible() && frame (filter2Title).getAlpha() == 1.0f; };

    ASSERT_FALSE (secondFilterShown()) << "the default patch has dual filter mode off";

    rig.patches().setParameter (51, 1, true);
    EXPECT_TRUE (secondFilterShown());
    EXPECT_TRUE (rig.takeReceived().empty());

    // A write of the value already stored still reaches the page.
    page.setDualFilterMode (0);
    rig.patches().setParameter (51, 1, false);
    EXPECT_TRUE (secondFilterShown());
    EXPECT_EQ (rig.takeReceived(), std::vector<Bytes> { parameterChange (51, 1) });

    // The synthesizer switching it off, over the real input path.
    rig.setReceiving (true);
    // A message from the synthesizer goes through the real input path, which pumps asynchronously;
    // the test waits until the page reacts.
    rig.synth.sendUnsolicited (parameterChange (51, 0));
    EXPECT_TRUE (pumpUntil ([&] { return ! secondFilterShown(); }));
    EXPECT_EQ (patchEditBuffer[51], 0);
    pumpFor (50);
    EXPECT_TRUE (rig.takeReceived().empty()) << "a received change is not sent back";

    // A refresh alone leaves the mode as it is.
    patchEditBuffer[51] = 1;
    rig.patches().refreshPages();
    EXPECT_FALSE (secondFilterShown());
}

TEST_F (FilterAmpPageTest, LoadingAPatchShowsItWithoutSending)
{
    auto& record = editorBanks[0][5];
    record = defaultPatch;
    record[50] = 4;
    record[51] = 1;
    record[52] = 33;
    // 9 lies past the three curves, so the Medium button shows while the record keeps 9.
    record[61] = 9;     // out of range: the default curve shows
    record[65] = 3;
    record[88] = 17;
    record[89] = 100;

    rig.patches().selectPatchForEditing (0, 5);

    EXPECT_EQ (buttonsOn (50, 6), std::vector<int> { 4 });
    EXPECT_EQ (buttonsOn (65, 6), std::vector<int> { 3 });
    EXPECT_EQ (buttonsOn (61, 3), std::vector<int> { 1 });
    EXPECT_EQ (slider (52).getValue(), 33.0);
    EXPECT_EQ (slider (88).getValue(), 17.0);
    // 100 stored for the centred 89 shows 100 - 64, which is 36.
    EXPECT_EQ (slider (89).getValue(), 36.0);
    EXPECT_TRUE (slider (66).isVisible());
    EXPECT_EQ (patchEditBuffer[61], 9) << "showing never rewrites the store";

    // Loading may send the patch as an edit-buffer dump; showing it adds no ParameterChange.
    pumpFor (50);

    // Byte 4 is 0x10 in every message built by parameterChange, so this check excludes parameter
    // changes and allows any other message.
    for (const auto& message : rig.takeReceived())
        EXPECT_NE (message.at (4), 0x10);
}

TEST (FilterAmpPage, ABuiltPageShowsThePatchBeingEdited)
{
    PatchRig rig;
    // With true as the third argument these writes send nothing, so the page must read them from
    // the edit buffer when it is constructed.
    rig.patches().setParameter (51, 1, true);
    rig.patches().setParameter (53, 77, true);
    rig.patches().setParameter (65, 5, true);
    rig.patches().setParameter (62, 0, true);

    FilterAmpEditorPage page (&rig.patches());

    EXPECT_TRUE (page.getSlider (67)->isVisible());
    EXPECT_EQ (page.getSlider (53)->getValue(), 77.0);
    // Stored 0 on the centred 62 shows as -64.
    EXPECT_EQ (page.getSlider (62)->getValue(), -64.0);
    EXPECT_TRUE (page.getButton (65, 5)->getToggleState());
    EXPECT_FALSE (page.getButton (65, 0)->getToggleState());
    pumpFor (50);
    EXPECT_TRUE (rig.takeReceived().empty());
}
