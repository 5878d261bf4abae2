#include "app/CorvaneEditorApplication.h"
#include "midi/JuceMidiPortLayer.h"

// "Vorsel Manager" itself: the framework's real MIDI ports.
juce::JUCEApplicationBase* juce_CreateApplication();
juce::JUCEApplicationBase* juce_CreateApplication()
{
    return new CorvaneEditorApplication ([] { return std::make_shared<JuceMidiPortLayer>(); });
}

JUCE_MAIN_FUNCTION_DEFINITION
