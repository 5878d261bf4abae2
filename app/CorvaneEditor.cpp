/*
 * Builds the main window's content and ties its selectors to the MidiManager. The port selectors
 * list "No Device" at item id 1 and the ports from id 2, so a selected item index minus one is a
 * port index and -1 means no port. The device-ID selector stores each ID as its item id minus one.
 * Selection changes arrive in comboBoxChanged and are passed on to the MidiManager, while the
 * input and thru selectors grey each other's chosen port through greyChosenPort and the two
 * remembered indices. Clicking the receive switch composes a global parameter change SysEx
 * addressed with the selected device byte.
 */
#include "app/CorvaneEditor.h"

#include "app/MasterTabComponent.h"
#include "midi/MidiManager.h"
#include "midi/SysEx.h"

#include "BinaryData.h"

namespace
{
    constexpr auto noDeviceText = "No Device";
    constexpr auto synthPortMarker = "Vorsel";
    // IDs 0 to 31 are listed under item ids 1 to 32, because a ComboBox item id of 0 is not
    // allowed.
    constexpr int numDeviceIds = 32;
    constexpr juce::uint8 receiveParametersGlobalParameter = 0x16;

    /** "No Device" first (id 1), then the ports in the framework's order (ids from 2). */
    void fillPortList (juce::ComboBox& box, const juce::StringArray& portNames)
    {
        // The names are copied so the caller's list stays unchanged. addItemList numbers items
        // from 1 upward, so inserting at 0 puts "No Device" at id 1 and the port at list position
        // k at id k + 2.
        juce::StringArray items (portNames);
        items.insert (0, noDeviceText);
        box.addItemList (items, 1);
    }

    /** Id of the first port whose name holds "Vorsel" (case-sensitive), or 0. */
    int firstSynthPortId (const juce::StringArray& portNames)
    {
        // The port at position 0 maps to id 2, since id 1 is "No Device"; when several ports
        // match, only the first is chosen.
        for (int i = 0; i < portNames.size(); ++i)
            if (portNames[i].contains (synthPortMarker))
                return i + 2;

        // 0 is never a valid item id, so callers can test for it.
        return 0;
    }
}

CorvaneEditor::CorvaneEditor (MidiManager* midiManagerToUse)
    : multiManager (this, midiManagerToUse),
      patchManager (this, midiManagerToUse),
      midiManager (midiManagerToUse)
{
    // -1 means no port has been greyed yet, so the first greyChosenPort call re-enables nothing.
    previousThruItem = -1;
    previousInputItem = -1;

    // Made before the controls are filled. The pages it creates keep this editor as their
    // EditorSettings and read the controls only when the user acts on a page.
    tabs = std::make_unique<MasterTabComponent> (this, midiManager);

    // resized() lays out the tabs, which already exist at this point.
    setSize (1024, 600);

    logo.setImage (juce::ImageCache::getFromMemory (BinaryData::VorselVA_png, BinaryData::VorselVA_pngSize),
                   juce::RectanglePlacement::centred);
    logo.setBounds (4, 4, 100, 40);
    addAndMakeVisible (logo);

    addAndMakeVisible (*tabs);

    auto& ports = midiManager->getPorts();

    midiInputCombo.setBounds (274, 12, 240, 24);
    midiInputCombo.setTooltip ("MIDI Device used for MIDI Input from Vorsel.\nRequired if you want to retrieve Banks from synth.");
    midiInputCombo.addListener (this);
    addAndMakeVisible (midiInputCombo);
    midiInputLabel.setText ("MIDI from Vorsel", juce::dontSendNotification);
    midiInputLabel.attachToComponent (&midiInputCombo, true);
    addAndMakeVisible (midiInputLabel);

    const auto inputNames = ports.getInputNames();
    fillPortList (midiInputCombo, inputNames);
    // "No Device" is selected first so the box has a selection even when no synth port is found.
    // With asynchronous notification the listener runs later on the message thread and reads
    // whatever is selected by then.
    midiInputCombo.setSelectedId (1, juce::sendNotificationAsync);

    // A port whose name contains the marker replaces that default.
    if (const auto id = firstSynthPortId (inputNames); id != 0)
        midiInputCombo.setSelectedId (id, juce::sendNotificationAsync);

    midiOutputCombo.setBounds (634, 12, 240, 24);
    midiOutputCombo.setTooltip ("MIDI Device used for MIDI Output to Vorsel.\nAlways required.");
    midiOutputCombo.addListener (this);
    addAndMakeVisible (midiOutputCombo);
    midiOutputLabel.setText ("MIDI to Vorsel", juce::dontSendNotification);
    midiOutputLabel.attachToComponent (&midiOutputCombo, true);
    addAndMakeVisible (midiOutputLabel);

    const auto outputNames = ports.getOutputNames();
    fillPortList (midiOutputCombo, outputNames);

    // The output box gets no default, so without a matching port it stays with nothing selected.
    if (const auto id = firstSynthPortId (outputNames); id != 0)
        midiOutputCombo.setSelectedId (id, juce::sendNotificationAsync);

    deviceIdCombo.setBounds (634, 44, 120, 24);
    deviceIdCombo.addListener (this);
    addAndMakeVisible (deviceIdCombo);

    // Item id is ID + 1; for example, device 17 is item 18.
    for (int id = 0; id < numDeviceIds; ++id)
        deviceIdCombo.addItem (juce::String (id), id + 1);

    // The same +1 offset turns the manager's initial ID into an item id.
    deviceIdCombo.setSelectedId (MidiManager::initialDeviceId + 1, juce::sendNotificationAsync);
    deviceIdCombo.setTooltip ("Sets which Vorsel to communicate with.\nMust match setting on the synth itself.");
    deviceIdLabel.setText ("Device ID", juce::dontSendNotification);
    deviceIdLabel.attachToComponent (&deviceIdCombo, true);
    addAndMakeVisible (deviceIdLabel);

    // The thru selector and the receive switch are not shown in this configuration; listening
    // to them keeps them working for whoever fills and shows them.
    midiThruCombo.addListener (this);
    receiveParametersToggle.addListener (this);
}

