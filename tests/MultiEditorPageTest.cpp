/*
 * Drives the multi editor page against a real manager and the simulated synthesizer. Each test
 * builds a page in PageFixture; presses its buttons, moves its sliders or types into them; then
 * checks the edit multi, the bank, the page's controls and the SysEx the synthesizer received.
 * Slider changes reach the manager through asynchronous notifications, so tests call the fixture's
 * settle() before reading part-change traffic. Dialogs and file choosers are answered by
 * ScriptedDialogs, and the Ctrl key is read through a reader the fixture injects.
 */
#include "MultiTestRig.h"

#include "ScriptedDialogs.h"
#include "TestHelpers.h"
#include "midi/SysEx.h"
#include "pages/MultiEditorPage.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
    constexpr juce::uint8 dev = 0x11;   // device ID 17

    // A part change is 10 bytes, with part, field and stored value at bytes 6, 7 and 8; the
    // crossed-keys test reads these same positions back.
    Bytes partChange (int part, int field, int value)
    {
        return { 0xF0, 0x3E, 0x22, dev, 0x11, 0x00, (juce::uint8) part, (juce::uint8) field, (juce::uint8) value, 0xF7 };
    }

    // Returns the file's bytes as a vector so the saved bank can be compared message by message.
    Bytes readAll (const juce::File& file)
    {
        juce::MemoryBlock block;
        file.loadFileAsData (block);
        const auto* bytes = static_cast<const juce::uint8*> (block.getData());
        return Bytes (bytes, bytes + block.getSize());
    }

    struct PageFixture : public ::testing::Test
    {
        // The page receives the manager in its constructor and registers itself with it. The Ctrl
        // reader returns ctrlHeld, so delete tests can choose reset or remove without real keys.
        PageFixture()
        {
            page = std::make_unique<MultiEditorPage> (&rig.multis());
            page->setCtrlKeyReader ([this] { return ctrlHeld; });
            // Whatever construction sent is settled and then cleared, so every test's checks start
            // from an empty received list.
            rig.settle();
            rig.synth.clearReceived();
        }

        /** Waits for everything the page set off, asynchronous slider notifications included. */
        void settle()
        {
            // The second rig.settle() delivers the messages that the slider notifications, pumped
            // in between, only then send.
            rig.settle();
            pumpFor (30);
            rig.settle();
        }

        void click (juce::Button& button)
        {
            button.triggerClick();
            settle();
        }

        // Only the part-change messages, leaving out any dumps and name requests the same action
        // sends.
        std::vector<Bytes> partChanges() const  { return rig.received (SysEx::multiParameterChange); }

        // Declared before page, so the page is destroyed first and can unregister from a manager
        // that still exists.
        MultiTestRig rig;
        ScriptedDialogs dialogs;
        std::unique_ptr<MultiEditorPage> page;
        bool ctrlHeld = false;
    };
}

TEST_F (PageFixture, RegistersWithItsManagerForItsLifetime)
{
    EXPECT_EQ (rig.multis().getPage(), page.get());
    // Destroying the page clears the manager's pointer, so the calls below must find no page and
    // do nothing.
    page.reset();
    EXPECT_EQ (rig.multis().getPage(), nullptr);

    // Without a page the manager's calls go nowhere.
    rig.multis().setPartParameter (0, MultiRecord::transpose, 30, false);
    rig.multis().refreshPage();
}

TEST_F (PageFixture, BankButtonsCarryTheirTextsAndTooltips)
{
    struct Case { juce::TextButton& button; const char* text; const char* tooltip; };

    const Case cases[] = {
        { page->getLoadButton(),   "Load Multi Bank",           "Load Editor Multi Bank" },
        { page->getSaveButton(),   "Save Multi Bank",           "Save Editor Multi Bank" },
        { page->getGetButton(),    "Get Multi Bank from Synth", "Get Multi Bank from Vorsel" },
        { page->getPutButton(),    "Put Multi Bank to Synth",   "Put Editor Multi Bank to Vorsel" },
        { page->getDeleteButton(), "Delete Multi",              "Delete Multi - hold CTRL to delete and remove Multi" },
        { page->getCommitButton(), "Commit Changes",
          "Commit edits to the currently selected Multi.\nThis doesn't need to be the original Multi." },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (c.button.getButtonText(), c.text);
        EXPECT_EQ (c.button.getTooltip(), c.tooltip);
    }

    // Disabled while the edit multi has no uncommitted changes, as right after construction.
    EXPECT_FALSE (page->getCommitButton().isEnabled());
}

