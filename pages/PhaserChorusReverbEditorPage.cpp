/*
 * Builds the phaser, modulated delay and reverb editing page: three stacked frames, each with a
 * row of rotary sliders and captions, plus four radio buttons for the effect mode. Every control
 * is registered with the bindings object, whose callback passes user edits on to the patch
 * manager's setParameter. Incoming values come back through setParameterDisplay, which clamps them
 * and shows them through the same bindings. The constructor puts the page in the manager's
 * phaserChorusReverbPage slot, and the destructor clears that slot only while it still holds this
 * page.
 */
#include "pages/PhaserChorusReverbEditorPage.h"

#include "library/PatchManager.h"

namespace
{
    // A slider's parameter number, its caption text, and the offset subtracted from stored values
    // before they are shown.
    struct SliderEntry
    {
        int parameter;
        const char* text;
        int offset;
    };

    // Offset for centred parameters, so they show as signed: with 64, a stored 0 shows as -64 and
    // a stored 64 shows as 0.
    constexpr int centredOffset = 64;

    const std::array<SliderEntry, 6> phaserEntries
    { {
        { 154, "Phaser\nMix", 0 },
        { 153, "Phaser\nFeedback", centredOffset },
        { 151, "Base\nFrequency", 0 },
        { 152, "Modulation\nSpeed", 0 },
        { 155, "Modulation\nDepth", 0 },
        { 150, "Modulation\nWaveshape", 0 }
    } };

    constexpr SliderEntry effectMixEntry { 175, "Effect\nMix", 0 };

    const std::array<SliderEntry, 4> modulatedDelayEntries
    { {
        { 170, "Effect\nFeedback", 0 },
        { 172, "Delay\nTime", 0 },
        { 173, "Modulation\nSpeed", 0 },
        { 174, "Modulation\nDepth", 0 }
    } };

    const std::array<SliderEntry, 5> reverbEntries
    { {
        { 184, "Reverb\nMix", 0 },
        { 181, "Predelay\nTime", 0 },
        { 180, "Reverb\nTime", 0 },
        { 182, "Reverb\nDarkness", 0 },
        { 183, "Reverb\nDamping", 0 }
    } };

    // Index i is the value button i writes to effectModeParameter, so the order of these texts
    // sets the mode numbering.
    const std::array<const char*, PhaserChorusReverbEditorPage::numEffectModes> effectModeTexts
        { "Comb", "Flanger", "Doubler", "Chorus" };

    // Layout: three frames stacked, one row of knobs in each.
    constexpr int pageWidth = 790, pageHeight = 480;
    constexpr int frameX = 4, frameWidth = 782, frameHeight = 154;
    // Frames are 154 high and 4 apart: 4 + 154 + 4 = 162, and 162 + 154 + 4 = 320.
    constexpr int phaserY = 4, modulatedDelayY = 162, reverbY = 320;
    constexpr int knobWidth = 90, knobHeight = 90, captionHeight = 32, cellWidth = 100;
    constexpr int firstCellX = 16, rowOffset = 22;
    constexpr int buttonWidth = 90, buttonHeight = 22;
}

