/*
 * Google Test cases for the patch editor page, run against a simulated synthesizer. Each test
 * builds the page through the PatchPage fixture, acts on its controls the way a user would, and
 * pumps the message loop so that posted clicks, scripted dialog answers and synthesizer replies
 * can arrive. The tests then check the SysEx messages the synthesizer received, the shared editor
 * banks and edit buffer, and what the page shows. ScriptedDialogs stands between the page and
 * every box or file chooser. It hands back queued answers and records each request so its title,
 * text and layout can be checked.
 */
#include "PatchTestRig.h"
#include "ScriptedDialogs.h"
#include "TestHelpers.h"

#include "pages/CtrlKey.h"
#include "pages/PatchEditorPage.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
    // Builds the parameter-change message the page is expected to send. Parameter numbers above
    // 127 are split over two data bytes, and the default device 17 equals the 0x11 that appears in
    // the other expected messages below.
    Bytes parameterChange (int parameter, int value, int part = 0, int device = 17)
    {
        // The high bits of the parameter share a byte with the part in its upper nibble, and the
        // low seven bits go in the next byte. For example, parameter 179 gives 179 >> 7 = 1 and
        // 179 & 0x7F = 51, so the two bytes are 0x01 and 0x33. Parameter 200 gives 0x01 and 0x48.
        return bytesOf ({ 0xF0, 0x3E, 0x22, device, 0x10, 0x00, (part << 4) | (parameter >> 7), parameter & 0x7F,
                          value, 0xF7 });
    }

    using Kind = ScriptedDialogs::Kind;

    /** A patch page on a content component wired to the simulated synthesizer, with
        scripted dialogs and banks whose every slot differs. */
    struct PatchPage : ::testing::Test
    {
        // Every slot of both editor banks is filled with a distinct record. A test can then tell
        // which bank and slot an operation touched, and bank B's records never equal bank A's.
        PatchPage()
        {
            for (int n = 0; n < patchesPerBank; ++n)
            {
                // Bank A slot n holds record n, and bank B slot n holds record 200 + n. Later
                // expectations such as taggedRecord (209) rely on this.
                editorBanks[0][(size_t) n] = taggedRecord (n);
                editorBanks[1][(size_t) n] = taggedRecord (200 + n);
            }

            // The page is handed the rig's patch object. The FillsItsSlotWhileItLives test shows
            // that the page registers itself there for as long as it exists.
            page = std::make_unique<PatchEditorPage> (&rig.patches());
            page->setSize (1262, 720);
            // Building and sizing the page can send messages. They are discarded here so that each
            // test starts with an empty receive queue.
            rig.takeReceived();
        }

        ~PatchPage() override
        {
            // Destroys the page in the destructor body, before the rig and dialogs members,
            // because the page still points into the rig's patch object.
            page.reset();
        }

        /** Lets the answers of the asynchronous boxes arrive. */
        void answerBoxes() { EXPECT_TRUE (pumpPosted()); }

        /** Waits until the synthesizer holds this many messages and takes them. */
        std::vector<Bytes> takeReceived (size_t count)
        {
            // Messages reach the simulated synthesizer asynchronously, so this pumps until at
            // least count have arrived. It then takes every received message, which can be more
            // than count.
            pumpUntil ([&] { return rig.synth.getNumReceived() >= count; });
            return rig.takeReceived();
        }

        // Declared first, so the scripted dialogs exist before the page is built and outlive it.
        ScriptedDialogs dialogs;
        PatchRig rig;
        std::unique_ptr<PatchEditorPage> page;
    };

    // Gives each test its own scratch folder, named with a fresh Uuid so runs cannot collide. The
    // folder and everything written into it are removed when the object goes out of scope.
    struct TempDirectory
    {
        TempDirectory()  { directory.createDirectory(); }
        ~TempDirectory() { directory.deleteRecursively(); }

        juce::File directory = juce::File::getSpecialLocation (juce::File::tempDirectory)
                                   .getChildFile ("PatchEditorPageTest-" + juce::Uuid().toString());
    };
}

//==============================================================================
TEST_F (PatchPage, FillsItsSlotWhileItLives)
{
    // The page's slot in the patch object is set while the page lives and is cleared to null when
    // it is destroyed, which is the ordering the fixture destructor depends on.
    EXPECT_EQ (rig.patches().patchPage, page.get());
    page.reset();
    EXPECT_EQ (rig.patches().patchPage, nullptr);
}