TEST_F (PageFixture, EveryPartHasItsTitleCaptionsAndButtonTexts)
{
    const char* captions[] = { "Line Output", "MIDI Chan", "Final Level", "Post-FX Pan", "Patch Bank", "Patch Num",
                               "Transpose", "Detune", "Low Range", "Up Range",
                               "MIDI Receive", "MIDI Receive", "FX Enables", "FX Enables", "FX Enables", "FX Enables" };
    const char* toggles[] = { "Program", "Volume", "EQ/Formant", "MDFX/Phaser", "Delay", "Reverb" };
    const char* outputs[] = { "A", "B", "C", "D" };

    // 8 parts with 16 fields each. Field 0 is the four line-output buttons, fields 1 to 9 are
    // sliders and fields 10 to 15 are toggles, as the null checks after the loop confirm.
    for (int part = 0; part < 8; ++part)
    {
        SCOPED_TRACE (part);
        EXPECT_EQ (page->getPartTitle (part)->getText(), "Part " + juce::String (part));

        for (int field = 0; field < 16; ++field)
            EXPECT_EQ (page->getFieldCaption (part, field)->getText(), captions[field]) << "field " << field;

        for (int k = 0; k < 4; ++k)
            EXPECT_EQ (page->getLineOutputButton (part, k)->getButtonText(), outputs[k]);

        for (int field = 10; field < 16; ++field)
            EXPECT_EQ (page->getPartToggle (part, field)->getButtonText(), toggles[field - 10]);
    }

    EXPECT_EQ (page->getPartSlider (0, 0), nullptr);
    EXPECT_EQ (page->getPartSlider (0, 10), nullptr);
    EXPECT_EQ (page->getPartToggle (0, 9), nullptr);
    EXPECT_EQ (page->getPartTitle (8), nullptr);
}

TEST_F (PageFixture, ResizedPlacesTheListAndTheDeleteButton)
{
    page->setSize (900, 600);
    // The list starts at y 112 and takes the height less 112 and the 28 below it: 600 − 112 − 28 =
    // 460. The Delete button follows at 112 + 460 = 572, inset 8 on each side of the 240-wide
    // list.
    EXPECT_EQ (page->getBankList().getBounds(), juce::Rectangle<int> (0, 112, 240, 460));
    EXPECT_EQ (page->getDeleteButton().getBounds(), juce::Rectangle<int> (8, 572, 224, 20));

    // At height 100 the sum is 100 − 112 − 28 = −40, and the list height is held at 0 instead.
    page->setSize (900, 100);
    EXPECT_EQ (page->getBankList().getBounds(), juce::Rectangle<int> (0, 112, 240, 0));
}

TEST_F (PageFixture, OpensShowingTheEditMultiWithoutSending)
{
    // The page is rebuilt after the edit multi changes, so construction itself must read the
    // stored values.
    page.reset();
    multiEditBuffer.set (2, MultiRecord::transpose, 30);
    multiEditBuffer.set (2, MultiRecord::lineOutput, 3);
    multiEditBuffer.set (2, MultiRecord::reverbEnable, 0);
    page = std::make_unique<MultiEditorPage> (&rig.multis());
    settle();

    // Transpose is stored with an offset of 24, so 30 shows as 6.
    EXPECT_EQ (page->getPartSlider (2, MultiRecord::transpose)->getValue(), 6.0);
    EXPECT_EQ (page->getPartSlider (1, MultiRecord::midiChannel)->getValue(), 1.0);
    EXPECT_EQ (page->getPartSlider (1, MultiRecord::finalLevel)->getValue(), 127.0);
    EXPECT_EQ (page->getPartSlider (1, MultiRecord::postFxPan)->getValue(), 0.0);
    EXPECT_EQ (page->getPartSlider (1, MultiRecord::highKey)->getValue(), 127.0);
    EXPECT_TRUE (page->getLineOutputButton (2, 3)->getToggleState());
    EXPECT_FALSE (page->getPartToggle (2, MultiRecord::reverbEnable)->getToggleState());
    EXPECT_TRUE (page->getPartToggle (2, MultiRecord::delayEnable)->getToggleState());
    EXPECT_TRUE (rig.synth.getReceived().empty());
}

