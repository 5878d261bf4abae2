#pragma once

#include "library/Dialogs.h"

#include <deque>
#include <vector>

/** Dialogs for tests: each request is recorded, and answered from what the test queued
    (OK/Cancel answers, chosen files); with nothing queued a box answers Cancel and a chooser
    is cancelled. Put in place for its lifetime. */
class ScriptedDialogs final : public Dialogs
{
public:
    enum class Kind { messageBox, okCancelBox, openChooser, saveChooser, modalDialog };

    struct Request
    {
        Kind kind;
        juce::MessageBoxIconType icon = juce::MessageBoxIconType::NoIcon;
        juce::String title, message;
        juce::StringArray buttons;
        juce::File initialLocation;
        juce::String filePatterns;
    };

    /** What a modal dialog held when it opened (it is also recorded as a request with its
        title, message and button texts): its buttons with their results, shortcuts and
        centres, its size, and its extra labels and option toggles with their bounds. */
    struct ModalRequest
    {
        std::vector<ModalButton> buttons;
        std::optional<juce::Point<int>> size;
        juce::StringArray labelTexts;
        std::vector<juce::Rectangle<int>> labelBounds, toggleBounds;
    };

    /** How the next modal dialog is answered: every option toggle in it is clicked this many
        times (as the user would, through its click), then the button with this result. */
    struct ModalAnswer
    {
        int result = 0;
        int toggleClicks = 0;
    };

    ScriptedDialogs();
    ~ScriptedDialogs() override;

    void answerOkCancel (bool ok) { okCancelAnswers.push_back (ok); }
    void chooseFile (const juce::File& file) { chosenFiles.push_back (file); }
    void answerModal (int result, int toggleClicks = 0) { modalAnswers.push_back ({ result, toggleClicks }); }

    const std::vector<Request>& getRequests() const noexcept { return requests; }
    const std::vector<ModalRequest>& getModalRequests() const noexcept { return modalRequests; }
    int count (Kind kind) const;
    const Request* last (Kind kind) const;
    void clear() { requests.clear(); modalRequests.clear(); }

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

    /** With no answer queued the dialog answers 0. */
    int runModalDialog (const ModalDialog& dialog) override;

private:
    bool nextFile (juce::File& chosen);

    std::vector<Request> requests;
    std::vector<ModalRequest> modalRequests;
    std::deque<bool> okCancelAnswers;
    std::deque<juce::File> chosenFiles;
    std::deque<ModalAnswer> modalAnswers;
};
