/*
 * Builds the controls of three consecutive modulation-matrix slots on a page and binds each
 * control to its parameter. Each slot spans seven parameters: the source, then a destination and
 * an amount for each of three routes. The bindings write edits straight to
 * PatchManager::setParameter, and showParameter sets the controls for the page's 21 parameters.
 * The clean button asks PatchManager to tidy the matrix.
 */
#include "pages/ModMatrixControls.h"

#include "library/PatchManager.h"
#include "pages/ValueNameTables.h"

namespace
{
    // Within a slot: the source, then destination and amount of each route.
    constexpr int sourceOffset = 0;
    // Route r's destination is at slot start + 1 + 2r and its amount is the next parameter, so in
    // slot 1 route 3 uses parameters 110 and 111.
    constexpr int firstRouteOffset = 1;
    constexpr int amountCentre = modAmountNone;

    // Layout: the three slots side by side, the button below them.
    constexpr int frameWidth = 258, frameHeight = 416, frameY = 4, firstFrameX = 4;
    constexpr int inset = 12, rowWidth = frameWidth - 2 * inset, rowHeight = 24, labelHeight = 20;
    constexpr int sourceLabelY = 28, sourceY = 50, amountsLabelY = 84, firstRouteY = 108, routeSpacing = 100;
    constexpr int buttonX = 4, buttonY = 428, buttonWidth = 160, buttonHeight = 26;

    void fillSelector (juce::ComboBox& box, const juce::String* names, int count)
    {
        // Item ids must not be 0; the page works with indexes, which are the parameter values.
        for (int i = 0; i < count; ++i)
            box.addItem (names[i], i + 1);

        // The first item is selected without notification, so filling a box writes no parameter.
        box.setSelectedItemIndex (0, juce::dontSendNotification);
    }

    void setUpLabel (juce::Component& page, juce::Label& label, const juce::String& text, int x, int y)
    {
        label.setText (text, juce::dontSendNotification);
        label.setBounds (x, y, rowWidth, labelHeight);
        page.addAndMakeVisible (label);
    }
}

ModMatrixControls::ModMatrixControls (PatchManager* manager, int firstSlot, const juce::String& buttonTooltip,
                                      juce::Component& page, juce::Button::Listener& buttonListener)
    : patchManager (manager),
      firstParameter (modMatrixStart + (firstSlot - 1) * modMatrixSlotSize),
      bindings ([this] (int parameter, int value) { patchManager->setParameter (parameter, value, false); })
{
    for (int section = 0; section < slotsPerPage; ++section)
    {
        auto& slot = slots[(size_t) section];
        // The frames are 258 pixels wide and touch each other, at x = 4, 262 and 520.
        const int x = firstFrameX + section * frameWidth;
        const int rowX = x + inset;
        // On the page that starts at slot 4, the sections start at parameters 126, 133 and 140.
        const int slotStart = firstParameter + section * modMatrixSlotSize;

        slot.frame.setText ("Modulation Matrix Slot " + juce::String (firstSlot + section));
        slot.frame.setBounds (x, frameY, frameWidth, frameHeight);
        page.addAndMakeVisible (slot.frame);

        fillSelector (slot.source, modSourceNames, numModSourceNames);
        slot.source.setBounds (rowX, sourceY, rowWidth, rowHeight);
        page.addAndMakeVisible (slot.source);
        bindings.addSelector (slot.source, slotStart + sourceOffset);

        setUpLabel (page, slot.sourceLabel, "Source Agent", rowX, sourceLabelY);
        setUpLabel (page, slot.amountsLabel, "Destination Amounts", rowX, amountsLabelY);

        for (int r = 0; r < routesPerSlot; ++r)
        {
            auto& route = slot.routes[(size_t) r];
            const int y = firstRouteY + r * routeSpacing;
            const int destinationParameter = slotStart + firstRouteOffset + 2 * r;
            const int amountParameter = destinationParameter + 1;

            fillSelector (route.destination, modDestinationNames, numModDestinationNames);
            route.destination.setBounds (rowX, y + labelHeight, rowWidth, rowHeight);
            page.addAndMakeVisible (route.destination);
            bindings.addSelector (route.destination, destinationParameter);

            setUpLabel (page, route.destinationLabel, "Destination Agent " + juce::String (r + 1), rowX, y);

            route.amount.setSliderStyle (juce::Slider::LinearHorizontal);
            route.amount.setTextBoxStyle (juce::Slider::TextBoxRight, false, 44, rowHeight);
            // Shown values run from −64 up to the parameter's maximum less 64; for a maximum of
            // 127 that is −64 to 63.
            route.amount.setRange (-amountCentre, parameterMaximums[(size_t) amountParameter] - amountCentre, 1.0);
            route.amount.setValue (0.0, juce::dontSendNotification);
            // A double-click returns the amount to 0, the value for no modulation.
            route.amount.setDoubleClickReturnValue (true, 0.0);
            route.amount.setBounds (rowX, y + labelHeight + rowHeight + 4, rowWidth, rowHeight);
            page.addAndMakeVisible (route.amount);
            // The slider is bound with amountCentre as its offset, because it shows the stored
            // value less 64, so a stored 64 appears as 0.
            bindings.addSlider (route.amount, amountParameter, amountCentre);
        }
    }

    cleanButton.setButtonText ("Clean All Routes");
    cleanButton.setTooltip (buttonTooltip);
    cleanButton.setBounds (buttonX, buttonY, buttonWidth, buttonHeight);
    // Clicks go to the page's listener, which hands them back to buttonClicked here.
    cleanButton.addListener (&buttonListener);
    page.addAndMakeVisible (cleanButton);
}

void ModMatrixControls::showParameter (int parameter, int value)
{
    // Accepts parameter − firstParameter from 0 to 20, so on the slot 4 page parameters 126 to 146
    // pass and 125 is dropped.
    if (juce::isPositiveAndBelow (parameter - firstParameter, parametersPerPage))
        bindings.show (parameter, value);
}

void ModMatrixControls::buttonClicked (juce::Button* button)
{
    if (button == &cleanButton)
        patchManager->tidyModMatrix();
}
