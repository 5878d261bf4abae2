#pragma once

#include <juce_events/juce_events.h>

#include <functional>

/** Runs the framework's message loop until the condition holds or the time is up; returns
    whether the condition held. */
bool pumpUntil (const std::function<bool()>& condition, int timeoutMs = 3000);

/** Runs the message loop for this long, for tests that show that something does not happen. */
void pumpFor (int milliseconds);
