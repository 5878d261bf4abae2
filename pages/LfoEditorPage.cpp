/*
 * Lays out the three LFO sections side by side and ties every control to its parameter through one
 * ParameterBindings object. An edit goes from a control through the bindings' callback to
 * PatchManager::setParameter. Values coming back from the patch arrive in setParameterDisplay and
 * are set on the controls by bindings.show. The constructor builds all sections and then registers
 * the page in patchManager->lfoPage; the destructor clears that slot only while it still points
 * here, so a page registered there later is kept.
 */
#include "pages/LfoEditorPage.h"

#include "library/PatchManager.h"

namespace
{
    /** Each LFO's parameters: shape, rate, delay or decay time (LFO 3 has none), operating
        mode and clock. */
    struct LfoParameters { int shape, rate, time, mode, clock; };

    // Row i belongs to LFO i + 1. LFO 3's time entry of -1 is never read, because setUpSection
    // skips the time slider for it.
    constexpr LfoParameters lfoParameters[LfoEditorPage::numLfos] { { 90, 93, 102, 96, 99 },
                                                                    { 91, 94, 103, 97, 100 },
                                                                    { 92, 95, -1, 98, 101 } };

    constexpr int lfo3 = 2;

    // The buttons' values in on-screen order: the twelve MIDI clock divisions, then the
    // internal clock.
    constexpr std::array<int, LfoEditorPage::numModes> modeValues { 0, 1, 2, 3, 4 };
    constexpr std::array<int, LfoEditorPage::numLfo3Modes> lfo3ModeValues { 0, 1, 2 };
    // Button b writes clockValues[b], so the last button, the internal clock, writes 0 and the
    // divisions write 1 to 12.
    constexpr std::array<int, LfoEditorPage::numClocks> clockValues { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0 };

    constexpr std::array<const char*, LfoEditorPage::numModes> modeTexts { "Polyphonic", "Mono/Free", "Dual Antiphase",
                                                                            "Random Phase", "Dual Quadrature" };
    constexpr std::array<const char*, LfoEditorPage::numLfo3Modes> lfo3ModeTexts { "Polyphonic", "Mono/Free",
                                                                                    "Random Phase" };
    constexpr std::array<const char*, LfoEditorPage::numClocks> clockTexts { "1/16", "1/12", "3/32", "1/8", "1/6",
                                                                              "3/16", "1/4", "1/3", "3/8", "1/2",
                                                                              "1/1", "2/1", "Internal LFO Clock" };

    constexpr int sectionWidth = 300;
    constexpr int sectionHeight = 510;
    constexpr int rowHeight = 24;
    constexpr int captionWidth = 60;
    constexpr int sliderWidth = 215;
}

LfoEditorPage::LfoEditorPage (PatchManager* patchManagerToUse)
    : patchManager (patchManagerToUse),
      bindings ([this] (int parameter, int value) { patchManager->setParameter (parameter, value, false); })
{
    setName ("LFOs");

    for (int lfo = 0; lfo < numLfos; ++lfo)
        setUpSection (lfo);

    // Three 300-pixel sections with 10-pixel gaps and margins give 3 × 310 + 10 = 940 wide and 510
    // + 20 = 530 high.
    setSize (3 * (sectionWidth + 10) + 10, sectionHeight + 20);

    patchManager->lfoPage = this;
}

LfoEditorPage::~LfoEditorPage()
{
    if (patchManager->lfoPage == this)
        patchManager->lfoPage = nullptr;
}

