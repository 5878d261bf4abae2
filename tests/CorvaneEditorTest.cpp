/*
 * Tests CorvaneEditor over a MidiManager on virtual MIDI ports. At start each port selector lists
 * "No Device" and then the ports, and picks the first port whose name contains "Vorsel" with those
 * capitals. The selectors show their choice at once, but the link follows only when the message
 * loop runs what was posted, in the order input, output, then device ID. Further tests check the
 * built layout and the greying of a port between the input and thru lists. Against a simulated
 * synthesizer, they check that the device-ID choice, "No Device" and the receive switch act on the
 * link and on the messages sent.
 */
#include "TestHelpers.h"

#include "app/CorvaneEditor.h"
#include "app/MasterTabComponent.h"
#include "midi/MidiManager.h"
#include "sim/SimulatedSynth.h"
#include "sim/VirtualMidiPortLayer.h"

#include "BinaryData.h"

#include <gtest/gtest.h>

#include <mutex>

namespace
{
    using Bytes = std::vector<juce::uint8>;

    // Reads the texts by item index, whatever the item IDs are.
    juce::StringArray itemTexts (const juce::ComboBox& box)
    {
        juce::StringArray texts;

        for (int i = 0; i < box.getNumItems(); ++i)
            texts.add (box.getItemText (i));

        return texts;
    }

    /** Virtual ports of the given names; every output records what it is sent. */
    struct PortRig
    {
        // Inputs are added by name only; each output gets a callback that records the output's
        // name and the message's raw bytes.
        PortRig (const juce::StringArray& inputNames, const juce::StringArray& outputNames)
        {
            for (const auto& name : inputNames)
                ports.addInput (name);

            for (const auto& name : outputNames)
                ports.addOutput (name, [this, name] (const juce::MidiMessage& message)
                {
                    const std::lock_guard<std::mutex> lock (sentLock);
                    sent.push_back ({ name, Bytes (message.getRawData(), message.getRawData() + message.getRawDataSize()) });
                });
        }

        // Returns a copy taken under the lock that the output callback also takes.
        std::vector<std::pair<juce::String, Bytes>> getSent()
        {
            const std::lock_guard<std::mutex> lock (sentLock);
            return sent;
        }

        // The manager takes the port layer by reference, so the ports are declared first.
        VirtualMidiPortLayer ports;
        MidiManager midiManager { ports };
        std::mutex sentLock;
        std::vector<std::pair<juce::String, Bytes>> sent;
    };

    /** Records which selectors announced a change, and what the MIDI link had made of it by then. */
    struct NotificationLog final : public juce::ComboBox::Listener
    {
        // Listens to the three selectors. The destructor removes it again, because in these tests
        // the log is declared after the editor and is destroyed first.
        NotificationLog (CorvaneEditor& editorToWatch, MidiManager& managerToWatch)
            : editor (editorToWatch), manager (managerToWatch)
        {
            for (auto* box : { &editor.getMidiInputCombo(), &editor.getMidiOutputCombo(), &editor.getDeviceIdCombo() })
                box->addListener (this);
        }

        ~NotificationLog() override
        {
            for (auto* box : { &editor.getMidiInputCombo(), &editor.getMidiOutputCombo(), &editor.getDeviceIdCombo() })
                box->removeListener (this);
        }

        // Each entry reads like "input synth 0 no output id 17": the selector, then the link's
        // synth input index, whether it has an output, and its device ID.
        void comboBoxChanged (juce::ComboBox* box) override
        {
            // Listeners are called latest first: this shows the link before the editor handled
            // this choice, and so the effect of every earlier one.
            const auto state = " synth " + juce::String (manager.getSynthInputIndex())
                             + (manager.hasOutput() ? " output" : " no output")
                             + " id " + juce::String (manager.getDeviceId());

            // Only three boxes are registered, so any box other than input and output is the
            // device-ID box.
            if (box == &editor.getMidiInputCombo())       entries.add ("input" + state);
            else if (box == &editor.getMidiOutputCombo()) entries.add ("output" + state);
            else                                          entries.add ("device" + state);
        }

        CorvaneEditor& editor;
        MidiManager& manager;
        juce::StringArray entries;
    };

