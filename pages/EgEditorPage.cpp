/*
 * Builds the envelope page from three parameter sets, laying out each envelope as a framed row of
 * five rotary sliders and adding a bass delay switch to envelopes 2 and 3. Every control is bound
 * to its parameter through ParameterBindings. The bindings' write callback passes edits straight
 * to PatchManager, and the same bindings show values coming back through setParameterDisplay. The
 * constructor fills every control from the patch edit buffer before registering the page in
 * PatchManager's egPage slot. The destructor clears that slot only while it still holds this page.
 */
#include "pages/EgEditorPage.h"

#include "library/PatchManager.h"
#include "library/PatchStore.h"

struct EgEditorPage::EnvelopeParameters
{
    const char* title;
    // Parameter numbers of the five sliders, in column order.
    int attack, decay, sustain, release, slope;
    // Parameter of the bass delay switch, or noBassDelay; the constructor builds switches only for
    // envelopes 2 and 3.
    int bassDelay;
};

namespace
{
    // The amplifier's envelope has no bass delay.
    constexpr int noBassDelay = -1;

    const EgEditorPage::EnvelopeParameters envelope1Parameters { "Envelope Generator 1 (Amplifier)", 70, 71, 72, 73, 147,
                                                                 noBassDelay };
    const EgEditorPage::EnvelopeParameters envelope2Parameters { "Envelope Generator 2 (Filter)", 75, 76, 77, 78, 148, 79 };
    const EgEditorPage::EnvelopeParameters envelope3Parameters { "Envelope Generator 3 (User-Assignable)", 80, 81, 82, 83, 149,
                                                                 84 };

    // A slope's middle value 64 stands for a straight segment and is shown as 0.
    constexpr int slopeOffset = 64;

    // Seconds that the top value of each time stands for.
    constexpr double attackMaxTime = 10.0;
    // Decay and release both reach 20 seconds at their top value.
    constexpr double decayMaxTime = 20.0;
    constexpr double releaseMaxTime = 20.0;

    constexpr int pageWidth = 790, pageHeight = 436;
    // Sections are 144 apart, giving tops at 4, 148 and 292 and leaving 4 pixels between the
    // 140-high frames.
    constexpr int frameX = 4, frameWidth = 782, frameHeight = 140, frameStep = 144;
    // Column c starts at 20 + c * 104; e.g. the slope column 4 starts at 436.
    constexpr int controlX = 20, controlStep = 104;
    constexpr int sliderWidth = 84, sliderHeight = 88, labelHeight = 20;
}

EgEditorPage::EgEditorPage (PatchManager* manager)
    : patchManager (manager),
      bindings ([this] (int parameter, int value) { patchManager->setParameter (parameter, value, false); })
{
    // Only a debug check; the write lambda and the destructor dereference patchManager without
    // testing it.
    jassert (patchManager != nullptr);

    // Each switch is built after its section, at the same top, so it sits inside that section's
    // frame.
    buildSection (envelope1, envelope1Parameters, frameX);
    buildSection (envelope2, envelope2Parameters, frameX + frameStep);
    buildSwitch (envelope2BassDelay, envelope2BassDelayLabel, envelope2Parameters.bassDelay, frameX + frameStep);
    buildSection (envelope3, envelope3Parameters, frameX + 2 * frameStep);
    buildSwitch (envelope3BassDelay, envelope3BassDelayLabel, envelope3Parameters.bassDelay, frameX + 2 * frameStep);

    setSize (pageWidth, pageHeight);

    // Show the patch being edited from the start, so the page never shows values of its own.
    for (int parameter = 0; parameter < patchRecordSize; ++parameter)
        setParameterDisplay (parameter, patchEditBuffer[(size_t) parameter]);

    // Registered only after every control exists and shows the edit buffer.
    patchManager->egPage = this;
}

EgEditorPage::~EgEditorPage()
{
    // Checks the slot first, so destroying this page never clears a different page's registration.
    if (patchManager->egPage == this)
        patchManager->egPage = nullptr;
}

void EgEditorPage::lookAndFeelChanged()
{
}

