/*
 * Checks that CtrlKey::isDown follows the framework's current modifier keys, and that nested
 * ScopedOverride objects replace that answer while they live, the innermost winning.
 */
#include "pages/CtrlKey.h"

#include <gtest/gtest.h>

TEST (CtrlKey, ReadsTheFrameworksModifiersUnlessFixed)
{
    const auto saved = juce::ModifierKeys::currentModifiers;

    juce::ModifierKeys::currentModifiers = juce::ModifierKeys (juce::ModifierKeys::ctrlModifier);
    EXPECT_TRUE (CtrlKey::isDown());

    juce::ModifierKeys::currentModifiers = juce::ModifierKeys (juce::ModifierKeys::shiftModifier);
    EXPECT_FALSE (CtrlKey::isDown());

    {
        const CtrlKey::ScopedOverride ctrl (true);
        EXPECT_TRUE (CtrlKey::isDown());

        {
            const CtrlKey::ScopedOverride noCtrl (false);
            EXPECT_FALSE (CtrlKey::isDown());
        }

        EXPECT_TRUE (CtrlKey::isDown());
    }

    EXPECT_FALSE (CtrlKey::isDown());
    // Restores the saved modifiers so later tests see the framework's own state.
    juce::ModifierKeys::currentModifiers = saved;
}
