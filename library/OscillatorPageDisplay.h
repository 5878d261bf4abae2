#pragma once

#include "library/ParameterDisplay.h"

/** The oscillator group page as PatchManager reaches it. */
class OscillatorPageDisplay : public ParameterDisplay
{
public:
    /** Parameter 4: hypersaw layout when not 0, the two oscillator groups when 0. */
    virtual void setHypersawMode (int value) = 0;

    /** Parameter 34: the aux level caption names the ring modulator when not 0, the noise
        generator when 0. */
    virtual void setNoiseOrRingModLabel (int value) = 0;
};
