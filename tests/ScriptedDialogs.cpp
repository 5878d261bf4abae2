/*
 * Records every dialog the program asks for and answers it from queues the test fills in advance,
 * while registered as the Dialogs instance. Each call appends a Request, and a modal dialog also
 * appends a ModalRequest. OK/Cancel answers, chosen files and modal answers are each used first
 * in, first out, one per matching call, and clear() empties the records but keeps queued answers.
 */
#include "ScriptedDialogs.h"

ScriptedDialogs::ScriptedDialogs()  { Dialogs::setInstance (this); }
// The destructor leaves no instance registered at all, rather than putting back whatever was
// registered before construction.
ScriptedDialogs::~ScriptedDialogs() { Dialogs::setInstance (nullptr); }

int ScriptedDialogs::count (Kind kind) const
{
    int n = 0;

    for (const auto& request : requests)
        if (request.kind == kind)
            ++n;

    return n;
}

// Searches from the back, so the newest matching request wins; the pointer is into the vector and
// stops being valid after the next recorded request or clear().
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

    // Defaults to Cancel when nothing is queued; each box uses up one answer even if its callback
    // never runs.
    bool ok = false;

    if (! okCancelAnswers.empty())
    {
        ok = okCancelAnswers.front();
        okCancelAnswers.pop_front();
    }

    // Answered later on the message thread, as a real box is; not at all once its component is gone.
    juce::Component::SafePointer<juce::Component> component (associatedComponent);
    // Kept separately because a SafePointer reads null both when no component was given and when
    // the component was deleted; only the second case suppresses the callback.
    const bool hadComponent = associatedComponent != nullptr;

    juce::MessageManager::callAsync ([callback = std::move (callback), component, hadComponent, ok]
    {
        if (callback && (! hadComponent || component != nullptr))
            callback (ok);
    });
}

// Hands out queued files in order; with none left, chosen is not touched and false reads as a
// cancelled chooser.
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
    // The overwrite flag is neither recorded nor acted on.
    requests.push_back ({ Kind::saveChooser, juce::MessageBoxIconType::NoIcon, title, {}, {}, initialLocation, filePatterns });
    return nextFile (chosen);
}

int ScriptedDialogs::runModalDialog (const ModalDialog& dialog)
{
    Request request { Kind::modalDialog, dialog.icon, dialog.title, dialog.message, {}, {}, {} };
    ModalRequest details { dialog.buttons, dialog.size, {}, {}, {} };
    std::vector<juce::ToggleButton*> toggles;

    for (const auto& button : dialog.buttons)
        request.buttons.add (button.text);

    // Only Labels and ToggleButtons among the extra components are captured; anything else is
    // skipped.
    for (auto* component : dialog.extraComponents)
    {
        if (auto* label = dynamic_cast<juce::Label*> (component))
        {
            details.labelTexts.add (label->getText());
            details.labelBounds.push_back (label->getBounds());
        }
        else if (auto* toggle = dynamic_cast<juce::ToggleButton*> (component))
        {
            details.toggleBounds.push_back (toggle->getBounds());
            toggles.push_back (toggle);
        }
    }

    requests.push_back (request);
    // Both records are pushed together, so the n-th ModalRequest belongs to the n-th
    // Kind::modalDialog request, not to requests[n].
    modalRequests.push_back (details);

    ModalAnswer answer;

    // With toggleClicks set to 2, each toggle flips twice, ending as it began but notifying its
    // listeners both times.
    if (! modalAnswers.empty())
    {
        answer = modalAnswers.front();
        modalAnswers.pop_front();
    }

    // A click on a toggle flips it and tells its listeners synchronously, as a mouse click does.
    for (int i = 0; i < answer.toggleClicks; ++i)
        for (auto* toggle : toggles)
            toggle->setToggleState (! toggle->getToggleState(), juce::sendNotificationSync);

    return answer.result;
}
