#include "pages/OscillatorGroupEditorPage.h"

#include "library/PatchManager.h"
#include "library/PatchStore.h"
#include "pages/ValueNameTables.h"

#include <BinaryData.h>

namespace
{
    constexpr int noiseLevelParameter = 7;
    constexpr int hypersawIntensityParameter = 9;
    constexpr int hypersawSpreadParameter = 10;
    constexpr int coarseTune1Parameter = 20;
    constexpr int subOscBits1Parameter = 26;
    constexpr int waveGroup1Parameter = 28;
    constexpr int waveNumber1Parameter = 29;
    constexpr int wt2FmAmountParameter = 32;
    constexpr int coarseTune2Parameter = 35;
    constexpr int subOscBits2Parameter = 42;
    constexpr int waveGroup2Parameter = 44;
    constexpr int waveNumber2Parameter = 45;
    constexpr int hardSyncParameter = 48;
    constexpr int hypersawSubOscParameter = 49;

    /** Coarse tune's middle value 24 stands for no transposition; the other offset
        sliders' middle value 64 stands for zero. */
    constexpr int coarseTuneOffset = 24;
    constexpr int centredOffset = 64;

    /** Bits 0-1 of the sub-oscillator byte and its bit 2. */
    constexpr int subOscLowBits = 3;
    constexpr int subOscHighBit = 4;

    constexpr int section1ShapeRadioGroup = 1001;
    constexpr int section1TuningRadioGroup = 1002;
    constexpr int section2ShapeRadioGroup = 2001;
    constexpr int section2TuningRadioGroup = 2002;

    //==============================================================================
    // Layout. Captions sit under their controls; each section has two rows.
    constexpr int pageWidth = 790;
    constexpr int pageHeight = 554;
    constexpr int sectionGap = 6;

    const juce::Rectangle<int> twoGroupSection1Bounds { 4, 4, 782, 270 };
    const juce::Rectangle<int> hypersawSection1Bounds { 4, 4, 412, 156 };
    const juce::Rectangle<int> twoGroupLfo1ToPitchBounds { 532, 24, 80, 80 };
    const juce::Rectangle<int> hypersawLfo1ToPitchBounds { 236, 24, 80, 80 };
    const juce::Rectangle<int> twoGroupLfo1ToPitchCaptionBounds { 528, 110, 80, 32 };
    const juce::Rectangle<int> hypersawLfo1ToPitchCaptionBounds { 232, 110, 80, 32 };

    constexpr int sliderWidth = 72;
    constexpr int sliderHeight = 80;
    constexpr int sliderPitch = 74;
    constexpr int firstColumn = 8;
    constexpr int row1Top = 20;         // below the section box's top
    constexpr int row1CaptionTop = 106;
    constexpr int row2Top = 146;
    constexpr int row2CaptionTop = 228;
    constexpr int captionHeight = 32;
    constexpr int textBoxWidth = 60;
    constexpr int textBoxHeight = 18;
    constexpr int waveGroupWidth = 120;
    constexpr int waveGroupTextBoxWidth = 114;
    constexpr int radioWidth = 90;
    constexpr int radioHeight = 20;

    int column (int index) { return firstColumn + index * sliderPitch; }

    void placeWithCaption (juce::Component& control, juce::Label& caption, juce::Rectangle<int> bounds, int captionTop)
    {
        control.setBounds (bounds);
        caption.setBounds (bounds.getX() - 4, captionTop, bounds.getWidth() + 8, captionHeight);
    }

    constexpr std::array<int, OscillatorGroupEditorPage::numWaveGroups> firstWaves (const std::array<int, OscillatorGroupEditorPage::numWaveGroups>& counts)
    {
        std::array<int, OscillatorGroupEditorPage::numWaveGroups> first {};
        int total = 0;

        for (size_t g = 0; g < counts.size(); ++g)
        {
            first[g] = total;
            total += counts[g];
        }

        return first;
    }

