/*
 * Drives the firmware update wizard page through a FirmwareTestRig, which holds the page, its
 * editor, the MIDI manager and a simulated synthesizer that answers requests and records what it
 * receives. Tests either click controls directly or deliver synthesizer bytes with arrive, which
 * sends them unsolicited and then settles the rig so the page has processed them before anything
 * is checked. Step state is read through Controls: a step is open when its label is enabled, and
 * its toggle counts as shown when visible. File choosers and message boxes go through scripted
 * dialogs and are recorded as requests that the tests read back from rig.dialogs.
 */
#include "FirmwareTestRig.h"

#include "firmware/BasicMessage.h"

namespace
{
    using Kind = ScriptedDialogs::Kind;
    using Bytes = SimulatedSynth::Bytes;

    // Text of the version message label whenever no file has been accepted; it is expected at
    // construction, after a reset by Start Process and after every update outcome.
    constexpr auto loadPrompt = "Please load Firmware Update file to continue";

    /** What a user sees of one control. */
    struct Seen
    {
        juce::Rectangle<int> bounds;
        bool visible, enabled;
    };

    // Captures bounds, visibility and enabled state in one value so a table row can compare all
    // three for a control.
    Seen see (const juce::Component& c) { return { c.getBounds(), c.isVisible(), c.isEnabled() }; }

    // Reads a step's state by its number, from 1 to FirmwareUpdatePage::numSteps; only steps 1, 2,
    // 3, 4 and 6 have a toggle among the page's children.
    struct Controls
    {
        explicit Controls (FirmwareUpdatePage& p) : page (p) {}

        // A step counts as open when its label is enabled: every step label is visible from
        // construction on, so enabled state is what changes.
        bool stepOpen (int step) { return page.getStepLabel (step).isEnabled(); }
        bool toggleShown (int step) { return page.getStepToggle (step).isVisible(); }
        bool ticked (int step) { return page.getStepToggle (step).getToggleState(); }

        FirmwareUpdatePage& page;
    };

    /** The page at its start: of the buttons only Start Process enabled, no toggle shown, no
        step open, "-" in the value labels, the load prompt greyed. */
    void expectAtStart (FirmwareUpdatePage& page)
    {
        Controls c (page);

        for (int step = 1; step <= FirmwareUpdatePage::numSteps; ++step)
            EXPECT_FALSE (c.stepOpen (step)) << "step " << step;

        // Steps 5 and 7 have no toggle; their progress shows through the Load and Start Update
        // buttons instead.
        for (int step : { 1, 2, 3, 4, 6 })
        {
            EXPECT_FALSE (c.toggleShown (step)) << "step " << step;
            EXPECT_FALSE (c.ticked (step)) << "step " << step;
        }

        EXPECT_TRUE (page.getStartProcessButton().isEnabled());
        EXPECT_FALSE (page.getSystemInformationButton().isEnabled());
        EXPECT_FALSE (page.getLoadButton().isEnabled());
        EXPECT_FALSE (page.getStartUpdateButton().isEnabled());

        // The four value labels show "-" until a reply fills them.
        for (auto* label : { &page.getSoftwareVersionLabel(), &page.getControlPanelVersionLabel(),
                             &page.getSerialNumberLabel(), &page.getFpgaVersionLabel() })
            EXPECT_EQ (label->getText(), "-");

        EXPECT_EQ (page.getVersionMessageLabel().getText(), loadPrompt);
        EXPECT_FALSE (page.getVersionMessageLabel().isEnabled());
    }

    /** A SystemInfo from the synthesizer with these bytes at offsets 19 to 29, as it arrives. */
    Bytes systemInfo (SimulatedSynth& synth, std::initializer_list<juce::uint8> controlPanel,
                      std::initializer_list<juce::uint8> software, juce::uint8 buildKind,
                      std::initializer_list<juce::uint8> fpga, size_t length = 31)
    {
        // The payload is zero-filled and length minus nine bytes long, 22 at the default of 31, so
        // any byte not set below stays zero.
        Bytes data (length - 9, 0);
        std::copy (controlPanel.begin(), controlPanel.end(), data.begin() + 11);
        std::copy (software.begin(), software.end(), data.begin() + 14);
        // Selects the word after the software version: the decoding cases below expect 0 as Dev, 1
        // as Beta and 2 as Live.
        data[17] = buildKind;
        std::copy (fpga.begin(), fpga.end(), data.begin() + 19);
        return synth.frame (0x54, 0, 0, data);
    }
}

class FirmwareUpdatePageTest : public ::testing::Test
{
protected:
    /** Sends bytes as the synthesizer and waits until the program has taken them in. */
    void arrive (const Bytes& message)
    {
        // settle lets the program take in the message before the caller reads the page; without it
        // the labels could still show their earlier text.
        rig.synth.sendUnsolicited (message);
        rig.settle();
    }

    FirmwareTestRig rig;
    // Members initialize in declaration order, so rig exists before page is bound to its page, and
    // c is built from page after that.
    FirmwareUpdatePage& page = *rig.page;
    Controls c { page };
};