    //==============================================================================
    struct PortChoiceCase
    {
        const char* title;
        std::vector<const char*> inputNames, outputNames;   // plain: gtest keeps cases past the leak checks
        // This is the item index, which is the port's list index plus one; after the loop runs it
        // also equals the link's synth input index.
        int expectedInputItem;            // 0 = "No Device"
        int expectedOutputItem;           // -1 = no choice
    };

    // Lets gtest name each case by its title.
    void PrintTo (const PortChoiceCase& c, std::ostream* os) { *os << c.title; }

    class PortChoiceAtStart : public ::testing::TestWithParam<PortChoiceCase> {};
}

TEST_P (PortChoiceAtStart, ChoosesTheFirstPortNamedVorselOnceTheLoopRuns)
{
    const auto& c = GetParam();
    // Builds the port lists from the case's plain C strings.
    const juce::StringArray inputs (c.inputNames.data(), (int) c.inputNames.size());
    const juce::StringArray outputs (c.outputNames.data(), (int) c.outputNames.size());
    PortRig rig (inputs, outputs);
    CorvaneEditor editor (&rig.midiManager);

    // Every list has "No Device" inserted before the ports, with item ID 1, as the two checks
    // below confirm.
    auto expectedInputs = inputs;
    expectedInputs.insert (0, "No Device");
    auto expectedOutputs = outputs;
    expectedOutputs.insert (0, "No Device");

    EXPECT_EQ (itemTexts (editor.getMidiInputCombo()), expectedInputs);
    EXPECT_EQ (itemTexts (editor.getMidiOutputCombo()), expectedOutputs);
    EXPECT_EQ (editor.getMidiInputCombo().getItemId (0), 1);
    EXPECT_EQ (editor.getMidiOutputCombo().getItemId (0), 1);

    // The selectors show their choice at once; the link follows only once the loop runs.
    EXPECT_EQ (editor.getMidiInputCombo().getSelectedItemIndex(), c.expectedInputItem);
    EXPECT_EQ (editor.getMidiOutputCombo().getSelectedItemIndex(), c.expectedOutputItem);
    // Before the loop runs, the link still has no input (index 0) and no output.
    EXPECT_EQ (rig.midiManager.getSynthInputIndex(), 0);
    EXPECT_FALSE (rig.midiManager.hasOutput());

    // Runs the posted messages that carry the selectors' choices to the link.
    ASSERT_TRUE (pumpPosted());

    EXPECT_EQ (rig.midiManager.getSynthInputIndex(), c.expectedInputItem);
    EXPECT_EQ (rig.midiManager.hasOutput(), c.expectedOutputItem > 0);
    EXPECT_EQ (rig.midiManager.getDeviceId(), 17);

    // Only the chosen port is enabled: inputs[i] is item i + 1, so with "No Device" (0) no input
    // is enabled.
    for (int i = 0; i < inputs.size(); ++i)
        EXPECT_EQ (rig.ports.isInputEnabled (inputs[i]), i + 1 == c.expectedInputItem) << inputs[i];

    // Whatever is sent goes to the chosen output, or nowhere.
    rig.midiManager.sendMessage (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 1));
    const auto sent = rig.getSent();

    if (c.expectedOutputItem > 0)
    {
        ASSERT_EQ (sent.size(), 1u);
        // Maps the item index back to the port list, skipping "No Device".
        EXPECT_EQ (sent[0].first, outputs[c.expectedOutputItem - 1]);
    }
    else
    {
        EXPECT_TRUE (sent.empty());
    }
}

// With no match, the input selector shows "No Device" (0) while the output selector shows no
// choice (-1). In "several", the first port in list order wins, not the first by name: "Vorsel A"
// at input item 2, and "Vorsel B" at output item 1. Differently capitalised names are never
// chosen, so the output falls to "Vorsel-1", item 2.
INSTANTIATE_TEST_SUITE_P (Table, PortChoiceAtStart, ::testing::Values (
    PortChoiceCase { "no ports at all", {}, {}, 0, -1 },
    PortChoiceCase { "no name holds Vorsel", { "Midi Through", "USB Keys" }, { "Midi Through", "Synth Out" }, 0, -1 },
    PortChoiceCase { "one of each", { "Midi Through", "Vorsel MIDI 1" }, { "Vorsel MIDI 1", "Midi Through" }, 2, 1 },
    PortChoiceCase { "several: the first in list order, for each list",
                     { "Keys", "Vorsel A", "Vorsel B" }, { "Vorsel B", "Vorsel A", "Keys" }, 2, 1 },
    PortChoiceCase { "a name holding it in the middle", { "USB: My Vorsel port" }, { "x", "USB: My Vorsel port" }, 1, 2 },
    PortChoiceCase { "other capitals are not chosen",
                     { "VORSEL", "vorsel", "VorSel" }, { "vorSEL", "Vorsel-1" }, 0, 2 },
    PortChoiceCase { "only an input holds it", { "Keys", "Vorsel" }, { "Keys" }, 2, -1 },
    PortChoiceCase { "only an output holds it", { "Keys" }, { "Keys", "Vorsel" }, 0, 2 }));