TEST_F (PatchPage, FixedTextsAndTooltips)
{
    struct Case { juce::Button* button; const char* text; const char* tooltip; };
    const Case cases[] = {
        { &page->getLoadBankAButton(), "Load Patch Bank", "Load a Bank of Patches into Editor Bank A" },
        { &page->getLoadBankBButton(), "Load Patch Bank", "Load a Bank of Patches into Editor Bank B" },
        { &page->getSaveBankAButton(), "Save Editor Bank A", "Save all Patches from Editor Bank A" },
        { &page->getSaveBankBButton(), "Save Editor Bank B", "Save all Patches from Editor Bank B" },
        { &page->getGetBankAButton(), "Get Bank from Vorsel", "Get Bank A from Vorsel and place it in Editor Bank A" },
        { &page->getPutBankBButton(), "Put Bank to Vorsel",
          "Put the Patches from Editor Bank B to Vorsel Bank A\nThis is the only Editor operation that updates Vorsel's Patches." },
        { &page->getInitBankAButton(), "Initialise Editor Bank A", "Set all the Patches in Editor Bank A to Init Patch" },
        { &page->getInitBankBButton(), "Initialise Editor Bank B", "Set all the Patches in Editor Bank B to Init Patch" },
        { &page->getDeleteButton(), "Delete", "Delete Patch - hold CTRL to delete and remove Patch" },
        { &page->getInitPatchButton(), "Initialise Patch",
          "Sets all Patch parameters to their defaults.\nUse this for creating a new Patch from scratch." },
        { &page->getCommitButton(), "Commit Changes",
          "Commits changes to the currently selected Patch. This doesn't\nneed to be the original Patch.\nOptionally, writes Patch to Vorsel." },
        { &page->getSyncButton(), "Sync from Synth", "Fetches the current Edit Buffer from Vorsel" },
    };

    // The button text is checked as well as the tooltip. The tooltip failure message names the
    // button text because several buttons share a caption.
    for (const auto& c : cases)
    {
        EXPECT_EQ (c.button->getButtonText(), juce::String (c.text));
        EXPECT_EQ (c.button->getTooltip(), juce::String (c.tooltip)) << c.text;
    }

    EXPECT_EQ (page->getExportButton().getTooltip(), "Export Selected Patch and Save to HDD");
    EXPECT_EQ (page->getTargetBankCombo().getTooltip(),
               "Select the Vorsel Patch Bank for Get/Put operations\nYou can Get any Bank but only Put to RAM Banks.");
    EXPECT_EQ (page->getNameEditor().getTooltip(),
               "Set the Patch Name here, hit return to complete.\nA Patch Name can be up to 22 characters long.");
    EXPECT_EQ (page->getCategoryCombo().getTooltip(),
               "Assign a category to the Patch here.\nYou can filter by category on Vorsel.");

    // The captions are gathered only from the page's direct children that are labels. The exact
    // count of 13 therefore also rules out any extra or duplicated caption.
    juce::StringArray captions;

    for (auto* child : page->getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child))
            captions.add (label->getText());

    EXPECT_EQ (captions.size(), 13);

    for (auto* text : { "Voice Mode", "Key Mode", "Aux Oscillator Mode", "Bend\nRange", "Dual Mode\nDetune", "Panorama",
                        "Patch\nLevel", "Portamento", "Editor Patch Bank A", "Editor Patch Bank B",
                        "Target Synth Patch Bank", "Patch Name & Category", "Vorsel Module Configuration" })
        EXPECT_TRUE (captions.contains (text)) << text;

    const juce::StringArray voiceModes { "Wavetable", "Dual Mode Wavetable", "Dual Filters Wavetable", "Hypersaw (6-osc)",
                                         "Dual Mode Hypersaw (12-osc)" };

    for (int i = 0; i < voiceModes.size(); ++i)
        EXPECT_EQ (page->getVoiceModeCombo().getItemText (i), voiceModes[i]);

    EXPECT_EQ (page->getKeyModeCombo().getItemText (0), "Polyphonic Play");
    EXPECT_EQ (page->getKeyModeCombo().getItemText (1), "Monophonic Play");
    EXPECT_EQ (page->getAuxOscModeCombo().getItemText (0), "Noise Generator");
    EXPECT_EQ (page->getAuxOscModeCombo().getItemText (1), "Wavetable Ring Modulator");
    // The category combo has 20 items, so a category value at or above 20 has no matching item
    // (see RefreshShowsEveryVoiceControlWithoutSending).
    EXPECT_EQ (page->getCategoryCombo().getNumItems(), 20);
    EXPECT_EQ (page->getTargetBankCombo().getItemText (0), "Bank A\t(RAM)");
    EXPECT_EQ (page->getTargetBankCombo().getItemText (6), "Bank G\t(RAM)");
    EXPECT_EQ (page->getTargetBankCombo().getItemText (7), "Bank H\t(Flash ROM)");
    // Item ids run one above their index, so the eighth item, the first Flash ROM bank, has id 8.
    // Id 1, bank A, is selected when the page opens.
    EXPECT_EQ (page->getTargetBankCombo().getItemId (7), 8);
    EXPECT_EQ (page->getTargetBankCombo().getNumItems(), 16);
    EXPECT_EQ (page->getTargetBankCombo().getSelectedId(), 1);
}

// Formatted texts must read the same on Linux and Windows, whose printf reads %s differently.
TEST_F (PatchPage, EveryTargetBankItemNamesItsLetterAndMemory)
{
    const juce::StringArray expected { "Bank A\t(RAM)", "Bank B\t(RAM)", "Bank C\t(RAM)", "Bank D\t(RAM)",
                                       "Bank E\t(RAM)", "Bank F\t(RAM)", "Bank G\t(RAM)",
                                       "Bank H\t(Flash ROM)", "Bank I\t(Flash ROM)", "Bank J\t(Flash ROM)",
                                       "Bank K\t(Flash ROM)", "Bank L\t(Flash ROM)", "Bank M\t(Flash ROM)",
                                       "Bank N\t(Flash ROM)", "Bank O\t(Flash ROM)", "Bank P\t(Flash ROM)" };
    auto& combo = page->getTargetBankCombo();
    ASSERT_EQ (combo.getNumItems(), expected.size());

    for (int i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ (combo.getItemText (i), expected[i]);
        // Later tests map a target id to a bank index by subtracting one, for example id 4 becomes
        // bank index 3 in the Get request.
        EXPECT_EQ (combo.getItemId (i), i + 1);
    }
}

TEST_F (PatchPage, ResizedPlacesListsBottomButtonsAndModuleArea)
{
    // At 1262 by 700, the bank lists run from y 132 for 540 pixels to 672. The row of 20-pixel
    // bottom buttons then follows and ends 8 pixels above the bottom edge. The module area ends at
    // the same 692 (274 + 418).
    page->setSize (1262, 700);

    EXPECT_EQ (page->getBankListA().getBounds(), juce::Rectangle<int> (0, 132, 240, 540));
    EXPECT_EQ (page->getInitBankAButton().getBounds(), juce::Rectangle<int> (8, 672, 184, 20));
    EXPECT_EQ (page->getDeleteButton().getBounds(), juce::Rectangle<int> (198, 672, 76, 20));
    EXPECT_EQ (page->getBankListB().getBounds(), juce::Rectangle<int> (232, 132, 240, 540));
    EXPECT_EQ (page->getInitBankBButton().getBounds(), juce::Rectangle<int> (280, 672, 184, 20));
    EXPECT_EQ (page->getModuleArea()->getBounds(), juce::Rectangle<int> (470, 274, 792, 418));
    // The table inside a list is inset by 8 on every side: 240 - 16 = 224 wide and 540 - 16 = 524
    // high.
    EXPECT_EQ (page->getBankListA().getTable().getBounds(), juce::Rectangle<int> (8, 8, 224, 524));

    // At a height of 100 the space left for the lists and the module area would be negative, and
    // both heights clamp to 0 instead.
    page->setSize (1262, 100);
    EXPECT_EQ (page->getBankListA().getHeight(), 0);
    EXPECT_EQ (page->getModuleArea()->getHeight(), 0);
}

