#pragma once

#include "library/ParameterDisplay.h"

/** The arpeggiator page as PatchManager reaches it. */
class ArpeggiatorPageDisplay : public ParameterDisplay
{
public:
    /** Parameter 17: the clock-ratio buttons are visible exactly when the value is 1. */
    virtual void showClockRatioButtons (int value) = 0;

    /** Shows the enable toggle off without notification: a monophonic key mode was set. */
    virtual void showArpeggiatorOff() = 0;
};