//==============================================================================
TEST (CorvaneEditorStart, FirstNotificationsComeOnceEachInputThenOutputThenDeviceId)
{
    // Each entry shows the link before its own choice is applied: input sees nothing applied yet;
    // output sees "Vorsel In" (item 2) applied; device sees the output open.
    PortRig rig ({ "Keys", "Vorsel In", "Vorsel In 2" }, { "Keys", "Vorsel Out" });
    CorvaneEditor editor (&rig.midiManager);
    NotificationLog log (editor, rig.midiManager);

    // What was posted, then a while longer for any notification that should not come.
    ASSERT_TRUE (pumpPosted());
    // Waits a while longer for any notification that should not come.
    pumpFor (100);

    EXPECT_EQ (log.entries.joinIntoString (" | "),
               "input synth 0 no output id 17 | output synth 2 no output id 17 | device synth 2 output id 17");
    EXPECT_EQ (rig.midiManager.getSynthInputIndex(), 2);
    EXPECT_TRUE (rig.midiManager.hasOutput());
}

TEST (CorvaneEditorStart, WithoutAnOutputChoiceOnlyInputAndDeviceIdAreAnnounced)
{
    // No output name holds "Vorsel", so the output selector never announces a change and ends with
    // no selection and empty text.
    PortRig rig ({ "Keys" }, { "Keys" });
    CorvaneEditor editor (&rig.midiManager);
    // Set before the loop runs. Both entries still show 3, because the editor's own listener runs
    // after the log; the device-ID choice then sets 17.
    rig.midiManager.setDeviceId (3);
    NotificationLog log (editor, rig.midiManager);

    ASSERT_TRUE (pumpPosted());
    pumpFor (100);

    // The device-ID selector's first choice sets the link's ID to 17, last.
    EXPECT_EQ (log.entries.joinIntoString (" | "), "input synth 0 no output id 3 | device synth 0 no output id 3");
    EXPECT_EQ (rig.midiManager.getDeviceId(), 17);
    EXPECT_EQ (editor.getMidiOutputCombo().getSelectedId(), 0);
    EXPECT_EQ (editor.getMidiOutputCombo().getText(), juce::String());
}

