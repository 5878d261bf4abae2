/*
 * Tests ParameterBindings, which ties sliders, toggles, selectors, radio buttons and captions to
 * parameter numbers. The fixture gives the bindings a callback that records each write as a
 * (parameter, value) pair, so a test compares the whole sequence of writes. show puts a value into
 * the bound controls and must never write. A user action made through EditorPageDriver, or through
 * an accessibility action, must write exactly the value that action chose. The cases cover slider
 * offsets, steps and truncation, index- and id-based selectors, whole-value and bit-masked radio
 * groups, radio group ids, and lookup of controls by parameter.
 */
#include "DesktopWindows.h"
#include "EditorPageDriver.h"

#include "pages/ParameterBindings.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <utility>
#include <vector>

namespace
{
    using Write = std::pair<int, int>;
    using Writes = std::vector<Write>;

    struct ParameterBindingsTest : public ::testing::Test
    {
        Writes writes;
        // writes is declared before bindings, so it already exists when the callback is stored.
        // Each write appends in call order.
        ParameterBindings bindings { [this] (int parameter, int value) { writes.push_back ({ parameter, value }); } };
    };

    using EditorPageDriver::click;
    using EditorPageDriver::moveSlider;
}

TEST_F (ParameterBindingsTest, SliderShowsAndWritesWithItsOffsetAndSteps)
{
    // A gain of 64 + quarter decibels, as the equaliser shows it.
    juce::Slider slider;
    slider.setRange (-16.0, 15.75, 0.25);
    // Binds parameter 191 with offset 64 and 4 steps per slider unit. The value 57 shows as (57 -
    // 64) / 4 = -1.75, and 127 shows as 63 / 4 = 15.75.
    bindings.addSlider (slider, 191, 64, 4);

    struct Case { int value; double shown; };

    for (const auto c : { Case { 64, 0.0 }, Case { 0, -16.0 }, Case { 127, 15.75 }, Case { 57, -1.75 }, Case { 71, 1.75 } })
    {
        bindings.show (191, c.value);
        EXPECT_EQ (slider.getValue(), c.shown) << c.value;
    }

    EXPECT_TRUE (writes.empty()) << "showing a value wrote it";

    // A move reverses the mapping: -1.75 * 4 + 64 = 57. Writes are cleared each time, so every
    // move must produce exactly one write.
    for (const auto c : { Case { 57, -1.75 }, Case { 71, 1.75 }, Case { 0, -16.0 }, Case { 127, 15.75 } })
    {
        writes.clear();
        moveSlider (slider, c.shown);
        EXPECT_EQ (writes, (Writes { { 191, c.value } })) << c.shown;
    }
}

TEST_F (ParameterBindingsTest, SliderWriteTruncatesTowardZero)
{
    // A slider without an interval can stand between two steps: the write drops the fraction.
    juce::Slider slider;
    slider.setRange (-64.0, 63.0);
    // Offset 64 with no steps argument. The shown value is truncated toward zero before the offset
    // is added: -1.6 becomes -1 and writes 63, 1.6 writes 65, and -63.9 becomes -63 and writes 1.
    bindings.addSlider (slider, 153, 64);

    for (const auto& [shown, value] : { std::pair { -1.6, 63 }, std::pair { 1.6, 65 }, std::pair { -63.9, 1 } })
    {
        writes.clear();
        moveSlider (slider, shown);
        EXPECT_EQ (writes, (Writes { { 153, value } })) << shown;
    }
}

TEST_F (ParameterBindingsTest, ToggleShowsSilentlyAndWritesOneOrZeroOncePerClick)
{
    juce::ToggleButton toggle;
    bindings.addToggle (toggle, 17);

    bindings.show (17, 1);
    EXPECT_TRUE (toggle.getToggleState());
    bindings.show (17, 0);
    EXPECT_FALSE (toggle.getToggleState());
    EXPECT_TRUE (writes.empty()) << "showing a value wrote it";

    // A click turns the toggle on and writes 1; a second click writes 0, and each click adds
    // exactly one write.
    click (toggle);
    EXPECT_EQ (writes, (Writes { { 17, 1 } }));

    click (toggle);
    EXPECT_EQ (writes, (Writes { { 17, 1 }, { 17, 0 } }));
}

