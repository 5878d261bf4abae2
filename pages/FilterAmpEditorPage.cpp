/*
 * Builds the filter and amplifier page: two filter sections laid out alike from FilterParameters
 * tables, then a balance frame and an amplifier frame holding limiter radio buttons and three
 * sliders. Every slider and button is registered with a ParameterBindings, whose callback sends
 * edits to PatchManager::setParameter, and setParameterDisplay pushes edit-buffer bytes back
 * through the same bindings. The constructor loads every control from patchEditBuffer and applies
 * the dual filter mode, and only then enters the page in patchManager->filterAmpPage. While the
 * mode is off, setDualFilterMode hides the controls of the second filter and of the balance and
 * fades their frames.
 */
#include "pages/FilterAmpEditorPage.h"

#include "library/PatchManager.h"
#include "library/PatchStore.h"

namespace
{
    // Set on the patch page; the page dims the second filter and the balance while it is off.
    constexpr int dualFilterModeParameter = 51;

    // Sliders whose middle value 64 stands for zero show -64..63.
    constexpr int centreOffset = 64;

    // The frames of the second filter and of the balance fade to this; the controls inside them
    // are hidden rather than dimmed.
    constexpr float dimmedAlpha = 0.4f;

    // One caption per slider, in the order of FilterParameters::sliders.
    const std::array<const char*, FilterAmpEditorPage::numFilterSliders> filterSliderTexts
    {
        "Cutoff\nFrequency", "Resonance", "LFO2 to\nFrequency", "LFO3 to\nFrequency",
        "EG1 to\nFrequency", "EG2 to\nFrequency", "Key Follow\nKey", "Key Follow\nAmount"
    };

    // Two rows of three: 2 pole above 4 pole, low-pass, band-pass, high-pass across. A type
    // value is twice the response plus the pole bit.
    const std::array<const char*, FilterAmpEditorPage::numFilterTypes> filterTypeTexts
    {
        "2 Pole LPF", "2 Pole BPF", "2 Pole HPF", "4 Pole LPF", "4 Pole BPF", "4 Pole HPF"
    };

    // Button i sends value filterTypeValues[i]; e.g. "4 Pole BPF" at index 4 is band-pass (1)
    // doubled plus pole bit 1, which gives 3.
    const std::array<int, FilterAmpEditorPage::numFilterTypes> filterTypeValues { 0, 2, 4, 1, 3, 5 };

    // Limiter button i stands for value i.
    const std::array<const char*, FilterAmpEditorPage::numLimiterCurves> limiterCurveTexts { "Light", "Medium", "Heavy" };

    constexpr int pageWidth = 790, pageHeight = 436;
    constexpr int frameX = 4, frameWidth = 782, frameHeight = 140;
    // Frames are 140 tall with 4 px gaps: 4 + 144 = 148, 148 + 144 = 292, and the lower row ends
    // at 432 on the 436 px page.
    constexpr int filter1Top = 4, filter2Top = 148, lowerRowTop = 292;
    constexpr int sliderWidth = 62, sliderHeight = 76, sliderLabelHeight = 34;
    constexpr float sliderLabelFontHeight = 13.0f;
    // Eight 62 px sliders starting at 264 end at 760, inside the frame's right edge at 786 and
    // right of the type buttons, which end at 262.
    constexpr int firstFilterSliderX = 264;
    // 24 px buttons with 2 px between rows.
    constexpr int buttonWidth = 80, buttonHeight = 24, buttonStep = 26;
    constexpr int balanceFrameWidth = 200;
    // 208, so the amplifier frame takes the rest of the row: 4 + 782 - 208 = 578 px.
    constexpr int amplifierFrameX = frameX + balanceFrameWidth + 4;
}

/** A filter section's title and place, its type's parameter and its sliders' parameters in
    the order of filterSliderTexts. */
struct FilterAmpEditorPage::FilterParameters
{
    const char* title;
    int top;
    // Parameter of the filter-type radio buttons.
    int type;
    std::array<int, numFilterSliders> sliders;
};

namespace
{
    // The slider parameters follow filterSliderTexts, not numeric order: the LFO amounts 56 and 57
    // come before the EG amounts 54 and 55.
    const FilterAmpEditorPage::FilterParameters filter1Parameters
    {
        "State Variable Filter 1", filter1Top, 50, { 52, 53, 56, 57, 54, 55, 58, 59 }
    };

    // Same order as filter 1; here the LFO amounts (85, 86) and the key follow values (87, 88) lie
    // apart from 66..69.
    const FilterAmpEditorPage::FilterParameters filter2Parameters
    {
        "State Variable Filter 2 (Dual Filter Mode only)", filter2Top, 65, { 66, 67, 85, 86, 68, 69, 87, 88 }
    };
}

