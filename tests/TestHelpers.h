#pragma once

#include <juce_events/juce_events.h>

#include <functional>

/** Runs the framework's message loop until the condition holds or the time is up; returns
    whether the condition held. The time is only a limit for a test that fails: a loaded
    machine may need seconds for what takes milliseconds on an idle one. */
bool pumpUntil (const std::function<bool()>& condition, int timeoutMs = 20000);

/** Runs the message loop until every message posted before the call has been handled: the
    loop takes posted messages in order, so a marker posted now comes after all of them. */
bool pumpPosted();

/** Runs the message loop for this long, for tests that show that something does not happen. */
void pumpFor (int milliseconds);