    constexpr std::array<int, OscillatorGroupEditorPage::numWaveGroups> waveCounts {
        100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100,
        111, 38, 26, 14, 40, 73, 10, 32, 19, 6, 25, 33, 69, 45, 70, 22, 128, 27, 73, 16, 122, 42, 44, 50,
        104, 85, 13, 128, 30, 44, 30, 9, 26, 36, 26, 26, 26, 8, 50, 8, 16, 12, 48, 7, 100, 17, 4, 22, 8,
        25, 128, 11, 14
    };

    static_assert (firstWaves (waveCounts).back() + waveCounts.back() == OscillatorGroupEditorPage::numWaves,
                   "the wavetable groups hold every wave once");

    static_assert (numWaveGroupNames == OscillatorGroupEditorPage::numWaveGroups, "one name per wavetable group");

    int waveCountOf (int group)
    {
        return waveCounts[(size_t) juce::jlimit (0, OscillatorGroupEditorPage::numWaveGroups - 1, group)];
    }
}

const std::array<int, OscillatorGroupEditorPage::numWaveGroups> OscillatorGroupEditorPage::waveCount = waveCounts;
const std::array<int, OscillatorGroupEditorPage::numWaveGroups> OscillatorGroupEditorPage::firstWave = firstWaves (waveCounts);