TEST_F (PageFixture, ShowingLineOutputsAndTogglesSendsNothing)
{
    page->setPartControl (0, MultiRecord::lineOutput, 2);
    page->setPartControl (0, MultiRecord::eqFormantEnable, 0);
    // Any nonzero value shows the toggle on, 5 included.
    page->setPartControl (0, MultiRecord::programReceive, 5);
    settle();

    EXPECT_FALSE (page->getLineOutputButton (0, 0)->getToggleState());
    EXPECT_FALSE (page->getLineOutputButton (0, 1)->getToggleState());
    EXPECT_TRUE (page->getLineOutputButton (0, 2)->getToggleState());
    EXPECT_FALSE (page->getLineOutputButton (0, 3)->getToggleState());
    EXPECT_FALSE (page->getPartToggle (0, MultiRecord::eqFormantEnable)->getToggleState());
    EXPECT_TRUE (page->getPartToggle (0, MultiRecord::programReceive)->getToggleState());

    // No output beyond D: all four off.
    page->setPartControl (0, MultiRecord::lineOutput, 4);

    for (int k = 0; k < 4; ++k)
        EXPECT_FALSE (page->getLineOutputButton (0, k)->getToggleState());

    // Out of range parts and fields are ignored.
    page->setPartControl (8, MultiRecord::transpose, 0);
    page->setPartControl (-1, MultiRecord::transpose, 0);
    page->setPartControl (0, 16, 0);
    settle();

    EXPECT_TRUE (rig.synth.getReceived().empty());
    // Showing values never marks the edit multi changed.
    EXPECT_FALSE (rig.multis().isEditBufferDirty());
}

TEST_F (PageFixture, ShownSliderValuesCarryTheirOffsets)
{
    struct Case { int field, value; double shown; };

    // Shown values subtract a per-field offset from the stored one: pan 70 − 64 = 6, transpose 24
    // − 24 = 0 and 0 − 24 = −24, detune 0 − 64 = −64. The other fields show what they store.
    const Case cases[] = {
        { MultiRecord::midiChannel, 9, 9.0 },   { MultiRecord::finalLevel, 100, 100.0 },
        { MultiRecord::postFxPan, 70, 6.0 },    { MultiRecord::patchBank, 3, 3.0 },
        { MultiRecord::patchNumber, 77, 77.0 }, { MultiRecord::transpose, 24, 0.0 },
        { MultiRecord::transpose, 0, -24.0 },   { MultiRecord::detune, 0, -64.0 },
        { MultiRecord::lowKey, 36, 36.0 },      { MultiRecord::highKey, 96, 96.0 },
    };

    for (const auto& c : cases)
    {
        page->setPartControl (2, c.field, c.value);
        EXPECT_EQ (page->getPartSlider (2, c.field)->getValue(), c.shown) << "field " << c.field;
    }
}

TEST_F (PageFixture, SelectingAMultiResendsEveryPartSliderWhoseShownValueChanged)
{
    auto multi = defaultMulti;
    multi.set (1, MultiRecord::transpose, 30);
    multi.set (3, MultiRecord::lowKey, 10);
    multi.set (7, MultiRecord::postFxPan, 0);
    multi.set (4, MultiRecord::lineOutput, 2);
    multi.set (5, MultiRecord::delayEnable, 0);
    multiBank[12] = multi;

    // An edit made through the manager enables Commit, so the test can check that selecting a
    // multi disables it again.
    rig.multis().setPartParameter (6, MultiRecord::finalLevel, 100, false);
    rig.settle();
    ASSERT_TRUE (page->getCommitButton().isEnabled());
    rig.synth.clearReceived();

    rig.multis().selectMultiForEditing (12);
    EXPECT_TRUE (partChanges().empty());   // the notifications come later, from the loop
    settle();

    // Part changes come only from the three sliders whose shown value the new multi changes:
    // transpose 30 for part 1, low key 10 for part 3, pan 0 for part 7. Line output and delay
    // enable are buttons and send none.
    const std::vector<Bytes> expected { partChange (1, 6, 30), partChange (3, 8, 10), partChange (7, 3, 0) };
    EXPECT_EQ (partChanges(), expected);
    EXPECT_EQ (rig.received (SysEx::multiDump).size(), 1u);
    EXPECT_EQ (multiEditBuffer, multi);
    EXPECT_FALSE (rig.multis().isEditBufferDirty());
    EXPECT_FALSE (page->getCommitButton().isEnabled());
    EXPECT_TRUE (page->getLineOutputButton (4, 2)->getToggleState());
    EXPECT_FALSE (page->getPartToggle (5, MultiRecord::delayEnable)->getToggleState());

    // Selecting it again changes no shown value and so sends no part change.
    rig.synth.clearReceived();
    rig.multis().selectMultiForEditing (12);
    settle();
    EXPECT_TRUE (partChanges().empty());
}