TEST_F (ParameterBindingsTest, SelectorShowsAnIndexSilentlyAndWritesTheChosenIndexOnly)
{
    juce::ComboBox selector;
    // Items get ids 1 to 3 and indexes 0 to 2. Bound without a first id, the selector works by
    // index.
    selector.addItemList ({ "Off", "LFO 1", "LFO 2" }, 1);
    bindings.addSelector (selector, 105);

    bindings.show (105, 2);
    EXPECT_EQ (selector.getSelectedItemIndex(), 2);
    EXPECT_TRUE (writes.empty()) << "showing a value wrote it";

    EditorPageDriver::choose (selector, 1);
    EXPECT_EQ (writes, (Writes { { 105, 1 } }));

    // An index with no item leaves the selector empty, and an empty selector writes nothing.
    bindings.show (105, 7);
    EXPECT_EQ (selector.getSelectedItemIndex(), -1);
    bindings.show (105, 0);
    selector.setSelectedId (0, juce::sendNotificationSync);
    EXPECT_EQ (selector.getSelectedItemIndex(), -1);
    EXPECT_EQ (writes, (Writes { { 105, 1 } }));
}

TEST_F (ParameterBindingsTest, SelectorBoundByItemIdShowsAndWritesTheIdLessTheFirstId)
{
    // Ids that are not the item indexes show which binding the selector follows.
    juce::ComboBox selector;
    selector.addItem ("Polyphonic Play", 5);
    selector.addItem ("Monophonic Play", 6);
    selector.addItem ("Unison", 9);
    // With first id 5 the value is id - 5. Showing 4 selects id 9, "Unison". Choosing index 1
    // picks id 6 and writes 1. Showing 2 asks for id 7, which does not exist, so the selector is
    // empty.
    bindings.addSelector (selector, 19, 5);

    bindings.show (19, 4);
    EXPECT_EQ (selector.getSelectedId(), 9);
    EXPECT_EQ (selector.getText(), "Unison");
    EXPECT_TRUE (writes.empty()) << "showing a value wrote it";

    EditorPageDriver::choose (selector, 1);
    EXPECT_EQ (writes, (Writes { { 19, 1 } }));

    // A value with no item shows no text, and an empty selector writes nothing.
    bindings.show (19, 2);
    EXPECT_EQ (selector.getText(), "");
    EXPECT_EQ (selector.getSelectedId(), 0);
    selector.setSelectedId (0, juce::sendNotificationSync);
    EXPECT_EQ (writes, (Writes { { 19, 1 } }));
}

TEST_F (ParameterBindingsTest, RadioClickWritesOnlyItsOwnValueOnceEvenWhenAlreadyOn)
{
    juce::Component page;
    std::array<juce::ToggleButton, 3> buttons;
    // addRadioGroup gives each button its text and adds it to page, besides binding values 0 to 2
    // to parameter 61.
    bindings.addRadioGroup (buttons, 61, std::array<int, 3> { 0, 1, 2 }, std::array<const char*, 3> { "L", "M", "H" }, page);
    EXPECT_EQ (buttons[2].getButtonText(), "H");
    EXPECT_EQ (buttons[2].getParentComponent(), &page);

    bindings.show (61, 1);
    EXPECT_FALSE (buttons[0].getToggleState());
    EXPECT_TRUE (buttons[1].getToggleState());
    EXPECT_FALSE (buttons[2].getToggleState());
    EXPECT_TRUE (writes.empty()) << "showing a value wrote it";

    // Switching from button 1 to button 2 writes 2 only; the button turned off writes nothing.
    click (buttons[2]);
    EXPECT_EQ (writes, (Writes { { 61, 2 } })) << "the button switched off wrote too";
    EXPECT_FALSE (buttons[1].getToggleState());
    EXPECT_TRUE (buttons[2].getToggleState());

    // Clicking the button that is already on keeps it on and writes its value again.
    click (buttons[2]);
    EXPECT_EQ (writes, (Writes { { 61, 2 }, { 61, 2 } }));
    EXPECT_TRUE (buttons[2].getToggleState()) << "a click switched the button that was on off";
}