//==============================================================================
TEST_F (FirmwareUpdatePageTest, ControlsAfterConstruction)
{
    // Pairs a control with the text a user reads on it and where and how it appears.
    struct Row { juce::Component* control; juce::String text; Seen seen; };

    // Gets the text of a label, button or group by its dynamic type; toggles are buttons with
    // empty text, and any other kind gives an empty string.
    const auto textOf = [] (juce::Component* control) -> juce::String
    {
        if (auto* label = dynamic_cast<juce::Label*> (control))   return label->getText();
        if (auto* button = dynamic_cast<juce::Button*> (control)) return button->getButtonText();
        if (auto* group = dynamic_cast<juce::GroupComponent*> (control)) return group->getText();
        return {};
    };

    // Rows follow child order exactly; toggles start hidden but enabled, while step labels and the
    // later buttons start visible but disabled.
    const std::vector<Row> rows
    {
        { &page.getWizardGroup(),               "Vorsel Firmware Update", { { 32, 16, 522, 352 }, true, true } },
        { &page.getStepHeaderLabel(),           "Step", { { 64, 48, 48, 22 }, true, true } },
        { &page.getStartProcessButton(),        "Start Process", { { 120, 48, 256, 24 }, true, true } },
        { &page.getConfirmHeaderLabel(),        "Confirm", { { 392, 48, 160, 22 }, true, true } },
        { &page.getStepLabel (1),               "Step 1: Connect MIDI In and Out to Vorsel", { { 64, 80, 360, 22 }, true, false } },
        { &page.getStepToggle (1),              "", { { 460, 80, 128, 24 }, false, true } },
        { &page.getStepLabel (2),               "Step 2: Back up your RAM Patches to the ROM banks (optional)", { { 64, 104, 360, 22 }, true, false } },
        { &page.getStepToggle (2),              "", { { 460, 104, 128, 24 }, false, true } },
        { &page.getStepLabel (3),               "Step 3: Confirm Vorsel Device ID is set to 17", { { 64, 128, 360, 22 }, true, false } },
        { &page.getStepToggle (3),              "", { { 460, 128, 128, 24 }, false, true } },
        { &page.getStepLabel (4),               "Step 4:", { { 64, 158, 360, 22 }, true, false } },
        { &page.getSystemInformationButton(),   "Get System Information", { { 120, 158, 256, 24 }, true, false } },
        { &page.getStepToggle (4),              "", { { 460, 158, 128, 24 }, false, true } },
        { &page.getStepLabel (5),               "Step 5: Click Load to locate the Firmware Update file", { { 64, 188, 360, 22 }, true, false } },
        { &page.getLoadButton(),                "Load Firmware Update file", { { 120, 216, 256, 24 }, true, false } },
        { &page.getVersionMessageLabel(),       loadPrompt, { { 120, 244, 400, 22 }, true, false } },
        { &page.getStepLabel (6),               "Step 6: Do not power down synth during update!", { { 64, 268, 360, 22 }, true, false } },
        { &page.getStepToggle (6),              "", { { 460, 268, 128, 24 }, false, true } },
        { &page.getStepLabel (7),               "Step 7: Click Start Update button to proceed", { { 64, 292, 360, 22 }, true, false } },
        { &page.getStartUpdateButton(),         "Start Update", { { 120, 320, 256, 24 }, true, false } },
        { &page.getInfoGroup(),                 "Vorsel System Information", { { 562, 16, 418, 352 }, true, true } },
        { &page.getCaptionLabel (0),            "Vorsel Software Version:", { { 590, 64, 384, 22 }, true, true } },
        { &page.getSoftwareVersionLabel(),      "-", { { 806, 64, 384, 22 }, true, true } },
        { &page.getCaptionLabel (1),            "Control Panel Firmware Version:", { { 590, 88, 384, 22 }, true, true } },
        { &page.getControlPanelVersionLabel(),  "-", { { 806, 88, 384, 22 }, true, true } },
        { &page.getCaptionLabel (2),            "System Serial Number:", { { 590, 112, 384, 22 }, true, true } },
        { &page.getSerialNumberLabel(),         "-", { { 806, 112, 384, 22 }, true, true } },
        { &page.getCaptionLabel (3),            "FPGA Build Version:", { { 590, 136, 384, 22 }, true, true } },
        { &page.getFpgaVersionLabel(),          "-", { { 806, 136, 384, 22 }, true, true } },
        { &page.getNoticeLabel(),               "Please ensure no other software (e.g. a DAW) utilizing MIDI ports is running on your computer during the update process. Vorsel will either restart or \nshutdown after the update. It is important not to cut power to Vorsel when the update is engaged!\n\nYou can update via MIDI or USB but a MIDI update will take a long time. USB is strongly recommended. Do not use a USB hub.\n\nAttempting to install unauthorised firmware will invalidate your warranty and could\n require a system factory restore. Always use firmware downloaded directly from Brennick website.",
                                                { { 32, 376, 1024, 140 }, true, true } }
    };

    // Every control is a child in this order: later ones lie above earlier ones.
    ASSERT_EQ (page.getNumChildComponents(), (int) rows.size());

    // Checking that child i is the row's control makes any change in child order fail here,
    // besides changes in text or geometry.
    for (size_t i = 0; i < rows.size(); ++i)
    {
        // Names the row by index and the first 40 characters of its text, which keeps the long
        // notice readable in a failure.
        SCOPED_TRACE ("row " + std::to_string (i) + ": " + rows[i].text.substring (0, 40).toStdString());
        EXPECT_EQ (page.getChildComponent ((int) i), rows[i].control);
        EXPECT_EQ (textOf (rows[i].control), rows[i].text);
        const auto seen = see (*rows[i].control);
        EXPECT_EQ (seen.bounds, rows[i].seen.bounds);
        EXPECT_EQ (seen.visible, rows[i].seen.visible);
        EXPECT_EQ (seen.enabled, rows[i].seen.enabled);
    }

    EXPECT_EQ (page.getConfirmHeaderLabel().getJustificationType(), juce::Justification (juce::Justification::centred));
    EXPECT_EQ (page.getStartProcessButton().getTooltip(), "Click to start the update process.\nPlease read the notes below.");
    EXPECT_EQ (page.getSystemInformationButton().getTooltip(), "Click to retrieve System Information\nRequired to proceed to next step.");
    EXPECT_EQ (page.getLoadButton().getTooltip(), "Click to locate and load the\nVorsel Firmware Update file.");
    EXPECT_EQ (page.getStartUpdateButton().getTooltip(), "Click to install the Update.");

    // Construction registers the page with the MIDI manager; the lifetime test checks that
    // destruction undoes this.
    EXPECT_EQ (rig.midiManager.getFirmwarePage(), &page);
    expectAtStart (page);
}

