/*
 * Lays out and drives the oscillator page of a patch: two sections of controls built by
 * addSection, shared sliders and toggles, and three component lists that setHypersawMode shows or
 * hides to switch between the two-group and the hypersaw layout. Every control is registered with
 * a ParameterBindings whose callback is write, which sends values to the PatchManager;
 * setParameterDisplay goes the other way. Each section's wavetable group and number drive a
 * picture cut from a tile image, with the number's range following the group through
 * showWaveGroup. The page registers as the manager's oscillatorPage while it exists.
 */
#include "pages/OscillatorGroupEditorPage.h"

#include "library/PatchManager.h"
#include "library/PatchStore.h"
#include "pages/ValueNameTables.h"

#include <BinaryData.h>

namespace
{
    // Parameter indices of each section, in the order of the GroupParameters members; addSection
    // reads them by member name.
    const OscillatorGroupEditorPage::GroupParameters group1Parameters { 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31 };
    const OscillatorGroupEditorPage::GroupParameters group2Parameters { 35, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47 };

    // Switching hard sync on clears the second wavetable's FM amount.
    constexpr int hardSyncParameter = 48;

    /** Coarse tune's middle value 24 stands for no transposition; the other offset
        sliders' middle value 64 stands for zero. */
    constexpr int coarseTuneOffset = 24;
    constexpr int centredOffset = 64;

    /** The sub-oscillator byte: the shape in bits 0-1, the tuning in bit 2. */
    constexpr int subOscShapeBits = 3;
    // The two radio masks split one byte: a stored 6 shows shape 6 & 3 = 2 ("Shape 3") with tuning
    // 6 & 4 = 4 ("Root Mode").
    constexpr int subOscTuningBit = 4;
    // Root mode is the tuning bit set; sub mode is it clear.
    constexpr int subOscRootMode = subOscTuningBit;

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

    // Columns are 74 pixels apart from x = 8: column 6 is at 452.
    int column (int index) { return firstColumn + index * sliderPitch; }

    void placeWithCaption (juce::Component& control, juce::Label& caption, juce::Rectangle<int> bounds, int captionTop)
    {
        control.setBounds (bounds);
        // The caption is 4 pixels wider than its control on each side and placed at its own row
        // height.
        caption.setBounds (bounds.getX() - 4, captionTop, bounds.getWidth() + 8, captionHeight);
    }

    // Prefix sums of the per-group counts: with counts 100, 100, 100 the groups start at waves 0,
    // 100 and 200.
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

    // Number of waves in each wavetable group, in group order; the tile positions of all waves
    // follow from these counts.
    constexpr std::array<int, OscillatorGroupEditorPage::numWaveGroups> waveCounts {
        100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100,
        111, 38, 26, 14, 40, 73, 10, 32, 19, 6, 25, 33, 69, 45, 70, 22, 128, 27, 73, 16, 122, 42, 44, 50,
        104, 85, 13, 128, 30, 44, 30, 9, 26, 36, 26, 26, 26, 8, 50, 8, 16, 12, 48, 7, 100, 17, 4, 22, 8,
        25, 128, 11, 14
    };

    // Checked at compile time: the last group's start plus its count must equal the total number
    // of waves.
    static_assert (firstWaves (waveCounts).back() + waveCounts.back() == OscillatorGroupEditorPage::numWaves,
                   "the wavetable groups hold every wave once");

    static_assert (numWaveGroupNames == OscillatorGroupEditorPage::numWaveGroups, "one name per wavetable group");

    int waveCountOf (int group)
    {
        // A group outside the range takes the count of the nearest end group rather than reading
        // past the table.
        return waveCounts[(size_t) juce::jlimit (0, OscillatorGroupEditorPage::numWaveGroups - 1, group)];
    }
}

const std::array<int, OscillatorGroupEditorPage::numWaveGroups> OscillatorGroupEditorPage::waveCount = waveCounts;
const std::array<int, OscillatorGroupEditorPage::numWaveGroups> OscillatorGroupEditorPage::firstWave = firstWaves (waveCounts);