// Every control edit reaches the patch manager only through this callback.
PhaserChorusReverbEditorPage::PhaserChorusReverbEditorPage (PatchManager* manager)
    : patchManager (manager),
      bindings ([this] (int parameter, int value) { patchManager->setParameter (parameter, value, false); })
{
    const auto setUpFrame = [this] (juce::GroupComponent& frame, const char* text, int y)
    {
        frame.setText (text);
        frame.setBounds (frameX, y, frameWidth, frameHeight);
        addAndMakeVisible (frame);
    };

    setUpFrame (phaserFrame, "6-Stage Phaser Module", phaserY);

    // Cells are 100 wide starting at x 16, so the sixth phaser knob starts at 16 + 5 * 100 = 516.
    for (size_t i = 0; i < phaserSliders.size(); ++i)
        setUpSlider (phaserSliders[i], phaserEntries[i].parameter, phaserEntries[i].text, phaserEntries[i].offset,
                     firstCellX + (int) i * cellWidth, phaserY + rowOffset);

    setUpFrame (modulatedDelayFrame, "Modulated Delay Effects Module", modulatedDelayY);
    setUpSlider (effectMixSlider, effectMixEntry.parameter, effectMixEntry.text, effectMixEntry.offset,
                 firstCellX, modulatedDelayY + rowOffset);

    // The effect-mode column takes the cell after the effect mix knob, and the delay sliders start
    // one cell further, at 16 + 100 + 100 = 216.
    const int modeX = firstCellX + cellWidth;

    for (size_t i = 0; i < effectModeButtons.size(); ++i)
    {
        auto& button = effectModeButtons[i];
        button.setButtonText (effectModeTexts[i]);
        // Buttons stack under the "Effect Mode" caption; button i sits at y 162 + 22 + 32 + 22 *
        // i, so the third one is at 260.
        button.setBounds (modeX, modulatedDelayY + rowOffset + captionHeight + (int) i * buttonHeight,
                          buttonWidth, buttonHeight);
        addAndMakeVisible (button);
        // All four buttons share one parameter, each with its own index as value.
        bindings.addRadio (button, effectModeParameter, (int) i);
    }

    // Shows the default mode so that one button is selected before any patch value arrives.
    bindings.show (effectModeParameter, parameterDefaults[effectModeParameter]);

    effectModeLabel.setText ("Effect Mode", juce::dontSendNotification);
    effectModeLabel.setJustificationType (juce::Justification::centredLeft);
    effectModeLabel.setBounds (modeX, modulatedDelayY + rowOffset, buttonWidth, captionHeight);
    addAndMakeVisible (effectModeLabel);

    for (size_t i = 0; i < modulatedDelaySliders.size(); ++i)
        setUpSlider (modulatedDelaySliders[i], modulatedDelayEntries[i].parameter, modulatedDelayEntries[i].text,
                     modulatedDelayEntries[i].offset, modeX + cellWidth + (int) i * cellWidth,
                     modulatedDelayY + rowOffset);

    setUpFrame (reverbFrame, "Reverberation Module", reverbY);

    for (size_t i = 0; i < reverbSliders.size(); ++i)
        setUpSlider (reverbSliders[i], reverbEntries[i].parameter, reverbEntries[i].text, reverbEntries[i].offset,
                     firstCellX + (int) i * cellWidth, reverbY + rowOffset);

    setSize (pageWidth, pageHeight);

    // Registration comes last, so the manager only ever holds a fully built page.
    patchManager->phaserChorusReverbPage = this;
}

PhaserChorusReverbEditorPage::~PhaserChorusReverbEditorPage()
{
    // The check stops this page from clearing a slot that another page has since taken.
    if (patchManager->phaserChorusReverbPage == this)
        patchManager->phaserChorusReverbPage = nullptr;
}

void PhaserChorusReverbEditorPage::setUpSlider (CaptionedSlider& control, int parameter, const char* text,
                                                int offset, int x, int y)
{
    const auto p = (size_t) parameter;
    auto& slider = control.slider;
    slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    slider.setTextBoxStyle (juce::Slider::TextBoxBelow, false, knobWidth - 20, 20);
    // The range is shifted by the offset; a maximum of 127 with offset 64 would give -64 to 63.
    slider.setRange (-offset, parameterMaximums[p] - offset, 1.0);
    slider.setBounds (x, y + captionHeight, knobWidth, knobHeight);
    addAndMakeVisible (slider);

    auto& caption = control.caption;
    caption.setText (text, juce::dontSendNotification);
    caption.setJustificationType (juce::Justification::centred);
    caption.setBounds (x, y, knobWidth, captionHeight);
    addAndMakeVisible (caption);

    // The bindings get the same offset as the range, so shown and stored values stay in step.
    bindings.addSlider (slider, parameter, offset);
    bindings.addCaption (caption, parameter);
    // Each slider starts at its parameter's default until a patch value is shown.
    bindings.show (parameter, parameterDefaults[p]);
}

juce::Slider* PhaserChorusReverbEditorPage::getSliderFor (int parameter) noexcept
{
    return bindings.getSlider (parameter);
}

juce::Label* PhaserChorusReverbEditorPage::getCaptionFor (int parameter) noexcept
{
    return bindings.getCaption (parameter);
}

void PhaserChorusReverbEditorPage::setParameterDisplay (int parameter, int value)
{
    // Incoming values are clamped for display before the bindings show them.
    bindings.show (parameter, clampForDisplay (parameter, value));
}
