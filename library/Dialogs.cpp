/*
 * Hands out a test's replacement dialogs when one is set, otherwise one framework instance created
 * on first use; base modal dialogs answer 0.
 */
#include "library/Dialogs.h"

#include "library/JuceDialogs.h"

namespace
{
    Dialogs* replacement = nullptr;
}

int Dialogs::runModalDialog (const ModalDialog&)
{
    return 0;
}

Dialogs& Dialogs::get()
{
    static JuceDialogs frameworkDialogs;
    return replacement != nullptr ? *replacement : frameworkDialogs;
}

void Dialogs::setInstance (Dialogs* dialogs)
{
    replacement = dialogs;
}
