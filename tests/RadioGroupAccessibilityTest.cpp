/*
 * Tests the radio groups of every patch editor page and of the multi page through JUCE's
 * accessibility handlers. checkRadioGroups puts a page on the desktop and runs what its
 * construction posted. It then checks that exactly the buttons of the given groups report the
 * radio button role, and chooses a button in each group by a press and by a toggle. Each choice
 * must send one message to the simulated synthesizer and change the toggle states of its own group
 * alone. groupOf builds each group from a page's button getters, one value after another.
 */
#include "DesktopWindows.h"
#include "MultiTestRig.h"
#include "PatchTestRig.h"
#include "TestHelpers.h"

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

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <vector>

// Each page is shown in a window of its own and looked at as a screen reader sees it: through
// the framework's accessibility handlers. Every button of a radio group must be a radio
// button there, and choosing one, by a press or by a toggle, must change its group alone.
namespace
{
    using Group = std::vector<juce::Button*>;

    /** Shows a page in a window of its own for as long as it lives: only a component on the
        screen has an accessibility handler. */
    struct OnScreen
    {
        // Goes on the desktop and becomes visible at once, because getAccessibilityHandler needs
        // an on-screen component; the destructor takes it off again.
        explicit OnScreen (juce::Component& c) : page (c)
        {
            prepareDesktopForWindows();
            page.addToDesktop (0);
            page.setVisible (true);
        }

        ~OnScreen() { page.removeFromDesktop(); }

        juce::Component& page;
    };

    void collectButtons (juce::Component& component, std::vector<juce::Button*>& buttons)
    {
        // Searches depth-first, starting with the component itself, so the page and all nested
        // children are covered.
        if (auto* button = dynamic_cast<juce::Button*> (&component))
            buttons.push_back (button);

        for (auto* child : component.getChildren())
            collectButtons (*child, buttons);
    }

    juce::String describe (const juce::Button& button)
    {
        // Text and bounds identify a button in failure messages, even when two buttons share a
        // caption.
        return "\"" + button.getButtonText() + "\" at " + button.getBounds().toString();
    }

    /** The buttons that a screen reader hears of as radio buttons are exactly the groups'. */
    void expectRadioButtonsAreTheGroups (juce::Component& page, const std::vector<Group>& groups)
    {
        std::set<juce::Button*> inGroups;

        for (const auto& group : groups)
            inGroups.insert (group.begin(), group.end());

        std::vector<juce::Button*> buttons;
        collectButtons (page, buttons);

        for (auto* button : buttons)
        {
            auto* handler = button->getAccessibilityHandler();
            // An ASSERT here ends only this helper, not the whole test.
            ASSERT_NE (handler, nullptr) << describe (*button);

            if (inGroups.count (button) != 0)
                EXPECT_EQ (handler->getRole(), juce::AccessibilityRole::radioButton) << describe (*button);
            else
                EXPECT_NE (handler->getRole(), juce::AccessibilityRole::radioButton) << describe (*button);
        }

        // Counts the page's buttons that belong to a group; fewer than the set holds means some
        // group button is not in the page's tree.
        EXPECT_EQ (std::count_if (buttons.begin(), buttons.end(), [&] (auto* b) { return inGroups.count (b) != 0; }),
                   (long) inGroups.size())
            << "a group's button is not on the page";
    }

    using States = std::vector<std::vector<bool>>;

    States statesOf (const std::vector<Group>& groups)
    {
        States states;

        for (const auto& group : groups)
        {
            // One row per group and one flag per button, in group order.
            states.emplace_back();

            for (auto* button : group)
                states.back().push_back (button->getToggleState());
        }

        return states;
    }

    /** Chooses each group's first button by a press, then its last by a toggle, as a screen
        reader does; each choice must send one message, show its button alone on in its group,
        and leave every other group as it was. */
    void expectEachGroupSwitchesAlone (const std::vector<Group>& groups, const std::function<size_t()>& messagesSent)
    {
        struct Choice { juce::AccessibilityActionType action; bool last; const char* name; };

        // Press runs over every group first, then toggle; press picks the first button and toggle
        // the last, so in a group of two or more the toggle always moves the choice away from the
        // press's.
        for (const auto choice : { Choice { juce::AccessibilityActionType::press, false, "press" },
                                   Choice { juce::AccessibilityActionType::toggle, true, "toggle" } })
        {
            for (size_t g = 0; g < groups.size(); ++g)
            {
                auto* chosen = choice.last ? groups[g].back() : groups[g].front();
                const auto what = juce::String (choice.name) + " on " + describe (*chosen);

                // Starts from the current state with only group g changed: the chosen button on
                // and the rest off.
                auto expected = statesOf (groups);

                for (size_t i = 0; i < groups[g].size(); ++i)
                    expected[g][i] = groups[g][i] == chosen;

                const size_t sentBefore = messagesSent();
                // invoke returns false when the handler offers no such action, which stops this
                // helper.
                ASSERT_TRUE (chosen->getAccessibilityHandler()->getActions().invoke (choice.action)) << what;
                // Runs the messages the choice posted before counting what was sent.
                ASSERT_TRUE (pumpPosted());

                // Expects exactly one message per choice, even when the chosen button was already
                // on.
                EXPECT_EQ (messagesSent() - sentBefore, 1u) << what;
                EXPECT_EQ (statesOf (groups), expected) << what;
            }
        }
    }

