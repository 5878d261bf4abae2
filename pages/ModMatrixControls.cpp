#include "pages/ModMatrixControls.h"

#include "library/PatchManager.h"
#include "pages/ValueNameTables.h"

namespace
{
    // Within a slot: the source, then destination and amount of each route.
    constexpr int sourceOffset = 0;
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
                                      juce::Component& page, juce::Slider::Listener& sliderListener,
                                      juce::Button::Listener& buttonListener, juce::ComboBox::Listener& comboBoxListener)
    : patchManager (manager),
      firstParameter (modMatrixStart + (firstSlot - 1) * modMatrixSlotSize)
{
    for (int section = 0; section < slotsPerPage; ++section)
    {
        auto& slot = slots[(size_t) section];
        const int x = firstFrameX + section * frameWidth;
        const int rowX = x + inset;

        slot.frame.setText ("Modulation Matrix Slot " + juce::String (firstSlot + section));
        slot.frame.setBounds (x, frameY, frameWidth, frameHeight);
        page.addAndMakeVisible (slot.frame);

        fillSelector (slot.source, modSourceNames, numModSourceNames);
        slot.source.setBounds (rowX, sourceY, rowWidth, rowHeight);
        slot.source.addListener (&comboBoxListener);
        page.addAndMakeVisible (slot.source);

        setUpLabel (page, slot.sourceLabel, "Source Agent", rowX, sourceLabelY);
        setUpLabel (page, slot.amountsLabel, "Destination Amounts", rowX, amountsLabelY);

        for (int r = 0; r < routesPerSlot; ++r)
        {
            auto& route = slot.routes[(size_t) r];
            const int y = firstRouteY + r * routeSpacing;

            fillSelector (route.destination, modDestinationNames, numModDestinationNames);
            route.destination.setBounds (rowX, y + labelHeight, rowWidth, rowHeight);
            route.destination.addListener (&comboBoxListener);
            page.addAndMakeVisible (route.destination);

            setUpLabel (page, route.destinationLabel, "Destination Agent " + juce::String (r + 1), rowX, y);

            route.amount.setSliderStyle (juce::Slider::LinearHorizontal);
            route.amount.setTextBoxStyle (juce::Slider::TextBoxRight, false, 44, rowHeight);
            const auto amountParameter = (size_t) (firstParameter + section * modMatrixSlotSize + firstRouteOffset + 2 * r + 1);
            route.amount.setRange (-amountCentre, parameterMaximums[amountParameter] - amountCentre, 1.0);
            route.amount.setValue (0.0, juce::dontSendNotification);
            route.amount.setDoubleClickReturnValue (true, 0.0);
            route.amount.setBounds (rowX, y + labelHeight + rowHeight + 4, rowWidth, rowHeight);
            route.amount.addListener (&sliderListener);
            page.addAndMakeVisible (route.amount);
        }
    }

    cleanButton.setButtonText ("Clean All Routes");
    cleanButton.setTooltip (buttonTooltip);
    cleanButton.setBounds (buttonX, buttonY, buttonWidth, buttonHeight);
    cleanButton.addListener (&buttonListener);
    page.addAndMakeVisible (cleanButton);
}

void ModMatrixControls::showParameter (int parameter, int value)
{
    const int index = parameter - firstParameter;

    if (! juce::isPositiveAndBelow (index, parametersPerPage))
        return;

    auto& slot = slots[(size_t) (index / modMatrixSlotSize)];
    const int offset = index % modMatrixSlotSize;

    if (offset == sourceOffset)
    {
        slot.source.setSelectedItemIndex (value, juce::dontSendNotification);
        return;
    }

    auto& route = slot.routes[(size_t) ((offset - firstRouteOffset) / 2)];

    if ((offset - firstRouteOffset) % 2 == 0)
        route.destination.setSelectedItemIndex (value, juce::dontSendNotification);
    else
        route.amount.setValue (value - amountCentre, juce::dontSendNotification);
}

void ModMatrixControls::comboBoxChanged (juce::ComboBox* box)
{
    const int value = box->getSelectedItemIndex();

    // A box without a selection has no value to send.
    if (value < 0)
        return;

    for (int section = 0; section < slotsPerPage; ++section)
    {
        auto& slot = slots[(size_t) section];
        const int slotStart = firstParameter + section * modMatrixSlotSize;

        if (box == &slot.source)
        {
            patchManager->setParameter (slotStart + sourceOffset, value, false);
            return;
        }

        for (int r = 0; r < routesPerSlot; ++r)
        {
            if (box == &slot.routes[(size_t) r].destination)
            {
                patchManager->setParameter (slotStart + firstRouteOffset + 2 * r, value, false);
                return;
            }
        }
    }
}

void ModMatrixControls::sliderValueChanged (juce::Slider* slider)
{
    for (int section = 0; section < slotsPerPage; ++section)
    {
        for (int r = 0; r < routesPerSlot; ++r)
        {
            if (slider == &routeOf (section, r).amount)
            {
                patchManager->setParameter (firstParameter + section * modMatrixSlotSize + firstRouteOffset + 2 * r + 1,
                                            (int) slider->getValue() + amountCentre, false);
                return;
            }
        }
    }
}

void ModMatrixControls::buttonClicked (juce::Button* button)
{
    if (button == &cleanButton)
        patchManager->tidyModMatrix();
}
