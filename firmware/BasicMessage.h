#pragma once

#include <juce_events/juce_events.h>

/** Carries the outcome of a firmware transfer to the page that started it. */
class BasicMessage : public juce::Message
{
public:
    explicit BasicMessage (int statusToCarry);
    ~BasicMessage() override;

    /** 0 completed, 1 to 127 the synthesizer's error code, 250 to 254 the program's own
        (DemoBackgroundThread::Status). */
    const int status;

    JUCE_DECLARE_NON_COPYABLE (BasicMessage)
};
