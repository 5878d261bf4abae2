/*
 * Wraps the framework's AlertWindow and FileChooser. It offers an asynchronous message box and an
 * OK/Cancel box whose callback gets a bool. It offers blocking open and save pickers that hand
 * back the chosen file through an out-parameter. It also offers a modal AlertWindow assembled from
 * a ModalDialog description of buttons, size and extra components.
 */
#include "app/JuceDialogs.h"

void JuceDialogs::showMessageBoxAsync (juce::MessageBoxIconType icon, const juce::String& title,
                                       const juce::String& message, const juce::String& buttonText,
                                       juce::Component* associatedComponent)
{
    juce::AlertWindow::showMessageBoxAsync (icon, title, message, buttonText, associatedComponent);
}

namespace
{
    // The OK/Cancel box reports OK as a nonzero result. The component pointer is ignored, and an
    // empty callback is simply not called.
    void callOkCancelCallback (int result, juce::Component*, std::function<void (bool)> callback)
    {
        if (callback)
            callback (result != 0);
    }
}

void JuceDialogs::showOkCancelBox (juce::MessageBoxIconType icon, const juce::String& title,
                                   const juce::String& message, const juce::String& okText,
                                   const juce::String& cancelText, juce::Component* associatedComponent,
                                   std::function<void (bool ok)> callback)
{
    // With a component, forComponent tracks it and skips the callback if the component is deleted
    // before the box closes. Without one, the result goes straight to the callback.
    auto* modalCallback = associatedComponent != nullptr
        ? juce::ModalCallbackFunction::forComponent (callOkCancelCallback, associatedComponent, std::move (callback))
        : juce::ModalCallbackFunction::create ([cb = std::move (callback)] (int result) { if (cb) cb (result != 0); });

    juce::AlertWindow::showOkCancelBox (icon, title, message, okText, cancelText, associatedComponent, modalCallback);
}

bool JuceDialogs::browseForFileToOpen (const juce::String& title, const juce::File& initialLocation,
                                       const juce::String& filePatterns, juce::File& chosen)
{
    juce::FileChooser chooser (title, initialLocation, filePatterns);

    // Returns false when the user cancels, leaving chosen untouched.
    if (! chooser.browseForFileToOpen())
        return false;

    chosen = chooser.getResult();
    return true;
}

bool JuceDialogs::browseForFileToSave (const juce::String& title, const juce::File& initialLocation,
                                       const juce::String& filePatterns, bool warnAboutOverwriting,
                                       juce::File& chosen)
{
    juce::FileChooser chooser (title, initialLocation, filePatterns);

    // Same as opening; warnAboutOverwriting asks before an existing file is replaced.
    if (! chooser.browseForFileToSave (warnAboutOverwriting))
        return false;

    chosen = chooser.getResult();
    return true;
}

int JuceDialogs::runModalDialog (const ModalDialog& dialog)
{
    // Stack-allocated, so the window exists only for the length of this call.
    juce::AlertWindow window (dialog.title, dialog.message, dialog.icon, nullptr);
    std::vector<std::pair<juce::Button*, juce::Point<int>>> placedButtons;

    for (const auto& button : dialog.buttons)
    {
        // The button's result becomes the value runModalLoop returns when it is pressed.
        window.addButton (button.text, button.result, button.shortcut);

        // A new button goes in front of the window's other children.
        if (button.centre)
            if (auto* added = dynamic_cast<juce::Button*> (window.getChildComponent (0)))
                placedButtons.emplace_back (added, *button.centre);
    }

    // Positions are set only after every button is in, because adding a button lays the buttons
    // out again and would move earlier placements.
    for (const auto& [button, centre] : placedButtons)
        button->setCentrePosition (centre);

    if (dialog.size)
        window.centreWithSize (dialog.size->x, dialog.size->y);

    // Extra components are added by pointer, and the window does not own them.
    for (auto* component : dialog.extraComponents)
        window.addAndMakeVisible (component);

    // Blocks until a button ends the modal state and returns that button's result.
    const int result = window.runModalLoop();

    // The caller's components are detached so they are no longer children of the window when it
    // goes out of scope.
    for (auto* component : dialog.extraComponents)
        window.removeChildComponent (component);

    return result;
}