TEST_F (PageFixture, SliderEditsStoreAndSendTheFieldValue)
{
    struct Case { int part, field; double shown; int stored; };

    // Each shown value is turned back into its stored value before storing and sending: pan −10 +
    // 64 = 54, transpose −12 + 24 = 12, detune 63 + 64 = 127.
    const Case cases[] = {
        { 0, MultiRecord::midiChannel, 15.0, 15 }, { 1, MultiRecord::finalLevel, 90.0, 90 },
        { 2, MultiRecord::postFxPan, -10.0, 54 },  { 3, MultiRecord::patchBank, 2.0, 2 },
        { 4, MultiRecord::patchNumber, 127.0, 127 }, { 5, MultiRecord::transpose, -12.0, 12 },
        { 6, MultiRecord::detune, 63.0, 127 },     { 7, MultiRecord::lowKey, 48.0, 48 },
        { 7, MultiRecord::highKey, 100.0, 100 },
    };

    std::vector<Bytes> expected;

    for (const auto& c : cases)
    {
        // A synchronous notification stores the value at once, as the check below shows before any
        // settling; the messages are compared only after settle().
        page->getPartSlider (c.part, c.field)->setValue (c.shown, juce::sendNotificationSync);
        expected.push_back (partChange (c.part, c.field, c.stored));
        EXPECT_EQ (multiEditBuffer.get (c.part, c.field), c.stored) << "field " << c.field;
    }

    settle();
    EXPECT_EQ (partChanges(), expected);
    EXPECT_TRUE (rig.multis().isEditBufferDirty());
    EXPECT_TRUE (page->getCommitButton().isEnabled());
}

TEST_F (PageFixture, PartSlidersShowAndReadChannelsBankLettersAndNotes)
{
    // Channels count from 0 and print one higher, with 16 printing "Off". Bank 1 prints "B". Note
    // 60 prints "C4" padded with two spaces.
    page->setPartControl (2, MultiRecord::midiChannel, 16);
    page->setPartControl (2, MultiRecord::patchBank, 1);
    page->setPartControl (2, MultiRecord::lowKey, 60);
    EXPECT_EQ (page->getPartSlider (2, MultiRecord::midiChannel)->getTextFromValue (16.0), "Off");
    EXPECT_EQ (page->getPartSlider (2, MultiRecord::midiChannel)->getTextFromValue (0.0), "1");
    EXPECT_EQ (page->getPartSlider (2, MultiRecord::patchBank)->getTextFromValue (1.0), "B");
    EXPECT_EQ (page->getPartSlider (2, MultiRecord::lowKey)->getTextFromValue (60.0), "C4  ");
    settle();
    rig.synth.clearReceived();

    struct Case { int field; const char* typed; int stored; };
    // Typed text is read back the same way: channel "5" stores 4, bank letter "c" in lower case
    // stores 2, "C#4" one above C4's 60 stores 61, and "C8" stores 108.
    const Case cases[] = { { MultiRecord::midiChannel, "5", 4 }, { MultiRecord::patchBank, "c", 2 },
                           { MultiRecord::lowKey, "C#4", 61 }, { MultiRecord::highKey, "C8", 108 } };

    std::vector<Bytes> expected;

    for (const auto& c : cases)
    {
        // What the user types into the slider's own text box.
        auto* slider = page->getPartSlider (6, c.field);
        juce::Label* textBox = nullptr;

        // The slider's text box is found as a Label child; if there are several, the last one
        // found is used.
        for (auto* child : slider->getChildren())
            if (auto* label = dynamic_cast<juce::Label*> (child))
                textBox = label;

        ASSERT_NE (textBox, nullptr);
        textBox->setText (c.typed, juce::sendNotificationSync);
        expected.push_back (partChange (6, c.field, c.stored));
    }

    settle();
    EXPECT_EQ (partChanges(), expected);
}

