#pragma once

#include "library/ParameterDisplay.h"

/** The equaliser, distortion and delay page as PatchManager reaches it. */
class EqDistDelayPageDisplay : public ParameterDisplay
{
public:
    /** Parameter 165: the delay's clock-beat controls show exactly when the value is 1. */
    virtual void showDelaySyncControls (int value) = 0;
};
