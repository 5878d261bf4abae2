/*
 * A firmware update wizard with seven step labels, where ticking a step's toggle enables the next
 * step. Step 4 sends the system information and serial number requests. The replies fill the
 * information panel and tick step 4, which opens loading. Loading checks the chosen file and
 * compares its version with the synthesizer's, and ticking step 6 enables Start Update. Start
 * Update launches a DemoBackgroundThread that waits on ackEvent, signalled by receiveAck for each
 * acknowledgement. The outcome returns as a BasicMessage in handleMessage, which deletes the
 * finished transfer, resets the page and reports the result. The page registers itself with the
 * MidiManager while it lives.
 */
#include "firmware/FirmwareUpdatePage.h"

#include "firmware/BasicMessage.h"
#include "firmware/DefaultTypeface.h"
#include "firmware/DemoBackgroundThread.h"
#include "firmware/FirmwareUpdateFile.h"
#include "firmware/SerialNumber.h"
#include "firmware/SystemInfo.h"
#include "library/Dialogs.h"
#include "midi/MidiManager.h"
#include "midi/SysEx.h"

namespace
{
    constexpr auto noValueText = "-";
    constexpr auto loadPromptText = "Please load Firmware Update file to continue";
    constexpr auto outcomeTitle = "Firmware Update";
    constexpr auto fileChooserTitle = "File Chooser";

    constexpr auto noticeText =
        "Please ensure no other software (e.g. a DAW) utilizing MIDI ports is running on your computer during "
        "the update process. Vorsel will either restart or \nshutdown after the update. It is important not to "
        "cut power to Vorsel when the update is engaged!\n\nYou can update via MIDI or USB but a MIDI update will "
        "take a long time. USB is strongly recommended. Do not use a USB hub.\n\nAttempting to install "
        "unauthorised firmware will invalidate your warranty and could\n require a system factory restore. "
        "Always use firmware downloaded directly from Brennick website.";

    // Indexed by step - 1.
    const std::array<const char*, FirmwareUpdatePage::numSteps> stepTexts
    {
        "Step 1: Connect MIDI In and Out to Vorsel",
        "Step 2: Back up your RAM Patches to the ROM banks (optional)",
        "Step 3: Confirm Vorsel Device ID is set to 17",
        "Step 4:",
        "Step 5: Click Load to locate the Firmware Update file",
        "Step 6: Do not power down synth during update!",
        "Step 7: Click Start Update button to proceed"
    };

    // The rows of the step labels; each toggle sits on its step's row.
    const std::array<juce::Rectangle<int>, FirmwareUpdatePage::numSteps> stepLabelBounds
    {
        juce::Rectangle<int> { 64, 80, 360, 22 },
        juce::Rectangle<int> { 64, 104, 360, 22 },
        juce::Rectangle<int> { 64, 128, 360, 22 },
        juce::Rectangle<int> { 64, 158, 360, 22 },
        juce::Rectangle<int> { 64, 188, 360, 22 },
        juce::Rectangle<int> { 64, 268, 360, 22 },
        juce::Rectangle<int> { 64, 292, 360, 22 }
    };

    // Toggles sit in one column at x 460, right of the step texts.
    constexpr int toggleX = 460, toggleWidth = 128, toggleHeight = 24;

    /** The four hexadecimal digits of a version, upper case, most significant first. */
    std::array<char, 4> hexDigits (int value)
    {
        // One nibble per digit, high first: 0x0123 gives '0', '1', '2', '3'. Bits above the low 16
        // are ignored.
        static constexpr char digits[] = "0123456789ABCDEF";
        return { { digits[(value >> 12) & 15], digits[(value >> 8) & 15], digits[(value >> 4) & 15], digits[value & 15] } };
    }

    enum class FileCheck { accepted, cannotOpen, notUpdateFile };

