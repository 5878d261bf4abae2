#pragma once

#include "library/EqDistDelayPageDisplay.h"
#include "pages/DistAlgoSlider.h"
#include "pages/EqHighSlider.h"
#include "pages/EqLowSlider.h"
#include "pages/EqMidQSlider.h"
#include "pages/EqMidSlider.h"
#include "pages/ParameterBindings.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

class PatchManager;

/** The "EQ, Formant, Dist, DDL" page: the shelving equaliser, the final level, the formant
    filter, the distortion and the stereo digital delay of the patch being edited. It stands
    in PatchManager::eqDistDelayPage for its whole life.

    The delay's MIDI clock beats show only while the delay is synchronised to MIDI clock;
    PatchManager switches them whenever the sync mode is written. */
class EqDistDelayEditorPage : public juce::Component,
                              public EqDistDelayPageDisplay
{
public:
    static constexpr int numClockBeats = 14;

    /** The delay frame; it widens to the right to make room for the clock beats. */
    static constexpr int delayFrameX = 4, delayFrameY = 320, delayFrameHeight = 152;
    static constexpr int delayFrameWidthWithBeats = 782, delayFrameWidth = 476;

    explicit EqDistDelayEditorPage (PatchManager* patchManager);
    ~EqDistDelayEditorPage() override;

    /** Shows a byte of the edit buffer (the default instead of a value out of range). The sync
        mode only sets its buttons: the clock beats follow showDelaySyncControls. */
    void setParameterDisplay (int parameter, int value) override;

    /** Shows the clock beats and widens the delay frame for MIDI clock sync (value 1); any
        other value hides them and narrows the frame. */
    void showDelaySyncControls (int value) override;

    /** The slider of a parameter and its caption, or nullptr when the page has none. */
    juce::Slider* getSliderFor (int parameter) noexcept;
    juce::Label* getCaptionFor (int parameter) noexcept;

    /** The radio button standing for a value of parameter 160, 165, 166 or 189, or nullptr. */
    juce::ToggleButton* getRadioButton (int parameter, int value) noexcept;
    juce::Label* getRadioLabel (int parameter) noexcept;

    juce::GroupComponent& getEqFrame() noexcept { return eqFrame; }
    juce::GroupComponent& getLevelFrame() noexcept { return levelFrame; }
    juce::GroupComponent& getFormantFrame() noexcept { return formantFrame; }
    juce::GroupComponent& getDistortionFrame() noexcept { return distortionFrame; }
    juce::GroupComponent& getDelayFrame() noexcept { return delayFrame; }

private:
    void setUpFrame (juce::GroupComponent& frame, const juce::String& text, juce::Rectangle<int> bounds);
    void setUpSlider (juce::Slider& slider, juce::Label& caption, int parameter, const juce::String& text,
                      int x, int y, int offset = 0, int stepsPerUnit = 1);
    void setUpRadioGroup (int parameter, juce::ToggleButton* buttons, const char* const* texts, int count,
                          juce::Label& label, const juce::String& labelText, juce::Rectangle<int> labelBounds,
                          int x, int y, int columnWidth, int rowsPerColumn);

    PatchManager* patchManager;
    ParameterBindings bindings;

    juce::GroupComponent eqFrame;
    EqLowSlider lowFrequencySlider;
    juce::Label lowFrequencyLabel;
    juce::Slider lowGainSlider;
    juce::Label lowGainLabel;
    EqMidSlider midFrequencySlider;
    juce::Label midFrequencyLabel;
    juce::Slider midGainSlider;
    juce::Label midGainLabel;
    EqMidQSlider midQSlider;
    juce::Label midQLabel;
    EqHighSlider highFrequencySlider;
    juce::Label highFrequencyLabel;
    juce::Slider highGainSlider;
    juce::Label highGainLabel;

    juce::GroupComponent levelFrame;
    juce::Slider finalLevelSlider;
    juce::Label finalLevelLabel;

    juce::GroupComponent formantFrame;
    juce::Slider formantMixSlider;
    juce::Label formantMixLabel;
    juce::Slider formantTuneSlider;
    juce::Label formantTuneLabel;
    juce::Slider formantSpeedSlider;
    juce::Label formantSpeedLabel;
    juce::Slider formantDepthSlider;
    juce::Label formantDepthLabel;

    juce::GroupComponent distortionFrame;
    juce::Slider distortionDriveSlider;
    juce::Label distortionDriveLabel;
    juce::Slider distortionMixSlider;
    juce::Label distortionMixLabel;
    DistAlgoSlider distortionAlgorithmSlider;
    juce::Label distortionAlgorithmLabel;
    std::array<juce::ToggleButton, 4> cornerFrequencyButtons;
    juce::Label cornerFrequencyLabel;

    juce::GroupComponent delayFrame;
    juce::Slider delayMixSlider;
    juce::Label delayMixLabel;
    juce::Slider delayFeedbackSlider;
    juce::Label delayFeedbackLabel;
    juce::Slider delayTimeSlider;
    juce::Label delayTimeLabel;
    std::array<juce::ToggleButton, 2> delayModeButtons;
    juce::Label delayModeLabel;
    std::array<juce::ToggleButton, 3> syncModeButtons;
    juce::Label syncModeLabel;
    std::array<juce::ToggleButton, (size_t) numClockBeats> clockBeatButtons;
    juce::Label clockBeatLabel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EqDistDelayEditorPage)
};