TEST_F (PageFixture, TheLowKeyNeverGoesAboveTheUpKey)
{
    auto* lowKey = page->getPartSlider (3, MultiRecord::lowKey);
    auto* upKey = page->getPartSlider (3, MultiRecord::highKey);

    // The up key is set first to 60, so the later low key of 72 is pulled down to it.
    upKey->setValue (60, juce::sendNotificationSync);
    lowKey->setValue (72, juce::sendNotificationSync);
    settle();

    EXPECT_EQ (lowKey->getValue(), 60.0);
    // Both messages go out in the order the sliders moved, the clamped low key carrying 60 instead
    // of 72.
    EXPECT_EQ (partChanges(), (std::vector<Bytes> { partChange (3, 9, 60), partChange (3, 8, 60) }));
    EXPECT_EQ (multiEditBuffer.get (3, MultiRecord::lowKey), 60);

    // And the up key never below the low key.
    rig.synth.clearReceived();
    lowKey->setValue (40, juce::sendNotificationSync);
    upKey->setValue (30, juce::sendNotificationSync);
    settle();

    EXPECT_EQ (upKey->getValue(), 40.0);
    // The clamp works the other way too: the up key of 30 is raised to the low key's 40.
    EXPECT_EQ (partChanges(), (std::vector<Bytes> { partChange (3, 8, 40), partChange (3, 9, 40) }));
    EXPECT_EQ (multiEditBuffer.get (3, MultiRecord::highKey), 40);
}

TEST_F (PageFixture, AMultiWithCrossedKeysIsShownAndSentUncrossed)
{
    auto multi = defaultMulti;
    multi.set (2, MultiRecord::lowKey, 72);
    multi.set (2, MultiRecord::highKey, 60);
    multiBank[4] = multi;

    rig.multis().selectMultiForEditing (4);
    settle();

    // Any low-key change sent for part 2 must carry the uncrossed value, at most the high key's
    // 60. Bytes 6 and 7 are part and field; byte 8 is the value.
    for (const auto& message : partChanges())
    {
        if (message[6] == 2 && message[7] == MultiRecord::lowKey)
        {
            EXPECT_LE (message[8], 60);
        }
    }

    // Both show and store 60, so the pair is uncrossed in the edit multi as well as on screen.
    EXPECT_EQ (page->getPartSlider (2, MultiRecord::lowKey)->getValue(), 60.0);
    EXPECT_EQ (multiEditBuffer.get (2, MultiRecord::lowKey), 60);
    EXPECT_EQ (multiEditBuffer.get (2, MultiRecord::highKey), 60);
}

TEST_F (PageFixture, LineOutputButtonsAndTogglesSendTheirField)
{
    // Output A was on: switching it off by the group sends nothing of its own.
    click (*page->getLineOutputButton (5, 1));
    // Field 0 of part 5 gets value 1, the index of the clicked button; the group turning A off
    // adds no message.
    EXPECT_EQ (partChanges(), (std::vector<Bytes> { partChange (5, 0, 1) }));
    EXPECT_FALSE (page->getLineOutputButton (5, 0)->getToggleState());
    EXPECT_EQ (multiEditBuffer.get (5, MultiRecord::lineOutput), 1);
    EXPECT_TRUE (page->getCommitButton().isEnabled());

    // The button that is already on sends its value again.
    rig.synth.clearReceived();
    // Clicking the button that is already on still sends, so the same value can be pushed to the
    // synthesizer again.
    click (*page->getLineOutputButton (5, 1));
    EXPECT_EQ (partChanges(), (std::vector<Bytes> { partChange (5, 0, 1) }));

    rig.synth.clearReceived();
    click (*page->getPartToggle (0, MultiRecord::eqFormantEnable));
    click (*page->getPartToggle (0, MultiRecord::eqFormantEnable));
    click (*page->getPartToggle (7, MultiRecord::volumeReceive));
    // Each toggle click flips the stored value and sends it: part 0's eq/formant goes to 0 then
    // back to 1, and part 7's volume receive goes from 1 to 0.
    EXPECT_EQ (partChanges(), (std::vector<Bytes> { partChange (0, 12, 0), partChange (0, 12, 1), partChange (7, 11, 0) }));
    EXPECT_EQ (multiEditBuffer.get (7, MultiRecord::volumeReceive), 0);
}

