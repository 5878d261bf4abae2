/*
 * Builds the "EQ, Formant, Dist, DDL" page with fixed pixel arithmetic: five group frames,
 * eighteen rotary knobs described in one table and four radio groups described in another. Every
 * control is registered with a ParameterBindings. Its callback sends user edits to
 * PatchManager::setParameter, and setParameterDisplay routes edit-buffer values back to whichever
 * control owns the parameter. Each control starts at its parameterDefaults value, and the MIDI
 * clock beats stay hidden until showDelaySyncControls receives sync mode 1. Once built, the page
 * enters itself in patchManager->eqDistDelayPage, and on destruction it clears that pointer only
 * if it still names this page.
 */
#include "pages/EqDistDelayEditorPage.h"

#include "library/PatchManager.h"

namespace
{
    // The gains: value 64 is 0 dB, each step a quarter of a decibel.
    constexpr int gainOffset = 64;
    // setUpSlider turns these into the gain knobs' range: steps of 1 / 4 = 0.25 dB, starting at
    // -64 × 0.25 = -16 dB for byte 0, so byte 72 falls at (72 - 64) × 0.25 = 2 dB.
    constexpr int gainStepsPerDecibel = 4;

    // Index of "MIDI Clock" in syncModeTexts, because each radio button's value is its position;
    // only this value makes showDelaySyncControls show the beats.
    constexpr int midiClockSyncMode = 1;

    // Each list is in parameter-value order, because setUpRadioGroup gives button i the value i
    // and the text at index i.
    const char* const cornerFrequencyTexts[] = { "1kHz", "2kHz", "4kHz", "8kHz" };
    const char* const delayModeTexts[] = { "Stereo", "Ping Pong" };
    const char* const syncModeTexts[] = { "Internal", "MIDI Clock", "Tap Tempo" };
    // Must hold numClockBeats (14) entries, because setUpRadioGroup reads one text for each of its
    // count buttons.
    const char* const clockBeatTexts[] = { "1/64", "1/48", "1/32", "1/24", "1/16", "1/12", "3/32",
                                           "1/8", "1/6", "3/16", "1/4", "1/3", "3/8", "1/2" };

    // Layout: equaliser and final level on the first row, formant and distortion on the
    // second, the delay on the third.
    constexpr int pageWidth = 790, pageHeight = 480;
    // Rows are 152 tall with 6 px between them: 4 + 152 + 6 = 162 for the second row, and 162 +
    // 152 + 6 = 320 for delayFrameY.
    constexpr int rowHeight = 152, firstRowY = 4, secondRowY = 162;
    // A cell is 4 px wider than its 80 px knob, which leaves a gap between neighbours;
    // captionHeight is the space a knob's two-line caption takes above it.
    constexpr int cellWidth = 84, knobWidth = 80, knobHeight = 88, captionHeight = 32;
    constexpr int frameTop = 18, frameInset = 10;
    constexpr int buttonWidth = 90, buttonHeight = 22;
    // Fourteen beats in rows of five fill three columns (beats 0-4, 5-9 and 10-13), hence the
    // label width of 3 × 96 = 288. From x 490 that ends at 778, inside the widened delay frame's
    // right edge at 4 + 782 = 786.
    constexpr int clockBeatX = 490, clockBeatColumnWidth = 96, clockBeatRows = 5;
}