TEST_F (ParameterBindingsTest, MaskedRadioButtonsReplaceOnlyTheirOwnBits)
{
    // The sub-oscillator byte: shape in bits 0-1, tuning in bit 2.
    std::array<juce::ToggleButton, 4> shapes;
    std::array<juce::ToggleButton, 2> tunings;

    for (int k = 0; k < 4; ++k)
        bindings.addRadio (shapes[(size_t) k], 26, k, 3);

    bindings.addRadio (tunings[0], 26, 0, 4);
    bindings.addRadio (tunings[1], 26, 4, 4);

    bindings.show (26, 6);
    EXPECT_TRUE (shapes[2].getToggleState());
    EXPECT_TRUE (tunings[1].getToggleState());
    EXPECT_FALSE (tunings[0].getToggleState());
    EXPECT_EQ (bindings.getValue (26), 6);

    // Each click replaces only its own mask's bits in the current value. Starting from 6: shape 1
    // gives (6 & ~3) | 1 = 5, tuning 0 gives 1, shape 3 gives 3, and tuning 1 gives 3 | 4 = 7.
    click (shapes[1]);
    click (tunings[0]);
    click (shapes[3]);
    click (tunings[1]);
    EXPECT_EQ (writes, (Writes { { 26, 5 }, { 26, 1 }, { 26, 3 }, { 26, 7 } }));
    EXPECT_TRUE (shapes[3].getToggleState());
    EXPECT_FALSE (shapes[1].getToggleState());
    EXPECT_TRUE (tunings[1].getToggleState());
}

TEST_F (ParameterBindingsTest, EachGroupHasARadioGroupIdOfItsOwn)
{
    // Two groups of whole values and the two masked groups of the sub-oscillator byte.
    juce::Component page;
    std::array<juce::ToggleButton, 3> curves;
    std::array<juce::ToggleButton, 2> modes;
    std::array<juce::ToggleButton, 4> shapes;
    std::array<juce::ToggleButton, 2> tunings;
    bindings.addRadioGroup (curves, 61, std::array<int, 3> { 0, 1, 2 }, std::array<const char*, 3> { "L", "M", "H" }, page);
    bindings.addRadioGroup (modes, 160, std::array<int, 2> { 0, 1 }, std::array<const char*, 2> { "", "Ping Pong" }, page);

    for (int k = 0; k < 4; ++k)
        bindings.addRadio (shapes[(size_t) k], 26, k, 3);

    bindings.addRadio (tunings[0], 26, 0, 4);
    bindings.addRadio (tunings[1], 26, 4, 4);

    // Every button in a group must carry the group's nonzero id. Collecting one id per group in a
    // set then shows the four ids are all different.
    const std::vector<std::vector<juce::Button*>> groups {
        { &curves[0], &curves[1], &curves[2] }, { &modes[0], &modes[1] },
        { &shapes[0], &shapes[1], &shapes[2], &shapes[3] }, { &tunings[0], &tunings[1] } };
    std::set<int> ids;

    for (const auto& group : groups)
    {
        const int id = group.front()->getRadioGroupId();
        EXPECT_NE (id, 0);
        ids.insert (id);

        for (auto* button : group)
            EXPECT_EQ (button->getRadioGroupId(), id) << button->getButtonText();
    }

    EXPECT_EQ (ids.size(), groups.size()) << "two groups share an id";
}