TEST_F (PageFixture, TogglingAFieldOffMarksTheEditMultiChanged)
{
    ASSERT_FALSE (page->getCommitButton().isEnabled());
    click (*page->getPartToggle (0, MultiRecord::eqFormantEnable));

    EXPECT_EQ (partChanges(), (std::vector<Bytes> { partChange (0, 0x0C, 0) }));
    EXPECT_TRUE (rig.multis().isEditBufferDirty());
    EXPECT_TRUE (page->getCommitButton().isEnabled());
}

TEST_F (PageFixture, CommitWritesTheEditMultiIntoTheRememberedRow)
{
    rig.synth.dropReplies (-1);
    multiBank[20] = seededMulti (20);
    // Setting bank and patch through the sliders both dirties the edit multi and decides the name
    // request the commit sends.
    page->getPartSlider (0, MultiRecord::patchBank)->setValue (1, juce::sendNotificationSync);
    page->getPartSlider (0, MultiRecord::patchNumber)->setValue (7, juce::sendNotificationSync);
    settle();

    // Without a remembered row nothing happens.
    page->getBankList().selectRow (-1);
    // Row -1 means no remembered row: Commit stays enabled, slot 20 keeps its seed and no name
    // request goes out.
    click (page->getCommitButton());
    EXPECT_EQ (multiBank[20], seededMulti (20));
    EXPECT_TRUE (rig.received (SysEx::patchNameRequest).empty());
    EXPECT_TRUE (page->getCommitButton().isEnabled());

    // Commit writes to the row selected in the bank list, not to whichever slot the edit multi was
    // loaded from.
    page->getBankList().selectRow (20);
    click (page->getCommitButton());

    EXPECT_EQ (multiBank[20], multiEditBuffer);
    EXPECT_EQ (rig.multis().getMultiName (20), "Unknown");
    EXPECT_FALSE (rig.multis().isEditBufferDirty());
    EXPECT_FALSE (page->getCommitButton().isEnabled());
    // Bank 1 and patch 7 from the sliders come back as bytes 6 and 7 of the request.
    EXPECT_EQ (rig.received (SysEx::patchNameRequest),
               (std::vector<Bytes> { { 0xF0, 0x3E, 0x22, dev, 0x22, 0x00, 0x01, 0x07, 0xF7 } }));
}

TEST_F (PageFixture, DeleteResetsOrWithCtrlRemovesTheRememberedMulti)
{
    rig.synth.dropReplies (-1);

    // Both modes run on slot 5. Without Ctrl the slot is reset to the default. With Ctrl it is
    // removed: slots 6 to 127 move down one, leaving the default in 127. Slot 4 is untouched
    // either way.
    for (bool ctrl : { false, true })
    {
        SCOPED_TRACE (ctrl ? "remove" : "reset");

        for (int n = 0; n < numMultis; ++n)
            multiBank[(size_t) n] = seededMulti (n);

        rig.synth.clearReceived();
        ctrlHeld = ctrl;
        page->getBankList().selectRow (5);
        click (page->getDeleteButton());

        EXPECT_EQ (multiBank[4], seededMulti (4));
        EXPECT_EQ (multiBank[5], ctrl ? seededMulti (6) : defaultMulti);
        EXPECT_EQ (multiBank[126], ctrl ? seededMulti (127) : seededMulti (126));
        EXPECT_EQ (multiBank[127], ctrl ? defaultMulti : seededMulti (127));
        // Either way the default multi in its new slot gets exactly one name request.
        EXPECT_EQ (rig.received (SysEx::patchNameRequest),
                   (std::vector<Bytes> { { 0xF0, 0x3E, 0x22, dev, 0x22, 0x00, 0x00, 0x00, 0xF7 } }));
    }

    // With no remembered row nothing is deleted.
    for (int n = 0; n < numMultis; ++n)
        multiBank[(size_t) n] = seededMulti (n);

    rig.synth.clearReceived();
    // With row -1 nothing is deleted and nothing is sent.
    page->getBankList().selectRow (-1);
    click (page->getDeleteButton());

    for (int n = 0; n < numMultis; ++n)
        ASSERT_EQ (multiBank[(size_t) n], seededMulti (n));

    EXPECT_TRUE (rig.synth.getReceived().empty());
}