//==============================================================================
TEST_F (PatchPage, VoiceModeShownFromTheThreeStructureBytes)
{
    // h, d and f are written to parameters 4, 5 and 51. The table shows that several triples
    // select the same voice mode id, for example (1,1,0) and (1,1,1) both select 5, and (1,0,1)
    // and (2,0,0) both select 4.
    struct Case { int h, d, f; int id; bool auxEnabled, param8Enabled, param179Enabled; };
    const Case cases[] = {
        { 0, 1, 1, 3, true, true, true },
        { 0, 1, 0, 2, true, true, true },
        { 1, 1, 0, 5, false, true, false },
        { 1, 1, 1, 5, false, true, false },
        { 0, 0, 0, 1, true, false, false },
        { 0, 0, 1, 1, true, false, false },
        { 1, 0, 1, 4, false, false, false },
        { 2, 0, 0, 4, true, false, false },
    };

    // Every case sets all three parameters before refreshing. No case depends on the state left
    // over from the case before it.
    for (const auto& c : cases)
    {
        rig.patches().setParameter (4, c.h, true);
        rig.patches().setParameter (5, c.d, true);
        rig.patches().setParameter (51, c.f, true);
        // setParameter alone does not redraw the page here. The combo and the enabled states are
        // read only after refreshPages.
        rig.patches().refreshPages();

        EXPECT_EQ (page->getVoiceModeCombo().getSelectedId(), c.id) << c.h << c.d << c.f;
        // getVoiceMode is zero-based, one below the combo id, and the same index chooses the
        // picture.
        EXPECT_EQ (page->getVoiceMode(), c.id - 1);
        EXPECT_TRUE (page->getVoicePicture().getImage() == PatchEditorPage::getVoiceModeImage (c.id - 1));
        // The aux oscillator controls are enabled for every case except h = 1. The sliders for
        // parameters 8 and 179 follow the d and f values as the table lists them.
        EXPECT_EQ (page->getAuxOscModeCombo().isEnabled(), c.auxEnabled);
        EXPECT_EQ (page->getAuxOscModeCaption().isEnabled(), c.auxEnabled);
        EXPECT_EQ (page->getParam8Slider().isEnabled(), c.param8Enabled);
        EXPECT_EQ (page->getParam8Caption().isEnabled(), c.param8Enabled);
        EXPECT_EQ (page->getParam179Slider().isEnabled(), c.param179Enabled);
        EXPECT_EQ (page->getParam179Caption().isEnabled(), c.param179Enabled);
    }

    // Showing a voice mode from the stored bytes must never echo those bytes back to the
    // synthesizer.
    EXPECT_TRUE (rig.takeReceived().empty());
}

TEST_F (PatchPage, VoiceModePicturesAreDistinct480By128)
{
    for (int mode = 0; mode < PatchEditorPage::numVoiceModes; ++mode)
    {
        const auto image = PatchEditorPage::getVoiceModeImage (mode);
        EXPECT_EQ (image.getWidth(), 480);
        EXPECT_EQ (image.getHeight(), 128);

        // Each image is compared with every earlier one, so any two modes with the same picture
        // would fail.
        for (int other = 0; other < mode; ++other)
            EXPECT_FALSE (image == PatchEditorPage::getVoiceModeImage (other));
    }
}

// Each pair is a parameter and a stored value. For the combos the shown id is the value plus one:
// 19 → 1 shows id 2, 34 → 1 shows id 2, and 200 → 7 shows id 8.
TEST_F (PatchPage, RefreshShowsEveryVoiceControlWithoutSending)
{
    const std::pair<int, int> values[] = { { 2, 90 }, { 3, 17 }, { 6, 40 }, { 8, 33 }, { 179, 70 }, { 19, 1 }, { 34, 1 },
                                           { 200, 7 } };

    for (auto [parameter, value] : values)
        rig.patches().setParameter (parameter, value, true);

    rig.patches().refreshPages();

    EXPECT_EQ (page->getParam2Slider().getValue(), 90.0);
    EXPECT_EQ (page->getParam3Slider().getValue(), 17.0);
    // Handed over unclamped; the slider keeps it within its own range.
    EXPECT_EQ (page->getParam6Slider().getValue(), page->getParam6Slider().getMaximum());
    EXPECT_EQ (page->getParam8Slider().getValue(), 33.0);
    EXPECT_EQ (page->getParam179Slider().getValue(), 70.0);
    EXPECT_EQ (page->getKeyModeCombo().getSelectedId(), 2);
    EXPECT_EQ (page->getAuxOscModeCombo().getSelectedId(), 2);
    EXPECT_EQ (page->getCategoryCombo().getSelectedId(), 8);

    // A value without an item leaves the combo box empty.
    rig.patches().setParameter (200, 30, true);
    rig.patches().setParameter (19, 5, true);
    rig.patches().refreshPages();
    // A category of 30 would be id 31, beyond the 20 items, and key mode 5 would be id 6. Both
    // combos therefore end with nothing selected (id 0).
    EXPECT_EQ (page->getCategoryCombo().getSelectedId(), 0);
    EXPECT_EQ (page->getKeyModeCombo().getSelectedId(), 0);

    // Waits so that any message a refresh might post has time to arrive before checking that none
    // did.
    pumpFor (50);
    EXPECT_TRUE (rig.takeReceived().empty());
}

// The name lives in parameters 202 to 223, one character each, 22 in all.
TEST_F (PatchPage, NameShownTrimmedUpToAZeroByte)
{
    rig.patches().refreshPages();
    EXPECT_EQ (page->getNameEditor().getText(), "Default Patch Name");
    EXPECT_EQ (page->getPatchName(), "Default Patch Name");

    // Parameter 209 is the eighth name character (209 - 202 = 7). A zero there ends the name after
    // "Default", seven characters long.
    page->setParameterDisplay (209, 0);
    EXPECT_EQ (page->getNameEditor().getText(), "Default");

    const char* name = "  Lead   ";

    // The nine characters of the padded name are written, and the other 13 positions become spaces
    // (32). Position 209 is overwritten as well, so the earlier zero no longer cuts the name.
    // Leading and trailing blanks are trimmed from what is shown.
    for (int i = 0; i < 22; ++i)
        page->setParameterDisplay (202 + i, i < 9 ? name[i] : 32);

    EXPECT_EQ (page->getNameEditor().getText(), "Lead");
    EXPECT_TRUE (rig.takeReceived().empty());
}

