/*
 * Tab container whose only page is the firmware update page. Its tab backgrounds take the window's
 * background colour, applied again on each look-and-feel change. Whenever the first tab becomes
 * current, the editor's part controls are shown.
 */
#include "app/MasterTabComponent.h"

#include "app/CorvaneEditor.h"
#include "firmware/FirmwareUpdatePage.h"

MasterTabComponent::MasterTabComponent (CorvaneEditor* editorToUse, MidiManager* midiManagerToUse)
    : juce::TabbedComponent (juce::TabbedButtonBar::TabsAtTop),
      editor (editorToUse),
      midiManager (midiManagerToUse)
{
    // The tab owns the page and deletes it when no longer needed. The editor is handed on as the
    // page's settings.
    addTab ("Firmware Upgrade", juce::Colour (0x00000000), new FirmwareUpdatePage (editor, midiManager), true);
    applyTabColours();
}

void MasterTabComponent::applyTabColours()
{
    for (int i = 0; i < getNumTabs(); ++i)
        setTabBackgroundColour (i, getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId));
}

void MasterTabComponent::lookAndFeelChanged()
{
    juce::TabbedComponent::lookAndFeelChanged();
    applyTabColours();
}

void MasterTabComponent::currentTabChanged (int newCurrentTabIndex, const juce::String&)
{
    editor->setPartControlsVisible (newCurrentTabIndex == 0);
}

FirmwareUpdatePage* MasterTabComponent::getFirmwarePage() const
{
    // Gives nullptr when tab 0 is absent or holds another kind of component.
    return dynamic_cast<FirmwareUpdatePage*> (getTabContentComponent (0));
}