//==============================================================================
TEST (CorvaneEditorLayout, SelectorsCaptionsTooltipsAndItemsAreAsBuilt)
{
    // Checks the built size, each selector's bounds, tooltip and attached caption, the device-ID
    // items, the logo and the tab component.
    PortRig rig ({ "In" }, { "Out" });
    CorvaneEditor editor (&rig.midiManager);

    EXPECT_EQ (editor.getWidth(), 1024);
    EXPECT_EQ (editor.getHeight(), 600);

    struct Selector { juce::ComboBox& box; juce::Label& label; juce::Rectangle<int> bounds; const char* caption; const char* tooltip; };

    const Selector selectors[] {
        { editor.getMidiInputCombo(), editor.getMidiInputLabel(), { 274, 12, 240, 24 }, "MIDI from Vorsel",
          "MIDI Device used for MIDI Input from Vorsel.\nRequired if you want to retrieve Banks from synth." },
        { editor.getMidiOutputCombo(), editor.getMidiOutputLabel(), { 634, 12, 240, 24 }, "MIDI to Vorsel",
          "MIDI Device used for MIDI Output to Vorsel.\nAlways required." },
        { editor.getDeviceIdCombo(), editor.getDeviceIdLabel(), { 634, 44, 120, 24 }, "Device ID",
          "Sets which Vorsel to communicate with.\nMust match setting on the synth itself." },
    };

    for (const auto& s : selectors)
    {
        SCOPED_TRACE (s.caption);
        EXPECT_EQ (s.box.getBounds(), s.bounds);
        EXPECT_EQ (s.box.getTooltip(), juce::String (s.tooltip));
        EXPECT_EQ (s.box.getParentComponent(), &editor);
        EXPECT_TRUE (s.box.isVisible());
        EXPECT_EQ (s.label.getText(), juce::String (s.caption));
        EXPECT_EQ (s.label.getAttachedComponent(), &s.box);
        EXPECT_TRUE (s.label.isAttachedOnLeft());
        EXPECT_EQ (s.label.getParentComponent(), &editor);
        EXPECT_TRUE (s.label.isVisible());
        // The caption, attached on the left, ends exactly where its box begins.
        EXPECT_EQ (s.label.getRight(), s.box.getX());
    }

    auto& ids = editor.getDeviceIdCombo();
    // Items "0" to "31" carry IDs 1 to 32. The selected ID 18 is device 17: the device ID is the
    // selected ID less one.
    ASSERT_EQ (ids.getNumItems(), 32);

    for (int i = 0; i < 32; ++i)
    {
        EXPECT_EQ (ids.getItemText (i), juce::String (i));
        EXPECT_EQ (ids.getItemId (i), i + 1);
    }

    EXPECT_EQ (ids.getSelectedId(), 18);
    EXPECT_EQ (editor.getDeviceId(), 17);

    // The 100 x 40 logo bounds hold the 95 x 36 image centred.
    EXPECT_EQ (editor.getLogo().getBounds(), juce::Rectangle<int> (4, 4, 100, 40));
    EXPECT_EQ (editor.getLogo().getParentComponent(), &editor);
    EXPECT_EQ (editor.getLogo().getImagePlacement(), juce::RectanglePlacement (juce::RectanglePlacement::centred));

    // The tab component lies above the logo, and fills the component less the margins.
    ASSERT_NE (editor.getTabs(), nullptr);
    // A higher child index is drawn above, so the tabs cover the logo where they overlap.
    EXPECT_GT (editor.getIndexOfChildComponent (editor.getTabs()), editor.getIndexOfChildComponent (&editor.getLogo()));
    // A 4-pixel margin on the left, right and bottom and 46 pixels at the top: 1024 - 8 = 1016
    // wide and 600 - 50 = 550 high.
    EXPECT_EQ (editor.getTabs()->getBounds(), juce::Rectangle<int> (4, 46, 1016, 550));
}

TEST (CorvaneEditorLayout, ThruPartAndReceiveControlsAreBuiltButNotShown)
{
    PortRig rig ({ "Vorsel" }, { "Vorsel" });
    CorvaneEditor editor (&rig.midiManager);
    // Lets the posted start-up choices run before the thru index is checked.
    pumpFor (50);

    // These controls exist but have no parent, so they are never shown.
    juce::Component* hidden[] { &editor.getMidiThruCombo(), &editor.getPartCombo(),
                                &editor.getReceiveParametersToggle(), &editor.getPartLabel(),
                                &editor.getReceiveParametersLabel() };

    for (auto* component : hidden)
        EXPECT_EQ (component->getParentComponent(), nullptr);

    EXPECT_EQ (editor.getMidiThruCombo().getNumItems(), 0);
    EXPECT_EQ (editor.getPartCombo().getNumItems(), 0);
    EXPECT_EQ (editor.getPart(), -1);
    EXPECT_FALSE (editor.isReceivingParameters());
    EXPECT_EQ (rig.midiManager.getThruInputIndex(), 0);
    EXPECT_EQ (editor.getReceiveParametersToggle().getButtonText(), juce::String());

    // Only the logo, the three selectors with their captions and the tab component are shown.
    EXPECT_EQ (editor.getNumChildComponents(), 8);
}

