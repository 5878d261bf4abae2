#pragma once

#include "library/ParameterDisplay.h"
#include "pages/EgSlider.h"
#include "pages/ParameterBindings.h"

#include <juce_gui_basics/juce_gui_basics.h>

class PatchManager;

/** The "EGs" page: attack, decay, sustain, release and slope of the three envelope
    generators, and the "Bass Delay" switches of envelopes 2 and 3. It stands in
    PatchManager's egPage slot for its whole life. */
class EgEditorPage : public juce::Component,
                     public ParameterDisplay
{
public:
    explicit EgEditorPage (PatchManager* patchManager);
    ~EgEditorPage() override;

    void lookAndFeelChanged() override;

    void setParameterDisplay (int parameter, int value) override;

    /** The slider of a parameter, or nullptr when the page has none for it. */
    juce::Slider* getSlider (int parameter) const;

    /** The "Bass Delay" switch of parameter 79 or 84, or nullptr. */
    juce::Button* getButton (int parameter) const;

    /** The title and parameters of one envelope section. */
    struct EnvelopeParameters;

private:
    struct EnvelopeSection
    {
        juce::GroupComponent frame;
        EgSlider attack;
        juce::Label attackLabel;
        EgSlider decay;
        juce::Label decayLabel;
        juce::Slider sustain;
        juce::Label sustainLabel;
        EgSlider release;
        juce::Label releaseLabel;
        juce::Slider slope;
        juce::Label slopeLabel;
    };

    void buildSection (EnvelopeSection& section, const EnvelopeParameters& parameters, int top);
    void buildSlider (juce::Slider& slider, juce::Label& label, const juce::String& text, int parameter,
                      int offset, juce::Rectangle<int> bounds);
    void buildTimeSlider (EgSlider& slider, juce::Label& label, const juce::String& text, int parameter,
                          double maxTime, juce::Rectangle<int> bounds);
    void buildSwitch (juce::ToggleButton& button, juce::Label& label, int parameter, int top);
    void buildLabel (juce::Label& label, const juce::String& text, juce::Rectangle<int> bounds,
                     juce::Justification justification);

    PatchManager* patchManager;
    ParameterBindings bindings;

    EnvelopeSection envelope1;
    EnvelopeSection envelope2;
    juce::ToggleButton envelope2BassDelay;
    juce::Label envelope2BassDelayLabel;
    EnvelopeSection envelope3;
    juce::ToggleButton envelope3BassDelay;
    juce::Label envelope3BassDelayLabel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EgEditorPage)
};
