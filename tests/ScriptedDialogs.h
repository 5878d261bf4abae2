#pragma once

#include "app/Dialogs.h"

#include <deque>
#include <vector>

/** Dialogs for tests: each request is recorded, and answered from what the test queued
    (OK/Cancel answers, chosen files); with nothing queued a box answers Cancel and a chooser
    is cancelled. Put in place for its lifetime. */
class ScriptedDialogs final : public Dialogs
{
public:
    enum class Kind { messageBox, okCancelBox, openChooser, saveChooser };

    struct Request
    {
        Kind kind;
        juce::MessageBoxIconType icon = juce::MessageBoxIconType::NoIcon;
        juce::String title, message;
        juce::StringArray buttons;
        juce::File initialLocation;
        juce::String filePatterns;
    };

    ScriptedDialogs();
    ~ScriptedDialogs() override;

    void answerOkCancel (bool ok) { okCancelAnswers.push_back (ok); }
    void chooseFile (const juce::File& file) { chosenFiles.push_back (file); }

    const std::vector<Request>& getRequests() const noexcept { return requests; }
    int count (Kind kind) const;
    const Request* last (Kind kind) const;
    void clear() { requests.clear(); }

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

private:
    bool nextFile (juce::File& chosen);

    std::vector<Request> requests;
    std::deque<bool> okCancelAnswers;
    std::deque<juce::File> chosenFiles;
};