//==============================================================================
OscillatorGroupEditorPage::OscillatorGroupEditorPage (PatchManager* manager)
    : patchManager (manager)
{
    jassert (patchManager != nullptr);

    wave1 = { subOscBits1Parameter, waveGroup1Parameter, waveNumber1Parameter, &group1SubOscBits,
              { &subOscShape1[0], &subOscShape1[1], &subOscShape1[2], &subOscShape1[3], &subOscTuning1[0], &subOscTuning1[1] },
              &waveGroup1, &waveNumber1, &wavePicture1, &previousWave1, &nextWave1 };
    wave2 = { subOscBits2Parameter, waveGroup2Parameter, waveNumber2Parameter, &group2SubOscBits,
              { &subOscShape2[0], &subOscShape2[1], &subOscShape2[2], &subOscShape2[3], &subOscTuning2[0], &subOscTuning2[1] },
              &waveGroup2, &waveNumber2, &wavePicture2, &previousWave2, &nextWave2 };

    addAndMakeVisible (section1Box);
    addSlider (coarseTune1, coarseTune1Caption, coarseTune1Parameter, coarseTuneOffset, "Coarse\nTune");
    addSlider (sawtoothLevel1, sawtoothLevel1Caption, 21, 0, "Sawtooth\nLevel");
    addSlider (pulseLevel1, pulseLevel1Caption, 23, 0, "Pulse\nLevel");
    addSlider (auxLevel, auxLevelCaption, noiseLevelParameter, 0, "Aux Osc\nLevel");
    addSlider (wavetableLevel1, wavetableLevel1Caption, 22, 0, "Wavetable\nLevel");
    addSlider (pulseWidth1, pulseWidth1Caption, 24, 0, "Pulse\nWidth");
    addSlider (lfo2ToWidth1, lfo2ToWidth1Caption, 31, 0, "LFO2 to\nWidth");
    addSlider (wt2FmAmount, wt2FmAmountCaption, wt2FmAmountParameter, 0, "WT2 FM\nAmount");
    addSlider (lfo1ToPitch1, lfo1ToPitch1Caption, 30, 0, "LFO1 to\nPitch");
    addAndMakeVisible (hardSync);
    hardSync.addListener (this);
    addCaption (hardSyncCaption, "Hard\nSync");
    addSlider (subOscLevel1, subOscLevel1Caption, 25, 0, "Sub Osc\nLevel");
    addSlider (subOscDetune1, subOscDetune1Caption, 27, centredOffset, "Sub Osc\nDetune");
    addSection (1);
    addSlider (hypersawIntensity, hypersawIntensityCaption, hypersawIntensityParameter, 0, "Hypersaw\nIntensity");
    addSlider (hypersawSpread, hypersawSpreadCaption, hypersawSpreadParameter, 0, "Hypersaw\nSpread");
    addAndMakeVisible (hypersawSubOsc);
    hypersawSubOsc.addListener (this);
    addCaption (hypersawSubOscCaption, "Hypersaw\nSub Oscillator");

    addAndMakeVisible (section2Box);
    addSlider (coarseTune2, coarseTune2Caption, coarseTune2Parameter, coarseTuneOffset, "Coarse\nTune");
    addSlider (sawtoothLevel2, sawtoothLevel2Caption, 37, 0, "Sawtooth\nLevel");
    addSlider (pulseLevel2, pulseLevel2Caption, 39, 0, "Pulse\nLevel");
    addSlider (wavetableLevel2, wavetableLevel2Caption, 38, 0, "Wavetable\nLevel");
    addSlider (pulseWidth2, pulseWidth2Caption, 40, 0, "Pulse\nWidth");
    addSlider (lfo2ToWidth2, lfo2ToWidth2Caption, 47, 0, "LFO2 to\nWidth");
    addSlider (lfo1ToPitch2, lfo1ToPitch2Caption, 46, 0, "LFO1 to\nPitch");
    addSlider (fineTune2, fineTune2Caption, 36, centredOffset, "Fine\nTune");
    addSlider (subOscLevel2, subOscLevel2Caption, 41, 0, "Sub Osc\nLevel");
    addSlider (subOscDetune2, subOscDetune2Caption, 43, centredOffset, "Sub Osc\nDetune");
    addSection (2);

    // Row 1 of each section; the first group's LFO1-to-pitch slider is placed by the layout switch.
    const std::array<juce::Slider*, 7> row1Section1 { &coarseTune1, &sawtoothLevel1, &pulseLevel1, &auxLevel,
                                                      &wavetableLevel1, &pulseWidth1, &lfo2ToWidth1 };
    const std::array<juce::Slider*, 8> row1Section2 { &coarseTune2, &sawtoothLevel2, &pulseLevel2, &wavetableLevel2,
                                                      &pulseWidth2, &lfo2ToWidth2, &lfo1ToPitch2, &fineTune2 };

    const auto section1Top = twoGroupSection1Bounds.getY();
    const auto section2Top = twoGroupSection1Bounds.getBottom() + sectionGap;
    section2Box.setBounds (twoGroupSection1Bounds.withY (section2Top));

    for (size_t i = 0; i < row1Section1.size(); ++i)
        placeWithCaption (*row1Section1[i], *findSlider (row1Section1[i])->caption,
                          { column ((int) i), section1Top + row1Top, sliderWidth, sliderHeight }, section1Top + row1CaptionTop);

    for (size_t i = 0; i < row1Section2.size(); ++i)
    {
        const auto x = i < row1Section1.size() ? column ((int) i) : twoGroupLfo1ToPitchBounds.getX();
        placeWithCaption (*row1Section2[i], *findSlider (row1Section2[i])->caption,
                          { x, section2Top + row1Top, sliderWidth, sliderHeight }, section2Top + row1CaptionTop);
    }

    const auto afterLfo1ToPitch = twoGroupLfo1ToPitchBounds.getRight();
    placeWithCaption (wt2FmAmount, wt2FmAmountCaption, { afterLfo1ToPitch, section1Top + row1Top, sliderWidth, sliderHeight },
                      section1Top + row1CaptionTop);
    placeWithCaption (hardSync, hardSyncCaption, { afterLfo1ToPitch + sliderPitch + 20, section1Top + row1Top + 28, 40, 24 },
                      section1Top + row1CaptionTop);
    hardSyncCaption.setBounds (hardSyncCaption.getBounds().withSizeKeepingCentre (sliderWidth + 8, captionHeight));

    placeWithCaption (subOscLevel1, subOscLevel1Caption, { column (0), section1Top + row2Top, sliderWidth, sliderHeight },
                      section1Top + row2CaptionTop);
    placeWithCaption (subOscDetune1, subOscDetune1Caption, { column (1), section1Top + row2Top, sliderWidth, sliderHeight },
                      section1Top + row2CaptionTop);
    placeWithCaption (subOscLevel2, subOscLevel2Caption, { column (0), section2Top + row2Top, sliderWidth, sliderHeight },
                      section2Top + row2CaptionTop);
    placeWithCaption (subOscDetune2, subOscDetune2Caption, { column (1), section2Top + row2Top, sliderWidth, sliderHeight },
                      section2Top + row2CaptionTop);
    placeSection (1, section1Top);
    placeSection (2, section2Top);

    // The hypersaw controls take the places of the first group's level sliders.
    placeWithCaption (hypersawIntensity, hypersawIntensityCaption, { column (1), section1Top + row1Top, sliderWidth, sliderHeight },
                      section1Top + row1CaptionTop);
    placeWithCaption (hypersawSpread, hypersawSpreadCaption, { column (2), section1Top + row1Top, sliderWidth, sliderHeight },
                      section1Top + row1CaptionTop);
    // "Sub Oscillator" on one line needs a smaller font to fit between the LFO1-to-pitch
    // caption and the edge of the hypersaw box.
    placeWithCaption (hypersawSubOsc, hypersawSubOscCaption, { hypersawLfo1ToPitchBounds.getRight() + 22, section1Top + row1Top + 28, 40, 24 },
                      section1Top + row1CaptionTop);
    hypersawSubOscCaption.setBounds (hypersawSubOscCaption.getBounds().withSizeKeepingCentre (104, captionHeight));
    hypersawSubOscCaption.setFont (juce::Font (13.0f));

    // What each layout shows: the coarse tune and LFO1-to-pitch sliders of the first group
    // serve both layouts.
    section2Components = waveComponents (2);
    section2Components.push_back (&section2Box);

    firstGroupComponents = waveComponents (1);
    firstGroupComponents.push_back (&hardSync);
    firstGroupComponents.push_back (&hardSyncCaption);

    hypersawComponents = { &hypersawSubOsc, &hypersawSubOscCaption };

    for (const auto& entry : parameterSliders)
    {
        const auto p = entry.parameter;
        auto& list = p >= coarseTune2Parameter ? section2Components
                   : (p == hypersawIntensityParameter || p == hypersawSpreadParameter) ? hypersawComponents
                                                                                       : firstGroupComponents;

        if (entry.slider != &coarseTune1 && entry.slider != &lfo1ToPitch1)
        {
            list.push_back (entry.slider);
            list.push_back (entry.caption);
        }
    }

    setHypersawMode (0);
    setSize (pageWidth, pageHeight);
    patchManager->oscillatorPage = this;
}

