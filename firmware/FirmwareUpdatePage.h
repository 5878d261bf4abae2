#pragma once

#include "library/EditorSettings.h"
#include "midi/MidiManager.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <atomic>
#include <memory>

class DemoBackgroundThread;

/** The "Firmware Upgrade" tab: a seven-step wizard that confirms the preparations, asks the
    synthesizer for its system information, checks an update file and sends it, beside the
    synthesizer's versions and serial number.

    The MidiManager routes SystemInfo, SerialNumber and FirmwareAck replies here. A transfer
    runs on a DemoBackgroundThread that this page owns; its outcome comes back as a
    BasicMessage. */
class FirmwareUpdatePage : public juce::Component,
                           private juce::Button::Listener,
                           public juce::MessageListener,
                           public MidiManager::FirmwareReceiver
{
public:
    static constexpr int numSteps = 7;

    FirmwareUpdatePage (EditorSettings* settings, MidiManager* midiManager);
    ~FirmwareUpdatePage() override;

    void lookAndFeelChanged() override;

    /** Takes a transfer's outcome: resets the wizard and reports it. */
    void handleMessage (const juce::Message& message) override;

    /** Returns the wizard to its start and the four value labels to "-". */
    void resetPage();

    /** A SystemInfo reply; data points at offset 8 of a message of at least 31 bytes. */
    void handleSystemInfo (const juce::uint8* data) override;

    /** A SerialNumber reply; digits points at the 11 digit values (offset 8). */
    void setSerialNumber (const juce::uint8* digits) override;

    /** Stores a FirmwareAck's status, then signals the acknowledgement event. */
    void receiveAck (juce::uint8 status) override;

    /** Forgets any acknowledgement received so far: status back to 0, event reset. Called
        by the transfer thread before each message it will wait for. */
    void clearAck();

    juce::uint8 getAckStatus() const noexcept { return ackStatus; }
    juce::String getFirmwareFilePath() const { return firmwareFilePath; }

    juce::uint8 getSynthVersionMajor() const noexcept { return synthVersionMajor; }
    juce::uint8 getSynthVersionMinor() const noexcept { return synthVersionMinor; }
    juce::uint8 getFileVersionMajor() const noexcept { return fileVersionMajor; }
    juce::uint8 getFileVersionMinor() const noexcept { return fileVersionMinor; }

    /** The event a transfer waits on; also for tests that look at a routed FirmwareAck. */
    juce::WaitableEvent& getAckEvent() noexcept { return ackEvent; }

    /** The transfer under way (or whose outcome is still to arrive); null otherwise. */
    DemoBackgroundThread* getTransfer() const noexcept { return transfer.get(); }

    /** The controls, for tests. Steps count from 1; only steps 1, 2, 3, 4 and 6 have toggles. */
    juce::GroupComponent& getWizardGroup() noexcept { return wizardGroup; }
    juce::GroupComponent& getInfoGroup() noexcept { return infoGroup; }
    juce::TextButton& getStartProcessButton() noexcept { return startProcessButton; }
    juce::TextButton& getSystemInformationButton() noexcept { return getSystemInfoButton; }
    juce::TextButton& getLoadButton() noexcept { return loadButton; }
    juce::TextButton& getStartUpdateButton() noexcept { return startUpdateButton; }
    juce::Label& getStepHeaderLabel() noexcept { return stepHeaderLabel; }
    juce::Label& getConfirmHeaderLabel() noexcept { return confirmHeaderLabel; }
    juce::Label& getStepLabel (int step) noexcept { return stepLabels[(size_t) (step - 1)]; }
    juce::ToggleButton& getStepToggle (int step) noexcept { return *toggleForStep (step); }
    juce::Label& getVersionMessageLabel() noexcept { return versionMessageLabel; }
    juce::Label& getCaptionLabel (int index) noexcept { return captionLabels[(size_t) index]; }
    juce::Label& getSoftwareVersionLabel() noexcept { return softwareVersionLabel; }
    juce::Label& getControlPanelVersionLabel() noexcept { return controlPanelVersionLabel; }
    juce::Label& getSerialNumberLabel() noexcept { return serialNumberLabel; }
    juce::Label& getFpgaVersionLabel() noexcept { return fpgaVersionLabel; }
    juce::Label& getNoticeLabel() noexcept { return noticeLabel; }

private:
    static constexpr int numToggles = 5;
    static constexpr int numCaptions = 4;

    void buttonClicked (juce::Button* button) override;

    /** The toggle of a step (1, 2, 3, 4 or 6); null for steps without one. */
    juce::ToggleButton* toggleForStep (int step) noexcept;

    void requestSystemInformation();
    void loadUpdateFile();
    void startUpdate();

    void addLabel (juce::Label& label, const juce::String& text, juce::Rectangle<int> bounds, bool enabled);
    void addButton (juce::Button& button, juce::Rectangle<int> bounds, bool enabled);

    juce::GroupComponent wizardGroup;
    juce::TextButton startProcessButton;
    juce::Label stepHeaderLabel;
    juce::Label confirmHeaderLabel;
    std::array<juce::Label, numSteps> stepLabels;
    std::array<juce::ToggleButton, numToggles> stepToggles;
    juce::TextButton getSystemInfoButton;
    juce::TextButton loadButton;
    juce::Label versionMessageLabel;
    juce::TextButton startUpdateButton;
    juce::GroupComponent infoGroup;
    std::array<juce::Label, numCaptions> captionLabels;
    juce::Label softwareVersionLabel;
    juce::Label controlPanelVersionLabel;
    juce::Label serialNumberLabel;
    juce::Label fpgaVersionLabel;
    juce::Label noticeLabel;

    MidiManager* midiManager;
    EditorSettings* settings;

    juce::WaitableEvent ackEvent;

    juce::uint8 synthVersionMajor = 0;
    juce::uint8 synthVersionMinor = 0;
    juce::uint8 fileVersionMajor = 0;
    juce::uint8 fileVersionMinor = 0;

    juce::String firmwareFilePath;

    /** Written on the message thread before the event is signalled, read by the transfer thread. */
    std::atomic<juce::uint8> ackStatus { 0 };

    /** Declared last: it is stopped and deleted before anything it reaches goes. */
    std::unique_ptr<DemoBackgroundThread> transfer;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FirmwareUpdatePage)
};