//==============================================================================
TEST_F (FirmwareUpdatePageTest, WizardOpensStepByStepAndAgainOnASecondWalkThrough)
{
    // One file serves both walk-throughs; the second walk starts from the finished state the first
    // one left.
    UpdateFile file (UpdateFile::standard (1));

    for (int walk = 1; walk <= 2; ++walk)
    {
        SCOPED_TRACE ("walk-through " + std::to_string (walk));

        // Start Process opens only step one, also when the previous walk left every step open and
        // ticked.
        FirmwareTestRig::click (page.getStartProcessButton());
        EXPECT_TRUE (c.stepOpen (1));
        EXPECT_TRUE (c.toggleShown (1));
        EXPECT_FALSE (c.ticked (1));
        EXPECT_FALSE (c.stepOpen (2));
        EXPECT_FALSE (c.toggleShown (2));

        // Each confirmation opens the next step and nothing beyond it.
        for (int step : { 1, 2 })
        {
            FirmwareTestRig::click (page.getStepToggle (step));
            EXPECT_TRUE (c.ticked (step));
            EXPECT_TRUE (c.stepOpen (step + 1));
            EXPECT_TRUE (c.toggleShown (step + 1));
            EXPECT_FALSE (c.ticked (step + 1));
            EXPECT_FALSE (c.stepOpen (step + 2));
        }

        // Confirming step three opens step four's label and its button but not its toggle; that
        // toggle appears only once system information arrives.
        FirmwareTestRig::click (page.getStepToggle (3));
        EXPECT_TRUE (c.stepOpen (4));
        EXPECT_TRUE (page.getSystemInformationButton().isEnabled());
        EXPECT_FALSE (c.toggleShown (4));
        EXPECT_FALSE (page.getLoadButton().isEnabled());

        FirmwareTestRig::click (page.getSystemInformationButton());
        // The reply comes back asynchronously, so the message loop is pumped until Load is
        // enabled, which is the sign that it was handled.
        ASSERT_TRUE (pumpUntil ([this] { return page.getLoadButton().isEnabled(); }));
        EXPECT_TRUE (c.toggleShown (4));
        EXPECT_TRUE (c.ticked (4));
        EXPECT_TRUE (c.stepOpen (5));
        // The request button stays enabled after the reply, so information can be fetched again.
        EXPECT_TRUE (page.getSystemInformationButton().isEnabled());
        EXPECT_FALSE (c.stepOpen (6));

        // An accepted file opens step six and enables the version message, but step seven waits
        // for the step six toggle.
        rig.load (file.getFile());
        EXPECT_TRUE (c.stepOpen (6));
        EXPECT_TRUE (c.toggleShown (6));
        EXPECT_FALSE (c.ticked (6));
        EXPECT_TRUE (page.getVersionMessageLabel().isEnabled());
        EXPECT_FALSE (c.stepOpen (7));
        EXPECT_FALSE (page.getStartUpdateButton().isEnabled());

        FirmwareTestRig::click (page.getStepToggle (6));
        EXPECT_TRUE (c.ticked (6));
        EXPECT_TRUE (c.stepOpen (7));
        EXPECT_TRUE (page.getStartUpdateButton().isEnabled());

        // Nothing further down was closed on the way, and every toggle stayed ticked.
        for (int step : { 1, 2, 3, 4, 6 })
            EXPECT_TRUE (c.ticked (step)) << "step " << step;
    }
}