OscillatorGroupEditorPage::~OscillatorGroupEditorPage()
{
    if (patchManager->oscillatorPage == this)
        patchManager->oscillatorPage = nullptr;
}

void OscillatorGroupEditorPage::addCaption (juce::Label& caption, const juce::String& text)
{
    caption.setText (text, juce::dontSendNotification);
    caption.setJustificationType (juce::Justification::centred);
    addAndMakeVisible (caption);
}

void OscillatorGroupEditorPage::addSlider (juce::Slider& slider, juce::Label& caption, int parameter, int offset,
                                           const juce::String& text)
{
    slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    slider.setTextBoxStyle (juce::Slider::TextBoxBelow, false, textBoxWidth, textBoxHeight);
    slider.setRange (parameterMinimums[(size_t) parameter] - offset, parameterMaximums[(size_t) parameter] - offset, 1.0);
    slider.addListener (this);
    addAndMakeVisible (slider);
    addCaption (caption, text);
    parameterSliders.push_back ({ parameter, offset, &slider, &caption });
}

/** The sub-oscillator and wave controls of a section. */
void OscillatorGroupEditorPage::addSection (int section)
{
    auto& controls = waveControls (section);
    auto& shapeCaption = getSubOscShapeCaption (section);
    auto& tuningCaption = getSubOscTuningCaption (section);
    const auto shapeGroup = section == 1 ? section1ShapeRadioGroup : section2ShapeRadioGroup;
    const auto tuningGroup = section == 1 ? section1TuningRadioGroup : section2TuningRadioGroup;
    const juce::StringArray buttonTexts { "Triangle", "Sawtooth", "Shape 3", "Shape 4", "Sub Mode", "Root Mode" };

    for (size_t i = 0; i < controls.subOscButtons.size(); ++i)
    {
        auto& button = *controls.subOscButtons[i];
        button.setButtonText (buttonTexts[(int) i]);
        button.setRadioGroupId (i < 4 ? shapeGroup : tuningGroup);

        // The page switches the buttons itself: a framework radio group would notify the
        // button it switches off, which would send the old bits before the new ones.
        button.setClickingTogglesState (false);
        button.addListener (this);
        addAndMakeVisible (button);

        if (i == 3)
            addCaption (shapeCaption, "Sub Osc Shape");
    }

    addCaption (tuningCaption, "Sub Osc Tuning");

    auto& waveGroup = *controls.waveGroup;
    waveGroup.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    waveGroup.setTextBoxStyle (juce::Slider::TextBoxBelow, true, waveGroupTextBoxWidth, textBoxHeight);
    waveGroup.setRange (0.0, numWaveGroups - 1, 1.0);
    waveGroup.addListener (this);
    addAndMakeVisible (waveGroup);
    addCaption (section == 1 ? waveGroup1Caption : waveGroup2Caption, "Wavetable\nGroup");

    auto& waveNumber = *controls.waveNumber;
    waveNumber.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    waveNumber.setTextBoxStyle (juce::Slider::TextBoxBelow, false, textBoxWidth, textBoxHeight);
    waveNumber.addListener (this);
    addAndMakeVisible (waveNumber);
    addCaption (section == 1 ? waveNumber1Caption : waveNumber2Caption, "Wavetable\nNumber");

    controls.picture->setImagePlacement (juce::RectanglePlacement::centred);
    addAndMakeVisible (*controls.picture);
    addCaption (getWavePictureCaption (section), "Wave\nScope");

    for (auto* button : { controls.previous, controls.next })
    {
        button->addListener (this);
        addAndMakeVisible (*button);
    }

    showWaveGroup (controls, 0);
}

