/*
 * Forwards each Dialogs request to the framework. Message and OK/Cancel boxes go to asynchronous
 * alert windows, and file requests go to a native file chooser. Modal dialogs are built as a local
 * alert window that runs its own loop.
 */
#include "library/JuceDialogs.h"

void JuceDialogs::showMessageBoxAsync (juce::MessageBoxIconType icon, const juce::String& title,
                                       const juce::String& message, const juce::String& buttonText,
                                       juce::Component* associatedComponent)
{
    juce::AlertWindow::showMessageBoxAsync (icon, title, message, buttonText, associatedComponent);
}

namespace
{
    // Reached only through forComponent, which passes the associated component first; this
    // function ignores it. A nonzero alert result counts as OK.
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
    // With a component, the framework ties the callback to that component's lifetime, so a deleted
    // component means no call. Without one, the lambda always runs when the box closes.
    auto* modalCallback = associatedComponent != nullptr
        ? juce::ModalCallbackFunction::forComponent (callOkCancelCallback, associatedComponent, std::move (callback))
        : juce::ModalCallbackFunction::create ([cb = std::move (callback)] (int result) { if (cb) cb (result != 0); });

    juce::AlertWindow::showOkCancelBox (icon, title, message, okText, cancelText, associatedComponent, modalCallback);
}

bool JuceDialogs::browseForFileToOpen (const juce::String& title, const juce::File& initialLocation,
                                       const juce::String& filePatterns, juce::File& chosen)
{
    juce::FileChooser chooser (title, initialLocation, filePatterns);

    // A cancelled chooser leaves the caller's chosen file unchanged.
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

    if (! chooser.browseForFileToSave (warnAboutOverwriting))
        return false;

    chosen = chooser.getResult();
    return true;
}

int JuceDialogs::runModalDialog (const ModalDialog& dialog)
{
    juce::AlertWindow window (dialog.title, dialog.message, dialog.icon, nullptr);

    for (const auto& button : dialog.buttons)
        window.addButton (button.text, button.result, button.shortcut);

    // Centres are applied after every button has been added, because adding a button lays the
    // buttons out again. Buttons are matched by text, so two buttons with the same text both take
    // each matching centre in turn.
    for (const auto& button : dialog.buttons)
        if (button.centre)
            for (auto* child : window.getChildren())
                if (auto* textButton = dynamic_cast<juce::TextButton*> (child))
                    if (textButton->getButtonText() == button.text)
                        textButton->setCentrePosition (*button.centre);

    if (dialog.size)
        window.centreWithSize (dialog.size->x, dialog.size->y);

    // Extras are added last, above the window's own parts; the caller keeps ownership and their
    // placement.
    for (auto* component : dialog.extraComponents)
        window.addAndMakeVisible (component);

    const int result = window.runModalLoop();

    // Takes the caller's components out before the local window is destroyed on return, so none is
    // left with a vanished parent.
    for (auto* component : dialog.extraComponents)
        window.removeChildComponent (component);

    return result;
}
