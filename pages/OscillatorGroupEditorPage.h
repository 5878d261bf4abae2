#pragma once

#include "library/OscillatorPageDisplay.h"
#include "pages/WaveGroupSlider.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <vector>

class PatchManager;

/** The "Sources" page: the two oscillator groups of the patch being edited (tuning, levels,
    modulation amounts, sub-oscillator and wavetable wave with its picture), or, when the voice
    runs in hypersaw mode, the hypersaw settings in place of the two groups. */
class OscillatorGroupEditorPage : public juce::Component,
                                  public OscillatorPageDisplay,
                                  private juce::Slider::Listener,
                                  private juce::Button::Listener
{
public:
    static constexpr int numWaveGroups = 72;
    static constexpr int numWaves = 4096;
    static constexpr int waveTileSize = 48;
    static constexpr int waveTilesPerRow = 64;

    /** The number of waves in each wavetable group. */
    static const std::array<int, numWaveGroups> waveCount;

    /** The number of each group's first wave among all the waves. */
    static const std::array<int, numWaveGroups> firstWave;

    explicit OscillatorGroupEditorPage (PatchManager* manager);
    ~OscillatorGroupEditorPage() override;

    void lookAndFeelChanged() override {}

    //==============================================================================
    void setParameterDisplay (int parameter, int value) override;
    void setHypersawMode (int value) override;
    void setNoiseOrRingModLabel (int value) override;

    /** Where wave `number` of `group` lies in the wave tile picture; an empty rectangle for a
        group that does not exist. */
    static juce::Rectangle<int> getWaveTileArea (int group, int number);

    //==============================================================================
    /** The slider of a parameter (its wave-group and wave-number sliders included), or null. */
    juce::Slider* getSliderFor (int parameter);

    /** The toggle of parameter 48 or 49, or null. */
    juce::ToggleButton* getToggleFor (int parameter);

    /** The caption of a parameter's slider or toggle, or null. */
    juce::Label* getCaptionFor (int parameter);

    /** Sections are 1 and 2. Sub-oscillator buttons 0-3 stand for bits 0-1, 4-5 for bit 2. */
    juce::ToggleButton& getSubOscButton (int section, int index);
    juce::Label& getSubOscShapeCaption (int section);
    juce::Label& getSubOscTuningCaption (int section);
    juce::ImageComponent& getWavePicture (int section);
    juce::Label& getWavePictureCaption (int section);
    juce::TextButton& getPreviousWaveButton (int section);
    juce::TextButton& getNextWaveButton (int section);
    juce::GroupComponent& getSectionBox (int section);

    int getGroup1SubOscBits() const noexcept { return group1SubOscBits; }
    int getGroup2SubOscBits() const noexcept { return group2SubOscBits; }

private:
    /** A plain slider of the page, the value offset it shows its parameter with, and its caption. */
    struct ParameterSlider
    {
        int parameter;
        int offset;
        juce::Slider* slider;
        juce::Label* caption;
    };

    /** The controls of one oscillator group's sub-oscillator and wavetable wave. */
    struct WaveControls
    {
        int subOscParameter, waveGroupParameter, waveNumberParameter;
        int* subOscBits;
        std::array<juce::ToggleButton*, 6> subOscButtons;
        WaveGroupSlider* waveGroup;
        juce::Slider* waveNumber;
        juce::ImageComponent* picture;
        juce::TextButton* previous;
        juce::TextButton* next;
    };

    void sliderValueChanged (juce::Slider* slider) override;
    void buttonClicked (juce::Button* button) override;

    void addSlider (juce::Slider& slider, juce::Label& caption, int parameter, int offset, const juce::String& text);
    void addCaption (juce::Label& caption, const juce::String& text);
    void addSection (int section);
    void placeSection (int section, int top);

    const ParameterSlider* findSlider (int parameter) const;
    const ParameterSlider* findSlider (const juce::Slider* slider) const;
    WaveControls& waveControls (int section);

    /** The sub-oscillator and wave controls of a section with their captions. */
    std::vector<juce::Component*> waveComponents (int section);

    void showSubOscBits (WaveControls& controls, int value);
    void showWaveGroup (WaveControls& controls, int group);
    void showWave (WaveControls& controls, int group, int number);
    void stepWave (WaveControls& controls, int step);
    void setSubOscBits (WaveControls& controls, int value);

    /** The wave group a section's slider shows, truncated to a whole number. */
    static int groupShown (const WaveControls& controls);

    int group1SubOscBits = 0;
    int group2SubOscBits = 0;
    PatchManager* patchManager;

    //==============================================================================
    juce::GroupComponent section1Box { {}, "Oscillator Group 1" };
    juce::Slider coarseTune1;           juce::Label coarseTune1Caption;
    juce::Slider sawtoothLevel1;        juce::Label sawtoothLevel1Caption;
    juce::Slider pulseLevel1;           juce::Label pulseLevel1Caption;
    juce::Slider auxLevel;              juce::Label auxLevelCaption;
    juce::Slider wavetableLevel1;       juce::Label wavetableLevel1Caption;
    juce::Slider pulseWidth1;           juce::Label pulseWidth1Caption;
    juce::Slider lfo2ToWidth1;          juce::Label lfo2ToWidth1Caption;
    juce::Slider wt2FmAmount;           juce::Label wt2FmAmountCaption;
    juce::Slider lfo1ToPitch1;          juce::Label lfo1ToPitch1Caption;
    juce::ToggleButton hardSync;        juce::Label hardSyncCaption;
    juce::Slider subOscLevel1;          juce::Label subOscLevel1Caption;
    juce::Slider subOscDetune1;         juce::Label subOscDetune1Caption;
    std::array<juce::ToggleButton, 4> subOscShape1; juce::Label subOscShape1Caption;
    std::array<juce::ToggleButton, 2> subOscTuning1; juce::Label subOscTuning1Caption;
    WaveGroupSlider waveGroup1;         juce::Label waveGroup1Caption;
    juce::Slider waveNumber1;           juce::Label waveNumber1Caption;
    juce::ImageComponent wavePicture1;  juce::Label wavePicture1Caption;
    juce::TextButton previousWave1 { "<" }, nextWave1 { ">" };
    juce::Slider hypersawIntensity;     juce::Label hypersawIntensityCaption;
    juce::Slider hypersawSpread;        juce::Label hypersawSpreadCaption;
    juce::ToggleButton hypersawSubOsc;  juce::Label hypersawSubOscCaption;

    //==============================================================================
    juce::GroupComponent section2Box { {}, "Oscillator Group 2" };
    juce::Slider coarseTune2;           juce::Label coarseTune2Caption;
    juce::Slider sawtoothLevel2;        juce::Label sawtoothLevel2Caption;
    juce::Slider pulseLevel2;           juce::Label pulseLevel2Caption;
    juce::Slider wavetableLevel2;       juce::Label wavetableLevel2Caption;
    juce::Slider pulseWidth2;           juce::Label pulseWidth2Caption;
    juce::Slider lfo2ToWidth2;          juce::Label lfo2ToWidth2Caption;
    juce::Slider lfo1ToPitch2;          juce::Label lfo1ToPitch2Caption;
    juce::Slider fineTune2;             juce::Label fineTune2Caption;
    juce::Slider subOscLevel2;          juce::Label subOscLevel2Caption;
    juce::Slider subOscDetune2;         juce::Label subOscDetune2Caption;
    std::array<juce::ToggleButton, 4> subOscShape2; juce::Label subOscShape2Caption;
    std::array<juce::ToggleButton, 2> subOscTuning2; juce::Label subOscTuning2Caption;
    WaveGroupSlider waveGroup2;         juce::Label waveGroup2Caption;
    juce::Slider waveNumber2;           juce::Label waveNumber2Caption;
    juce::ImageComponent wavePicture2;  juce::Label wavePicture2Caption;
    juce::TextButton previousWave2 { "<" }, nextWave2 { ">" };

    //==============================================================================
    std::vector<ParameterSlider> parameterSliders;
    WaveControls wave1, wave2;

    /** What the two-group layout shows beside the first group's coarse tune and LFO1-to-pitch
        sliders, and what the hypersaw layout shows in its place. */
    std::vector<juce::Component*> section2Components, firstGroupComponents, hypersawComponents;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OscillatorGroupEditorPage)
};