TEST_F (FirmwareUpdatePageTest, TickedTogglesCannotBeUntickedAndChangeNothing)
{
    rig.walkToLoad();
    UpdateFile file (UpdateFile::standard (1));
    rig.load (file.getFile());
    FirmwareTestRig::click (page.getStepToggle (6));

    // Records visibility and enabled state of every child in child order, plus the toggle state
    // for buttons, so a change anywhere on the page makes the vectors differ.
    const auto snapshot = [this]
    {
        std::vector<bool> state;

        for (int i = 0; i < page.getNumChildComponents(); ++i)
        {
            auto* child = page.getChildComponent (i);
            state.push_back (child->isVisible());
            state.push_back (child->isEnabled());

            if (auto* button = dynamic_cast<juce::Button*> (child))
                state.push_back (button->getToggleState());
        }

        return state;
    };

    const auto before = snapshot();

    // Steps 1 to 4 are clicked while later steps are open, so an untick that closed later steps
    // would show in the snapshot.
    for (int step : { 1, 2, 3, 4, 6 })
    {
        FirmwareTestRig::click (page.getStepToggle (step));
        EXPECT_TRUE (c.ticked (step)) << "step " << step;
        EXPECT_EQ (snapshot(), before) << "step " << step;
    }
}

// The assert first checks that walkToLoad left step four ticked, so the click is made on a ticked
// toggle.
TEST_F (FirmwareUpdatePageTest, StepFourToggleStaysTickedWhenClicked)
{
    rig.walkToLoad();
    ASSERT_TRUE (c.ticked (4));
    FirmwareTestRig::click (page.getStepToggle (4));
    EXPECT_TRUE (c.ticked (4));
}

TEST_F (FirmwareUpdatePageTest, StartProcessMidWizardClosesEverythingAndOpensStepOne)
{
    rig.walkToLoad();
    UpdateFile file (UpdateFile::standard (1));
    rig.load (file.getFile());
    FirmwareTestRig::click (page.getStepToggle (6));
    ASSERT_TRUE (page.getStartUpdateButton().isEnabled());
    ASSERT_NE (page.getSerialNumberLabel().getText(), "-");

    // With every step done, Start Process sends the display back to step one, showing its toggle
    // again unticked.
    FirmwareTestRig::click (page.getStartProcessButton());

    EXPECT_TRUE (c.stepOpen (1));
    EXPECT_TRUE (c.toggleShown (1));
    EXPECT_FALSE (c.ticked (1));

    for (int step = 2; step <= FirmwareUpdatePage::numSteps; ++step)
        EXPECT_FALSE (c.stepOpen (step)) << "step " << step;

    for (int step : { 2, 3, 4, 6 })
    {
        EXPECT_FALSE (c.toggleShown (step)) << "step " << step;
        EXPECT_FALSE (c.ticked (step)) << "step " << step;
    }

    EXPECT_FALSE (page.getSystemInformationButton().isEnabled());
    EXPECT_FALSE (page.getLoadButton().isEnabled());
    EXPECT_FALSE (page.getStartUpdateButton().isEnabled());
    EXPECT_EQ (page.getVersionMessageLabel().getText(), loadPrompt);
    EXPECT_FALSE (page.getVersionMessageLabel().isEnabled());

    for (auto* label : { &page.getSoftwareVersionLabel(), &page.getControlPanelVersionLabel(),
                         &page.getSerialNumberLabel(), &page.getFpgaVersionLabel() })
        EXPECT_EQ (label->getText(), "-");

    // The versions stay known; only the display went back.
    EXPECT_EQ (page.getSynthVersionMajor(), 0x01);
    EXPECT_EQ (page.getSynthVersionMinor(), 0x05);
}

TEST_F (FirmwareUpdatePageTest, SystemInfoBeforeStepFourStillOpensStepFive)
{
    // The reply arrives without any click, so it is handled whatever step the wizard is at.
    arrive (rig.synth.makeSystemInfo());

    EXPECT_TRUE (c.toggleShown (4));
    EXPECT_TRUE (c.ticked (4));
    EXPECT_TRUE (c.stepOpen (5));
    EXPECT_TRUE (page.getLoadButton().isEnabled());

    // The reply ticks step four and opens step five, yet the labels of steps one to four stay
    // disabled.
    for (int step = 1; step <= 4; ++step)
        EXPECT_FALSE (c.stepOpen (step)) << "step " << step;
}