TEST (CorvaneEditorLayout, ResizingMovesOnlyTheTabComponent)
{
    PortRig rig ({}, {});
    CorvaneEditor editor (&rig.midiManager);

    std::vector<juce::Rectangle<int>> before;

    for (auto* child : editor.getChildren())
        if (child != editor.getTabs())
            before.push_back (child->getBounds());

    editor.setSize (700, 900);
    // The same margins: 700 - 8 = 692 and 900 - 50 = 850.
    EXPECT_EQ (editor.getTabs()->getBounds(), juce::Rectangle<int> (4, 46, 692, 850));

    editor.setSize (6, 30);
    // 6 - 8 and 30 - 50 would be negative, and both sizes come out as 0.
    EXPECT_EQ (editor.getTabs()->getBounds(), juce::Rectangle<int> (4, 46, 0, 0));

    std::vector<juce::Rectangle<int>> after;

    for (auto* child : editor.getChildren())
        if (child != editor.getTabs())
            after.push_back (child->getBounds());

    // Every other child keeps its bounds through both resizes.
    EXPECT_EQ (before, after);
}

TEST (CorvaneEditorLayout, LogoIsA95By36RgbaPngOfWhiteLetteringOnTransparentGround)
{
    // The embedded file itself: PNG signature, then IHDR with width, height, depth 8, colour type 6 (RGBA).
    const auto* png = reinterpret_cast<const juce::uint8*> (BinaryData::VorselVA_png);
    // 33 bytes are needed: the 8-byte signature plus the IHDR chunk's length, type, 13 data bytes
    // and CRC.
    ASSERT_GT (BinaryData::VorselVA_pngSize, 33);
    const Bytes signature { 0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A };
    EXPECT_EQ (Bytes (png, png + 8), signature);
    // The chunk type follows the 4-byte length at offset 8; the width and height are big-endian,
    // at offsets 16 and 20.
    EXPECT_EQ (juce::String::fromUTF8 ((const char*) png + 12, 4), "IHDR");
    EXPECT_EQ (juce::ByteOrder::bigEndianInt (png + 16), 95u);
    EXPECT_EQ (juce::ByteOrder::bigEndianInt (png + 20), 36u);
    EXPECT_EQ (png[24], 8);
    EXPECT_EQ (png[25], 6);

    PortRig rig ({}, {});
    CorvaneEditor editor (&rig.midiManager);
    const auto image = editor.getLogo().getImage();
    ASSERT_TRUE (image.isValid());
    EXPECT_EQ (image.getWidth(), 95);
    EXPECT_EQ (image.getHeight(), 36);
    EXPECT_TRUE (image.hasAlphaChannel());

    // Half-transparent edge pixels count as neither clear nor opaque; every fully opaque pixel
    // must be pure white.
    int opaque = 0, clear = 0;

    for (int y = 0; y < image.getHeight(); ++y)
    {
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto pixel = image.getPixelAt (x, y);

            if (pixel.getAlpha() == 0)
                ++clear;
            else if (pixel.getAlpha() == 255)
            {
                ++opaque;
                EXPECT_EQ (pixel.getARGB(), 0xFFFFFFFFu) << x << "," << y;
            }
        }
    }

    EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0);
    // More than half of the 95 x 36 = 3420 pixels, that is more than 1710, are clear.
    EXPECT_GT (clear, 95 * 36 / 2);
    EXPECT_GT (opaque, 200);
}

TEST (CorvaneEditorLayout, PaintsTheWindowBackground)
{
    PortRig rig ({}, {});
    CorvaneEditor editor (&rig.midiManager);
    const auto snapshot = editor.createComponentSnapshot (editor.getLocalBounds());
    const auto background = editor.getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId);

    // (1, 1) lies left of and above the logo, which starts at (4, 4), and (1020, 40) lies right of
    // the selectors and above the tabs, so both show only the painted background.
    EXPECT_EQ (snapshot.getPixelAt (1, 1), background);
    EXPECT_EQ (snapshot.getPixelAt (1020, 40), background);
}

//==============================================================================
namespace
{
    /** The editor with its thru selector filled like the input selector, as whoever offers it must. */
    class GreyingTest : public ::testing::Test
    {
    protected:
        // The editor never fills the thru selector, so its items are copied from the input
        // selector with the same IDs. None of the ports A, B or C holds "Vorsel", so after
        // pumpPosted the input stays on "No Device".
        GreyingTest()
        {
            auto& thru = editor.getMidiThruCombo();
            auto& input = editor.getMidiInputCombo();

            for (int i = 0; i < input.getNumItems(); ++i)
                thru.addItem (input.getItemText (i), input.getItemId (i));

            EXPECT_TRUE (pumpPosted());
        }

        static bool enabled (juce::ComboBox& box, int itemId) { return box.isItemEnabled (itemId); }

