#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <optional>
#include <vector>

/** Every message box, confirmation and file chooser of the system is asked for through this
    one layer: the framework's dialogs in the program, a scripted stand-in in the tests. */
class Dialogs
{
public:
    virtual ~Dialogs() = default;

    /** A box with one button, shown without waiting; an empty button text means the
        framework's default ("OK"). */
    virtual void showMessageBoxAsync (juce::MessageBoxIconType icon, const juce::String& title,
                                      const juce::String& message, const juce::String& buttonText = {},
                                      juce::Component* associatedComponent = nullptr) = 0;

    /** An OK/Cancel box shown without waiting; the callback is given true for OK. It is not
        called when the associated component is deleted before the box closes. */
    virtual void showOkCancelBox (juce::MessageBoxIconType icon, const juce::String& title,
                                  const juce::String& message, const juce::String& okText,
                                  const juce::String& cancelText, juce::Component* associatedComponent,
                                  std::function<void (bool ok)> callback) = 0;

    /** A modal chooser of one existing file; returns false when the user cancels. */
    virtual bool browseForFileToOpen (const juce::String& title, const juce::File& initialLocation,
                                      const juce::String& filePatterns, juce::File& chosen) = 0;

    /** A modal chooser of a file to save; returns false when the user cancels. */
    virtual bool browseForFileToSave (const juce::String& title, const juce::File& initialLocation,
                                      const juce::String& filePatterns, bool warnAboutOverwriting,
                                      juce::File& chosen) = 0;

    /** One button of a modal dialog: its text, the result it closes the dialog with, and a
        key that presses it (none when invalid). */
    struct ModalButton
    {
        juce::String text;
        int result = 0;
        juce::KeyPress shortcut;
        /** Where its centre goes in the window; the framework's layout when absent. */
        std::optional<juce::Point<int>> centre;
    };

    /** A modal alert window with buttons of its own and further components (labels, option
        toggles) that the caller owns and has placed; they stay in the window while it runs. */
    struct ModalDialog
    {
        juce::MessageBoxIconType icon = juce::MessageBoxIconType::NoIcon;
        juce::String title, message;
        std::vector<ModalButton> buttons;
        std::vector<juce::Component*> extraComponents;
        /** The window's size, centred on the screen; the framework's size when absent. */
        std::optional<juce::Point<int>> size;
    };

    /** Runs the dialog until a button is pressed and returns that button's result. The extra
        components are taken out of the window again before this returns. Dialogs that show
        no modal windows answer 0, as a dismissed dialog. */
    virtual int runModalDialog (const ModalDialog& dialog);

    /** The dialogs in use: the framework's unless a test has put its own in place. */
    static Dialogs& get();

    /** Puts other dialogs in place (null: the framework's again); the caller keeps ownership. */
    static void setInstance (Dialogs* dialogs);
};