void OscillatorGroupEditorPage::placeSection (int section, int top)
{
    auto& controls = waveControls (section);
    const auto x = column (2);

    for (int i = 0; i < 4; ++i)
        controls.subOscButtons[(size_t) i]->setBounds (x, top + row2Top + i * radioHeight, radioWidth, radioHeight);

    for (int i = 0; i < 2; ++i)
        controls.subOscButtons[(size_t) (4 + i)]->setBounds (x + radioWidth + 6, top + row2Top + i * radioHeight, radioWidth, radioHeight);

    getSubOscShapeCaption (section).setBounds (x, top + row2CaptionTop, radioWidth, captionHeight);
    getSubOscTuningCaption (section).setBounds (x + radioWidth + 6, top + row2CaptionTop, radioWidth, captionHeight);

    const auto groupX = x + 2 * (radioWidth + 6);
    placeWithCaption (*controls.waveGroup, section == 1 ? waveGroup1Caption : waveGroup2Caption,
                      { groupX, top + row2Top, waveGroupWidth, sliderHeight }, top + row2CaptionTop);

    const auto numberX = groupX + waveGroupWidth + 4;
    placeWithCaption (*controls.waveNumber, section == 1 ? waveNumber1Caption : waveNumber2Caption,
                      { numberX, top + row2Top, sliderWidth, sliderHeight }, top + row2CaptionTop);

    const auto pictureX = numberX + sliderWidth + 12;
    controls.picture->setBounds (pictureX, top + row2Top + 10, waveTileSize, waveTileSize);
    getWavePictureCaption (section).setBounds (pictureX - 16, top + row2CaptionTop, waveTileSize + 32, captionHeight);

    controls.previous->setBounds (pictureX + waveTileSize + 10, top + row2Top + 22, 30, 24);
    controls.next->setBounds (pictureX + waveTileSize + 44, top + row2Top + 22, 30, 24);
}