//==============================================================================
TEST_F (FirmwareUpdatePageTest, GetSystemInformationSendsBothRequestsWithTheSelectedDevice)
{
    rig.walkToLoad();

    // Works on a copy and keeps only the last two messages, which must be the pair of requests
    // from the latest Get System Information.
    auto received = rig.synth.getReceived();
    ASSERT_GE (received.size(), 2u);
    received.erase (received.begin(), received.end() - 2);
    // SysEx frames from F0 to F7; the two requests differ only in byte 4, and byte 3 is the device
    // ID, 0x11, which is 17.
    EXPECT_EQ (received, (std::vector<Bytes> { { 0xF0, 0x3E, 0x22, 0x11, 0x34, 0x00, 0x00, 0x00, 0xF7 },
                                               { 0xF0, 0x3E, 0x22, 0x11, 0x38, 0x00, 0x00, 0x00, 0xF7 } }));

    // These texts come from the simulated synth's default reply, the same one whose version 01.05
    // the reset test expects to stay known.
    EXPECT_EQ (page.getSoftwareVersionLabel().getText(), "01.05 Live");
    EXPECT_EQ (page.getControlPanelVersionLabel().getText(), "01.02");
    EXPECT_EQ (page.getFpgaVersionLabel().getText(), "10AB");
    EXPECT_EQ (page.getSerialNumberLabel().getText(), "01234567890");

    // Another device ID goes into the next requests; the button stays enabled.
    rig.editor->getDeviceIdCombo().setSelectedId (5 + 1, juce::sendNotificationSync);
    rig.synth.clearReceived();
    FirmwareTestRig::click (page.getSystemInformationButton());
    // Waits until the simulated synth has handled both requests before comparing what it received.
    ASSERT_TRUE (rig.synth.waitForHandled (2));
    EXPECT_EQ (rig.synth.getReceived(), (std::vector<Bytes> { { 0xF0, 0x3E, 0x22, 0x05, 0x34, 0x00, 0x00, 0x00, 0xF7 },
                                                              { 0xF0, 0x3E, 0x22, 0x05, 0x38, 0x00, 0x00, 0x00, 0xF7 } }));
    EXPECT_TRUE (page.getSystemInformationButton().isEnabled());
}

TEST_F (FirmwareUpdatePageTest, GetSystemInformationWithoutOutputSendsNothing)
{
    rig.walkToLoad();
    // ID 1 in the output combo leaves the manager without an output, as the assert confirms.
    rig.editor->getMidiOutputCombo().setSelectedId (1, juce::sendNotificationSync);
    ASSERT_FALSE (rig.midiManager.hasOutput());

    const auto before = rig.synth.getNumReceived();
    FirmwareTestRig::click (page.getSystemInformationButton());
    // There is no event to wait for, so the loop runs for a fixed time to let any queued send go
    // out before counting.
    pumpFor (50);
    EXPECT_EQ (rig.synth.getNumReceived(), before);
}

TEST_F (FirmwareUpdatePageTest, SystemInfoIsDecodedAsTheSynthesizerSendsIt)
{
    struct Case
    {
        std::initializer_list<juce::uint8> controlPanel, software;
        juce::uint8 kind;
        std::initializer_list<juce::uint8> fpga;
        const char* softwareText;
        const char* controlPanelText;
        const char* fpgaText;
        juce::uint8 major, minor;
    };

    // The expected texts fit each value packed as two bytes in three 7-bit groups: for 0x00, 0x21,
    // 0x2B the high byte is 0x21 >> 1 = 0x10 and the low byte (0x21 & 1) << 7 | 0x2B = 0xAB,
    // giving 10AB; three 0x7F groups give 0xFF twice.
    const Case cases[] =
    {
        { { 0, 2, 2 }, { 0x00, 0x02, 0x05 }, 2, { 0x00, 0x21, 0x2B }, "01.05 Live", "01.02", "10AB", 0x01, 0x05 },
        // Only the two low bits of the first group count.
        { { 0x7F, 0x7F, 0x7F }, { 0x01, 0x02, 0x05 }, 0, { 0x7F, 0x7F, 0x7F }, "41.05 Dev", "FF.FF", "FFFF", 0x41, 0x05 },
        { { 0, 0, 0 }, { 0x00, 0x34, 0x0B }, 1, { 0, 0, 0 }, "1A.0B Beta", "00.00", "0000", 0x1A, 0x0B },
        // A build kind without a name leaves the blank after the version.
        { { 0, 0, 0 }, { 0x00, 0x02, 0x05 }, 3, { 0, 0, 0 }, "01.05 ", "00.00", "0000", 0x01, 0x05 },
    };

    // Each case arrives as a fresh reply that overwrites the labels and versions, so no reset is
    // needed between cases.
    for (const auto& test : cases)
    {
        SCOPED_TRACE (test.softwareText);
        arrive (systemInfo (rig.synth, test.controlPanel, test.software, test.kind, test.fpga));
        EXPECT_EQ (page.getSoftwareVersionLabel().getText(), test.softwareText);
        EXPECT_EQ (page.getControlPanelVersionLabel().getText(), test.controlPanelText);
        EXPECT_EQ (page.getFpgaVersionLabel().getText(), test.fpgaText);
        EXPECT_EQ (page.getSynthVersionMajor(), test.major);
        EXPECT_EQ (page.getSynthVersionMinor(), test.minor);
    }

    // The serial number is a reply of its own: none of this touched it.
    EXPECT_EQ (page.getSerialNumberLabel().getText(), "-");
}

