#pragma once

#include "library/ParameterDisplay.h"

/** The filter and amplifier page as PatchManager reaches it. */
class FilterAmpPageDisplay : public ParameterDisplay
{
public:
    /** Parameter 51: the second filter and the balance are live when the value is not 0. */
    virtual void setDualFilterMode (int value) = 0;
};
