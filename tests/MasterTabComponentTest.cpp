/*
 * Checks the editor's top-level tab component. It must hold one firmware-upgrade tab, the same
 * page that MidiManager and the tab component report, and it must own and delete that page. Every
 * tab's background must follow the window background colour of whichever look-and-feel is in
 * effect. The editor's part controls may be visible only while tab 0 is current. The fixture
 * builds a MidiManager over virtual ports, constructs the editor on it and keeps a non-owning
 * pointer to its tab component.
 */
#include "TestHelpers.h"

#include "app/CorvaneEditor.h"
#include "app/MasterTabComponent.h"
#include "firmware/FirmwareUpdatePage.h"
#include "midi/MidiManager.h"
#include "sim/VirtualMidiPortLayer.h"

#include <gtest/gtest.h>

namespace
{
    class MasterTabComponentTest : public ::testing::Test
    {
    protected:
        MasterTabComponentTest()
        {
            // The editor is built in the constructor body, after ports and midiManager have been
            // initialised in declaration order, so the pointer it gets is valid.
            editor = std::make_unique<CorvaneEditor> (&midiManager);
            tabs = editor->getTabs();
        }

        juce::Colour windowBackground() const
        {
            // The colour is looked up through the tab component's look-and-feel, which follows the
            // component hierarchy, so it tracks a look-and-feel set on the editor.
            return tabs->getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId);
        }

        VirtualMidiPortLayer ports;
        MidiManager midiManager { ports };
        std::unique_ptr<CorvaneEditor> editor;
        // Not owned: it dangles once editor is reset.
        MasterTabComponent* tabs = nullptr;
    };
}

TEST_F (MasterTabComponentTest, HoldsTheFirmwarePageAsItsOneTabAlongTheTop)
{
    ASSERT_NE (tabs, nullptr);
    ASSERT_EQ (tabs->getNumTabs(), 1);
    EXPECT_EQ (tabs->getTabNames(), juce::StringArray ("Firmware Upgrade"));
    EXPECT_EQ (tabs->getCurrentTabIndex(), 0);
    EXPECT_EQ (tabs->getOrientation(), juce::TabbedButtonBar::TabsAtTop);
    EXPECT_EQ (tabs->getTabBarDepth(), 30);

    auto* page = dynamic_cast<FirmwareUpdatePage*> (tabs->getTabContentComponent (0));
    ASSERT_NE (page, nullptr);
    EXPECT_EQ (midiManager.getFirmwarePage(), page);
    EXPECT_EQ (tabs->getFirmwarePage(), page);
    EXPECT_EQ (tabs->getTabBackgroundColour (0), windowBackground());
}

TEST_F (MasterTabComponentTest, OwnsItsPageAndDeletesItWithItself)
{
    // A SafePointer clears itself when its component is deleted, so the test can detect the
    // deletion without touching freed memory.
    juce::Component::SafePointer<juce::Component> page (tabs->getTabContentComponent (0));
    ASSERT_NE (page.getComponent(), nullptr);

    editor.reset();
    EXPECT_EQ (page.getComponent(), nullptr);
}

TEST_F (MasterTabComponentTest, EveryTabTakesTheWindowBackgroundAgainAfterALookAndFeelChange)
{
    // The red passed here is replaced by the window background once applyTabColours runs.
    tabs->addTab ("Second", juce::Colours::red, new juce::Component(), true);
    tabs->applyTabColours();
    EXPECT_EQ (tabs->getTabBackgroundColour (1), windowBackground());

    juce::LookAndFeel_V4 other;
    const auto greenish = juce::Colour (0xff204030);
    other.setColour (juce::ResizableWindow::backgroundColourId, greenish);

    // Set on the parent: the tab component follows the nearest look-and-feel up the hierarchy.
    editor->setLookAndFeel (&other);

    for (int i = 0; i < tabs->getNumTabs(); ++i)
        EXPECT_EQ (tabs->getTabBackgroundColour (i), greenish) << i;

    // Clearing the editor's look-and-feel falls back to the default one, so the tabs must return
    // to its background colour.
    editor->setLookAndFeel (nullptr);

    for (int i = 0; i < tabs->getNumTabs(); ++i)
        EXPECT_EQ (tabs->getTabBackgroundColour (i), windowBackground()) << i;
}

TEST_F (MasterTabComponentTest, PartControlsAreShownOnlyWhileTheFirstTabIsCurrent)
{
    tabs->addTab ("Second", juce::Colours::transparentBlack, new juce::Component(), true);

    juce::Component* controls[] { &editor->getPartCombo(), &editor->getPartLabel(),
                                  &editor->getReceiveParametersToggle(), &editor->getReceiveParametersLabel() };

    for (auto* control : controls)
        EXPECT_TRUE (control->isVisible());

    // Any tab other than the first hides all four part controls, and going back to the first shows
    // them again.
    tabs->setCurrentTabIndex (1);

    for (auto* control : controls)
        EXPECT_FALSE (control->isVisible());

    tabs->setCurrentTabIndex (0);

    for (auto* control : controls)
        EXPECT_TRUE (control->isVisible());
}
