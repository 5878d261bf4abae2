#pragma once

#include "library/OscillatorPageDisplay.h"
#include "pages/ParameterBindings.h"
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

    int getGroup1SubOscBits() const;
    int getGroup2SubOscBits() const;

    /** The parameters of one oscillator group, in the order the record holds them. */
    struct GroupParameters
    {
        int coarseTune, sawtoothLevel, wavetableLevel, pulseLevel, pulseWidth, subOscLevel, subOscBits,
            subOscDetune, waveGroup, waveNumber, lfo1ToPitch, lfo2ToWidth;
    };

private:
    /** A slider with its caption below it. */
    struct CaptionedSlider
    {
        juce::Slider slider;
        juce::Label caption;
    };

    /** The controls of one oscillator group. Sub-oscillator buttons 0-3 are the shapes,
        4-5 the tunings. */
    struct Section
    {
        explicit Section (const GroupParameters& parametersToUse) : parameters (parametersToUse) {}

        const GroupParameters& parameters;
        juce::GroupComponent box;
        CaptionedSlider coarseTune, sawtoothLevel, pulseLevel, wavetableLevel, pulseWidth, lfo2ToWidth, lfo1ToPitch;
        CaptionedSlider subOscLevel, subOscDetune;
        std::array<juce::ToggleButton, 6> subOscButtons;
        juce::Label subOscShapeCaption, subOscTuningCaption;
        WaveGroupSlider waveGroup;
        juce::Label waveGroupCaption;
        CaptionedSlider waveNumber;
        juce::ImageComponent wavePicture;
        juce::Label wavePictureCaption;
        juce::TextButton previousWave { "<" }, nextWave { ">" };
    };

    void buttonClicked (juce::Button* button) override;
    void write (int parameter, int value);

    void addCaption (juce::Label& caption, const juce::String& text);
    void addSlider (CaptionedSlider& control, int parameter, int offset, const juce::String& text);
    void addSection (Section& section);
    void addToggle (juce::ToggleButton& toggle, juce::Label& caption, int parameter, const juce::String& text);
    void placeSection (Section& section, int top);

    Section& sectionOf (int section) noexcept { return section == 1 ? group1 : group2; }

    /** The section whose wave group or wave number is the parameter, or nullptr. */
    Section* sectionWithWave (int parameter) noexcept;

    /** The sub-oscillator and wave controls of a section with their captions. */
    static std::vector<juce::Component*> waveComponents (Section& section);

    void showWaveGroup (Section& section, int group);
    void showWave (Section& section, int group, int number);
    void stepWave (Section& section, int step);

    /** The wave group a section's slider shows, truncated to a whole number. */
    static int groupShown (const Section& section);

    PatchManager* patchManager;
    ParameterBindings bindings;

    Section group1;
    CaptionedSlider auxLevel, wt2FmAmount;
    juce::ToggleButton hardSync;
    juce::Label hardSyncCaption;
    CaptionedSlider hypersawIntensity, hypersawSpread;
    juce::ToggleButton hypersawSubOsc;
    juce::Label hypersawSubOscCaption;

    Section group2;
    CaptionedSlider fineTune2;

    /** What the two-group layout shows beside the first group's coarse tune and LFO1-to-pitch
        sliders, and what the hypersaw layout shows in its place. */
    std::vector<juce::Component*> section2Components, firstGroupComponents, hypersawComponents;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OscillatorGroupEditorPage)
};