CorvaneEditor::~CorvaneEditor()
{
    // Members are destroyed in reverse declaration order, which would delete tabs last. Resetting
    // here destroys the pages, which hold this editor, while its controls and managers still
    // exist.
    tabs.reset();
}

void CorvaneEditor::paint (juce::Graphics& g)
{
    g.fillAll (getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId));
}

void CorvaneEditor::resized()
{
    // Tabs fill the window below the 46-pixel header with a 4-pixel margin. For example, 1024 x
    // 600 gives 1016 x 550 at (4, 46). jmax keeps both sizes from going negative in a tiny window.
    if (tabs != nullptr)
        tabs->setBounds (4, 46, juce::jmax (0, getWidth() - 8), juce::jmax (0, getHeight() - 50));
}

juce::int8 CorvaneEditor::getDeviceId() const
{
    // With nothing selected getSelectedId gives 0, so this returns -1.
    return (juce::int8) (deviceIdCombo.getSelectedId() - 1);
}

std::optional<juce::uint8> CorvaneEditor::getDeviceByte() const
{
    const int deviceId = getDeviceId();

    // -1 and any value from 32 up are refused, so no message is composed without a device byte in
    // range.
    if (! juce::isPositiveAndBelow (deviceId, numDeviceIds))
        return std::nullopt;

    return (juce::uint8) deviceId;
}

juce::int8 CorvaneEditor::getPart() const
{
    return (juce::int8) (partCombo.getSelectedId() - 1);
}

// The tab component calls this on each tab change, and the four controls are shown or hidden
// together.
void CorvaneEditor::setPartControlsVisible (bool shouldBeVisible)
{
    partCombo.setVisible (shouldBeVisible);
    partLabel.setVisible (shouldBeVisible);
    receiveParametersToggle.setVisible (shouldBeVisible);
    receiveParametersLabel.setVisible (shouldBeVisible);
}

// chosenItem is an item index in the changed box, and the matching item in otherBox has id index +
// 1. Index 0 (No Device) is never greyed, so both boxes can sit on it. Example: input moves from
// index 2 to 3, so thru item 4 is disabled, item 3 is enabled again and 3 is remembered.
void CorvaneEditor::greyChosenPort (juce::ComboBox& otherBox, int chosenItem, int& previousItem)
{
    if (chosenItem != 0)
        otherBox.setItemEnabled (chosenItem + 1, false);

    if (previousItem >= 0)
        otherBox.setItemEnabled (previousItem + 1, true);

    previousItem = chosenItem;
}

void CorvaneEditor::comboBoxChanged (juce::ComboBox* box)
{
    if (box == &midiOutputCombo)
    {
        // Index 0 (No Device) becomes -1, and the port at index k + 1 becomes port k.
        midiManager->setOutputDevice (midiOutputCombo.getSelectedItemIndex() - 1);
    }
    else if (box == &midiInputCombo)
    {
        const auto item = midiInputCombo.getSelectedItemIndex();
        // The input index goes over unshifted, so 0 is No Device and port k arrives as k + 1.
        midiManager->setSynthInputDevice (item);
        // The input port just chosen is greyed out of the thru list.
        greyChosenPort (midiThruCombo, item, previousThruItem);
    }
    else if (box == &midiThruCombo)
    {
        const auto item = midiThruCombo.getSelectedItemIndex();
        midiManager->setThruInputDevice (item);
        // The thru port just chosen is greyed out of the input list.
        greyChosenPort (midiInputCombo, item, previousInputItem);
    }
    else if (box == &deviceIdCombo)
    {
        // Item id minus one gives the device ID, 0 to 31.
        midiManager->setDeviceId (deviceIdCombo.getSelectedId() - 1);
    }
}

void CorvaneEditor::buttonClicked (juce::Button* button)
{
    // The receive switch is the only button this editor listens to.
    if (button != &receiveParametersToggle)
        return;

    const auto deviceByte = getDeviceByte();

    // With no device selected nothing is sent.
    if (! deviceByte)
        return;

    // The switch state goes out as a single data byte, 1 or 0.
    const juce::uint8 value = receiveParametersToggle.getToggleState() ? 1 : 0;

    // compose may produce nothing, and only a composed message is sent.
    if (auto message = SysEx::compose (*deviceByte, SysEx::globalParameterChange, 0x00,
                                       receiveParametersGlobalParameter, &value, 1))
        midiManager->sendMessage (*message);
}
