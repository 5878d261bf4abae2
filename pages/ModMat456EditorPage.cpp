/*
 * Wraps a ModMatrixControls that starts at slot 4. It forwards clamped parameter displays and
 * button clicks to it, and it is registered in patchManager->modMat456Page while it lives.
 */
#include "pages/ModMat456EditorPage.h"

#include "library/PatchManager.h"

ModMat456EditorPage::ModMat456EditorPage (PatchManager* manager)
    : patchManager (manager),
      controls (manager, firstSlot, "Removes gaps and compacts routes.\nThese may get moved to slots 1-3.", *this, *this)
{
    setSize (790, 460);
    patchManager->modMat456Page = this;
}

ModMat456EditorPage::~ModMat456EditorPage()
{
    // The slot is cleared only while it still points here, so a newer page registered there is
    // left in place.
    if (patchManager->modMat456Page == this)
        patchManager->modMat456Page = nullptr;
}

void ModMat456EditorPage::lookAndFeelChanged()
{
}

void ModMat456EditorPage::setParameterDisplay (int parameter, int value)
{
    controls.showParameter (parameter, clampForDisplay (parameter, value));
}

void ModMat456EditorPage::buttonClicked (juce::Button* button)
{
    controls.buttonClicked (button);
}