//==============================================================================
void EgEditorPage::buildSection (EnvelopeSection& section, const EnvelopeParameters& parameters, int top)
{
    section.frame.setText (parameters.title);
    section.frame.setBounds (frameX, top, frameWidth, frameHeight);
    addAndMakeVisible (section.frame);

    // Column 0 to 4 bounds, 20 below the frame's top; e.g. column 2 of the second section is at
    // (228, 168).
    auto bounds = [top] (int column) { return juce::Rectangle<int> { controlX + column * controlStep, top + 20, sliderWidth, sliderHeight }; };

    buildTimeSlider (section.attack, section.attackLabel, "Attack", parameters.attack, attackMaxTime, bounds (0));
    buildTimeSlider (section.decay, section.decayLabel, "Decay", parameters.decay, decayMaxTime, bounds (1));
    // Sustain has no offset, so its slider runs 0 to 127.
    buildSlider (section.sustain, section.sustainLabel, "Sustain", parameters.sustain, 0, bounds (2));
    buildTimeSlider (section.release, section.releaseLabel, "Release", parameters.release, releaseMaxTime, bounds (3));
    // Slope uses offset 64, so its slider runs -64 to 63 and a stored 64 shows as 0.
    buildSlider (section.slope, section.slopeLabel, "Slope", parameters.slope, slopeOffset, bounds (4));
}

void EgEditorPage::buildSlider (juce::Slider& slider, juce::Label& label, const juce::String& text, int parameter,
                                int offset, juce::Rectangle<int> bounds)
{
    slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    slider.setTextBoxStyle (juce::Slider::TextBoxBelow, false, bounds.getWidth() - 8, 18);
    // The slider shows the stored value minus offset; e.g. with offset 64, stored 0 to 127 becomes
    // -64 to 63.
    slider.setRange (-offset, 127 - offset, 1.0);

    // Only offset sliders get a double-click reset, to 0, which stands for the stored middle
    // value.
    if (offset != 0)
        slider.setDoubleClickReturnValue (true, 0.0);

    slider.setBounds (bounds);
    addAndMakeVisible (slider);

    // The label sits 2 pixels below the slider, as wide as it.
    buildLabel (label, text, { bounds.getX(), bounds.getBottom() + 2, bounds.getWidth(), labelHeight },
                juce::Justification::centredTop);

    // The bindings get the same offset that the range above uses.
    bindings.addSlider (slider, parameter, offset);
}

void EgEditorPage::buildTimeSlider (EgSlider& slider, juce::Label& label, const juce::String& text, int parameter,
                                    double maxTime, juce::Rectangle<int> bounds)
{
    // Before the range is set, so the first text the slider shows is already a time.
    slider.maxTime = maxTime;
    // Time sliders store their raw value, with no offset.
    buildSlider (slider, label, text, parameter, 0, bounds);
}

void EgEditorPage::buildSwitch (juce::ToggleButton& button, juce::Label& label, int parameter, int top)
{
    // Right of the five columns: 20 + 5 * 104 + 12 = 552.
    const int x = controlX + 5 * controlStep + 12;
    // Sits from 50 to 74 below the section top, about level with the middle of the sliders, which
    // span 20 to 108.
    button.setBounds (x, top + 50, 24, 24);
    addAndMakeVisible (button);

    // The label starts 26 right of the switch, just past its 24-pixel width.
    buildLabel (label, "Bass Delay", { x + 26, top + 52, 100, labelHeight }, juce::Justification::centredLeft);

    bindings.addToggle (button, parameter);
}

void EgEditorPage::buildLabel (juce::Label& label, const juce::String& text, juce::Rectangle<int> bounds,
                               juce::Justification justification)
{
    label.setText (text, juce::dontSendNotification);
    label.setJustificationType (justification);
    label.setBounds (bounds);
    addAndMakeVisible (label);
}

//==============================================================================
void EgEditorPage::setParameterDisplay (int parameter, int value)
{
    // Values pass through clampForDisplay before any control sees them.
    bindings.show (parameter, clampForDisplay (parameter, value));
}

juce::Slider* EgEditorPage::getSlider (int parameter) const
{
    return bindings.getSlider (parameter);
}

juce::Button* EgEditorPage::getButton (int parameter) const
{
    return bindings.getToggle (parameter);
}