//==============================================================================
TEST_F (PatchPage, VoiceModeChoiceSendsAllThreeStructureBytes)
{
    struct Case { int id; int h, d, f; };
    // Id 4 appears twice to show that choosing a mode whose bytes are already stored still sends
    // all three.
    const Case cases[] = { { 4, 1, 0, 0 }, { 4, 1, 0, 0 }, { 3, 0, 1, 1 }, { 5, 1, 1, 0 }, { 2, 0, 1, 0 }, { 1, 0, 0, 0 } };

    for (const auto& c : cases)
    {
        // The selector shows another mode, as the user opens it; the bytes may already hold this one.
        page->getVoiceModeCombo().setSelectedId (c.id == 1 ? 2 : 1, juce::dontSendNotification);
        // Because the combo was first moved to another id without notification, this call is a
        // real change and fires the handler synchronously. The handler sends every byte at once.
        page->getVoiceModeCombo().setSelectedId (c.id, juce::sendNotificationSync);

        // The three bytes always arrive in the order 4, 5, 51. The edit buffer is updated to the
        // same values.
        EXPECT_EQ (rig.takeReceived(), (std::vector<Bytes> { parameterChange (4, c.h), parameterChange (5, c.d),
                                                             parameterChange (51, c.f) })) << c.id;
        EXPECT_EQ (patchEditBuffer[4], c.h);
        EXPECT_EQ (patchEditBuffer[5], c.d);
        EXPECT_EQ (patchEditBuffer[51], c.f);
        EXPECT_EQ (page->getVoiceMode(), c.id - 1);
        EXPECT_TRUE (page->getVoicePicture().getImage() == PatchEditorPage::getVoiceModeImage (c.id - 1));
    }
}

TEST_F (PatchPage, KeyModeMonophonicSwitchesTheArpeggiatorOffFirst)
{
    // Choosing monophonic play sends parameter 11 as 0 before parameter 19 as 1. Going back to
    // polyphonic sends only parameter 19.
    page->getKeyModeCombo().setSelectedId (2, juce::sendNotificationSync);
    EXPECT_EQ (rig.takeReceived(), (std::vector<Bytes> { parameterChange (11, 0), parameterChange (19, 1) }));

    page->getKeyModeCombo().setSelectedId (1, juce::sendNotificationSync);
    EXPECT_EQ (rig.takeReceived(), std::vector<Bytes> { parameterChange (19, 0) });

    // Switching the arpeggiator on shows polyphonic play, without sending.
    page->getKeyModeCombo().setSelectedId (2, juce::dontSendNotification);
    // With the combo silently showing monophonic, turning parameter 11 on makes the page show
    // polyphonic again while sending nothing itself.
    rig.patches().setParameter (11, 1, true);
    EXPECT_EQ (page->getKeyModeCombo().getSelectedId(), 1);
    EXPECT_TRUE (rig.takeReceived().empty());
}

TEST_F (PatchPage, CombosAndSlidersSendTheirParameter)
{
    page->getAuxOscModeCombo().setSelectedId (2, juce::sendNotificationSync);
    page->getCategoryCombo().setSelectedId (5, juce::sendNotificationSync);
    page->getParam2Slider().setValue (100, juce::sendNotificationSync);
    page->getParam3Slider().setValue (12, juce::sendNotificationSync);
    page->getParam6Slider().setValue (7, juce::sendNotificationSync);
    page->getParam8Slider().setValue (20, juce::sendNotificationSync);
    page->getParam179Slider().setValue (77, juce::sendNotificationSync);

    // The combos send id - 1 as the value: aux id 2 becomes 1 and category id 5 becomes 4. The
    // sliders send their value as is. The messages arrive in the order the controls were changed.
    EXPECT_EQ (rig.takeReceived(), (std::vector<Bytes> { parameterChange (34, 1), parameterChange (200, 4),
                                                         parameterChange (2, 100), parameterChange (3, 12),
                                                         parameterChange (6, 7), parameterChange (8, 20),
                                                         parameterChange (179, 77) }));
    EXPECT_EQ (patchEditBuffer[179], 77);
    EXPECT_EQ (patchEditBuffer[200], 4);
}

TEST_F (PatchPage, ChangedNameIsSentAsTwentyTwoBlankPaddedBytesOnce)
{
    rig.patches().refreshPages();
    auto& editor = page->getNameEditor();

    // The text is set without notification, so only the Return key below commits it.
    editor.setText ("  Pad 1  ", false);
    editor.keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    pumpUntil ([&] { return rig.synth.getNumReceived() >= 22; });

    std::vector<Bytes> expected;
    // The sent name is the text with leading blanks removed and then padded with spaces to exactly
    // 22 bytes, one message per character from 202 to 223.
    const std::string padded ("Pad 1                 ");

    for (size_t i = 0; i < 22; ++i)
        expected.push_back (parameterChange (202 + (int) i, padded[i]));

    EXPECT_EQ (rig.takeReceived(), expected);
    EXPECT_EQ (editor.getText(), juce::String ("Pad 1"));
    EXPECT_EQ (page->getPatchName(), juce::String ("Pad 1"));

    // A second Return, and then a focus loss on text that trims to the same name, must send
    // nothing. A name is sent only when it differs from the one already committed.
    editor.keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    editor.setText (" Pad 1", false);
    editor.focusLost (juce::Component::focusChangedByMouseClick);
    pumpFor (50);
    EXPECT_TRUE (rig.takeReceived().empty());
}

TEST_F (PatchPage, NameEditorTakesTwentyTwoPrintableCharacters)
{
    auto& editor = page->getNameEditor();
    editor.setText ({}, false);
    // The non-ASCII character and the tab are dropped. Of the remaining 36 characters only the
    // first 22 are kept: "Bass" (4) + ten digits + "abcdefgh" (8).
    editor.insertTextAtCaret (juce::String::fromUTF8 ("Bass\xc3\xa9\t0123456789abcdefghijklmnop"));

    EXPECT_EQ (editor.getText(), "Bass0123456789abcdefgh");
}