    /** Reads the first message and the last nine bytes of an update file and checks them;
        on success gives the version it carries. The file is closed before this returns. */
    FileCheck checkUpdateFile (const juce::File& file, FirmwareUpdateFile::Version& version)
    {
        // The stream closes when this function returns, on every path.
        juce::FileInputStream stream (file);

        if (stream.failedToOpen())
            return FileCheck::cannotOpen;

        std::array<juce::uint8, FirmwareUpdateFile::headerLength> header {};
        // read may return fewer than 16 bytes or a negative count. jmax turns a negative count
        // into 0, and readHeader refuses any size under 16.
        const auto headerRead = stream.read (header.data(), (int) header.size());
        const auto fileVersion = FirmwareUpdateFile::readHeader (header.data(), (size_t) juce::jmax (0, headerRead));

        if (! fileVersion)
            return FileCheck::notUpdateFile;

        std::array<juce::uint8, FirmwareUpdateFile::endMessageLength> ending {};

        // Seeks to nine bytes before the end. A file that passed the header check is at least 16
        // bytes long, so the position is never negative.
        if (! stream.setPosition (stream.getTotalLength() - FirmwareUpdateFile::endMessageLength))
            return FileCheck::notUpdateFile;

        const auto endingRead = stream.read (ending.data(), (int) ending.size());

        // A short read fails isEnding's own size check.
        if (! FirmwareUpdateFile::isEnding (ending.data(), (size_t) juce::jmax (0, endingRead)))
            return FileCheck::notUpdateFile;

        // version is written only when the file is accepted.
        version = *fileVersion;
        return FileCheck::accepted;
    }
}

FirmwareUpdatePage::FirmwareUpdatePage (EditorSettings* settingsToUse, MidiManager* midiManagerToUse)
    : midiManager (midiManagerToUse),
      settings (settingsToUse)
{
    wizardGroup.setText ("Vorsel Firmware Update");
    wizardGroup.setBounds (32, 16, 522, 352);
    addAndMakeVisible (wizardGroup);
    // Applies the default typeface again as the page is built.
    DefaultTypeface::apply();

    // Only the header row and the Start Process button start enabled; each step label is added
    // greyed.
    addLabel (stepHeaderLabel, "Step", { 64, 48, 48, 22 }, true);

    startProcessButton.setButtonText ("Start Process");
    addButton (startProcessButton, { 120, 48, 256, 24 }, true);

    confirmHeaderLabel.setJustificationType (juce::Justification::centred);
    addLabel (confirmHeaderLabel, "Confirm", { 392, 48, 160, 22 }, true);

    // Toggles exist for steps 1, 2, 3, 4 and 6. Buttons follow steps 4, 5 and 7.
    for (int step = 1; step <= numSteps; ++step)
    {
        const auto bounds = stepLabelBounds[(size_t) (step - 1)];
        addLabel (getStepLabel (step), stepTexts[(size_t) (step - 1)], bounds, false);

        if (step == 4)
        {
            getSystemInfoButton.setButtonText ("Get System Information");
            // Placed on the row of the step 4 label.
            addButton (getSystemInfoButton, { 120, 158, 256, 24 }, false);
        }
        else if (step == 5)
        {
            loadButton.setButtonText ("Load Firmware Update file");
            addButton (loadButton, { 120, 216, 256, 24 }, false);
            // The version message sits under the Load button.
            addLabel (versionMessageLabel, loadPromptText, { 120, 244, 400, 22 }, false);
        }
        else if (step == 7)
        {
            startUpdateButton.setButtonText ("Start Update");
            addButton (startUpdateButton, { 120, 320, 256, 24 }, false);
        }

        if (auto* toggle = toggleForStep (step))
        {
            toggle->setBounds (toggleX, bounds.getY(), toggleWidth, toggleHeight);
            toggle->addListener (this);
            // addChildComponent adds each toggle hidden until its step is reached.
            addChildComponent (*toggle);
        }
    }

    infoGroup.setText ("Vorsel System Information");
    infoGroup.setBounds (562, 16, 418, 352);
    addAndMakeVisible (infoGroup);

    const std::array<const char*, numCaptions> captions
    {
        "Vorsel Software Version:", "Control Panel Firmware Version:", "System Serial Number:", "FPGA Build Version:"
    };

    const std::array<juce::Label*, numCaptions> values
    {
        &softwareVersionLabel, &controlPanelVersionLabel, &serialNumberLabel, &fpgaVersionLabel
    };

    for (size_t i = 0; i < captions.size(); ++i)
    {
        // Rows are 24 pixels apart from y 64: 64, 88, 112 and 136.
        const int y = 64 + 24 * (int) i;
        addLabel (captionLabels[i], captions[i], { 590, y, 384, 22 }, true);
        // Each value label starts as "-" until a reply fills it.
        addLabel (*values[i], noValueText, { 806, y, 384, 22 }, true);
    }

    addLabel (noticeLabel, noticeText, { 32, 376, 1024, 140 }, true);

    startProcessButton.setTooltip ("Click to start the update process.\nPlease read the notes below.");
    getSystemInfoButton.setTooltip ("Click to retrieve System Information\nRequired to proceed to next step.");
    loadButton.setTooltip ("Click to locate and load the\nVorsel Firmware Update file.");
    startUpdateButton.setTooltip ("Click to install the Update.");

    // Registers so the MidiManager can hand this page its replies and acknowledgements.
    midiManager->setFirmwarePage (this);
}