// The callback dereferences patchManager on every edit, so the manager must outlive the page.
FilterAmpEditorPage::FilterAmpEditorPage (PatchManager* manager)
    : patchManager (manager),
      bindings ([this] (int parameter, int value) { patchManager->setParameter (parameter, value, false); })
{
    // Checked only in debug builds; the constructor and destructor dereference patchManager
    // regardless.
    jassert (patchManager != nullptr);

    buildFilterSection (filter1, filter1Parameters);
    buildFilterSection (filter2, filter2Parameters);

    balanceFrame.setText ("Filter Balance");
    balanceFrame.setBounds (frameX, lowerRowTop, balanceFrameWidth, frameHeight);
    addAndMakeVisible (balanceFrame);

    // Centres the slider in the balance frame: 4 + (200 - 62) / 2 = 73.
    const int balanceX = frameX + (balanceFrameWidth - sliderWidth) / 2;
    // The centre offset gives a range of -64..63, and a double-click returns the slider to 0.
    buildSlider (balanceSlider, balanceLabel, "Filter\nBalance", 89, centreOffset,
                 { balanceX, lowerRowTop + 20, sliderWidth, sliderHeight });
    // "Filter 1" fills x 12..73, right-aligned against the slider; "Filter 2" mirrors it from 135
    // to 196, left-aligned.
    buildLabel (balanceFilter1Label, "Filter 1", { frameX + 8, lowerRowTop + 44, balanceX - frameX - 8, 20 },
                juce::Justification::centredRight);
    buildLabel (balanceFilter2Label, "Filter 2", { balanceX + sliderWidth, lowerRowTop + 44, balanceX - frameX - 8, 20 },
                juce::Justification::centredLeft);

    amplifierFrame.setText ("Amplifier");
    amplifierFrame.setBounds (amplifierFrameX, lowerRowTop, frameX + frameWidth - amplifierFrameX, frameHeight);
    addAndMakeVisible (amplifierFrame);

    buildLabel (limiterLabel, "Limiter Curve", { amplifierFrameX + 12, lowerRowTop + 18, 120, 20 },
                juce::Justification::centredLeft);

    // The buttons stack one buttonStep apart below the caption.
    for (int i = 0; i < numLimiterCurves; ++i)
        buildRadioButton (limiterButtons[(size_t) i], limiterCurveTexts[(size_t) i], 61, i,
                          { amplifierFrameX + 12, lowerRowTop + 42 + i * buttonStep, buttonWidth, buttonHeight });

    const struct { juce::Slider& slider; juce::Label& label; const char* text; int parameter; int offset; } amplifierSliders[]
    {
        { panSlider,             panLabel,             "Stereo Pan\n(pre-fx)", 62, centreOffset },
        { lfo1ToAmplifierSlider, lfo1ToAmplifierLabel, "LFO1 to\nAmplifier",   63, 0 },
        { lfo2ToPanSlider,       lfo2ToPanLabel,       "LFO2 to\nPan",         64, 0 },
    };

    // 368; the three sliders are each 70 px wide and stand 80 px apart, at 368, 448 and 528.
    const int amplifierSliderX = amplifierFrameX + 160;

    for (int i = 0; i < (int) std::size (amplifierSliders); ++i)
    {
        const auto& row = amplifierSliders[i];
        buildSlider (row.slider, row.label, row.text, row.parameter, row.offset,
                     { amplifierSliderX + i * 80, lowerRowTop + 20, sliderWidth + 8, sliderHeight });
    }

    setSize (pageWidth, pageHeight);

    // Show the patch being edited from the start, so the page never shows values of its own.
    for (int parameter = 0; parameter < patchRecordSize; ++parameter)
        setParameterDisplay (parameter, patchEditBuffer[(size_t) parameter]);

    // setParameterDisplay only passes values to bindings, so the dual filter state needs its own
    // call with byte 51.
    setDualFilterMode (patchEditBuffer[(size_t) dualFilterModeParameter]);

    // Registered last, so the manager only reaches a fully built page.
    patchManager->filterAmpPage = this;
}

FilterAmpEditorPage::~FilterAmpEditorPage()
{
    // Clears the pointer only while it still names this page.
    if (patchManager->filterAmpPage == this)
        patchManager->filterAmpPage = nullptr;
}

void FilterAmpEditorPage::lookAndFeelChanged()
{
}