TEST_F (FirmwareUpdatePageTest, SerialNumberShowsItsDigitsUpToTheFirstNonDigit)
{
    // Each payload byte is one digit from 0 to 9: a byte of 10 cuts the text where it stands, and
    // a non-digit first byte leaves the label empty.
    const std::pair<Bytes, const char*> cases[] =
    {
        { { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0 }, "01234567890" },
        { { 1, 2, 3, 10, 4, 5, 6, 7, 8, 9, 0 }, "123" },
        { { 0x7F, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0 }, "" },
    };

    for (const auto& [digits, text] : cases)
    {
        // The digits form the whole payload of their own reply, apart from the system information
        // reply.
        arrive (rig.synth.frame (0x58, 0, 0, digits));
        EXPECT_EQ (page.getSerialNumberLabel().getText(), text);
    }

    // It opens no step.
    EXPECT_FALSE (c.toggleShown (4));
    // A serial reply alone leaves Load disabled and step four's toggle hidden.
    EXPECT_FALSE (page.getLoadButton().isEnabled());
}

//==============================================================================
class FirmwareLoadTest : public FirmwareUpdatePageTest
{
protected:
    // Each load test starts with Load enabled, so every file goes straight to the check.
    void SetUp() override
    {
        rig.walkToLoad();
    }

    // The most recent message box request recorded by the scripted dialogs.
    const ScriptedDialogs::Request* lastBox() const { return rig.dialogs.last (Kind::messageBox); }
};

TEST_F (FirmwareLoadTest, ChooserAsksForOneSyxFileFromTheWorkingDirectory)
{
    FirmwareTestRig::click (page.getLoadButton());

    const auto* chooser = rig.dialogs.last (Kind::openChooser);
    ASSERT_NE (chooser, nullptr);
    EXPECT_EQ (chooser->title, "Choose Vorsel Firmware Upgrade SysEx file to load");
    // The chooser starts in the current working directory and offers only .syx files.
    EXPECT_EQ (chooser->initialLocation, juce::File::getCurrentWorkingDirectory());
    EXPECT_EQ (chooser->filePatterns, "*.syx");

    // Cancelled: nothing changed, no box.
    EXPECT_EQ (page.getFirmwareFilePath(), "");
    EXPECT_EQ (rig.numBoxes(), 0);
    EXPECT_FALSE (c.stepOpen (6));
    EXPECT_EQ (page.getVersionMessageLabel().getText(), loadPrompt);
}

TEST_F (FirmwareLoadTest, AcceptedFilesGiveTheirVersionText)
{
    // synth holds the software version as major in the high byte and minor in the low one; major
    // and minor are the file's version.
    struct Case { juce::uint16 synth; juce::uint8 major, minor; const char* text; };

    // Upper-case hexadecimal on the labels, lower case in the comparison.
    const Case cases[] =
    {
        { 0x0200, 0x01, 0x05, "Ready to downgrade from v2.00 to v1.05" },
        { 0x0105, 0x02, 0x00, "Ready to upgrade from v1.05 to v2.00" },
        { 0x0105, 0x01, 0x10, "Ready to upgrade from v1.05 to v1.10" },
        { 0x0105, 0x01, 0x05, "You have chosen the same version (v1.05) of FW! Proceed?" },
        { 0x1A0B, 0x1A, 0x7C, "Ready to upgrade from v1a.0b to v1a.7c" },
        { 0x1A0B, 0x0F, 0x7F, "Ready to downgrade from v1a.0b to vf.7f" },
        // Major first: a higher minor does not outweigh a lower major.
        { 0x0200, 0x01, 0x7F, "Ready to downgrade from v2.00 to v1.7f" },
    };

    for (const auto& test : cases)
    {
        SCOPED_TRACE (test.text);
        // Besides the software version, the reply keeps control panel 0x0102, FPGA 0x10AB and
        // build kind 2, as in the default reply.
        rig.synth.setVersions (test.synth, 0x0102, 0x10AB, 2);
        FirmwareTestRig::click (page.getSystemInformationButton());
        // Waits until the page holds the new version: test.synth >> 8 is the major and test.synth
        // & 0xFF the minor, so 0x1A0B gives 0x1A and 0x0B.
        ASSERT_TRUE (pumpUntil ([&] { return page.getSynthVersionMajor() == (test.synth >> 8)
                                               && page.getSynthVersionMinor() == (test.synth & 0xFF); }));

        UpdateFile file (UpdateFile::standard (1, test.major, test.minor));
        rig.load (file.getFile());

        EXPECT_EQ (page.getVersionMessageLabel().getText(), test.text);
        EXPECT_TRUE (page.getVersionMessageLabel().isEnabled());
        EXPECT_TRUE (c.stepOpen (6));
        EXPECT_TRUE (c.toggleShown (6));
        EXPECT_EQ (page.getFirmwareFilePath(), file.getFile().getFullPathName());
        EXPECT_EQ (page.getFileVersionMajor(), test.major);
        EXPECT_EQ (page.getFileVersionMinor(), test.minor);
    }

    // No case raises a box, not even the same version: its question is asked in the label.
    EXPECT_EQ (rig.numBoxes(), 0);
}