// The bindings callback dereferences patchManager on every edit, so the manager must be non-null
// and outlive the page.
EqDistDelayEditorPage::EqDistDelayEditorPage (PatchManager* manager)
    : patchManager (manager),
      bindings ([this] (int parameter, int value) { patchManager->setParameter (parameter, value, false); })
{
    // Left edge of a knob cell inside a frame, e.g. knobX (eqX, 2) = 4 + 10 + 2 × 84 = 182.
    const auto knobX = [] (int frameX, int cell) { return frameX + frameInset + cell * cellWidth; };

    // Seven knob cells plus an inset on each side make 20 + 588 = 608 px; the knob captions start
    // at eqY = 22.
    const int eqX = 4, eqWidth = 2 * frameInset + 7 * cellWidth, eqY = firstRowY + frameTop;
    // 4 + 608 + 4 = 616, so the level frame takes the row's remaining 790 - 4 - 616 = 170 px.
    const int levelX = eqX + eqWidth + 4;
    const int formantX = 4, formantWidth = 2 * frameInset + 4 * cellWidth, secondY = secondRowY + frameTop;
    const int distortionX = formantX + formantWidth + 4;
    // The corner frequency buttons take the distortion frame's fourth cell: 364 + 10 + 3 × 84 + 8
    // = 634.
    const int cornerX = knobX (distortionX, 3) + 8;
    const int delayY = delayFrameY + frameTop;
    // The mode buttons follow the three delay knobs at x 270. The sync mode buttons sit one button
    // width to the right at 360 and end at 450, inside the narrow delay frame, which ends at 480.
    const int delayModeX = knobX (delayFrameX, 3) + 4;
    const int syncModeX = delayModeX + buttonWidth;

    setUpFrame (eqFrame, "Shelving EQ Module", { eqX, firstRowY, eqWidth, rowHeight });
    setUpFrame (levelFrame, "Final Level", { levelX, firstRowY, pageWidth - 4 - levelX, rowHeight });
    setUpFrame (formantFrame, "Formant Filter Module", { formantX, secondRowY, formantWidth, rowHeight });
    setUpFrame (distortionFrame, "Distortion Module", { distortionX, secondRowY, pageWidth - 4 - distortionX, rowHeight });
    setUpFrame (delayFrame, "Stereo Digital Delay Module", { delayFrameX, delayFrameY, delayFrameWidth, delayFrameHeight });

    // One row per knob. parameter is the edit-buffer index, and rows need not run in parameter
    // order (194 comes before 193). x and y are the caption's top-left corner, and an offset of 0
    // with stepsPerUnit 1 shows the raw byte.
    const struct
    {
        juce::Slider& slider;
        juce::Label& caption;
        int parameter;
        const char* text;
        int x, y;
        int offset, stepsPerUnit;
    } knobs[]
    {
        { lowFrequencySlider,        lowFrequencyLabel,        190, "Low Shelf\nFrequency",   knobX (eqX, 0), eqY, 0, 1 },
        { lowGainSlider,             lowGainLabel,             191, "Low Shelf\nGain",        knobX (eqX, 1), eqY,
          gainOffset, gainStepsPerDecibel },
        { midFrequencySlider,        midFrequencyLabel,        192, "Mid Peak\nFrequency",    knobX (eqX, 2), eqY, 0, 1 },
        { midGainSlider,             midGainLabel,             194, "Mid Peak\nGain",         knobX (eqX, 3), eqY,
          gainOffset, gainStepsPerDecibel },
        { midQSlider,                midQLabel,                193, "Mid Peak\nQ Factor",     knobX (eqX, 4), eqY, 0, 1 },
        { highFrequencySlider,       highFrequencyLabel,       195, "High Shelf\nFrequency",  knobX (eqX, 5), eqY, 0, 1 },
        { highGainSlider,            highGainLabel,            196, "High Shelf\nGain",       knobX (eqX, 6), eqY,
          gainOffset, gainStepsPerDecibel },
        { finalLevelSlider,          finalLevelLabel,          188, "Final (post-fx) Level\nUse to equalize patch levels",
          levelX + frameInset, eqY, 0, 1 },
        { formantMixSlider,          formantMixLabel,          197, "Formant\nMix",           knobX (formantX, 0), secondY, 0, 1 },
        { formantTuneSlider,         formantTuneLabel,         198, "Formant\nTune",          knobX (formantX, 1), secondY, 0, 1 },
        { formantSpeedSlider,        formantSpeedLabel,        201, "Modulation\nSpeed",      knobX (formantX, 2), secondY, 0, 1 },
        { formantDepthSlider,        formantDepthLabel,        199, "Modulation\nDepth",      knobX (formantX, 3), secondY, 0, 1 },
        { distortionDriveSlider,     distortionDriveLabel,     185, "Distortion\nDrive",      knobX (distortionX, 0), secondY, 0, 1 },
        { distortionMixSlider,       distortionMixLabel,       186, "Distortion\nMix",        knobX (distortionX, 1), secondY, 0, 1 },
        { distortionAlgorithmSlider, distortionAlgorithmLabel, 187, "Distortion\nAlgorithm",  knobX (distortionX, 2), secondY, 0, 1 },
        { delayMixSlider,            delayMixLabel,            163, "Delay\nMix",             knobX (delayFrameX, 0), delayY, 0, 1 },
        { delayFeedbackSlider,       delayFeedbackLabel,       161, "Delay\nFeedback",        knobX (delayFrameX, 1), delayY, 0, 1 },
        { delayTimeSlider,           delayTimeLabel,           162, "Delay\nTime",            knobX (delayFrameX, 2), delayY, 0, 1 },
    };

    // setUpSlider also registers each knob and its caption with bindings and shows the parameter's
    // default.
    for (const auto& knob : knobs)
        setUpSlider (knob.slider, knob.caption, knob.parameter, knob.text, knob.x, knob.y, knob.offset, knob.stepsPerUnit);

    // The sliders without a parse of their own show their names and take no typing.
    for (juce::Slider* slider : { (juce::Slider*) &lowFrequencySlider, (juce::Slider*) &midFrequencySlider,
                                  (juce::Slider*) &highFrequencySlider, (juce::Slider*) &distortionAlgorithmSlider })
        slider->setTextBoxIsEditable (false);

    // Only the gains get a unit suffix here; the frequency sliders produce their own text in their
    // classes.
    for (auto* gain : { &lowGainSlider, &midGainSlider, &highGainSlider })
        gain->setTextValueSuffix (" dB");

    // The final level caption has two long lines, so it gets a smaller font and spans nearly the
    // whole level frame (790 - 8 - 616 = 166 px) instead of the knob's width.
    finalLevelLabel.setFont (juce::Font (12.0f));
    finalLevelLabel.setBounds (levelX + 2, eqY, pageWidth - 8 - levelX, captionHeight);
    // Recentres the knob in the level frame and keeps the y from setUpSlider: (616 + 706) / 2 =
    // 661, so the knob spans 661..741 around the frame's centre at 701.
    finalLevelSlider.setTopLeftPosition ((levelX + pageWidth - 4 - knobWidth) / 2, finalLevelSlider.getY());

    // Each group's label stands at x, y; its buttons fill columns below it.
    const struct
    {
        // Points to count consecutive buttons, as a std::array's data() gives.
        juce::ToggleButton* buttons;
        int count;
        int parameter;
        const char* const* texts;
        juce::Label& caption;
        const char* text;
        // Buttons start labelHeight below y and fill each column of rowsPerColumn downward before
        // moving columnWidth to the right; single-column groups set rowsPerColumn to their count.
        int x, y, labelWidth, labelHeight, columnWidth, rowsPerColumn;
    } radioGroups[]
    {
        { cornerFrequencyButtons.data(), (int) cornerFrequencyButtons.size(), 189, cornerFrequencyTexts,
          cornerFrequencyLabel, "Corner\nFrequency", cornerX, secondY, buttonWidth, captionHeight,
          buttonWidth, (int) cornerFrequencyButtons.size() },
        { delayModeButtons.data(), (int) delayModeButtons.size(), 160, delayModeTexts,
          delayModeLabel, "DDL Mode", delayModeX, delayY, buttonWidth, captionHeight,
          buttonWidth, (int) delayModeButtons.size() },
        { syncModeButtons.data(), (int) syncModeButtons.size(), 165, syncModeTexts,
          syncModeLabel, "Delay Time\nSync Mode", syncModeX, delayY, buttonWidth, captionHeight,
          buttonWidth, (int) syncModeButtons.size() },
        { clockBeatButtons.data(), numClockBeats, 166, clockBeatTexts,
          clockBeatLabel, "Delay Time MIDI Clock Beat", clockBeatX, delayY, 3 * clockBeatColumnWidth, buttonHeight,
          clockBeatColumnWidth, clockBeatRows },
    };

    // The clock beat buttons start only 22 px below their label, because that group's labelHeight
    // is one button height.
    for (const auto& group : radioGroups)
        setUpRadioGroup (group.parameter, group.buttons, group.texts, group.count, group.caption, group.text,
                         { group.x, group.y, group.labelWidth, group.labelHeight },
                         group.x, group.y + group.labelHeight, group.columnWidth, group.rowsPerColumn);

    // Built as the default patch has it: internal sync, no clock beats.
    for (auto& button : clockBeatButtons)
        button.setVisible (false);

    clockBeatLabel.setVisible (false);

    setSize (pageWidth, pageHeight);

    // Registration comes last, so PatchManager reaches the page only after every control is built
    // and bound.
    patchManager->eqDistDelayPage = this;
}

