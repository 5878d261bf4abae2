#pragma once

#include "library/ParameterDisplay.h"
#include "pages/ModMatrixControls.h"

/** The "ModMat 4-6" page: modulation-matrix slots 4 to 6 (parameters 126 to 146) of the patch being
    edited. It stands in PatchManager::modMat456Page for its whole life. */
class ModMat456EditorPage : public juce::Component,
                            private juce::Button::Listener,
                            public ParameterDisplay
{
public:
    static constexpr int firstSlot = 4;

    explicit ModMat456EditorPage (PatchManager* patchManager);
    ~ModMat456EditorPage() override;

    void lookAndFeelChanged() override;

    /** Shows a byte of the edit buffer (the default instead of a value out of range). */
    void setParameterDisplay (int parameter, int value) override;

    ModMatrixControls& getControls() noexcept { return controls; }

private:
    void buttonClicked (juce::Button* button) override;

    PatchManager* patchManager;
    ModMatrixControls controls;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModMat456EditorPage)
};