TEST_F (FirmwareLoadTest, FilesTheCheckLetThrough)
{
    // A start message for device 0x00 followed directly by an end message is let through.
    Bytes deviceZero = UpdateFile::startMessage (0x00);
    UpdateFile::append (deviceZero, UpdateFile::endMessage());

    // Bytes after the end message pass only when the last nine happen to look like one.
    Bytes trailingEndLike = UpdateFile::standard (1);
    UpdateFile::append (trailingEndLike, { 0xF0, 0x3E, 0x22, 0x11, 0x16, 0x01, 0x02, 0x03, 0x04 });

    for (const auto& bytes : { deviceZero, trailingEndLike })
    {
        UpdateFile file (bytes);
        rig.load (file.getFile());
        EXPECT_EQ (page.getFirmwareFilePath(), file.getFile().getFullPathName());
        EXPECT_TRUE (c.stepOpen (6));
    }

    EXPECT_EQ (rig.numBoxes(), 0);
}

TEST_F (FirmwareLoadTest, RefusedFilesChangeNothingAndSayWhy)
{
    const juce::String notUpdateFile = "That doesn't appear to be a Vorsel Update File.\n\n"
                                       "Please check the file you're selecting is correct.";

    // Copies a standard file with one byte replaced, so each case breaks exactly one field of the
    // start message.
    const auto withByte = [] (size_t index, juce::uint8 value)
    {
        auto bytes = UpdateFile::standard (1);
        bytes[index] = value;
        return bytes;
    };

    // Cut to 15 bytes, which the check refuses.
    auto fifteen = UpdateFile::standard (0);
    fifteen.resize (15);

    // One byte after the end message means the end message is no longer last.
    auto trailing = UpdateFile::standard (1);
    trailing.push_back (0x00);

    // The end message names device 0x10 while the start message keeps its default device.
    auto endForOtherDevice = UpdateFile::startMessage();
    UpdateFile::append (endForOtherDevice, UpdateFile::endMessage (0x10));

    const std::pair<const char*, Bytes> cases[] =
    {
        { "15 bytes", fifteen },
        { "no F0 first", withByte (0, 0xF1) },
        { "wrong maker", withByte (1, 0x3F) },
        { "wrong model", withByte (2, 0x23) },
        { "not a start message", withByte (4, 0x16) },
        { "end message for another device", endForOtherDevice },
        { "end message not last", trailing },
    };

    // An accepted file first: whatever is refused afterwards, it stays the one to send.
    UpdateFile accepted (UpdateFile::standard (1, 0x02, 0x03));
    // The accepted file's text is captured so each refusal can be checked against it.
    rig.load (accepted.getFile());
    const auto acceptedText = page.getVersionMessageLabel().getText();
    ASSERT_TRUE (c.stepOpen (6));

    for (const auto& [name, bytes] : cases)
    {
        SCOPED_TRACE (name);
        UpdateFile file (bytes);
        const int boxesBefore = rig.numBoxes();
        rig.load (file.getFile());

        // Each refusal adds exactly one warning box, with the same title and message whatever the
        // reason.
        ASSERT_EQ (rig.numBoxes(), boxesBefore + 1);
        EXPECT_EQ (lastBox()->icon, juce::MessageBoxIconType::WarningIcon);
        EXPECT_EQ (lastBox()->title, "File Chooser");
        EXPECT_EQ (lastBox()->message, notUpdateFile);

        EXPECT_EQ (page.getFirmwareFilePath(), accepted.getFile().getFullPathName());
        EXPECT_EQ (page.getFileVersionMajor(), 0x02);
        EXPECT_EQ (page.getFileVersionMinor(), 0x03);
        EXPECT_EQ (page.getVersionMessageLabel().getText(), acceptedText);
    }

    const int boxesBefore = rig.numBoxes();
    // A path with no file behind it raises a box with its own message, and the accepted file still
    // stays.
    rig.load (juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("no such vorsel update.syx"));
    ASSERT_EQ (rig.numBoxes(), boxesBefore + 1);
    EXPECT_EQ (lastBox()->icon, juce::MessageBoxIconType::WarningIcon);
    EXPECT_EQ (lastBox()->title, "File Chooser");
    EXPECT_EQ (lastBox()->message, "Could not open specified file");
    EXPECT_EQ (page.getFirmwareFilePath(), accepted.getFile().getFullPathName());
}

TEST_F (FirmwareLoadTest, RefusedFileBeforeAnyAcceptedOneOpensNothing)
{
    // Fifteen bytes of 0xF0 are refused while no file has yet been accepted.
    UpdateFile file (Bytes (15, 0xF0));
    rig.load (file.getFile());

    // The one box is the refusal; the path stays empty and step six stays closed.
    EXPECT_EQ (rig.numBoxes(), 1);
    EXPECT_EQ (page.getFirmwareFilePath(), "");
    EXPECT_FALSE (c.stepOpen (6));
    EXPECT_FALSE (c.toggleShown (6));
    EXPECT_FALSE (page.getVersionMessageLabel().isEnabled());
}