TEST_F (PatchPage, TargetBankSetsGetAndPutTooltipsAndEnablesPutOnlyForRam)
{
    auto& combo = page->getTargetBankCombo();

    // Id 8 is the first Flash ROM bank, so both Put buttons are disabled and their tooltips
    // explain why. Get stays available and its tooltip names the chosen letter.
    combo.setSelectedId (8, juce::sendNotificationSync);
    EXPECT_FALSE (page->getPutBankAButton().isEnabled());
    EXPECT_FALSE (page->getPutBankBButton().isEnabled());
    EXPECT_EQ (page->getPutBankAButton().getTooltip(), "Please select a Vorsel RAM Bank to enable this");
    EXPECT_EQ (page->getPutBankBButton().getTooltip(), "Please select a Vorsel RAM Bank to enable this");
    EXPECT_EQ (page->getGetBankBButton().getTooltip(), "Get Bank H from Vorsel and place it in Editor Bank B");

    // Id 7, bank G, is the last RAM bank and enables Put again.
    combo.setSelectedId (7, juce::sendNotificationSync);
    EXPECT_TRUE (page->getPutBankAButton().isEnabled());
    EXPECT_TRUE (page->getPutBankBButton().isEnabled());
    EXPECT_EQ (page->getPutBankAButton().getTooltip(),
               "Put the Patches from Editor Bank A to Vorsel Bank G\nThis is the only Editor operation that updates Vorsel's Patches.");
    EXPECT_EQ (page->getGetBankAButton().getTooltip(), "Get Bank G from Vorsel and place it in Editor Bank A");
    EXPECT_TRUE (rig.takeReceived().empty());
}

TEST_F (PatchPage, CommitButtonFollowsTheChangedFlag)
{
    // Selecting a slot for editing clears the changed flag, so Commit starts disabled.
    rig.patches().selectPatchForEditing (0, 3);
    EXPECT_FALSE (page->getCommitButton().isEnabled());

    // The value is chosen to differ from the current one so that the slider really changes and
    // marks the edit buffer as changed.
    page->getParam2Slider().setValue (page->getParam2Slider().getValue() == 5 ? 6 : 5, juce::sendNotificationSync);
    EXPECT_TRUE (page->getCommitButton().isEnabled());

    // Initialising the edit buffer clears the changed flag again and disables Commit.
    rig.patches().initialiseEditBuffer();
    EXPECT_FALSE (page->getCommitButton().isEnabled());
}

//==============================================================================
TEST_F (PatchPage, GetAsksWithThePendingBankAndRequestsItOnOk)
{
    page->getTargetBankCombo().setSelectedId (4, juce::sendNotificationSync);
    dialogs.answerOkCancel (true);
    // triggerClick posts the click, so the box only opens once the message loop is pumped.
    page->getGetBankBButton().triggerClick();
    pumpUntil ([&] { return dialogs.count (Kind::okCancelBox) == 1; });

    // The bank chosen when the button was clicked counts, not the one shown when answered.
    page->getTargetBankCombo().setSelectedId (2, juce::sendNotificationSync);

    // Exactly 128 requests are expected, one per patch. For target id 4 each carries bank index 3
    // and the patch number n.
    const auto sent = takeReceived (128);
    ASSERT_EQ (sent.size(), 128u);

    for (int n = 0; n < 128; ++n)
        EXPECT_EQ (sent[(size_t) n], bytesOf ({ 0xF0, 0x3E, 0x22, 0x11, 0x20, 0x00, 0x03, n, 0xF7 }));

    // The page records that the incoming dumps belong in editor bank B (index 1) before the
    // replies arrive.
    EXPECT_EQ (rig.patches().getDumpTargetBank(), 1);

    // The synthesizer's answers fill editor bank B and leave bank A alone.
    auto& memory = rig.synth.getPatchMemory();
    // True once every slot of editor bank B matches the synthesizer's bank 3, that is, once all
    // 128 replies have been stored.
    const auto holdsSynthBank = [&]
    {
        for (int n = 0; n < 128; ++n)
        {
            const auto patch = memory.getPatch (3, n);

            if (! std::equal (patch.begin(), patch.end(), editorBanks[1][(size_t) n].begin()))
                return false;
        }

        return true;
    };

    EXPECT_TRUE (pumpUntil (holdsSynthBank));
    // Slot 0 of bank A still holds its original record, so the replies went only into bank B.
    EXPECT_EQ (editorBanks[0][0], taggedRecord (0));

    const auto* box = dialogs.last (Kind::okCancelBox);
    ASSERT_NE (box, nullptr);
    EXPECT_EQ (box->icon, juce::MessageBoxIconType::QuestionIcon);
    EXPECT_EQ (box->title, "Get Patch Bank D from Vorsel");
    EXPECT_EQ (box->message, "This will overwrite all the Patches in Editor Bank B.\n"
                             "MIDI Out from Vorsel must be connected and selected.\n\nOK to proceed?");
    EXPECT_EQ (box->buttons, juce::StringArray ("Yes, replace Editor Bank B", "Cancel"));
}

TEST_F (PatchPage, PutAsksAndSendsTheEditorBankOnOkOnly)
{
    page->getTargetBankCombo().setSelectedId (3, juce::sendNotificationSync);
    // The first answer is Cancel. Pumping delivers it, and nothing may be sent.
    dialogs.answerOkCancel (false);
    page->getPutBankAButton().triggerClick();
    pumpUntil ([&] { return dialogs.count (Kind::okCancelBox) == 1; });
    answerBoxes();
    EXPECT_TRUE (rig.takeReceived().empty());

    const auto* box = dialogs.last (Kind::okCancelBox);
    ASSERT_NE (box, nullptr);
    EXPECT_EQ (box->title, "Put Editor Bank A to Vorsel Bank C");
    EXPECT_EQ (box->message, "This will overwrite ALL the Patches in Vorsel's Bank C.\n\n"
                             "Please confirm you want to overwrite these Patches.");
    EXPECT_EQ (box->buttons, juce::StringArray ("Yes, Overwrite Bank", "Cancel"));

    // Now OK is queued. The same button sends all 128 patches of editor bank A to bank index 2
    // (C).
    dialogs.answerOkCancel (true);
    page->getPutBankAButton().triggerClick();
    const auto sent = takeReceived (128);
    ASSERT_EQ (sent.size(), 128u);

    // Slot n of editor bank A holds record n, so each dump carries that record for patch n.
    for (int n = 0; n < 128; ++n)
        EXPECT_EQ (sent[(size_t) n], patchDump (0x11, 0x00, 0x02, (juce::uint8) n, taggedRecord (n)));

    // The synthesizer stores them, the last one included.
    EXPECT_TRUE (pumpUntil ([&]
    {
        const auto stored = rig.synth.getPatchMemory().getPatch (2, 127);
        return std::equal (stored.begin(), stored.end(), taggedRecord (127).begin());
    }));

    // Only after the last patch is confirmed stored is a middle slot checked.
    const auto stored = rig.synth.getPatchMemory().getPatch (2, 77);
    EXPECT_TRUE (std::equal (stored.begin(), stored.end(), taggedRecord (77).begin()));
}

