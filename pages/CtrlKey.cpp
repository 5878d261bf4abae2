/*
 * Answers from a static override when one is set, otherwise from the framework's modifier state;
 * scoped overrides nest by restoring the previous answer.
 */
#include "pages/CtrlKey.h"

std::optional<bool> CtrlKey::fixedAnswer;

bool CtrlKey::isDown()
{
    if (fixedAnswer)
        return *fixedAnswer;

    return juce::ModifierKeys::currentModifiers.isCtrlDown();
}

CtrlKey::ScopedOverride::ScopedOverride (bool isDown) : previous (CtrlKey::fixedAnswer)
{
    CtrlKey::fixedAnswer = isDown;
}

CtrlKey::ScopedOverride::~ScopedOverride()
{
    CtrlKey::fixedAnswer = previous;
}
