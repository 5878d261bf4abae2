#pragma once

#include "library/ParameterDisplay.h"

/** The patch page as PatchManager reaches it: besides the voice parameters it holds the
    commit button and the two editor bank lists. */
class PatchPageDisplay : public ParameterDisplay
{
public:
    /** Commit is enabled while the edit buffer holds changes not yet committed. */
    virtual void setCommitButtonEnabled (bool shouldBeEnabled) = 0;

    /** Shows the polyphonic key mode (the key-mode selector's first item) without
        notification: the arpeggiator has been switched on. */
    virtual void showPolyphonicKeyMode() = 0;

    /** Repaints the whole list of editor bank 0 (A) or 1 (B). */
    virtual void repaintBankList (int bank) = 0;
};
