#pragma once

#include "library/ParameterDisplay.h"
#include "pages/ModMatrixControls.h"

/** The "ModMat 1-3" page: modulation-matrix slots 1 to 3 (parameters 105 to 125) of the patch being
    edited. It stands in PatchManager::modMat123Page for its whole life. */
class ModMat123EditorPage : public juce::Component,
                            private juce::Button::Listener,
                            public ParameterDisplay
{
public:
    static constexpr int firstSlot = 1;

    explicit ModMat123EditorPage (PatchManager* patchManager);
    ~ModMat123EditorPage() override;

    void lookAndFeelChanged() override;

    /** Shows a byte of the edit buffer (the default instead of a value out of range). */
    void setParameterDisplay (int parameter, int value) override;

    ModMatrixControls& getControls() noexcept { return controls; }

private:
    void buttonClicked (juce::Button* button) override;

    PatchManager* patchManager;
    ModMatrixControls controls;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModMat123EditorPage)
};