FirmwareUpdatePage::~FirmwareUpdatePage()
{
    // A running transfer reaches this page and the MidiManager: it stops before either goes.
    transfer.reset();

    // Unregisters only while still registered, so a later page's registration is left alone.
    if (midiManager->getFirmwarePage() == this)
        midiManager->setFirmwarePage (nullptr);
}

void FirmwareUpdatePage::addLabel (juce::Label& label, const juce::String& text, juce::Rectangle<int> bounds, bool enabled)
{
    label.setText (text, juce::dontSendNotification);
    label.setBounds (bounds);
    // A disabled label is drawn greyed, marking a step not yet reached.
    label.setEnabled (enabled);
    addAndMakeVisible (label);
}

void FirmwareUpdatePage::addButton (juce::Button& button, juce::Rectangle<int> bounds, bool enabled)
{
    button.setBounds (bounds);
    button.setEnabled (enabled);
    // The page listens to every button it adds.
    button.addListener (this);
    addAndMakeVisible (button);
}

juce::ToggleButton* FirmwareUpdatePage::toggleForStep (int step) noexcept
{
    switch (step)
    {
        // The five toggles hold steps 1 to 4 at slots 0 to 3 and step 6 at slot 4; steps 5 and 7
        // have none.
        case 1: case 2: case 3: case 4: return &stepToggles[(size_t) (step - 1)];
        case 6:                         return &stepToggles[4];
        default:                        return nullptr;
    }
}

void FirmwareUpdatePage::lookAndFeelChanged()
{
}

//==============================================================================
void FirmwareUpdatePage::buttonClicked (juce::Button* button)
{
    if (button == &startProcessButton)
    {
        // Start Process restarts the wizard from step 1 with everything else greyed.
        resetPage();
        getStepLabel (1).setEnabled (true);
        getStepToggle (1).setToggleState (false, juce::dontSendNotification);
        getStepToggle (1).setVisible (true);
        return;
    }

    if (button == &getSystemInfoButton) { requestSystemInformation(); return; }
    if (button == &loadButton)          { loadUpdateFile(); return; }
    if (button == &startUpdateButton)   { startUpdate(); return; }

    for (int step : { 1, 2, 3, 4, 6 })
    {
        auto& toggle = getStepToggle (step);

        if (button != &toggle)
            continue;

        // A confirmation once given cannot be taken back; step 4 is ticked by the reply alone.
        if (step == 4 || ! toggle.getToggleState())
        {
            // The click has already flipped the state. A ticked toggle that was clicked off is
            // turned back on without advancing, so each step enables the next only once. Step 4
            // never advances from a click.
            toggle.setToggleState (true, juce::dontSendNotification);
            return;
        }

        // Steps 1 and 2 reveal the next step's label and toggle; for example, ticking step 2 shows
        // step 3.
        if (step < 3)
        {
            getStepLabel (step + 1).setEnabled (true);
            getStepToggle (step + 1).setVisible (true);
        }
        else if (step == 3)
        {
            // Step 3 opens the information request. Step 4's toggle appears only when the reply
            // arrives.
            getStepLabel (4).setEnabled (true);
            getSystemInfoButton.setEnabled (true);
        }
        else
        {
            // The remaining case is step 6, which enables Start Update.
            getStepLabel (7).setEnabled (true);
            startUpdateButton.setEnabled (true);
        }

        return;
    }
}