TEST_F (PatchPage, EachBoxActsOnTheSynthesizerBankItNamed)
{
    // A put to bank C is asked; before it is answered the target becomes E and a second put
    // is asked. Confirming the first box writes bank C only.
    page->getTargetBankCombo().setSelectedId (3, juce::sendNotificationSync);
    // Answers are used in order: the first box is confirmed and the second is cancelled.
    dialogs.answerOkCancel (true);
    dialogs.answerOkCancel (false);
    page->getPutBankBButton().triggerClick();
    // Because triggerClick posts its click, the loop runs the first click with target C, then this
    // combo change to E, then the second click with target E.
    juce::MessageManager::callAsync ([this] { page->getTargetBankCombo().setSelectedId (5, juce::sendNotificationSync); });
    page->getPutBankBButton().triggerClick();

    // The 128 dumps must all come from the confirmed first box. The later pump leaves time for the
    // cancelled second box to send anything it should not.
    const auto sent = takeReceived (128);
    pumpFor (50);
    ASSERT_EQ (dialogs.count (Kind::okCancelBox), 2);
    EXPECT_EQ (dialogs.getRequests()[0].title, "Put Editor Bank B to Vorsel Bank C");
    EXPECT_EQ (dialogs.getRequests()[1].title, "Put Editor Bank B to Vorsel Bank E");
    ASSERT_EQ (sent.size(), 128u);

    // Every dump carries bank B's record (200 + n) and bank index 2 (C), never E.
    for (int n = 0; n < 128; ++n)
        EXPECT_EQ (sent[(size_t) n], patchDump (0x11, 0x00, 0x02, (juce::uint8) n, taggedRecord (200 + n)));

    EXPECT_TRUE (rig.takeReceived().empty());
}

TEST_F (PatchPage, InitialiseBankOnOkResetsItAndSelectsRowZero)
{
    // With no answer scripted, the box does not initialise the bank: slot 40 and the selected row
    // both stay as they were.
    page->getBankListB().selectRow (40);
    page->getInitBankBButton().triggerClick();
    pumpUntil ([&] { return dialogs.count (Kind::okCancelBox) == 1; });
    answerBoxes();
    EXPECT_EQ (editorBanks[1][40], taggedRecord (240));
    EXPECT_EQ (page->getBankListB().getLastRow(), 40);

    const auto* box = dialogs.last (Kind::okCancelBox);
    ASSERT_NE (box, nullptr);
    EXPECT_EQ (box->title, "Initialise Editor Bank B");
    EXPECT_EQ (box->message, "This will erase all the Patches in Editor Bank B.\n"
                             "Saved Banks and Banks on Vorsel won't be affected.\n\nOK to proceed?");
    EXPECT_EQ (box->buttons, juce::StringArray ("Yes, initialise Editor Bank B", "Cancel"));

    dialogs.answerOkCancel (true);
    page->getInitBankBButton().triggerClick();
    pumpUntil ([&] { return editorBanks[1][40] == defaultPatch; });

    // All 128 slots of bank B now hold the default patch. Bank A is untouched and the list moves
    // its selection to row 0.
    for (const auto& slot : editorBanks[1])
        EXPECT_EQ (slot, defaultPatch);

    EXPECT_EQ (editorBanks[0][40], taggedRecord (40));
    EXPECT_EQ (page->getBankListB().getLastRow(), 0);
    EXPECT_TRUE (page->getBankListB().getTable().isRowSelected (0));
    EXPECT_TRUE (rig.takeReceived().empty());
}

TEST_F (PatchPage, InitialisePatchOnOkLoadsTheDefaultsAndSendsThem)
{
    // Selecting slot 9 loads record 9 into the edit buffer and sends it. That message is discarded
    // so that only the initialise message is counted below.
    rig.patches().selectPatchForEditing (0, 9);
    rig.takeReceived();

    page->getInitPatchButton().triggerClick();
    pumpUntil ([&] { return dialogs.count (Kind::okCancelBox) == 1; });
    answerBoxes();
    // No answer was scripted, so the edit buffer still holds record 9.
    EXPECT_EQ (patchEditBuffer, taggedRecord (9));

    const auto* box = dialogs.last (Kind::okCancelBox);
    ASSERT_NE (box, nullptr);
    EXPECT_EQ (box->title, "Initialise this Patch?");
    EXPECT_EQ (box->message, "This will set all parameters in this Patch to their defaults.\n"
                             "Saved Patches and stored Patches on Vorsel won't be affected.\n\nOK to proceed?");
    EXPECT_EQ (box->buttons, juce::StringArray ("OK", "Cancel"));

    dialogs.answerOkCancel (true);
    page->getInitPatchButton().triggerClick();
    // On OK, exactly one dump of the default patch is sent, and the name editor shows the default
    // name.
    EXPECT_EQ (takeReceived (1), std::vector<Bytes> { patchDump (0x11, 0x00, 0x7F, 0x00, defaultPatch) });
    EXPECT_EQ (patchEditBuffer, defaultPatch);
    EXPECT_EQ (page->getNameEditor().getText(), "Default Patch Name");
}

TEST_F (PatchPage, AnswerAfterThePageIsGoneDoesNothing)
{
    dialogs.answerOkCancel (true);
    // The click is posted before the reset, so the box opens first and the page is destroyed
    // before its answer is delivered.
    page->getInitBankAButton().triggerClick();

    // The page goes after the box has opened and before the answer arrives.
    juce::MessageManager::callAsync ([this] { page.reset(); });
    pumpUntil ([&] { return page == nullptr; });
    answerBoxes();

    ASSERT_EQ (dialogs.count (Kind::okCancelBox), 1);

    // Answering OK after the page is gone must leave bank A unchanged.
    EXPECT_EQ (editorBanks[0][5], taggedRecord (5));
}

TEST_F (PatchPage, SyncAsksForTheEditBuffer)
{
    // One click sends exactly one request, which has no bank or patch data bytes of its own beyond
    // the fixed ones shown.
    page->getSyncButton().triggerClick();
    EXPECT_EQ (takeReceived (1), std::vector<Bytes> { bytesOf ({ 0xF0, 0x3E, 0x22, 0x11, 0x20, 0x00, 0x7F, 0x7F, 0xF7 }) });
}