void LfoEditorPage::setUpSection (int lfo)
{
    const auto i = (size_t) lfo;
    const auto& parameters = lfoParameters[i];
    const auto x = 10 + lfo * (sectionWidth + 10);
    const auto left = x + 10;
    const auto sliderX = left + captionWidth;

    auto& box = groupBoxes[i];
    box.setText ("Low Frequency Oscillator " + juce::String (lfo + 1));
    box.setBounds (x, 10, sectionWidth, sectionHeight);
    addAndMakeVisible (box);

    setUpSlider (shapeSliders[i], parameters.shape, { sliderX, 40, sliderWidth, rowHeight });
    // Typed shapes are not read back, because LfoShapeSlider turns any text into 0, so the text
    // box only displays.
    shapeSliders[i].setTextBoxIsEditable (false);
    setUpCaption (shapeCaptions[i], "Shape", { left, 40, captionWidth, rowHeight });

    setUpSlider (rateSliders[i], parameters.rate, { sliderX, 70, sliderWidth, rowHeight });
    setUpCaption (rateCaptions[i], "Rate", { left, 70, captionWidth, rowHeight });

    // Only LFO 1 and 2 have a time slider and the five-mode group; timeSliders and modeButtons
    // hold two entries each and are indexed by i only on this branch.
    if (lfo != lfo3)
    {
        auto& slider = timeSliders[i];
        // This is set before setUpSlider shows the default, so the first text shown already uses
        // this time scale.
        slider.maxTime = maxDelayDecaySeconds;
        setUpSlider (slider, parameters.time, { sliderX, 100, sliderWidth, rowHeight });
        setUpCaption (timeCaptions[i], lfo == 0 ? "Delay" : "Decay", { left, 100, captionWidth, rowHeight });

        bindings.addRadioGroup (modeButtons[i], parameters.mode, modeValues, modeTexts, *this);
        // The buttons stack downwards one row apart from y = 165: 165, 189, 213, 237, 261.
        ParameterBindings::layOut (modeButtons[i], { left + 10, 165, 200, rowHeight }, { 0, rowHeight });
    }
    else
    {
        bindings.addRadioGroup (lfo3ModeButtons, parameters.mode, lfo3ModeValues, lfo3ModeTexts, *this);
        ParameterBindings::layOut (lfo3ModeButtons, { left + 10, 165, 200, rowHeight }, { 0, rowHeight });
    }

    setUpCaption (modeCaptions[i], "Operating Mode", { left, 140, 200, rowHeight });

    // The twelve divisions in two columns of six, the internal clock below them.
    auto& clocks = clockButtons[i];
    bindings.addRadioGroup (clocks, parameters.clock, clockValues, clockTexts, *this);

    // Button b goes to column b / 6 and row b % 6, so button 7 lands 130 pixels to the right and
    // one row down, at y = 349.
    for (int b = 0; b < numClocks - 1; ++b)
        clocks[(size_t) b].setBounds (left + 10 + (b / 6) * 130, 325 + (b % 6) * rowHeight, 120, rowHeight);

    // The internal clock button sits in the seventh row, at y = 469, and is wider to fit its
    // longer text.
    clocks.back().setBounds (left + 10, 325 + 6 * rowHeight, 250, rowHeight);
    setUpCaption (clockCaptions[i], "MIDI Clock", { left, 300, 200, rowHeight });
}

void LfoEditorPage::setUpCaption (juce::Label& label, const juce::String& text, juce::Rectangle<int> bounds)
{
    label.setText (text, juce::dontSendNotification);
    label.setBounds (bounds);
    addAndMakeVisible (label);
}

void LfoEditorPage::setUpSlider (juce::Slider& slider, int parameter, juce::Rectangle<int> bounds)
{
    const auto p = (size_t) parameter;
    slider.setSliderStyle (juce::Slider::LinearHorizontal);
    slider.setTextBoxStyle (juce::Slider::TextBoxRight, false, 80, rowHeight);
    slider.setRange (parameterMinimums[p], parameterMaximums[p], 1.0);
    slider.setBounds (bounds);
    addAndMakeVisible (slider);
    // The slider is bound before show, so show finds it and sets the parameter's default before
    // any edit buffer value arrives.
    bindings.addSlider (slider, parameter);
    bindings.show (parameter, parameterDefaults[p]);
}

//==============================================================================
void LfoEditorPage::setParameterDisplay (int parameter, int value)
{
    // The value passes through clampForDisplay before bindings.show sets the control.
    bindings.show (parameter, clampForDisplay (parameter, value));
}

//==============================================================================
juce::Slider* LfoEditorPage::getSlider (int parameter) noexcept
{
    return bindings.getSlider (parameter);
}

juce::ToggleButton* LfoEditorPage::getButton (int parameter, int value) noexcept
{
    // Every radio group on this page is made of ToggleButtons, so the cast yields nullptr only
    // where getRadio does.
    return dynamic_cast<juce::ToggleButton*> (bindings.getRadio (parameter, value));
}