void FirmwareUpdatePage::resetPage()
{
    // Puts every step back in its greyed, unticked and hidden state and clears the panel. Start
    // Process stays enabled.
    getStepLabel (1).setEnabled (false);
    getStepToggle (1).setToggleState (false, juce::dontSendNotification);
    getStepToggle (1).setVisible (false);

    softwareVersionLabel.setText (noValueText, juce::dontSendNotification);
    controlPanelVersionLabel.setText (noValueText, juce::dontSendNotification);
    fpgaVersionLabel.setText (noValueText, juce::dontSendNotification);
    serialNumberLabel.setText (noValueText, juce::dontSendNotification);

    for (int step : { 2, 3, 4 })
    {
        getStepLabel (step).setEnabled (false);
        getStepToggle (step).setVisible (false);
        getStepToggle (step).setToggleState (false, juce::dontSendNotification);
    }

    getSystemInfoButton.setEnabled (false);
    getStepLabel (5).setEnabled (false);

    // Only the display is reset. The file path, file version and synthesizer version accepted last
    // stay as they were.
    versionMessageLabel.setText (loadPromptText, juce::dontSendNotification);
    versionMessageLabel.setEnabled (false);

    getStepLabel (6).setEnabled (false);
    getStepToggle (6).setVisible (false);
    getStepToggle (6).setToggleState (false, juce::dontSendNotification);

    getStepLabel (7).setEnabled (false);
    // Load stays disabled until a system information reply arrives.
    loadButton.setEnabled (false);
    startUpdateButton.setEnabled (false);
}

//==============================================================================
void FirmwareUpdatePage::requestSystemInformation()
{
    const auto deviceByte = settings->getDeviceByte();

    // With no valid device byte selected nothing is sent.
    if (! deviceByte)
        return;

    // Both requests carry the same device byte, and a request that cannot be composed is skipped.
    for (auto type : { SysEx::systemInfoRequest, SysEx::serialNumberRequest })
        if (auto message = SysEx::compose (*deviceByte, type, 0x00, 0x00))
            midiManager->sendMessage (*message);
}

void FirmwareUpdatePage::handleSystemInfo (const juce::uint8* data)
{
    // The software version is 16 bits: the high byte is taken as major and the low byte as minor,
    // so 0x0123 gives 1 and 0x23.
    const auto info = SystemInfo::fromData (data);
    synthVersionMajor = (juce::uint8) (info.software >> 8);
    synthVersionMinor = (juce::uint8) (info.software & 0xFF);

    // Four digits printed as "01.23 ", followed by the build kind's name.
    const auto s = hexDigits (info.software);
    // The name is appended, not formatted with %s: on Windows formatted() reads a %s argument
    // as wide characters.
    softwareVersionLabel.setText (juce::String::formatted ("%c%c.%c%c ", s[0], s[1], s[2], s[3])
                                      + SystemInfo::buildKindName (info.buildKind),
                                  juce::dontSendNotification);

    const auto c = hexDigits (info.controlPanel);
    // Shown as two digits, a dot and two digits, for example "02.10".
    controlPanelVersionLabel.setText (juce::String::formatted ("%c%c.%c%c", c[0], c[1], c[2], c[3]),
                                      juce::dontSendNotification);

    const auto f = hexDigits (info.fpga);
    // The FPGA build prints as four digits without a dot.
    fpgaVersionLabel.setText (juce::String::formatted ("%c%c%c%c", f[0], f[1], f[2], f[3]),
                              juce::dontSendNotification);

    // The reply, not a click, ticks step 4 and opens step 5.
    getStepToggle (4).setToggleState (true, juce::dontSendNotification);
    getStepToggle (4).setVisible (true);
    getStepLabel (5).setEnabled (true);
    loadButton.setEnabled (true);
}

void FirmwareUpdatePage::setSerialNumber (const juce::uint8* digits)
{
    // The reply's digits are turned into the serial number text.
    serialNumberLabel.setText (SerialNumber::fromData (digits).toText(), juce::dontSendNotification);
}

