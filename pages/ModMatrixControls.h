#pragma once

#include "pages/ParameterBindings.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

class PatchManager;

/** What the two modulation-matrix pages have in common: three matrix slots, each a source
    selector and three destination selectors with their amounts, and the "Clean All Routes"
    button. A page owns one of these, places it on itself with its own listeners, and hands it
    its display calls and the button's clicks; the pages differ only in their first slot and
    in the button's tooltip.

    Selectors address their items by index, the parameter value itself; amounts show the value
    less 64, the value that stands for no modulation. */
class ModMatrixControls
{
public:
    static constexpr int slotsPerPage = 3;
    static constexpr int routesPerSlot = 3;
    static constexpr int parametersPerPage = 21;

    /** firstSlot counts from 1: slot k of the matrix starts at parameter 105 + 7 (k - 1). */
    ModMatrixControls (PatchManager* patchManager, int firstSlot, const juce::String& buttonTooltip,
                       juce::Component& page, juce::Button::Listener& buttonListener);

    /** The control of one of the page's parameters, set without notification; the value is
        taken as it is, the page clamps it first. Other parameters are ignored. */
    void showParameter (int parameter, int value);

    /** The page's button callback: the clean button tidies the matrix; anything else is
        ignored. The selectors and sliders write their parameters themselves. */
    void buttonClicked (juce::Button* button);

    int getFirstParameter() const noexcept { return firstParameter; }

    /** The controls; section is 0 to 2 on the page, route 0 to 2 within the slot. */
    juce::GroupComponent& getFrame (int section) noexcept         { return slots[(size_t) section].frame; }
    juce::ComboBox& getSourceSelector (int section) noexcept      { return slots[(size_t) section].source; }
    juce::Label& getSourceLabel (int section) noexcept            { return slots[(size_t) section].sourceLabel; }
    juce::Label& getAmountsLabel (int section) noexcept           { return slots[(size_t) section].amountsLabel; }
    juce::ComboBox& getDestinationSelector (int section, int route) noexcept { return routeOf (section, route).destination; }
    juce::Label& getDestinationLabel (int section, int route) noexcept       { return routeOf (section, route).destinationLabel; }
    juce::Slider& getAmountSlider (int section, int route) noexcept          { return routeOf (section, route).amount; }
    juce::TextButton& getCleanButton() noexcept                   { return cleanButton; }

private:
    struct Route
    {
        juce::ComboBox destination;
        juce::Label destinationLabel;
        juce::Slider amount;
    };

    struct Slot
    {
        juce::GroupComponent frame;
        juce::ComboBox source;
        juce::Label sourceLabel, amountsLabel;
        std::array<Route, (size_t) routesPerSlot> routes;
    };

    Route& routeOf (int section, int route) noexcept { return slots[(size_t) section].routes[(size_t) route]; }

    PatchManager* patchManager;
    int firstParameter;
    std::array<Slot, (size_t) slotsPerPage> slots;
    juce::TextButton cleanButton;
    ParameterBindings bindings;

    JUCE_DECLARE_NON_COPYABLE (ModMatrixControls)
};