//==============================================================================
void OscillatorGroupEditorPage::setParameterDisplay (int parameter, int value)
{
    if (! juce::isPositiveAndBelow (parameter, patchRecordSize))
        return;

    const auto v = clampForDisplay (parameter, value);

    switch (parameter)
    {
        case subOscBits1Parameter:   showSubOscBits (wave1, v); return;
        case subOscBits2Parameter:   showSubOscBits (wave2, v); return;

        case waveGroup1Parameter:
        case waveGroup2Parameter:
        {
            auto& controls = parameter == waveGroup1Parameter ? wave1 : wave2;
            controls.waveGroup->setValue (v, juce::dontSendNotification);
            showWaveGroup (controls, v);
            return;
        }

        case waveNumber1Parameter:
        case waveNumber2Parameter:
        {
            auto& controls = parameter == waveNumber1Parameter ? wave1 : wave2;
            controls.waveNumber->setValue (v, juce::dontSendNotification);
            showWave (controls, groupShown (controls), v);
            return;
        }

        case hardSyncParameter:        hardSync.setToggleState (v == 1, juce::dontSendNotification); return;
        case hypersawSubOscParameter:  hypersawSubOsc.setToggleState (v == 1, juce::dontSendNotification); return;

        default:
            if (const auto* entry = findSlider (parameter))
                entry->slider->setValue (v - entry->offset, juce::dontSendNotification);
            return;
    }
}

void OscillatorGroupEditorPage::setHypersawMode (int value)
{
    const auto hyper = value != 0;

    for (auto* c : section2Components)
        c->setVisible (! hyper);

    for (auto* c : firstGroupComponents)
        c->setVisible (! hyper);

    for (auto* c : hypersawComponents)
        c->setVisible (hyper);

    section1Box.setText (hyper ? "Hypersaw Configuration" : "Oscillator Group 1");
    section1Box.setBounds (hyper ? hypersawSection1Bounds : twoGroupSection1Bounds);
    lfo1ToPitch1.setBounds (hyper ? hypersawLfo1ToPitchBounds : twoGroupLfo1ToPitchBounds);
    lfo1ToPitch1Caption.setBounds (hyper ? hypersawLfo1ToPitchCaptionBounds : twoGroupLfo1ToPitchCaptionBounds);
}

void OscillatorGroupEditorPage::setNoiseOrRingModLabel (int value)
{
    auxLevelCaption.setText (value != 0 ? "Ring Mod\nLevel" : "Noise\nLevel", juce::dontSendNotification);
}

juce::Rectangle<int> OscillatorGroupEditorPage::getWaveTileArea (int group, int number)
{
    if (! juce::isPositiveAndBelow (group, numWaveGroups))
        return {};

    const auto t = firstWave[(size_t) group] + number;
    return { (t % waveTilesPerRow) * waveTileSize, (t / waveTilesPerRow) * waveTileSize, waveTileSize, waveTileSize };
}

//==============================================================================
void OscillatorGroupEditorPage::sliderValueChanged (juce::Slider* slider)
{
    const auto s = (int) slider->getValue();

    for (auto* controls : { &wave1, &wave2 })
    {
        if (slider == controls->waveGroup)
        {
            showWaveGroup (*controls, s);
            patchManager->setParameter (controls->waveGroupParameter, s, false);
            patchManager->setParameter (controls->waveNumberParameter, 0, false);
            return;
        }

        if (slider == controls->waveNumber)
        {
            showWave (*controls, groupShown (*controls), s);
            patchManager->setParameter (controls->waveNumberParameter, s, false);
            return;
        }
    }

    if (const auto* entry = findSlider (slider))
        patchManager->setParameter (entry->parameter, s + entry->offset, false);
}