//==============================================================================
void FirmwareUpdatePage::loadUpdateFile()
{
    juce::File chosen;

    // Cancelling the chooser changes nothing.
    if (! Dialogs::get().browseForFileToOpen ("Choose Vorsel Firmware Upgrade SysEx file to load",
                                              juce::File::getCurrentWorkingDirectory(), "*.syx", chosen))
        return;

    FirmwareUpdateFile::Version version;

    // A refused file changes nothing: the file that Start Update sends stays the one accepted last.
    switch (checkUpdateFile (chosen, version))
    {
        case FileCheck::cannotOpen:
            Dialogs::get().showMessageBoxAsync (juce::MessageBoxIconType::WarningIcon, fileChooserTitle,
                                                "Could not open specified file");
            return;

        case FileCheck::notUpdateFile:
            Dialogs::get().showMessageBoxAsync (juce::MessageBoxIconType::WarningIcon, fileChooserTitle,
                                                "That doesn't appear to be a Vorsel Update File.\n\n"
                                                "Please check the file you're selecting is correct.");
            return;

        case FileCheck::accepted:
            break;
    }

    // Path and version are stored only for an accepted file.
    firmwareFilePath = chosen.getFullPathName();
    fileVersionMajor = version.major;
    fileVersionMinor = version.minor;

    // Versions are compared as major * 256 + minor. Example: synth 0x01.0x05 is 261 and file
    // 0x01.0x10 is 272, so the page reports an upgrade.
    const int fileVersion = fileVersionMajor * 256 + fileVersionMinor;
    const int synthVersion = synthVersionMajor * 256 + synthVersionMinor;

    juce::String text;

    // Printed with %x.%02x, so minor 0x05 shows as "05".
    if (fileVersion < synthVersion)
        text = juce::String::formatted ("Ready to downgrade from v%x.%02x to v%x.%02x",
                                        (int) synthVersionMajor, (int) synthVersionMinor,
                                        (int) fileVersionMajor, (int) fileVersionMinor);
    else if (fileVersion == synthVersion)
        text = juce::String::formatted ("You have chosen the same version (v%x.%02x) of FW! Proceed?",
                                        (int) fileVersionMajor, (int) fileVersionMinor);
    else
        text = juce::String::formatted ("Ready to upgrade from v%x.%02x to v%x.%02x",
                                        (int) synthVersionMajor, (int) synthVersionMinor,
                                        (int) fileVersionMajor, (int) fileVersionMinor);

    versionMessageLabel.setText (text, juce::dontSendNotification);
    versionMessageLabel.setEnabled (true);
    // An accepted file reveals the step 6 confirmation.
    getStepLabel (6).setEnabled (true);
    getStepToggle (6).setVisible (true);
}

//==============================================================================
void FirmwareUpdatePage::startUpdate()
{
    // Only one transfer runs at a time, and the object stays until its outcome is handled.
    if (transfer != nullptr)
        return;

    // The thread takes firmwareFilePath from this page when it is constructed.
    transfer = std::make_unique<DemoBackgroundThread> (this, midiManager, &ackEvent);
    // Shows the modal progress window and starts the thread.
    transfer->launchThread();
}

void FirmwareUpdatePage::receiveAck (juce::uint8 status)
{
    // The status is stored before the signal, so the waiting thread reads it after waking.
    ackStatus = status;
    ackEvent.signal();
}

void FirmwareUpdatePage::clearAck()
{
    // Resetting the event keeps an earlier signal from answering the next wait.
    ackStatus = 0;
    ackEvent.reset();
}

void FirmwareUpdatePage::handleMessage (const juce::Message& message)
{
    // Other message types are ignored.
    const auto* outcome = dynamic_cast<const BasicMessage*> (&message);

    if (outcome == nullptr)
        return;

    // hasCompleted is true once threadComplete has posted this outcome, so the transfer can be
    // deleted here.
    if (transfer != nullptr && transfer->hasCompleted())
        transfer.reset();

    // Every outcome sends the wizard back to its start.
    resetPage();

    const int status = outcome->status;

    // 0 is success and 250 is a cancel. Any other status is shown in hex; for example, 254 prints
    // as 0xfe.
    if (status == DemoBackgroundThread::completed)
        Dialogs::get().showMessageBoxAsync (juce::MessageBoxIconType::InfoIcon, outcomeTitle,
                                            "Update was completed.\nIf Vorsel powered down, please power it up now.");
    else if (status == DemoBackgroundThread::cancelled)
        Dialogs::get().showMessageBoxAsync (juce::MessageBoxIconType::InfoIcon, outcomeTitle, "Update was cancelled");
    else
        Dialogs::get().showMessageBoxAsync (juce::MessageBoxIconType::WarningIcon, outcomeTitle,
                                            juce::String::formatted ("Sorry, there was an error during the upgrade.\n"
                                                                     "The error code returned was 0x%02x\n\n"
                                                                     "Please check and try again.", status));
}
