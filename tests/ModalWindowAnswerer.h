#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** Hands the modal component to the answer as soon as one runs, until the answer says it has
    answered. A timer looks for it, not a posted message: on Windows the framework dispatches the
    messages posted so far as one batch, so a message posted around the click that starts a modal
    loop would wait behind that loop, while a timer's message is posted again. */
class ModalWindowAnswerer : private juce::Timer
{
public:
    /** Returns true once it has answered the modal component it was given. */
    using Answer = std::function<bool (juce::Component& modal)>;

    explicit ModalWindowAnswerer (Answer answerToUse);
    ~ModalWindowAnswerer() override;

private:
    void timerCallback() override;

    Answer answer;
};
