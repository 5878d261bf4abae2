#pragma once

#include "library/ParameterDisplay.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <vector>

class PatchManager;

/** The "Phaser, Chorus, Rev" page: the six-stage phaser, the modulated delay effects (comb,
    flanger, doubler, chorus) and the reverberation of the patch being edited. It stands in
    PatchManager::phaserChorusReverbPage for its whole life. */
class PhaserChorusReverbEditorPage : public juce::Component,
                                     private juce::Slider::Listener,
                                     private juce::Button::Listener,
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
    /** A slider with its caption; a centred slider shows the value less its offset. */
    struct CaptionedSlider
    {
        juce::Slider slider;
        juce::Label caption;
        int parameter = -1;
        int offset = 0;
    };

    void sliderValueChanged (juce::Slider* slider) override;
    void buttonClicked (juce::Button* button) override;

    void setUpSlider (CaptionedSlider& control, int parameter, const char* text, int offset, int x, int y);
    CaptionedSlider* findSlider (int parameter) noexcept;

    PatchManager* patchManager;

    juce::GroupComponent phaserFrame;
    std::array<CaptionedSlider, 6> phaserSliders;

    juce::GroupComponent modulatedDelayFrame;
    CaptionedSlider effectMixSlider;
    std::array<juce::ToggleButton, (size_t) numEffectModes> effectModeButtons;
    juce::Label effectModeLabel;
    std::array<CaptionedSlider, 4> modulatedDelaySliders;

    juce::GroupComponent reverbFrame;
    std::array<CaptionedSlider, 5> reverbSliders;

    /** Every slider of the page, for finding one by parameter or by address. */
    std::vector<CaptionedSlider*> allSliders;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PhaserChorusReverbEditorPage)
};