void OscillatorGroupEditorPage::buttonClicked (juce::Button* button)
{
    if (button == &hardSync)
    {
        const auto on = hardSync.getToggleState();
        patchManager->setParameter (hardSyncParameter, on ? 1 : 0, false);

        // Hard sync and the second wavetable's FM do not go together: sync clears the FM amount.
        if (on)
            wt2FmAmount.setValue (0.0, juce::sendNotification);

        return;
    }

    if (button == &hypersawSubOsc)
    {
        patchManager->setParameter (hypersawSubOscParameter, hypersawSubOsc.getToggleState() ? 1 : 0, false);
        return;
    }

    for (auto* controls : { &wave1, &wave2 })
    {
        if (button == controls->previous || button == controls->next)
        {
            stepWave (*controls, button == controls->previous ? -1 : 1);
            return;
        }

        for (size_t k = 0; k < controls->subOscButtons.size(); ++k)
        {
            if (button != controls->subOscButtons[k])
                continue;

            const auto bits = *controls->subOscBits;

            if (k < 4)
                setSubOscBits (*controls, (bits & subOscHighBit) | (int) k);
            else
                setSubOscBits (*controls, k == 4 ? (bits & subOscLowBits) : (bits | subOscHighBit));

            return;
        }
    }
}

//==============================================================================
void OscillatorGroupEditorPage::showSubOscBits (WaveControls& controls, int value)
{
    const auto low = value & subOscLowBits;

    for (int j = 0; j < 4; ++j)
        controls.subOscButtons[(size_t) j]->setToggleState (low == j, juce::dontSendNotification);

    controls.subOscButtons[4]->setToggleState ((value & subOscHighBit) == 0, juce::dontSendNotification);
    controls.subOscButtons[5]->setToggleState ((value & subOscHighBit) != 0, juce::dontSendNotification);
    *controls.subOscBits = value;
}

void OscillatorGroupEditorPage::setSubOscBits (WaveControls& controls, int value)
{
    showSubOscBits (controls, value);
    patchManager->setParameter (controls.subOscParameter, value, false);
}

void OscillatorGroupEditorPage::showWaveGroup (WaveControls& controls, int group)
{
    controls.waveNumber->setRange (0.0, waveCountOf (group) - 1, 1.0);
    controls.waveNumber->setValue (0.0, juce::dontSendNotification);
    showWave (controls, group, 0);
}

void OscillatorGroupEditorPage::showWave (WaveControls& controls, int group, int number)
{
    // A wave number beyond its group (a patch byte the group cannot hold) shows no picture
    // rather than a wave of the next group.
    const auto exists = juce::isPositiveAndBelow (group, numWaveGroups)
                     && juce::isPositiveAndBelow (number, waveCount[(size_t) group]);

    const auto tiles = exists ? juce::ImageCache::getFromMemory (BinaryData::waveTiles_png, BinaryData::waveTiles_pngSize)
                              : juce::Image();
    const auto area = getWaveTileArea (group, number);

    if (tiles.isValid() && tiles.getBounds().contains (area) && ! area.isEmpty())
        controls.picture->setImage (tiles.getClippedImage (area));
    else
        controls.picture->setImage ({});
}

void OscillatorGroupEditorPage::stepWave (WaveControls& controls, int step)
{
    const auto group = groupShown (controls);
    const auto count = waveCountOf (group);
    auto number = (int) controls.waveNumber->getValue() + step;

    if (number < 0)
        number = count - 1;
    else if (number >= count)
        number = 0;

    controls.waveNumber->setValue (number, juce::sendNotification);
    showWave (controls, group, number);
}

int OscillatorGroupEditorPage::groupShown (const WaveControls& controls)
{
    return (int) controls.waveGroup->getValue();
}