        // Reports, in item order, whether each item is enabled.
        std::vector<bool> enabledItems (juce::ComboBox& box)
        {
            std::vector<bool> result;

            for (int i = 0; i < box.getNumItems(); ++i)
                result.push_back (box.isItemEnabled (box.getItemId (i)));

            return result;
        }

        PortRig rig { { "A", "B", "C" }, { "Out" } };
        CorvaneEditor editor { &rig.midiManager };
    };
}

TEST_F (GreyingTest, APortChosenAsInputIsGreyedInTheThruListAndFreedWhenLeft)
{
    auto& input = editor.getMidiInputCombo();
    auto& thru = editor.getMidiThruCombo();

    // Picks "C" for thru without a notification, so the link's thru index stays 0.
    thru.setSelectedItemIndex (3, juce::dontSendNotification);

    // Item 1 of the thru list ("A") is greyed; thru's own choice, "C", is not, until the input
    // also picks it.
    input.setSelectedItemIndex (1, juce::sendNotificationSync);   // "A"
    EXPECT_EQ (enabledItems (thru), std::vector<bool> ({ true, false, true, true }));
    EXPECT_EQ (rig.midiManager.getSynthInputIndex(), 1);

    input.setSelectedItemIndex (3, juce::sendNotificationSync);   // "C"
    EXPECT_EQ (enabledItems (thru), std::vector<bool> ({ true, true, true, false }));

    // Greying leaves the thru selector's own choice alone, and sends it nothing.
    EXPECT_EQ (thru.getSelectedItemIndex(), 3);
    EXPECT_EQ (rig.midiManager.getThruInputIndex(), 0);

    // "No Device" greys nothing in either list, and the input list was never greyed by its own
    // choices.
    input.setSelectedItemIndex (0, juce::sendNotificationSync);   // "No Device"
    EXPECT_EQ (enabledItems (thru), std::vector<bool> ({ true, true, true, true }));
    EXPECT_EQ (rig.midiManager.getSynthInputIndex(), 0);
    EXPECT_EQ (enabledItems (input), std::vector<bool> ({ true, true, true, true }));
}

TEST_F (GreyingTest, APortChosenAsThruIsGreyedInTheInputListAndFreedWhenLeft)
{
    auto& input = editor.getMidiInputCombo();
    auto& thru = editor.getMidiThruCombo();

    // A thru choice greys the same item in the input list and sets the link's thru index to the
    // item index.
    thru.setSelectedItemIndex (2, juce::sendNotificationSync);   // "B"
    EXPECT_EQ (enabledItems (input), std::vector<bool> ({ true, true, false, true }));
    EXPECT_EQ (rig.midiManager.getThruInputIndex(), 2);

    thru.setSelectedItemIndex (1, juce::sendNotificationSync);   // "A"
    EXPECT_EQ (enabledItems (input), std::vector<bool> ({ true, false, true, true }));

    thru.setSelectedItemIndex (0, juce::sendNotificationSync);
    EXPECT_EQ (enabledItems (input), std::vector<bool> ({ true, true, true, true }));
    EXPECT_EQ (rig.midiManager.getThruInputIndex(), 0);
}

//==============================================================================
namespace
{
    // The synthesizer's ports exist before the editor is built, so the editor's start-up choice
    // finds them. pumpPosted applies that choice; clearReceived then drops anything received on
    // the way.
    class WithSimulatedSynth : public ::testing::Test
    {
    protected:
        WithSimulatedSynth()
        {
            EXPECT_TRUE (pumpPosted());
            synth.clearReceived();
        }

        VirtualMidiPortLayer ports;
        SimulatedSynth synth { ports };
        MidiManager midiManager { ports };
        CorvaneEditor editor { &midiManager };
    };
}