EqDistDelayEditorPage::~EqDistDelayEditorPage()
{
    // Clears the pointer only while it still names this page, so a page registered later stays in
    // place.
    if (patchManager->eqDistDelayPage == this)
        patchManager->eqDistDelayPage = nullptr;
}

void EqDistDelayEditorPage::setUpFrame (juce::GroupComponent& frame, const juce::String& text, juce::Rectangle<int> bounds)
{
    frame.setText (text);
    frame.setBounds (bounds);
    addAndMakeVisible (frame);
}

// The range below makes a knob's value the byte less offset, divided by stepsPerUnit; bindings
// receives the same offset and steps to convert between the two.
void EqDistDelayEditorPage::setUpSlider (juce::Slider& slider, juce::Label& caption, int parameter,
                                         const juce::String& text, int x, int y, int offset, int stepsPerUnit)
{
    // parameter indexes both parameterDefaults and parameterMaximums, so it must lie within both.
    const auto p = (size_t) parameter;
    const double interval = 1.0 / stepsPerUnit;

    slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    slider.setTextBoxStyle (juce::Slider::TextBoxBelow, false, knobWidth, 20);
    // With offset 0 and one step per unit, this is simply 0 to the parameter's maximum byte in
    // steps of 1.
    slider.setRange (-offset * interval, (parameterMaximums[p] - offset) * interval, interval);
    slider.setBounds (x, y + captionHeight, knobWidth, knobHeight);
    addAndMakeVisible (slider);

    caption.setText (text, juce::dontSendNotification);
    caption.setJustificationType (juce::Justification::centred);
    // The caption is 8 px wider than the knob and centred over it (x - 4 to x + 84), which gives
    // two-line texts room.
    caption.setBounds (x - 4, y, knobWidth + 8, captionHeight);
    addAndMakeVisible (caption);

    bindings.addSlider (slider, parameter, offset, stepsPerUnit);
    bindings.addCaption (caption, parameter);
    // Starts at the parameter's default value; setParameterDisplay replaces it later.
    bindings.show (parameter, parameterDefaults[p]);
}

