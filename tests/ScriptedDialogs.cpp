#include "ScriptedDialogs.h"

ScriptedDialogs::ScriptedDialogs()  { Dialogs::setInstance (this); }
ScriptedDialogs::~ScriptedDialogs() { Dialogs::setInstance (nullptr); }

int ScriptedDialogs::count (Kind kind) const
{
    int n = 0;

    for (const auto& request : requests)
        if (request.kind == kind)
            ++n;

    return n;
}

const ScriptedDialogs::Request* ScriptedDialogs::last (Kind kind) const
{
    for (auto it = requests.rbegin(); it != requests.rend(); ++it)
        if (it->kind == kind)
            return &*it;

    return nullptr;
}

void ScriptedDialogs::showMessageBoxAsync (juce::MessageBoxIconType icon, const juce::String& title,
                                           const juce::String& message, const juce::String& buttonText,
                                           juce::Component*)
{
    requests.push_back ({ Kind::messageBox, icon, title, message, juce::StringArray (buttonText), {}, {} });
}

void ScriptedDialogs::showOkCancelBox (juce::MessageBoxIconType icon, const juce::String& title,
                                       const juce::String& message, const juce::String& okText,
                                       const juce::String& cancelText, juce::Component* associatedComponent,
                                       std::function<void (bool ok)> callback)
{
    requests.push_back ({ Kind::okCancelBox, icon, title, message, juce::StringArray (okText, cancelText), {}, {} });

    bool ok = false;

    if (! okCancelAnswers.empty())
    {
        ok = okCancelAnswers.front();
        okCancelAnswers.pop_front();
    }

    // Answered later on the message thread, as a real box is; not at all once its component is gone.
    juce::Component::SafePointer<juce::Component> component (associatedComponent);
    const bool hadComponent = associatedComponent != nullptr;

    juce::MessageManager::callAsync ([callback = std::move (callback), component, hadComponent, ok]
    {
        if (callback && (! hadComponent || component != nullptr))
            callback (ok);
    });
}

bool ScriptedDialogs::nextFile (juce::File& chosen)
{
    if (chosenFiles.empty())
        return false;

    chosen = chosenFiles.front();
    chosenFiles.pop_front();
    return true;
}

bool ScriptedDialogs::browseForFileToOpen (const juce::String& title, const juce::File& initialLocation,
                                           const juce::String& filePatterns, juce::File& chosen)
{
    requests.push_back ({ Kind::openChooser, juce::MessageBoxIconType::NoIcon, title, {}, {}, initialLocation, filePatterns });
    return nextFile (chosen);
}

bool ScriptedDialogs::browseForFileToSave (const juce::String& title, const juce::File& initialLocation,
                                           const juce::String& filePatterns, bool,
                                           juce::File& chosen)
{
    requests.push_back ({ Kind::saveChooser, juce::MessageBoxIconType::NoIcon, title, {}, {}, initialLocation, filePatterns });
    return nextFile (chosen);
}