TEST_F (WithSimulatedSynth, ReceiveSwitchSendsGlobalParameterChangeWithTheSelectedDeviceId)
{
    auto& toggle = editor.getReceiveParametersToggle();

    // waitForHandled waits until the synthesizer's thread has handled that many messages.
    toggle.setToggleState (true, juce::sendNotificationSync);
    ASSERT_TRUE (synth.waitForHandled (1));

    editor.getDeviceIdCombo().setSelectedId (6, juce::sendNotificationSync);
    toggle.setToggleState (false, juce::sendNotificationSync);
    ASSERT_TRUE (synth.waitForHandled (2));

    // Byte 3 follows the selector: 0x11 (17) by default and 0x05 after selected ID 6. The value
    // byte follows the toggle's state.
    EXPECT_EQ (synth.getReceived(), std::vector<Bytes> ({
        { 0xF0, 0x3E, 0x22, 0x11, 0x12, 0x00, 0x00, 0x16, 0x01, 0xF7 },
        { 0xF0, 0x3E, 0x22, 0x05, 0x12, 0x00, 0x00, 0x16, 0x00, 0xF7 } }));
    EXPECT_TRUE (synth.getSent().empty());
}

TEST_F (WithSimulatedSynth, DeviceIdChoiceTakesEffectAtOnceForBothDirections)
{
    // Selected IDs 1, 32 and 10: both ends of the range and one in between.
    for (const int id : { 0, 31, 9 })
    {
        editor.getDeviceIdCombo().setSelectedId (id + 1, juce::sendNotificationSync);

        // Incoming SysEx is compared with the link's ID; outgoing messages read the selector.
        EXPECT_EQ (midiManager.getDeviceId(), id);
        EXPECT_EQ (editor.getDeviceId(), id);
    }

    editor.getReceiveParametersToggle().setToggleState (true, juce::sendNotificationSync);
    ASSERT_TRUE (synth.waitForHandled (1));
    // The last choice, 9, is the device byte of the next message.
    EXPECT_EQ (synth.getReceived().at (0).at (3), 9);
}

TEST_F (WithSimulatedSynth, NoDeviceAsOutputClosesItAndLaterMessagesAreDropped)
{
    ASSERT_TRUE (midiManager.hasOutput());
    // ID 1 is "No Device", which closes the output at once.
    editor.getMidiOutputCombo().setSelectedId (1, juce::sendNotificationSync);
    EXPECT_FALSE (midiManager.hasOutput());

    editor.getReceiveParametersToggle().setToggleState (true, juce::sendNotificationSync);
    pumpFor (50);
    EXPECT_EQ (synth.getNumReceived(), 0u);

    // Choosing the port again opens it again.
    editor.getMidiOutputCombo().setSelectedId (2, juce::sendNotificationSync);
    editor.getReceiveParametersToggle().setToggleState (false, juce::sendNotificationSync);
    EXPECT_TRUE (synth.waitForHandled (1));
}

TEST_F (WithSimulatedSynth, NoDeviceAsInputLeavesTheSynthesizerInput)
{
    // Item 1 is the simulated synthesizer's input, chosen at start.
    ASSERT_EQ (midiManager.getSynthInputIndex(), 1);
    editor.getMidiInputCombo().setSelectedId (1, juce::sendNotificationSync);
    EXPECT_EQ (midiManager.getSynthInputIndex(), 0);
}

TEST_F (WithSimulatedSynth, PartIsMinusOneUntilChosenThenTheSelectedIdLessOne)
{
    auto& parts = editor.getPartCombo();
    EXPECT_EQ (editor.getPart(), -1);

    // Adding items selects none, so the part stays -1.
    for (int id = 1; id <= 8; ++id)
        parts.addItem (juce::String (id), id);

    EXPECT_EQ (editor.getPart(), -1);

    for (int id = 1; id <= 8; ++id)
    {
        // Selected IDs 1 to 8 give parts 0 to 7.
        parts.setSelectedId (id, juce::dontSendNotification);
        EXPECT_EQ (editor.getPart(), id - 1);
    }
}

TEST_F (WithSimulatedSynth, PartControlsAreShownAndHiddenTogether)
{
    juce::Component* controls[] { &editor.getPartCombo(), &editor.getPartLabel(),
                                  &editor.getReceiveParametersToggle(), &editor.getReceiveParametersLabel() };

    // The first tab became current while the editor was built, which showed them.
    for (auto* control : controls)
        EXPECT_TRUE (control->isVisible());

    editor.setPartControlsVisible (false);

    for (auto* control : controls)
        EXPECT_FALSE (control->isVisible());

    // The thru selector has no parent, so it stays invisible whatever this call does.
    EXPECT_FALSE (editor.getMidiThruCombo().isVisible());

    editor.setPartControlsVisible (true);

    for (auto* control : controls)
        EXPECT_TRUE (control->isVisible());
}
