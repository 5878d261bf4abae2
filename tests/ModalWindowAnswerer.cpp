/*
 * Polls every 5 ms for the modal component and stops once the answer reports that it has answered.
 */
#include "ModalWindowAnswerer.h"

ModalWindowAnswerer::ModalWindowAnswerer (Answer answerToUse)
    : answer (std::move (answerToUse))
{
    startTimer (5);
}

ModalWindowAnswerer::~ModalWindowAnswerer()
{
    stopTimer();
}

void ModalWindowAnswerer::timerCallback()
{
    if (auto* modal = juce::Component::getCurrentlyModalComponent())
        if (answer (*modal))
            stopTimer();
}