TEST_F (PageFixture, WithoutAReaderOfItsOwnDeleteReadsTheFrameworksModifiers)
{
    rig.synth.dropReplies (-1);
    // With no injected reader, the page falls back to the framework's current modifier keys.
    page->setCtrlKeyReader (nullptr);

    for (int n = 0; n < numMultis; ++n)
        multiBank[(size_t) n] = seededMulti (n);

    juce::ModifierKeys::currentModifiers = juce::ModifierKeys (juce::ModifierKeys::ctrlModifier);
    page->getBankList().selectRow (5);
    click (page->getDeleteButton());
    // Restored right away so the process-wide modifier state does not leak into later tests.
    juce::ModifierKeys::currentModifiers = juce::ModifierKeys();

    EXPECT_EQ (multiBank[5], seededMulti (6));
    EXPECT_EQ (multiBank[127], defaultMulti);
}

TEST_F (PageFixture, GetAndPutAskFirstAndActOnlyOnOk)
{
    struct Case { juce::TextButton& button; const char* title; const char* message; const char* okText; juce::uint8 type; };

    const Case cases[] = {
        { page->getGetButton(), "Get Multis from Vorsel",
          "This will overwrite all the Editor Multis.\nMIDI Out from Vorsel must be connected and selected.\n\nOK to proceed?",
          "Yes, replace Editor Multis", SysEx::multiDumpRequest },
        { page->getPutButton(), "Put all Multis to Vorsel",
          "This will overwrite all Multis on Vorsel.\n\nPlease confirm you want to overwrite these Multis.",
          "Yes, overwrite Vorsel Multis", SysEx::multiDump },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.title);
        rig.synth.clearReceived();
        dialogs.clear();

        // Cancel first: the box must still show its title, message and button texts, while nothing
        // is sent.
        dialogs.answerOkCancel (false);
        click (c.button);

        const auto* box = dialogs.last (ScriptedDialogs::Kind::okCancelBox);
        ASSERT_NE (box, nullptr);
        EXPECT_EQ (box->icon, juce::MessageBoxIconType::QuestionIcon);
        EXPECT_EQ (box->title, c.title);
        EXPECT_EQ (box->message, c.message);
        EXPECT_EQ (box->buttons, juce::StringArray (c.okText, "Cancel"));
        EXPECT_TRUE (rig.synth.getReceived().empty());

        dialogs.answerOkCancel (true);
        click (c.button);
        // Once confirmed, the page sends 128 messages over time, so the test pumps until all have
        // arrived before comparing.
        EXPECT_TRUE (pumpUntil ([&] { return rig.received (c.type).size() >= 128; }));
        settle();

        const auto sent = rig.received (c.type);
        ASSERT_EQ (sent.size(), 128u);

        for (int n = 0; n < numMultis; ++n)
        {
            // Each message is addressed to its own slot, with location bytes 0x00 and n.
            EXPECT_EQ (sent[(size_t) n][SysEx::location1Offset], 0x00);
            EXPECT_EQ (sent[(size_t) n][SysEx::location2Offset], n);
        }
    }
}

TEST_F (PageFixture, AConfirmationAnsweredAfterThePageIsGoneDoesNothing)
{
    dialogs.answerOkCancel (true);
    // The click opens the confirmation box; the page is destroyed before the scripted OK reaches
    // it.
    page->getPutButton().triggerClick();
    // Runs after the click has opened the box and before the box answers.
    juce::MessageManager::callAsync ([this] { page.reset(); });
    settle();

    // The box was shown once, yet its OK finds no page and sends neither dumps nor requests.
    EXPECT_EQ (dialogs.count (ScriptedDialogs::Kind::okCancelBox), 1);
    EXPECT_EQ (page, nullptr);

    EXPECT_TRUE (rig.synth.getReceived().empty());
}