//==============================================================================
TEST_F (PatchPage, DeleteActsOnListARowFirstWithoutAsking)
{
    // Rows are selected in both lists. Delete uses list A's row and ignores list B.
    page->getBankListA().selectRow (5);
    page->getBankListB().selectRow (9);

    {
        // The braces end each CTRL override before the next one begins.
        const CtrlKey::ScopedOverride ctrl (false);
        page->getDeleteButton().triggerClick();
        pumpUntil ([&] { return editorBanks[0][5] == defaultPatch; });
    }

    // A plain delete overwrites only the selected slot with the default patch, leaving slot 6 and
    // list B's slot 9 as they were.
    EXPECT_EQ (editorBanks[0][5], defaultPatch);
    EXPECT_EQ (editorBanks[0][6], taggedRecord (6));
    EXPECT_EQ (editorBanks[1][9], taggedRecord (209));

    {
        // With CTRL held the selected slot is removed instead.
        const CtrlKey::ScopedOverride ctrl (true);
        page->getDeleteButton().triggerClick();
        pumpUntil ([&] { return editorBanks[0][5] == taggedRecord (6); });
    }

    // Every slot after 5 moves up by one, so slot 5 now holds the record that was in slot 6.
    for (int n = 5; n < 127; ++n)
        EXPECT_EQ (editorBanks[0][(size_t) n], taggedRecord (n + 1)) << n;

    // The freed last slot (127) is filled with the default patch.
    EXPECT_EQ (editorBanks[0][127], defaultPatch);
    EXPECT_EQ (editorBanks[1][9], taggedRecord (209));
    EXPECT_TRUE (dialogs.getRequests().empty());
    EXPECT_TRUE (rig.takeReceived().empty());
}

TEST_F (PatchPage, DeleteExportAndCommitWithoutSelectionDoNothing)
{
    page->getBankListA().deselectAll();
    page->getBankListB().deselectAll();

    page->getDeleteButton().triggerClick();
    page->getExportButton().triggerClick();
    // Commit is forced on so that its click would act. With no row selected in either list it
    // still does nothing.
    page->getCommitButton().setEnabled (true);
    page->getCommitButton().triggerClick();
    pumpFor (50);

    EXPECT_TRUE (dialogs.getRequests().empty());

    for (int n = 0; n < 128; ++n)
        EXPECT_EQ (editorBanks[0][(size_t) n], taggedRecord (n));
}

TEST_F (PatchPage, ExportSavesTheSelectedPatchOfListB)
{
    TempDirectory temp;
    const auto file = temp.directory.getChildFile ("one.syx");

    page->getBankListA().deselectAll();
    page->getBankListB().selectRow (9);
    // The scripted file is handed to the next chooser only. The second export below therefore gets
    // a dismissed chooser.
    dialogs.chooseFile (file);
    page->getExportButton().triggerClick();
    pumpUntil ([&] { return file.existsAsFile(); });

    const auto* chooser = dialogs.last (Kind::saveChooser);
    ASSERT_NE (chooser, nullptr);
    EXPECT_EQ (chooser->title, "Choose a file to save the Patch to");
    EXPECT_EQ (chooser->filePatterns, "*.syx");
    EXPECT_EQ (chooser->initialLocation, juce::File::getCurrentWorkingDirectory());

    juce::MemoryBlock data;
    ASSERT_TRUE (file.loadFileAsData (data));
    // The file holds one single-patch dump of list B's row 9, which is record 209.
    EXPECT_EQ (Bytes ((const juce::uint8*) data.getData(), (const juce::uint8*) data.getData() + data.getSize()),
               patchDump (0x11, 0x00, 0x7F, 0x7F, taggedRecord (209)));

    // Dismissing the chooser writes nothing.
    file.deleteFile();
    page->getExportButton().triggerClick();
    pumpFor (50);
    EXPECT_FALSE (file.exists());
}

TEST_F (PatchPage, LoadAndSaveBanksThroughTheirChoosers)
{
    TempDirectory temp;
    const auto file = temp.directory.getChildFile ("bank.syx");

    dialogs.chooseFile (file);
    page->getSaveBankBButton().triggerClick();
    pumpUntil ([&] { return file.existsAsFile(); });
    // Saving a whole bank writes a file of exactly this size.
    EXPECT_EQ (file.getSize(), 29952);
    EXPECT_EQ (dialogs.last (Kind::saveChooser)->title, "Choose a file to save Editor Bank B to");

    // Row 50 is selected so that the load can be seen resetting the selection to row 0.
    page->getBankListA().selectRow (50);
    dialogs.chooseFile (file);
    page->getLoadBankAButton().triggerClick();
    pumpUntil ([&] { return editorBanks[0][0] == taggedRecord (200); });

    const auto* chooser = dialogs.last (Kind::openChooser);
    ASSERT_NE (chooser, nullptr);
    EXPECT_EQ (chooser->title, "Choose Vorsel SysEx file (Single or Bank) to open into Editor Bank A");
    EXPECT_EQ (chooser->filePatterns, "*.syx");

    for (int n = 0; n < 128; ++n)
        EXPECT_EQ (editorBanks[0][(size_t) n], taggedRecord (200 + n)) << n;

    // A successful bank load shows no message box.
    EXPECT_EQ (page->getBankListA().getLastRow(), 0);
    EXPECT_EQ (dialogs.count (Kind::messageBox), 0);

    // No file is scripted for this chooser, so the load does nothing and bank B keeps record 200
    // in slot 0.
    page->getLoadBankBButton().triggerClick();
    ASSERT_TRUE (pumpPosted());
    EXPECT_EQ (dialogs.last (Kind::openChooser)->title,
               "Choose Vorsel SysEx file (Single or Bank) to open into Editor Bank B");
    EXPECT_EQ (editorBanks[1][0], taggedRecord (200));
}

