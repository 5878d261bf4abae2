#pragma once

/** What PatchManager sees of a page that stands in one of its page slots: the page shows a
    byte of the patch being edited. Pages set their controls without notification, so
    showing a value never sends it back; a parameter the page does not show is ignored. */
class ParameterDisplay
{
public:
    virtual ~ParameterDisplay() = default;

    virtual void setParameterDisplay (int parameter, int value) = 0;
};