TEST_F (FirmwareLoadTest, SecondLoadKeepsTheStepSixToggleAsItWas)
{
    // The version text at the end shows these files as v1.05 and v2.00.
    UpdateFile first (UpdateFile::standard (1, 1, 5)), second (UpdateFile::standard (1, 2, 0));
    rig.load (first.getFile());
    FirmwareTestRig::click (page.getStepToggle (6));
    ASSERT_TRUE (page.getStartUpdateButton().isEnabled());

    // A second accepted load replaces the version message but leaves step six ticked and step
    // seven open.
    rig.load (second.getFile());
    EXPECT_TRUE (c.ticked (6));
    EXPECT_TRUE (c.stepOpen (7));
    EXPECT_TRUE (page.getStartUpdateButton().isEnabled());
    EXPECT_EQ (page.getVersionMessageLabel().getText(), "Ready to upgrade from v1.05 to v2.00");
}

//==============================================================================
TEST_F (FirmwareUpdatePageTest, EveryOutcomeHasItsBox)
{
    struct Case { int status; juce::MessageBoxIconType icon; const char* message; };

    // Status 0 is success and 250 a cancel, both with an info icon; any other code is an error
    // shown as two lower-case hex digits, so 1 gives 0x01 and 251 gives 0xfb.
    const Case cases[] =
    {
        { 0, juce::MessageBoxIconType::InfoIcon, "Update was completed.\nIf Vorsel powered down, please power it up now." },
        { 250, juce::MessageBoxIconType::InfoIcon, "Update was cancelled" },
        { 1, juce::MessageBoxIconType::WarningIcon, "Sorry, there was an error during the upgrade.\nThe error code returned was 0x01\n\nPlease check and try again." },
        { 0x12, juce::MessageBoxIconType::WarningIcon, "Sorry, there was an error during the upgrade.\nThe error code returned was 0x12\n\nPlease check and try again." },
        { 0x7F, juce::MessageBoxIconType::WarningIcon, "Sorry, there was an error during the upgrade.\nThe error code returned was 0x7f\n\nPlease check and try again." },
        { 251, juce::MessageBoxIconType::WarningIcon, "Sorry, there was an error during the upgrade.\nThe error code returned was 0xfb\n\nPlease check and try again." },
        { 252, juce::MessageBoxIconType::WarningIcon, "Sorry, there was an error during the upgrade.\nThe error code returned was 0xfc\n\nPlease check and try again." },
        { 253, juce::MessageBoxIconType::WarningIcon, "Sorry, there was an error during the upgrade.\nThe error code returned was 0xfd\n\nPlease check and try again." },
        { 254, juce::MessageBoxIconType::WarningIcon, "Sorry, there was an error during the upgrade.\nThe error code returned was 0xfe\n\nPlease check and try again." },
    };

    for (const auto& test : cases)
    {
        SCOPED_TRACE (test.status);
        // Walking to Load first lets expectAtStart show that each outcome resets the page.
        rig.walkToLoad();
        // handleMessage is called directly, so the box is recorded by the time the next line runs,
        // without pumping.
        page.handleMessage (BasicMessage (test.status));

        const auto* box = rig.dialogs.last (Kind::messageBox);
        ASSERT_NE (box, nullptr);
        EXPECT_EQ (box->title, "Firmware Update");
        EXPECT_EQ (box->icon, test.icon);
        EXPECT_EQ (box->message, test.message);
        // The box carries a single button with empty text.
        EXPECT_EQ (box->buttons, juce::StringArray (juce::String()));
        expectAtStart (page);
    }

    // Every other code is an error with its code in two lower-case digits.
    for (int status = 1; status <= 254; ++status)
    {
        // 250 reports a cancel, not an error.
        if (status == 250)
            continue;

        page.handleMessage (BasicMessage (status));
        const auto* box = rig.dialogs.last (Kind::messageBox);
        EXPECT_EQ (box->icon, juce::MessageBoxIconType::WarningIcon) << status;
        // paddedLeft keeps single-digit codes at two digits, so 5 gives 0x05.
        EXPECT_TRUE (box->message.contains ("was 0x" + juce::String::toHexString (status).paddedLeft ('0', 2) + "\n\n")) << status;
    }

    // Anything but an outcome is not for the page.
    const int boxes = rig.numBoxes();
    // A plain juce::Message is not a BasicMessage, and the page raises no box for it.
    page.handleMessage (juce::Message());
    EXPECT_EQ (rig.numBoxes(), boxes);
}

//==============================================================================
TEST (FirmwareUpdatePageLifetime, PageLeavesTheMidiManagerWhenDestroyed)
{
    FirmwareTestRig rig;
    {
        // A second page built on the same manager takes over the registration from the rig's page.
        FirmwareUpdatePage second (rig.editor.get(), &rig.midiManager);
        EXPECT_EQ (rig.midiManager.getFirmwarePage(), &second);
    }
    // Destroying the second page leaves the manager with no page at all, not the rig's first one.
    EXPECT_EQ (rig.midiManager.getFirmwarePage(), nullptr);

    // Replies that arrive with no page registered are dropped.
    rig.synth.sendUnsolicited (rig.synth.makeSystemInfo());
    rig.synth.sendUnsolicited (rig.synth.frame (0x55, 0, 0, { 0x00 }));
    // settle lets the program take in both replies before the label is read.
    rig.settle();
    // The rig's page got none of these replies, so its label still shows the dash.
    EXPECT_EQ (rig.page->getSoftwareVersionLabel().getText(), "-");
}