//==============================================================================
OscillatorGroupEditorPage::OscillatorGroupEditorPage (PatchManager* manager)
    : patchManager (manager),
      bindings ([this] (int parameter, int value) { write (parameter, value); }),
      group1 (group1Parameters),
      group2 (group2Parameters)
{
    // The constructor and destructor use patchManager without a check, so a manager is required.
    jassert (patchManager != nullptr);

    group1.box.setText ("Oscillator Group 1");
    addSection (group1);
    addSlider (auxLevel, 7, 0, "Aux Osc\nLevel");
    addSlider (wt2FmAmount, 32, 0, "WT2 FM\nAmount");
    addToggle (hardSync, hardSyncCaption, hardSyncParameter, "Hard\nSync");
    addSlider (hypersawIntensity, 9, 0, "Hypersaw\nIntensity");
    addSlider (hypersawSpread, 10, 0, "Hypersaw\nSpread");
    addToggle (hypersawSubOsc, hypersawSubOscCaption, 49, "Hypersaw\nSub Oscillator");

    group2.box.setText ("Oscillator Group 2");
    addSection (group2);
    // Sections are added before the shared controls that sit among them; all controls are bound
    // here and placed below.
    addSlider (fineTune2, 36, centredOffset, "Fine\nTune");

    // Row 1 of each section; the first group's LFO1-to-pitch slider is placed by the layout switch.
    const std::array<CaptionedSlider*, 7> row1Section1 { &group1.coarseTune, &group1.sawtoothLevel, &group1.pulseLevel,
                                                         &auxLevel, &group1.wavetableLevel, &group1.pulseWidth,
                                                         &group1.lfo2ToWidth };
    // The second section's row has one more slider than the first, so its eighth entry, fine tune,
    // needs its own x.
    const std::array<CaptionedSlider*, 8> row1Section2 { &group2.coarseTune, &group2.sawtoothLevel, &group2.pulseLevel,
                                                         &group2.wavetableLevel, &group2.pulseWidth, &group2.lfo2ToWidth,
                                                         &group2.lfo1ToPitch, &fineTune2 };

    const auto section1Top = twoGroupSection1Bounds.getY();
    const auto section2Top = twoGroupSection1Bounds.getBottom() + sectionGap;
    // The second section starts 6 pixels below the two-group box of the first.
    group2.box.setBounds (twoGroupSection1Bounds.withY (section2Top));

    for (size_t i = 0; i < row1Section1.size(); ++i)
        placeWithCaption (row1Section1[i]->slider, row1Section1[i]->caption,
                          { column ((int) i), section1Top + row1Top, sliderWidth, sliderHeight }, section1Top + row1CaptionTop);

    for (size_t i = 0; i < row1Section2.size(); ++i)
    {
        // Indices 0 to 6 take columns 0 to 6; fine tune takes x = 532, the place of the first
        // group's LFO1-to-pitch slider in the two-group layout.
        const auto x = i < row1Section1.size() ? column ((int) i) : twoGroupLfo1ToPitchBounds.getX();
        placeWithCaption (row1Section2[i]->slider, row1Section2[i]->caption,
                          { x, section2Top + row1Top, sliderWidth, sliderHeight }, section2Top + row1CaptionTop);
    }

    // wt2FmAmount starts at 532 + 80 = 612, and the hard sync toggle at 612 + 74 + 20 = 706.
    const auto afterLfo1ToPitch = twoGroupLfo1ToPitchBounds.getRight();
    placeWithCaption (wt2FmAmount.slider, wt2FmAmount.caption,
                      { afterLfo1ToPitch, section1Top + row1Top, sliderWidth, sliderHeight }, section1Top + row1CaptionTop);
    placeWithCaption (hardSync, hardSyncCaption, { afterLfo1ToPitch + sliderPitch + 20, section1Top + row1Top + 28, 40, 24 },
                      section1Top + row1CaptionTop);
    // Recentres the caption at slider width so two-line text is not clipped by the narrow toggle.
    hardSyncCaption.setBounds (hardSyncCaption.getBounds().withSizeKeepingCentre (sliderWidth + 8, captionHeight));

    // Row two of both sections uses the same layout, shifted by each section's top.
    placeSection (group1, section1Top);
    placeSection (group2, section2Top);

    // The hypersaw controls take the places of the first group's level sliders.
    placeWithCaption (hypersawIntensity.slider, hypersawIntensity.caption,
                      { column (1), section1Top + row1Top, sliderWidth, sliderHeight }, section1Top + row1CaptionTop);
    // These overlap the first group's sawtooth and pulse sliders in columns 1 and 2; both sets
    // never show at once because those sliders are in firstGroupComponents.
    placeWithCaption (hypersawSpread.slider, hypersawSpread.caption,
                      { column (2), section1Top + row1Top, sliderWidth, sliderHeight }, section1Top + row1CaptionTop);
    // "Sub Oscillator" on one line needs a smaller font to fit between the LFO1-to-pitch
    // caption and the edge of the hypersaw box.
    placeWithCaption (hypersawSubOsc, hypersawSubOscCaption, { hypersawLfo1ToPitchBounds.getRight() + 22, section1Top + row1Top + 28, 40, 24 },
                      section1Top + row1CaptionTop);
    hypersawSubOscCaption.setBounds (hypersawSubOscCaption.getBounds().withSizeKeepingCentre (104, captionHeight));
    hypersawSubOscCaption.setFont (juce::Font (13.0f));

    // What each layout shows: the coarse tune and LFO1-to-pitch sliders of the first group
    // serve both layouts.
    const auto addSliders = [] (std::vector<juce::Component*>& list, std::initializer_list<CaptionedSlider*> sliders)
    {
        for (auto* control : sliders)
        {
            list.push_back (&control->slider);
            list.push_back (&control->caption);
        }
    };

    // Shown only in the two-group layout: the second section's box, its wave controls and all its
    // sliders.
    section2Components = waveComponents (group2);
    section2Components.push_back (&group2.box);
    addSliders (section2Components, { &group2.coarseTune, &group2.sawtoothLevel, &group2.pulseLevel, &group2.wavetableLevel,
                                      &group2.pulseWidth, &group2.lfo2ToWidth, &group2.lfo1ToPitch, &fineTune2,
                                      &group2.subOscLevel, &group2.subOscDetune });

    // Also hidden in hypersaw mode; the first group's coarse tune and LFO1-to-pitch are left out
    // so they stay visible in both layouts.
    firstGroupComponents = waveComponents (group1);
    firstGroupComponents.push_back (&hardSync);
    firstGroupComponents.push_back (&hardSyncCaption);
    addSliders (firstGroupComponents, { &group1.sawtoothLevel, &group1.pulseLevel, &auxLevel, &group1.wavetableLevel,
                                        &group1.pulseWidth, &group1.lfo2ToWidth, &wt2FmAmount, &group1.subOscLevel,
                                        &group1.subOscDetune });

    // Shown only in hypersaw mode.
    hypersawComponents = { &hypersawSubOsc, &hypersawSubOscCaption };
    addSliders (hypersawComponents, { &hypersawIntensity, &hypersawSpread });

    // Starts in the two-group layout, which also hides the hypersaw controls; it must follow
    // filling the three lists.
    setHypersawMode (0);
    setSize (pageWidth, pageHeight);
    // Registers last, once every control exists; the destructor clears the pointer only while it
    // still points here.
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

void OscillatorGroupEditorPage::addSlider (CaptionedSlider& control, int parameter, int offset, const juce::String& text)
{
    auto& slider = control.slider;
    slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    slider.setTextBoxStyle (juce::Slider::TextBoxBelow, false, textBoxWidth, textBoxHeight);
    // The slider shows the stored range shifted down by the offset: a stored 0 to 127 with offset
    // 64 shows as -64 to 63. The same offset goes to the binding.
    slider.setRange (parameterMinimums[(size_t) parameter] - offset, parameterMaximums[(size_t) parameter] - offset, 1.0);
    addAndMakeVisible (slider);
    addCaption (control.caption, text);
    bindings.addSlider (slider, parameter, offset);
    // The caption is registered with the parameter so getCaptionFor can find it.
    bindings.addCaption (control.caption, parameter);
}

void OscillatorGroupEditorPage::addToggle (juce::ToggleButton& toggle, juce::Label& caption, int parameter,
                                           const juce::String& text)
{
    addAndMakeVisible (toggle);
    addCaption (caption, text);
    bindings.addToggle (toggle, parameter);
    bindings.addCaption (caption, parameter);
}

void OscillatorGroupEditorPage::addSection (Section& section)
{
    const auto& p = section.parameters;

    addAndMakeVisible (section.box);
    addSlider (section.coarseTune, p.coarseTune, coarseTuneOffset, "Coarse\nTune");
    addSlider (section.sawtoothLevel, p.sawtoothLevel, 0, "Sawtooth\nLevel");
    addSlider (section.pulseLevel, p.pulseLevel, 0, "Pulse\nLevel");
    addSlider (section.wavetableLevel, p.wavetableLevel, 0, "Wavetable\nLevel");
    addSlider (section.pulseWidth, p.pulseWidth, 0, "Pulse\nWidth");
    addSlider (section.lfo2ToWidth, p.lfo2ToWidth, 0, "LFO2 to\nWidth");
    addSlider (section.lfo1ToPitch, p.lfo1ToPitch, 0, "LFO1 to\nPitch");
    addSlider (section.subOscLevel, p.subOscLevel, 0, "Sub Osc\nLevel");
    addSlider (section.subOscDetune, p.subOscDetune, centredOffset, "Sub Osc\nDetune");

    // The six buttons set the two fields of one byte: four shapes, then sub and root tuning.
    const std::array<const char*, 6> buttonTexts { "Triangle", "Sawtooth", "Shape 3", "Shape 4", "Sub Mode", "Root Mode" };
    // Values are matched under their mask: the four shape buttons use values 0 to 3 in the two low
    // bits, the two tuning buttons 0 or 4 in bit 2.
    const std::array<int, 6> buttonValues { 0, 1, 2, 3, 0, subOscRootMode };

    for (size_t i = 0; i < section.subOscButtons.size(); ++i)
    {
        auto& button = section.subOscButtons[i];
        button.setButtonText (buttonTexts[i]);
        addAndMakeVisible (button);
        // All six radios share the one sub-oscillator parameter; the mask keeps each group from
        // changing the other's bits.
        bindings.addRadio (button, p.subOscBits, buttonValues[i], i < 4 ? subOscShapeBits : subOscTuningBit);
    }

    addCaption (section.subOscShapeCaption, "Sub Osc Shape");
    addCaption (section.subOscTuningCaption, "Sub Osc Tuning");

    auto& waveGroup = section.waveGroup;
    waveGroup.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    // The group's text box is read-only, so the group is chosen only by dragging; it is wider to
    // fit group names.
    waveGroup.setTextBoxStyle (juce::Slider::TextBoxBelow, true, waveGroupTextBoxWidth, textBoxHeight);
    waveGroup.setRange (0.0, numWaveGroups - 1, 1.0);
    addAndMakeVisible (waveGroup);
    addCaption (section.waveGroupCaption, "Wavetable\nGroup");
    // No offset: the group slider shows stored values 0 to numWaveGroups - 1 directly.
    bindings.addSlider (waveGroup, p.waveGroup);
    bindings.addCaption (section.waveGroupCaption, p.waveGroup);

    auto& waveNumber = section.waveNumber.slider;
    waveNumber.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    waveNumber.setTextBoxStyle (juce::Slider::TextBoxBelow, false, textBoxWidth, textBoxHeight);
    addAndMakeVisible (waveNumber);
    addCaption (section.waveNumber.caption, "Wavetable\nNumber");
    // The number slider's range is set by showWaveGroup, not here.
    bindings.addSlider (waveNumber, p.waveNumber);
    bindings.addCaption (section.waveNumber.caption, p.waveNumber);

    section.wavePicture.setImagePlacement (juce::RectanglePlacement::centred);
    addAndMakeVisible (section.wavePicture);
    addCaption (section.wavePictureCaption, "Wave\nScope");

    for (auto* button : { &section.previousWave, &section.nextWave })
    {
        button->addListener (this);
        addAndMakeVisible (*button);
    }

    // Sets the number range and picture for group 0 until a patch is shown.
    showWaveGroup (section, 0);
}

void OscillatorGroupEditorPage::placeSection (Section& section, int top)
{
    placeWithCaption (section.subOscLevel.slider, section.subOscLevel.caption,
                      { column (0), top + row2Top, sliderWidth, sliderHeight }, top + row2CaptionTop);
    placeWithCaption (section.subOscDetune.slider, section.subOscDetune.caption,
                      { column (1), top + row2Top, sliderWidth, sliderHeight }, top + row2CaptionTop);

    const auto x = column (2);

    // Shape buttons stack four high in column 2; the two tuning buttons stack in the next column.
    for (int i = 0; i < 4; ++i)
        section.subOscButtons[(size_t) i].setBounds (x, top + row2Top + i * radioHeight, radioWidth, radioHeight);

    for (int i = 0; i < 2; ++i)
        section.subOscButtons[(size_t) (4 + i)].setBounds (x + radioWidth + 6, top + row2Top + i * radioHeight, radioWidth, radioHeight);

    section.subOscShapeCaption.setBounds (x, top + row2CaptionTop, radioWidth, captionHeight);
    section.subOscTuningCaption.setBounds (x + radioWidth + 6, top + row2CaptionTop, radioWidth, captionHeight);

    // After two button columns of 90 plus 6 each, the group slider, the number slider and the
    // picture follow left to right.
    const auto groupX = x + 2 * (radioWidth + 6);
    placeWithCaption (section.waveGroup, section.waveGroupCaption,
                      { groupX, top + row2Top, waveGroupWidth, sliderHeight }, top + row2CaptionTop);

    const auto numberX = groupX + waveGroupWidth + 4;
    placeWithCaption (section.waveNumber.slider, section.waveNumber.caption,
                      { numberX, top + row2Top, sliderWidth, sliderHeight }, top + row2CaptionTop);

    const auto pictureX = numberX + sliderWidth + 12;
    // The picture area is one tile square.
    section.wavePicture.setBounds (pictureX, top + row2Top + 10, waveTileSize, waveTileSize);
    section.wavePictureCaption.setBounds (pictureX - 16, top + row2CaptionTop, waveTileSize + 32, captionHeight);

    section.previousWave.setBounds (pictureX + waveTileSize + 10, top + row2Top + 22, 30, 24);
    section.nextWave.setBounds (pictureX + waveTileSize + 44, top + row2Top + 22, 30, 24);
}

//==============================================================================
void OscillatorGroupEditorPage::setParameterDisplay (int parameter, int value)
{
    // Parameters outside the patch record are ignored.
    if (! juce::isPositiveAndBelow (parameter, patchRecordSize))
        return;

    const auto v = clampForDisplay (parameter, value);
    bindings.show (parameter, v);

    if (auto* section = sectionWithWave (parameter))
    {
        // Showing a group resets the number slider to 0 without notifying, so a wave number must
        // be shown after its group to stay.
        if (parameter == section->parameters.waveGroup)
            showWaveGroup (*section, v);
        else
            showWave (*section, groupShown (*section), v);
    }
}

void OscillatorGroupEditorPage::setHypersawMode (int value)
{
    // Any non-zero value selects the hypersaw layout.
    const auto hyper = value != 0;

    for (auto* c : section2Components)
        c->setVisible (! hyper);

    for (auto* c : firstGroupComponents)
        c->setVisible (! hyper);

    for (auto* c : hypersawComponents)
        c->setVisible (hyper);

    group1.box.setText (hyper ? "Hypersaw Configuration" : "Oscillator Group 1");
    group1.box.setBounds (hyper ? hypersawSection1Bounds : twoGroupSection1Bounds);
    // In hypersaw mode the first group's LFO1-to-pitch slider moves left into the smaller box,
    // next to the hypersaw controls.
    group1.lfo1ToPitch.slider.setBounds (hyper ? hypersawLfo1ToPitchBounds : twoGroupLfo1ToPitchBounds);
    group1.lfo1ToPitch.caption.setBounds (hyper ? hypersawLfo1ToPitchCaptionBounds : twoGroupLfo1ToPitchCaptionBounds);
}

void OscillatorGroupEditorPage::setNoiseOrRingModLabel (int value)
{
    // Only the caption changes; the slider stays bound to the same parameter.
    auxLevel.caption.setText (value != 0 ? "Ring Mod\nLevel" : "Noise\nLevel", juce::dontSendNotification);
}

juce::Rectangle<int> OscillatorGroupEditorPage::getWaveTileArea (int group, int number)
{
    if (! juce::isPositiveAndBelow (group, numWaveGroups))
        return {};

    // Tiles are numbered across all groups: with groups of 100 waves, group 2 number 5 is tile
    // 205, found at column 205 % waveTilesPerRow and row 205 / waveTilesPerRow. The number is not
    // checked here.
    const auto t = firstWave[(size_t) group] + number;
    return { (t % waveTilesPerRow) * waveTileSize, (t / waveTilesPerRow) * waveTileSize, waveTileSize, waveTileSize };
}

//==============================================================================
void OscillatorGroupEditorPage::write (int parameter, int value)
{
    if (auto* section = sectionWithWave (parameter))
    {
        if (parameter == section->parameters.waveGroup)
        {
            // A new group starts at its first wave.
            showWaveGroup (*section, value);
            // The group is sent first, then wave number 0, matching the number slider that
            // showWaveGroup reset to 0.
            patchManager->setParameter (parameter, value, false);
            patchManager->setParameter (section->parameters.waveNumber, 0, false);
            return;
        }

        // A wave number change redraws the picture within the group currently shown.
        showWave (*section, groupShown (*section), value);
    }

    patchManager->setParameter (parameter, value, false);

    // Hard sync and the second wavetable's FM do not go together: sync clears the FM amount.
    if (parameter == hardSyncParameter && value == 1)
        wt2FmAmount.slider.setValue (0.0, juce::sendNotification);
}

// Only the previous and next wave buttons are listened to; other buttons are ignored.
void OscillatorGroupEditorPage::buttonClicked (juce::Button* button)
{
    for (auto* section : { &group1, &group2 })
    {
        if (button == &section->previousWave || button == &section->nextWave)
        {
            // Previous steps back by one, next forward by one.
            stepWave (*section, button == &section->previousWave ? -1 : 1);
            return;
        }
    }
}

//==============================================================================
void OscillatorGroupEditorPage::showWaveGroup (Section& section, int group)
{
    section.waveNumber.slider.setRange (0.0, waveCountOf (group) - 1, 1.0);
    // Reset silently: the caller decides whether a wave number 0 is sent.
    section.waveNumber.slider.setValue (0.0, juce::dontSendNotification);
    showWave (section, group, 0);
}

void OscillatorGroupEditorPage::showWave (Section& section, int group, int number)
{
    // A wave number beyond its group (a patch byte the group cannot hold) shows no picture
    // rather than a wave of the next group.
    const auto exists = juce::isPositiveAndBelow (group, numWaveGroups)
                     && juce::isPositiveAndBelow (number, waveCount[(size_t) group]);

    // The tile image is fetched from the image cache only when the wave exists in its group.
    const auto tiles = exists ? juce::ImageCache::getFromMemory (BinaryData::waveTiles_png, BinaryData::waveTiles_pngSize)
                              : juce::Image();
    const auto area = getWaveTileArea (group, number);

    // The clipped tile is used only if the whole area lies inside the image; anything else clears
    // the picture.
    if (tiles.isValid() && tiles.getBounds().contains (area) && ! area.isEmpty())
        section.wavePicture.setImage (tiles.getClippedImage (area));
    else
        section.wavePicture.setImage ({});
}

void OscillatorGroupEditorPage::stepWave (Section& section, int step)
{
    const auto group = groupShown (section);
    const auto count = waveCountOf (group);
    auto number = (int) section.waveNumber.slider.getValue() + step;

    // Stepping wraps: back from 0 goes to the group's last wave, forward from the last goes to 0.
    if (number < 0)
        number = count - 1;
    else if (number >= count)
        number = 0;

    // The notification sends the new number on through its binding; the picture is then redrawn
    // directly.
    section.waveNumber.slider.setValue (number, juce::sendNotification);
    showWave (section, group, number);
}

int OscillatorGroupEditorPage::groupShown (const Section& section)
{
    // The group on screen, read from the group slider.
    return (int) section.waveGroup.getValue();
}

//==============================================================================
OscillatorGroupEditorPage::Section* OscillatorGroupEditorPage::sectionWithWave (int parameter) noexcept
{
    // Returns the section whose wavetable group or wave number is this parameter, or null for any
    // other parameter.
    for (auto* section : { &group1, &group2 })
        if (parameter == section->parameters.waveGroup || parameter == section->parameters.waveNumber)
            return section;

    return nullptr;
}

std::vector<juce::Component*> OscillatorGroupEditorPage::waveComponents (Section& section)
{
    std::vector<juce::Component*> components;

    for (auto& button : section.subOscButtons)
        components.push_back (&button);

    // The row-two wave and sub-oscillator controls of a section, used to build the layout
    // visibility lists.
    for (juce::Component* c : std::initializer_list<juce::Component*> {
             &section.subOscShapeCaption, &section.subOscTuningCaption, &section.waveGroup, &section.waveGroupCaption,
             &section.waveNumber.slider, &section.waveNumber.caption, &section.wavePicture, &section.wavePictureCaption,
             &section.previousWave, &section.nextWave })
        components.push_back (c);

    return components;
}

juce::Slider* OscillatorGroupEditorPage::getSliderFor (int parameter)
{
    return bindings.getSlider (parameter);
}

juce::ToggleButton* OscillatorGroupEditorPage::getToggleFor (int parameter)
{
    return dynamic_cast<juce::ToggleButton*> (bindings.getToggle (parameter));
}

juce::Label* OscillatorGroupEditorPage::getCaptionFor (int parameter)
{
    return bindings.getCaption (parameter);
}

juce::ToggleButton& OscillatorGroupEditorPage::getSubOscButton (int section, int index)
{
    // The button index is clamped to 0 to 5.
    return sectionOf (section).subOscButtons[(size_t) juce::jlimit (0, 5, index)];
}

juce::Label& OscillatorGroupEditorPage::getSubOscShapeCaption (int section)      { return sectionOf (section).subOscShapeCaption; }
juce::Label& OscillatorGroupEditorPage::getSubOscTuningCaption (int section)     { return sectionOf (section).subOscTuningCaption; }
juce::ImageComponent& OscillatorGroupEditorPage::getWavePicture (int section)    { return sectionOf (section).wavePicture; }
juce::Label& OscillatorGroupEditorPage::getWavePictureCaption (int section)      { return sectionOf (section).wavePictureCaption; }
juce::TextButton& OscillatorGroupEditorPage::getPreviousWaveButton (int section) { return sectionOf (section).previousWave; }
juce::TextButton& OscillatorGroupEditorPage::getNextWaveButton (int section)     { return sectionOf (section).nextWave; }
juce::GroupComponent& OscillatorGroupEditorPage::getSectionBox (int section)     { return sectionOf (section).box; }

// Reads the whole sub-oscillator byte as the bindings hold it, shape and tuning bits together.
int OscillatorGroupEditorPage::getGroup1SubOscBits() const { return bindings.getValue (group1Parameters.subOscBits); }
int OscillatorGroupEditorPage::getGroup2SubOscBits() const { return bindings.getValue (group2Parameters.subOscBits); }