    void checkRadioGroups (juce::Component& page, const std::vector<Group>& groups,
                           const std::function<size_t()>& messagesSent)
    {
        const OnScreen onScreen (page);
        // Runs messages posted while the page was built before counting starts, so they are not
        // taken for a choice's message.
        ASSERT_TRUE (pumpPosted()) << "what the page set off as it was built";
        expectRadioButtonsAreTheGroups (page, groups);
        expectEachGroupSwitchesAlone (groups, messagesSent);
    }

    /** The group of the values first..last, each button found by its value. */
    Group groupOf (int first, int last, const std::function<juce::Button* (int)>& buttonFor)
    {
        Group group;

        // Both ends are included: groupOf (0, 4, ...) gives five buttons.
        for (int v = first; v <= last; ++v)
        {
            group.push_back (buttonFor (v));
            // A missing button is reported but still kept in the group.
            EXPECT_NE (group.back(), nullptr) << v;
        }

        return group;
    }

    struct PatchPageRadios : public ::testing::Test
    {
        /** The page shows the patch being edited first, so that every group shows a value. */
        void check (juce::Component& page, const std::vector<Group>& groups)
        {
            rig.patches().refreshPages();
            // Counts messages by what the simulated synthesizer has received.
            checkRadioGroups (page, groups, [this] { return rig.synth.getNumReceived(); });
        }

        PatchRig rig;
    };
}

TEST_F (PatchPageRadios, LfoPage)
{
    LfoEditorPage page (&rig.patches());
    std::vector<Group> groups;

    // std::map iterates by key, so the groups follow the parameters 96 to 101 in order, each
    // covering values 0 to its last.
    for (const auto& [parameter, last] : std::map<int, int> { { 96, 4 }, { 97, 4 }, { 98, 2 }, { 99, 12 }, { 100, 12 }, { 101, 12 } })
        groups.push_back (groupOf (0, last, [&, p = parameter] (int v) { return page.getButton (p, v); }));

    check (page, groups);
}

TEST_F (PatchPageRadios, ArpeggiatorPage)
{
    ArpeggiatorEditorPage page (&rig.patches());
    check (page, { groupOf (0, 4, [&] (int v) { return page.getModeButton (v); }),
                   groupOf (0, 2, [&] (int v) { return page.getRangeButton (v); }),
                   groupOf (0, 8, [&] (int v) { return page.getRatioButton (v); }) });
}

TEST_F (PatchPageRadios, EffectsPage1)
{
    EqDistDelayEditorPage page (&rig.patches());
    std::vector<Group> groups;

    // Key order sorts these groups as 160, 165, 166, 189, whatever the listed order.
    for (const auto& [parameter, last] : std::map<int, int> { { 189, 3 }, { 160, 1 }, { 165, 2 }, { 166, 13 } })
        groups.push_back (groupOf (0, last, [&, p = parameter] (int v) { return page.getRadioButton (p, v); }));

    check (page, groups);
}

TEST_F (PatchPageRadios, EffectsPage2)
{
    PhaserChorusReverbEditorPage page (&rig.patches());
    check (page, { groupOf (0, 3, [&] (int v) { return &page.getEffectModeButton (v); }) });
}

TEST_F (PatchPageRadios, FilterAndAmplifierPage)
{
    FilterAmpEditorPage page (&rig.patches());
    check (page, { groupOf (0, 5, [&] (int v) { return page.getButton (50, v); }),
                   groupOf (0, 5, [&] (int v) { return page.getButton (65, v); }),
                   groupOf (0, 2, [&] (int v) { return page.getButton (61, v); }) });
}

TEST_F (PatchPageRadios, OscillatorPageHasTwoGroupsOnOneParameterInEachSection)
{
    OscillatorGroupEditorPage page (&rig.patches());
    std::vector<Group> groups;

    for (int section : { 1, 2 })
    {
        // Buttons 0..3 and 4..5 of each section are two separate groups, so a choice in one must
        // leave the other unchanged.
        groups.push_back (groupOf (0, 3, [&] (int i) { return &page.getSubOscButton (section, i); }));
        groups.push_back (groupOf (4, 5, [&] (int i) { return &page.getSubOscButton (section, i); }));
    }

    check (page, groups);
}

TEST_F (PatchPageRadios, PagesWithoutRadioGroupsShowNone)
{
    PatchEditorPage patchPage (&rig.patches());
    patchPage.setSize (1262, 720);
    EgEditorPage egPage (&rig.patches());
    ModMat123EditorPage modMat123Page (&rig.patches());
    ModMat456EditorPage modMat456Page (&rig.patches());

    // Each page is on screen for one iteration only; an empty group list means no button may
    // report the radio button role.
    for (juce::Component* page : std::initializer_list<juce::Component*> { &patchPage, &egPage, &modMat123Page, &modMat456Page })
    {
        const OnScreen onScreen (*page);
        expectRadioButtonsAreTheGroups (*page, {});
    }
}

TEST (MultiPageRadios, EachPartsLineOutputsAreAGroupOfTheirOwn)
{
    MultiTestRig rig;
    MultiEditorPage page (&rig.multis());
    std::vector<Group> groups;

    // One group per part, made of all numLineOutputs buttons of that part's line.
    for (int part = 0; part < MultiEditorPage::numParts; ++part)
        groups.push_back (groupOf (0, MultiEditorPage::numLineOutputs - 1,
                                   [&] (int k) { return page.getLineOutputButton (part, k); }));

    // Messages are counted on the multi rig's simulated synthesizer.
    checkRadioGroups (page, groups, [&rig] { return rig.synth.getNumReceived(); });
}