void EqDistDelayEditorPage::setUpRadioGroup (int parameter, juce::ToggleButton* buttons, const char* const* texts,
                                             int count, juce::Label& label, const juce::String& labelText,
                                             juce::Rectangle<int> labelBounds, int x, int y, int columnWidth,
                                             int rowsPerColumn)
{
    for (int i = 0; i < count; ++i)
    {
        auto& button = buttons[i];
        button.setButtonText (texts[i]);
        // Placement is column by column: clock beat 7 lands in column 7 / 5 = 1 and row 7 % 5 = 2,
        // so it sits at x 490 + 96, two button heights below the first button.
        button.setBounds (x + (i / rowsPerColumn) * columnWidth, y + (i % rowsPerColumn) * buttonHeight,
                          columnWidth, buttonHeight);
        addAndMakeVisible (button);
        // The value is the button's position, which is why the text arrays follow parameter-value
        // order.
        bindings.addRadio (button, parameter, i);
    }

    label.setText (labelText, juce::dontSendNotification);
    label.setBounds (labelBounds);
    addAndMakeVisible (label);

    bindings.addCaption (label, parameter);
    // bindings selects the button of the default value.
    bindings.show (parameter, parameterDefaults[(size_t) parameter]);
}

juce::Slider* EqDistDelayEditorPage::getSliderFor (int parameter) noexcept
{
    return bindings.getSlider (parameter);
}

juce::Label* EqDistDelayEditorPage::getCaptionFor (int parameter) noexcept
{
    // Radio groups register captions too, so the slider check keeps this from returning a radio
    // group's label.
    return bindings.getSlider (parameter) != nullptr ? bindings.getCaption (parameter) : nullptr;
}

juce::ToggleButton* EqDistDelayEditorPage::getRadioButton (int parameter, int value) noexcept
{
    // bindings hands back a button pointer; the cast gives nullptr when there is none or when it
    // is not a ToggleButton.
    return dynamic_cast<juce::ToggleButton*> (bindings.getRadio (parameter, value));
}

juce::Label* EqDistDelayEditorPage::getRadioLabel (int parameter) noexcept
{
    // Checks value 0 because every group here numbers its buttons from 0, so every radio parameter
    // has that button.
    return bindings.getRadio (parameter, 0) != nullptr ? bindings.getCaption (parameter) : nullptr;
}

void EqDistDelayEditorPage::setParameterDisplay (int parameter, int value)
{
    // bindings.show receives the clamped value and updates whichever slider or radio button this
    // page bound to the parameter.
    bindings.show (parameter, clampForDisplay (parameter, value));
}

void EqDistDelayEditorPage::showDelaySyncControls (int value)
{
    // Only mode 1 counts; internal (0) and tap tempo (2) both hide the beats.
    const bool visible = value == midiClockSyncMode;

    for (auto& button : clockBeatButtons)
        button.setVisible (visible);

    clockBeatLabel.setVisible (visible);

    // The wide frame ends at 786, in line with the rows above; the narrow one ends at 480, just
    // past the sync mode buttons at 450.
    delayFrame.setBounds (delayFrameX, delayFrameY, visible ? delayFrameWidthWithBeats : delayFrameWidth,
                          delayFrameHeight);
}