//==============================================================================
void FilterAmpEditorPage::buildFilterSection (FilterSection& section, const FilterParameters& parameters)
{
    const int top = parameters.top;

    section.frame.setText (parameters.title);
    section.frame.setBounds (frameX, top, frameWidth, frameHeight);
    addAndMakeVisible (section.frame);

    // The caption spans all three type-button columns: 3 × 82 = 246 px.
    buildLabel (section.typeLabel, "Filter Type", { frameX + 12, top + 18, 3 * (buttonWidth + 2), 20 },
                juce::Justification::centredLeft);

    for (int i = 0; i < numFilterTypes; ++i)
    {
        // Three response columns and two pole rows: i = 4 falls in column 1, row 1, so the "4 Pole
        // BPF" button sits at x 98, y top + 68.
        const int column = i % 3, row = i / 3;
        buildRadioButton (section.typeButtons[(size_t) i], filterTypeTexts[(size_t) i], parameters.type,
                          filterTypeValues[(size_t) i],
                          { frameX + 12 + column * (buttonWidth + 2), top + 42 + row * buttonStep, buttonWidth, buttonHeight });
    }

    // Every filter slider shows the raw byte (offset 0); the sliders stand edge to edge at 264 + i
    // × 62.
    for (int i = 0; i < numFilterSliders; ++i)
        buildSlider (section.sliders[(size_t) i], section.sliderLabels[(size_t) i], filterSliderTexts[(size_t) i],
                     parameters.sliders[(size_t) i], 0, { firstFilterSliderX + i * sliderWidth, top + 20, sliderWidth, sliderHeight });
}

void FilterAmpEditorPage::buildSlider (juce::Slider& slider, juce::Label& label, const juce::String& text,
                                       int parameter, int offset, juce::Rectangle<int> bounds)
{
    slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    // The text box is 6 px narrower than the slider.
    slider.setTextBoxStyle (juce::Slider::TextBoxBelow, false, bounds.getWidth() - 6, 18);
    // The range is always 0..127 less offset, fixed here rather than taken per parameter; pan runs
    // -64..63.
    slider.setRange (-offset, 127 - offset, 1.0);

    // Only centred sliders get a double-click reset, to 0, which stands for byte 64.
    if (offset != 0)
        slider.setDoubleClickReturnValue (true, 0.0);

    slider.setBounds (bounds);
    addAndMakeVisible (slider);

    // Two-line captions, a little wider than their slider and in a smaller type, so that
    // "Frequency" and "Key Follow" fit on one line each.
    buildLabel (label, text, { bounds.getX() - 7, bounds.getBottom() + 2, bounds.getWidth() + 14, sliderLabelHeight },
                juce::Justification::centredTop);
    label.setFont (juce::Font (sliderLabelFontHeight));

    // No stepsPerUnit is passed, so each slider step is one byte.
    bindings.addSlider (slider, parameter, offset);
}

void FilterAmpEditorPage::buildRadioButton (juce::ToggleButton& button, const juce::String& text, int parameter,
                                            int value, juce::Rectangle<int> bounds)
{
    button.setButtonText (text);
    button.setBounds (bounds);
    addAndMakeVisible (button);

    // Registered with its value, so bindings can select this button when that value is shown.
    bindings.addRadio (button, parameter, value);
}

void FilterAmpEditorPage::buildLabel (juce::Label& label, const juce::String& text, juce::Rectangle<int> bounds,
                                      juce::Justification justification)
{
    label.setText (text, juce::dontSendNotification);
    label.setJustificationType (justification);
    label.setBounds (bounds);
    addAndMakeVisible (label);
}

//==============================================================================
void FilterAmpEditorPage::setParameterDisplay (int parameter, int value)
{
    // The constructor sends every edit-buffer byte here, including bytes no control on this page
    // uses; each goes through clampForDisplay before reaching bindings.
    bindings.show (parameter, clampForDisplay (parameter, value));
}

void FilterAmpEditorPage::setDualFilterMode (int value)
{
    // Any nonzero byte turns dual mode on.
    const bool on = value != 0;
    const float alpha = on ? 1.0f : dimmedAlpha;

    // The frame stays visible but faded, which keeps the page layout, while its contents are
    // hidden.
    filter2.frame.setAlpha (alpha);
    filter2.typeLabel.setVisible (on);

    for (auto& button : filter2.typeButtons)
        button.setVisible (on);

    for (size_t i = 0; i < filter2.sliders.size(); ++i)
    {
        filter2.sliders[i].setVisible (on);
        filter2.sliderLabels[i].setVisible (on);
    }

    balanceFrame.setAlpha (alpha);

    // The balance slider and both end labels follow the same switch as filter 2.
    for (auto* component : std::initializer_list<juce::Component*> { &balanceSlider, &balanceLabel,
                                                                      &balanceFilter1Label, &balanceFilter2Label })
        component->setVisible (on);
}

juce::Slider* FilterAmpEditorPage::getSlider (int parameter) const
{
    // Looks the parameter up directly in bindings, with no type check.
    return bindings.getSlider (parameter);
}

juce::Button* FilterAmpEditorPage::getButton (int parameter, int value) const
{
    // Returned as a juce::Button, without the ToggleButton cast that EqDistDelayEditorPage
    // applies.
    return bindings.getRadio (parameter, value);
}