//==============================================================================
const OscillatorGroupEditorPage::ParameterSlider* OscillatorGroupEditorPage::findSlider (int parameter) const
{
    for (const auto& entry : parameterSliders)
        if (entry.parameter == parameter)
            return &entry;

    return nullptr;
}

const OscillatorGroupEditorPage::ParameterSlider* OscillatorGroupEditorPage::findSlider (const juce::Slider* slider) const
{
    for (const auto& entry : parameterSliders)
        if (entry.slider == slider)
            return &entry;

    return nullptr;
}

std::vector<juce::Component*> OscillatorGroupEditorPage::waveComponents (int section)
{
    auto& controls = waveControls (section);
    std::vector<juce::Component*> components (controls.subOscButtons.begin(), controls.subOscButtons.end());

    for (juce::Component* c : std::initializer_list<juce::Component*> {
             &getSubOscShapeCaption (section), &getSubOscTuningCaption (section),
             controls.waveGroup, getCaptionFor (controls.waveGroupParameter),
             controls.waveNumber, getCaptionFor (controls.waveNumberParameter),
             controls.picture, &getWavePictureCaption (section), controls.previous, controls.next })
        components.push_back (c);

    return components;
}

OscillatorGroupEditorPage::WaveControls& OscillatorGroupEditorPage::waveControls (int section)
{
    return section == 1 ? wave1 : wave2;
}

juce::Slider* OscillatorGroupEditorPage::getSliderFor (int parameter)
{
    if (const auto* entry = findSlider (parameter))
        return entry->slider;

    for (auto* controls : { &wave1, &wave2 })
    {
        if (parameter == controls->waveGroupParameter)   return controls->waveGroup;
        if (parameter == controls->waveNumberParameter)  return controls->waveNumber;
    }

    return nullptr;
}

juce::ToggleButton* OscillatorGroupEditorPage::getToggleFor (int parameter)
{
    if (parameter == hardSyncParameter)        return &hardSync;
    if (parameter == hypersawSubOscParameter)  return &hypersawSubOsc;
    return nullptr;
}

juce::Label* OscillatorGroupEditorPage::getCaptionFor (int parameter)
{
    if (const auto* entry = findSlider (parameter))
        return entry->caption;

    switch (parameter)
    {
        case waveGroup1Parameter:       return &waveGroup1Caption;
        case waveNumber1Parameter:      return &waveNumber1Caption;
        case waveGroup2Parameter:       return &waveGroup2Caption;
        case waveNumber2Parameter:      return &waveNumber2Caption;
        case hardSyncParameter:         return &hardSyncCaption;
        case hypersawSubOscParameter:   return &hypersawSubOscCaption;
        default:                        return nullptr;
    }
}

juce::ToggleButton& OscillatorGroupEditorPage::getSubOscButton (int section, int index)
{
    return *waveControls (section).subOscButtons[(size_t) juce::jlimit (0, 5, index)];
}

juce::Label& OscillatorGroupEditorPage::getSubOscShapeCaption (int section)   { return section == 1 ? subOscShape1Caption : subOscShape2Caption; }
juce::Label& OscillatorGroupEditorPage::getSubOscTuningCaption (int section)  { return section == 1 ? subOscTuning1Caption : subOscTuning2Caption; }
juce::ImageComponent& OscillatorGroupEditorPage::getWavePicture (int section) { return *waveControls (section).picture; }
juce::Label& OscillatorGroupEditorPage::getWavePictureCaption (int section)   { return section == 1 ? wavePicture1Caption : wavePicture2Caption; }
juce::TextButton& OscillatorGroupEditorPage::getPreviousWaveButton (int section) { return *waveControls (section).previous; }
juce::TextButton& OscillatorGroupEditorPage::getNextWaveButton (int section)  { return *waveControls (section).next; }
juce::GroupComponent& OscillatorGroupEditorPage::getSectionBox (int section)  { return section == 1 ? section1Box : section2Box; }
