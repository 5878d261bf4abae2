#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

/** Whether Ctrl is held at the moment of an action: it turns a drop of a patch from a move
    into a copy and a delete from a reset into a removal. Read from the framework's current
    modifier state unless a test has fixed the answer. */
class CtrlKey
{
public:
    static bool isDown();

    /** Fixes the answer while it lives, for tests. */
    class ScopedOverride
    {
    public:
        explicit ScopedOverride (bool isDown);
        ~ScopedOverride();

    private:
        std::optional<bool> previous;

        JUCE_DECLARE_NON_COPYABLE (ScopedOverride)
    };

private:
    static std::optional<bool> fixedAnswer;
};