//==============================================================================
TEST_F (PatchPage, CommitToRamBankAsksAndWritesOnlyWhenTheOptionIsTicked)
{
    rig.patches().setParameter (2, 99, false);
    rig.takeReceived();
    const auto edited = patchEditBuffer;

    // Target id 3 (bank C) is a RAM bank, so the commit dialog offers the option to write as well.
    page->getTargetBankCombo().setSelectedId (3, juce::sendNotificationSync);
    page->getBankListA().deselectAll();
    page->getBankListB().selectRow (12);

    // The dialog is answered with result 1 (Commit Changes) after one click on the toggle, which
    // ticks the option.
    dialogs.answerModal (1, 1);
    page->getCommitButton().triggerClick();
    const auto sent = takeReceived (1);

    ASSERT_EQ (dialogs.count (Kind::modalDialog), 1);
    const auto* request = dialogs.last (Kind::modalDialog);
    EXPECT_EQ (request->icon, juce::MessageBoxIconType::QuestionIcon);
    EXPECT_EQ (request->title, "Commit Patch Changes");
    EXPECT_EQ (request->message, "Please confirm you want to commit changes to Patch 12 in Editor Bank B");
    EXPECT_EQ (request->buttons, juce::StringArray ("Commit Changes", "Cancel"));

    // The first button returns 1 and takes Return, and the second returns 0 and takes Escape. The
    // centres, the label and the toggle bounds fix the dialog's layout in a 520 by 220 box.
    const auto& modal = dialogs.getModalRequests().back();
    ASSERT_EQ (modal.buttons.size(), 2u);
    EXPECT_EQ (modal.buttons[0].result, 1);
    EXPECT_EQ (modal.buttons[0].shortcut, juce::KeyPress (juce::KeyPress::returnKey));
    EXPECT_EQ (modal.buttons[1].result, 0);
    EXPECT_EQ (modal.buttons[1].shortcut, juce::KeyPress (juce::KeyPress::escapeKey));
    EXPECT_EQ (modal.buttons[0].centre, juce::Point<int> (202, 168));
    EXPECT_EQ (modal.buttons[1].centre, juce::Point<int> (332, 168));
    EXPECT_EQ (modal.size, juce::Point<int> (520, 220));
    EXPECT_EQ (modal.labelTexts, juce::StringArray ("Select to also write Patch to Vorsel Patch C-12"));
    EXPECT_EQ (modal.labelBounds, (std::vector<juce::Rectangle<int>> { { 152, 104, 360, 22 } }));
    EXPECT_EQ (modal.toggleBounds, (std::vector<juce::Rectangle<int>> { { 126, 104, 22, 24 } }));

    // Committing stores the edit buffer in list B's row 12, clears the changed flag and disables
    // Commit.
    EXPECT_EQ (editorBanks[1][12], edited);
    EXPECT_FALSE (rig.patches().isEditBufferDirty());
    EXPECT_FALSE (page->getCommitButton().isEnabled());
    EXPECT_TRUE (page->getCommitAlsoWrite());
    // With the option ticked, one dump is sent to bank index 2 at patch 12 (0x0C).
    EXPECT_EQ (sent, std::vector<Bytes> { patchDump (0x11, 0x00, 0x02, 0x0C, edited) });

    EXPECT_TRUE (pumpUntil ([&]
    {
        const auto stored = rig.synth.getPatchMemory().getPatch (2, 12);
        return std::equal (stored.begin(), stored.end(), edited.begin());
    }));
}

TEST_F (PatchPage, CommitPaths)
{
    struct Case { int targetId, toggleClicks, result; bool stored; size_t sent; };
    // Each case is a target id, toggle clicks, dialog result, whether the slot is stored and how
    // many messages are expected. A message is sent only when the toggle ends ticked (an odd
    // number of clicks), the result is 1 and the target is RAM.
    const Case cases[] = {
        { 3, 0, 1, true, 0 },   // option not ticked
        { 3, 2, 1, true, 0 },   // ticked and unticked again
        { 3, 1, 0, false, 0 },  // cancelled
        { 8, 0, 1, true, 0 },   // a Flash ROM target: no option
        { 7, 1, 1, true, 1 },   // the last RAM bank
    };

    for (const auto& c : cases)
    {
        // Bank A is reset to defaults each time so that a match with the edit buffer proves a
        // commit happened in this case.
        for (auto& slot : editorBanks[0])
            slot = defaultPatch;

        // The value flips between 1 and 2, so the edit buffer always differs from the slot and is
        // marked as changed before each commit.
        rig.patches().setParameter (3, patchEditBuffer[3] == 1 ? 2 : 1, false);
        rig.takeReceived();

        page->getTargetBankCombo().setSelectedId (c.targetId, juce::sendNotificationSync);
        page->getBankListA().selectRow (5);
        page->getBankListB().selectRow (9);
        // Clearing past requests lets the count reach exactly 1 for this case's dialog.
        dialogs.clear();
        dialogs.answerModal (c.result, c.toggleClicks);
        page->getCommitButton().triggerClick();
        pumpUntil ([&] { return dialogs.count (Kind::modalDialog) == 1; });
        pumpFor (30);

        // The commit goes to list A's row 5 even though list B also has a row selected, and list
        // B's row 9 stays unchanged.
        EXPECT_EQ (editorBanks[0][5] == patchEditBuffer, c.stored) << c.targetId << ' ' << c.toggleClicks;
        EXPECT_EQ (editorBanks[1][9], taggedRecord (209));
        // A cancelled commit leaves the buffer changed, so Commit stays enabled.
        EXPECT_EQ (page->getCommitButton().isEnabled(), ! c.stored);

        const auto sent = rig.takeReceived();
        EXPECT_EQ (sent.size(), c.sent) << c.targetId << ' ' << c.toggleClicks;

        if (c.sent == 1)
        {
            // The bank index is target id - 1, so id 7 writes to index 6 at patch 5.
            EXPECT_EQ (sent[0], patchDump (0x11, 0x00, (juce::uint8) (c.targetId - 1), 0x05, patchEditBuffer));
        }

        const auto& modal = dialogs.getModalRequests().back();
        EXPECT_EQ (modal.buttons[0].text, "Commit Changes");

        // For a Flash ROM target the label explains why no write is possible, it is wider and
        // taller, and no toggle is shown.
        if (c.targetId >= 8)
        {
            EXPECT_EQ (modal.labelTexts,
                       juce::StringArray ("Editor can't save this Patch to Vorsel as you\nhave a ROM Bank selected."));
            EXPECT_EQ (modal.labelBounds, (std::vector<juce::Rectangle<int>> { { 126, 104, 380, 36 } }));
            EXPECT_TRUE (modal.toggleBounds.empty());
        }
        else
        {
            // The letter is 'A' + id - 1, so target id 3 names patch C-5.
            EXPECT_EQ (modal.labelTexts, juce::StringArray (juce::String::formatted (
                                             "Select to also write Patch to Vorsel Patch %c-5", 'A' + c.targetId - 1)));
        }
    }
}
