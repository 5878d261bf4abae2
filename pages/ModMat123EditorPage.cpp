/*
 * Wraps a ModMatrixControls that starts at slot 1. It forwards clamped parameter displays and
 * button clicks to it, and it is registered in patchManager->modMat123Page while it lives.
 */
#include "pages/ModMat123EditorPage.h"

#include "library/PatchManager.h"

ModMat123EditorPage::ModMat123EditorPage (PatchManager* manager)
    : patchManager (manager),
      controls (manager, firstSlot, "Removes gaps and compacts routes", *this, *this)
{
    setSize (790, 460);
    patchManager->modMat123Page = this;
}

ModMat123EditorPage::~ModMat123EditorPage()
{
    // The slot is cleared only while it still points here, so a newer page stays registered.
    if (patchManager->modMat123Page == this)
        patchManager->modMat123Page = nullptr;
}

void ModMat123EditorPage::lookAndFeelChanged()
{
}

void ModMat123EditorPage::setParameterDisplay (int parameter, int value)
{
    controls.showParameter (parameter, clampForDisplay (parameter, value));
}

void ModMat123EditorPage::buttonClicked (juce::Button* button)
{
    controls.buttonClicked (button);
}