TEST_F (ParameterBindingsTest, AToggleByAScreenReaderActsAsOneClick)
{
    juce::Component page;
    page.setBounds (0, 0, 200, 100);
    std::array<juce::ToggleButton, 3> curves;
    std::array<juce::ToggleButton, 2> modes;
    bindings.addRadioGroup (curves, 61, std::array<int, 3> { 0, 1, 2 }, std::array<const char*, 3> { "L", "M", "H" }, page);
    bindings.addRadioGroup (modes, 160, std::array<int, 2> { 0, 1 }, std::array<const char*, 2> { "", "Ping Pong" }, page);

    // The page is put on the desktop and made visible before any button's accessibility handler is
    // used.
    prepareDesktopForWindows();
    page.addToDesktop (0);
    page.setVisible (true);

    bindings.show (61, 1);
    bindings.show (160, 0);

    // Checks that the handler exists, reports a checkable radio button, and invokes its toggle
    // action. It returns false when there is no handler, so the ASSERT_TRUE calls stop the test.
    const auto toggle = [] (juce::Button& button)
    {
        auto* handler = button.getAccessibilityHandler();
        EXPECT_NE (handler, nullptr);
        EXPECT_EQ (handler->getRole(), juce::AccessibilityRole::radioButton);
        EXPECT_TRUE (handler->getCurrentState().isCheckable());
        return handler != nullptr && handler->getActions().invoke (juce::AccessibilityActionType::toggle);
    };

    // Snapshot of the five buttons in the order curves 0 to 2, then modes 0 and 1.
    const auto states = [&]
    {
        return std::vector<bool> { curves[0].getToggleState(), curves[1].getToggleState(), curves[2].getToggleState(),
                                   modes[0].getToggleState(), modes[1].getToggleState() };
    };

    // The framework switches the button that was on off first and reports it clicked: only
    // the button toggled on writes.
    ASSERT_TRUE (toggle (curves[2]));
    EXPECT_EQ (writes, (Writes { { 61, 2 } })) << "the button switched off wrote too";
    EXPECT_EQ (states(), (std::vector<bool> { false, false, true, true, false }));
    // Pumping the posted messages adds no write, so the single write came from the toggle alone.
    ASSERT_TRUE (pumpPosted());
    EXPECT_EQ (writes, (Writes { { 61, 2 } }));

    // The button that is on stays on, and sends its value once more, as a click on it does.
    writes.clear();
    ASSERT_TRUE (toggle (curves[2]));
    EXPECT_EQ (states(), (std::vector<bool> { false, false, true, true, false }));
    ASSERT_TRUE (pumpPosted());
    EXPECT_EQ (writes, (Writes { { 61, 2 } }));
    EXPECT_EQ (states(), (std::vector<bool> { false, false, true, true, false }));

    // A press is a click.
    writes.clear();
    // The press action on the Ping Pong button writes 160 = 1 and moves the modes group over to
    // it, while the curves group stays as it was.
    ASSERT_TRUE (modes[1].getAccessibilityHandler()->getActions().invoke (juce::AccessibilityActionType::press));
    ASSERT_TRUE (pumpPosted());
    EXPECT_EQ (writes, (Writes { { 160, 1 } }));
    EXPECT_EQ (states(), (std::vector<bool> { false, false, true, false, true }));

    // The page leaves the desktop before it goes out of scope.
    page.removeFromDesktop();
}

TEST_F (ParameterBindingsTest, FindsEachControlByParameterAndValueOnly)
{
    juce::Slider slider;
    juce::ToggleButton toggle, radio0, radio1;
    juce::ComboBox selector;
    juce::Label caption;
    // Each getter looks only at controls of its own kind. Parameter 2 holds both a slider and a
    // caption, yet getSelector (2) finds nothing.
    bindings.addSlider (slider, 2);
    bindings.addToggle (toggle, 3);
    bindings.addSelector (selector, 5);
    bindings.addRadio (radio0, 4, 0);
    bindings.addRadio (radio1, 4, 1);
    bindings.addCaption (caption, 2);

    EXPECT_EQ (bindings.getSlider (2), &slider);
    EXPECT_EQ (bindings.getSlider (3), nullptr);
    EXPECT_EQ (bindings.getToggle (3), &toggle);
    EXPECT_EQ (bindings.getToggle (4), nullptr);
    EXPECT_EQ (bindings.getSelector (5), &selector);
    EXPECT_EQ (bindings.getSelector (2), nullptr);
    // A radio is found by parameter and value together: value 2 on parameter 4 and value 0 on
    // parameter 2 both give nullptr.
    EXPECT_EQ (bindings.getRadio (4, 1), &radio1);
    EXPECT_EQ (bindings.getRadio (4, 2), nullptr);
    EXPECT_EQ (bindings.getRadio (2, 0), nullptr);
    EXPECT_EQ (bindings.getCaption (2), &caption);
    EXPECT_EQ (bindings.getParameter (radio1), 4);
    EXPECT_EQ (bindings.getParameter (selector), 5);
    // getParameter returns -1 for a control that has no binding.
    EXPECT_EQ (bindings.getParameter (caption), -1) << "a caption is not bound";
    EXPECT_EQ (bindings.getCaption (4), nullptr);
}