TEST_F (PageFixture, SaveWritesTheBankToTheChosenFile)
{
    // Only a file name: the file does not exist until a save writes it.
    const auto file = juce::File::createTempFile ("syx");
    multiBank[3] = seededMulti (3);

    click (page->getSaveButton());   // cancelled: nothing written
    EXPECT_FALSE (file.exists());

    dialogs.chooseFile (file);
    click (page->getSaveButton());

    const auto* chooser = dialogs.last (ScriptedDialogs::Kind::saveChooser);
    ASSERT_NE (chooser, nullptr);
    EXPECT_EQ (chooser->title, "Choose a file to save Editor Multis to");
    EXPECT_EQ (chooser->filePatterns, "*.syx");
    EXPECT_EQ (chooser->initialLocation, juce::File::getCurrentWorkingDirectory());

    const auto content = readAll (file);
    file.deleteFile();
    // 128 messages of 138 bytes each: 128 × 138 = 17664.
    ASSERT_EQ (content.size(), 17664u);

    for (int n = 0; n < numMultis; ++n)
    {
        const Bytes message (content.begin() + n * 138, content.begin() + (n + 1) * 138);
        // Each saved message carries the device ID and its slot number, with slot 3 holding the
        // seeded multi and every other slot the default.
        ASSERT_EQ (message, fileDump (dev, (juce::uint8) n, n == 3 ? seededMulti (3) : defaultMulti)) << n;
    }

    EXPECT_EQ (dialogs.count (ScriptedDialogs::Kind::messageBox), 0);
    EXPECT_TRUE (rig.synth.getReceived().empty());
}

TEST_F (PageFixture, LoadReadsTheChosenFileIntoTheBank)
{
    rig.synth.dropReplies (-1);
    const auto file = juce::File::createTempFile ("syx");
    Bytes content;

    for (int n = 0; n < numMultis; ++n)
    {
        // Written with device ID 5 and locations reversed, 127 − n, yet slot n is expected to hold
        // seededMulti(n). The load fills slots in file order and ignores both bytes.
        const auto dump = fileDump (5, (juce::uint8) (127 - n), seededMulti (n));
        content.insert (content.end(), dump.begin(), dump.end());
    }

    ASSERT_TRUE (file.replaceWithData (content.data(), content.size()));

    click (page->getLoadButton());   // cancelled: nothing read
    // No file was chosen, so the bank and the traffic stay as they were.
    EXPECT_EQ (multiBank[0], defaultMulti);
    EXPECT_TRUE (rig.synth.getReceived().empty());

    dialogs.chooseFile (file);
    click (page->getLoadButton());
    file.deleteFile();

    const auto* chooser = dialogs.last (ScriptedDialogs::Kind::openChooser);
    ASSERT_NE (chooser, nullptr);
    EXPECT_EQ (chooser->title, "Choose Vorsel SysEx Multi file to open");
    EXPECT_EQ (chooser->filePatterns, "*.syx");
    EXPECT_EQ (chooser->initialLocation, juce::File::getCurrentWorkingDirectory());

    for (int n = 0; n < numMultis; ++n)
        ASSERT_EQ (multiBank[(size_t) n], seededMulti (n)) << n;

    // One name request per loaded slot, 128 in all.
    EXPECT_EQ (rig.received (SysEx::patchNameRequest).size(), 128u);

    // The edit multi and the page are not touched by a load.
    EXPECT_EQ (multiEditBuffer, defaultMulti);
    EXPECT_TRUE (partChanges().empty());
}

TEST_F (PageFixture, LoadingAFileThatCannotBeOpenedShowsTheLoadersBox)
{
    // A path in a missing directory, so opening fails and the loader's own message box appears.
    dialogs.chooseFile (juce::File ("/nonexistent/dir/bank.syx"));
    click (page->getLoadButton());

    const auto* box = dialogs.last (ScriptedDialogs::Kind::messageBox);
    ASSERT_NE (box, nullptr);
    EXPECT_EQ (box->title, "File Chooser...");
    EXPECT_EQ (box->message, "Could not open file");
}
