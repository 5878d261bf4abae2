#pragma once

#include "library/ParameterDisplay.h"
#include "pages/ParameterBindings.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

class PatchManager;

/** The "Phaser, Chorus, Rev" page: the six-stage phaser, the modulated delay effects (comb,
    flanger, doubler, chorus) and the reverberation of the patch being edited. It stands in
    PatchManager::phaserChorusReverbPage for its whole life. */
class PhaserChorusReverbEditorPage : public juce::Component,
                                     public ParameterDisplay
{
public:
    static constexpr int effectModeParameter = 171;
    static constexpr int numEffectModes = 4;

    explicit PhaserChorusReverbEditorPage (PatchManager* patchManager);
    ~PhaserChorusReverbEditorPage() override;

    /** Shows a byte of the edit buffer (the default instead of a value out of range). */
    void setParameterDisplay (int parameter, int value) override;

    /** The slider of a parameter, or nullptr when the page has none for it. */
    juce::Slider* getSliderFor (int parameter) noexcept;
    juce::Label* getCaptionFor (int parameter) noexcept;

    /** The effect-mode button standing for a value from 0 to 3. */
    juce::ToggleButton& getEffectModeButton (int value) noexcept { return effectModeButtons[(size_t) value]; }
    juce::Label& getEffectModeLabel() noexcept { return effectModeLabel; }

    juce::GroupComponent& getPhaserFrame() noexcept { return phaserFrame; }
    juce::GroupComponent& getModulatedDelayFrame() noexcept { return modulatedDelayFrame; }
    juce::GroupComponent& getReverbFrame() noexcept { return reverbFrame; }

private:
    struct CaptionedSlider
    {
        juce::Slider slider;
        juce::Label caption;
    };

    void setUpSlider (CaptionedSlider& control, int parameter, const char* text, int offset, int x, int y);

    PatchManager* patchManager;
    ParameterBindings bindings;

    juce::GroupComponent phaserFrame;
    std::array<CaptionedSlider, 6> phaserSliders;

    juce::GroupComponent modulatedDelayFrame;
    CaptionedSlider effectMixSlider;
    std::array<juce::ToggleButton, (size_t) numEffectModes> effectModeButtons;
    juce::Label effectModeLabel;
    std::array<CaptionedSlider, 4> modulatedDelaySliders;

    juce::GroupComponent reverbFrame;
    std::array<CaptionedSlider, 5> reverbSliders;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PhaserChorusReverbEditorPage)
};
