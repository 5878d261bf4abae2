/*
 * Declares the framework-backed Dialogs. Each override forwards to the framework's alert windows
 * or native file choosers, and Dialogs::get returns one instance of this class unless a test has
 * set its own.
 */
#pragma once

#include "library/Dialogs.h"

/** The framework's own message boxes and native file choosers. */
class JuceDialogs final : public Dialogs
{
public:
    void showMessageBoxAsync (juce::MessageBoxIconType icon, const juce::String& title,
                              const juce::String& message, const juce::String& buttonText,
                              juce::Component* associatedComponent) override;

    void showOkCancelBox (juce::MessageBoxIconType icon, const juce::String& title, const juce::String& message,
                          const juce::String& okText, const juce::String& cancelText,
                          juce::Component* associatedComponent, std::function<void (bool ok)> callback) override;

    bool browseForFileToOpen (const juce::String& title, const juce::File& initialLocation,
                              const juce::String& filePatterns, juce::File& chosen) override;

    bool browseForFileToSave (const juce::String& title, const juce::File& initialLocation,
                              const juce::String& filePatterns, bool warnAboutOverwriting,
                              juce::File& chosen) override;

    /* Overrides the base version, which answers 0 without showing anything, so the program's modal
       dialogs really run. */
    int runModalDialog (const ModalDialog& dialog) override;
};
