#pragma once

#include "library/FilterAmpPageDisplay.h"
#include "pages/ParameterBindings.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

class PatchManager;

/** The "Filters & Amp" page: the two state-variable filters, the balance between them and
    the amplifier. It stands in PatchManager's filterAmpPage slot for its whole life.

    The second filter and the balance only sound in dual filter mode (parameter 51, set on
    the patch page): while it is off their frames are dimmed and their controls hidden. */
class FilterAmpEditorPage : public juce::Component,
                            public FilterAmpPageDisplay
{
public:
    static constexpr int numFilterTypes = 6;
    static constexpr int numFilterSliders = 8;
    static constexpr int numLimiterCurves = 3;

    explicit FilterAmpEditorPage (PatchManager* patchManager);
    ~FilterAmpEditorPage() override;

    void lookAndFeelChanged() override;

    void setParameterDisplay (int parameter, int value) override;
    void setDualFilterMode (int value) override;

    /** The slider of a parameter, or nullptr when the page has none for it. */
    juce::Slider* getSlider (int parameter) const;

    /** The radio button that stands for a value of parameter 50, 65 or 61, or nullptr. */
    juce::Button* getButton (int parameter, int value) const;

    /** The title, place and parameters of one filter section. */
    struct FilterParameters;

private:
    struct FilterSection
    {
        juce::GroupComponent frame;
        juce::Label typeLabel;
        std::array<juce::ToggleButton, numFilterTypes> typeButtons;
        std::array<juce::Slider, numFilterSliders> sliders;
        std::array<juce::Label, numFilterSliders> sliderLabels;
    };

    void buildFilterSection (FilterSection& section, const FilterParameters& parameters);
    void buildSlider (juce::Slider& slider, juce::Label& label, const juce::String& text, int parameter,
                      int offset, juce::Rectangle<int> bounds);
    void buildRadioButton (juce::ToggleButton& button, const juce::String& text, int parameter, int value,
                           juce::Rectangle<int> bounds);
    void buildLabel (juce::Label& label, const juce::String& text, juce::Rectangle<int> bounds,
                     juce::Justification justification);

    PatchManager* patchManager;
    ParameterBindings bindings;

    FilterSection filter1;
    FilterSection filter2;

    juce::GroupComponent balanceFrame;
    juce::Slider balanceSlider;
    juce::Label balanceLabel;
    juce::Label balanceFilter1Label;
    juce::Label balanceFilter2Label;

    juce::GroupComponent amplifierFrame;
    juce::Label limiterLabel;
    std::array<juce::ToggleButton, numLimiterCurves> limiterButtons;
    juce::Slider panSlider;
    juce::Label panLabel;
    juce::Slider lfo1ToAmplifierSlider;
    juce::Label lfo1ToAmplifierLabel;
    juce::Slider lfo2ToPanSlider;
    juce::Label lfo2ToPanLabel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FilterAmpEditorPage)
};
