#include "pages/ArpeggiatorEditorPage.h"

#include "library/PatchManager.h"

namespace
{
    constexpr int enableParameter = 11;
    constexpr int modeParameter = 12;
    constexpr int rangeParameter = 13;
    constexpr int tempoParameter = 14;
    constexpr int noteLengthParameter = 15;
    constexpr int patternParameter = 16;
    constexpr int clockSyncParameter = 17;
    constexpr int ratioParameter = 18;
    constexpr int keyModeParameter = 19;

    constexpr int polyphonicKeyMode = 0;

    // The buttons' values in on-screen order.
    constexpr std::array<int, ArpeggiatorEditorPage::numModes> modeValues { 1, 2, 3, 4, 0 };
    constexpr std::array<int, ArpeggiatorEditorPage::numRanges> rangeValues { 0, 1, 2 };
    constexpr std::array<int, ArpeggiatorEditorPage::numRatios> ratioValues { 0, 1, 2, 3, 4, 5, 6, 7, 8 };

    constexpr std::array<const char*, ArpeggiatorEditorPage::numModes> modeTexts { "Up", "Down", "Up + Down", "Chord",
                                                                                    "Random" };
    constexpr std::array<const char*, ArpeggiatorEditorPage::numRanges> rangeTexts { "1 Octave", "2 Octaves",
                                                                                      "1 Octaves" };
    constexpr std::array<const char*, ArpeggiatorEditorPage::numRatios> ratioTexts { "1/32", "1/24", "1/16", "1/12",
                                                                                      "3/32", "1/8", "1/6", "3/16",
                                                                                      "1/4" };

    constexpr int captionX = 20;
    constexpr int controlX = 130;
    constexpr int rowHeight = 24;
}

ArpeggiatorEditorPage::ArpeggiatorEditorPage (PatchManager* patchManagerToUse)
    : patchManager (patchManagerToUse),
      bindings ([this] (int parameter, int value) { write (parameter, value); })
{
    setName ("Arp");

    groupBox.setText ("Part Arpeggiator");
    groupBox.setBounds (10, 10, 700, 400);
    addAndMakeVisible (groupBox);

    setUpToggle (enableToggle, enableParameter, { controlX, 40, rowHeight, rowHeight });
    setUpCaption (enableCaption, "Enable", { captionX, 40, 100, rowHeight });

    bindings.addRadioGroup (modeButtons, modeParameter, modeValues, modeTexts, *this);
    ParameterBindings::layOut (modeButtons, { controlX, 80, 100, rowHeight }, { 110, 0 });
    setUpCaption (modeCaption, "Arpeggiator\nMode", { captionX, 72, 100, 40 });

    bindings.addRadioGroup (rangeButtons, rangeParameter, rangeValues, rangeTexts, *this);
    ParameterBindings::layOut (rangeButtons, { controlX, 130, 100, rowHeight }, { 110, 0 });
    setUpCaption (rangeCaption, "Arpeggiator\nRange", { captionX, 122, 100, 40 });

    setUpSlider (tempoSlider, tempoParameter, { controlX, 175, 400, rowHeight });
    setUpCaption (tempoCaption, "Tempo", { captionX, 175, 100, rowHeight });
    setUpSlider (patternSlider, patternParameter, { controlX, 205, 400, rowHeight });
    setUpCaption (patternCaption, "Pattern", { captionX, 205, 100, rowHeight });
    setUpSlider (noteLengthSlider, noteLengthParameter, { controlX, 235, 400, rowHeight });
    setUpCaption (noteLengthCaption, "Note Length", { captionX, 235, 100, rowHeight });

    setUpToggle (clockSyncToggle, clockSyncParameter, { 220, 280, rowHeight, rowHeight });
    setUpCaption (clockSyncCaption, "MIDI Clock Sync Enable", { captionX, 280, 190, rowHeight });

    bindings.addRadioGroup (ratioButtons, ratioParameter, ratioValues, ratioTexts, *this);
    ParameterBindings::layOut (ratioButtons, { captionX, 350, 70, rowHeight }, { 75, 0 });
    setUpCaption (ratioCaption, "External Sync Clock Beat Ratio", { captionX, 320, 300, rowHeight });

    // The ratio buttons follow parameter 17 as last written, which is the edit buffer's byte.
    showClockRatioButtons (patchEditBuffer[(size_t) clockSyncParameter]);

    setSize (720, 420);

    patchManager->arpeggiatorPage = this;
}

ArpeggiatorEditorPage::~ArpeggiatorEditorPage()
{
    if (patchManager->arpeggiatorPage == this)
        patchManager->arpeggiatorPage = nullptr;
}

void ArpeggiatorEditorPage::setUpCaption (juce::Label& label, const juce::String& text, juce::Rectangle<int> bounds)
{
    label.setText (text, juce::dontSendNotification);
    label.setBounds (bounds);
    addAndMakeVisible (label);
}

void ArpeggiatorEditorPage::setUpSlider (juce::Slider& slider, int parameter, juce::Rectangle<int> bounds)
{
    const auto p = (size_t) parameter;
    slider.setSliderStyle (juce::Slider::LinearHorizontal);
    slider.setTextBoxStyle (juce::Slider::TextBoxRight, false, 50, rowHeight);
    slider.setRange (parameterMinimums[p], parameterMaximums[p], 1.0);
    slider.setBounds (bounds);
    addAndMakeVisible (slider);
    bindings.addSlider (slider, parameter);
    bindings.show (parameter, parameterDefaults[p]);
}

void ArpeggiatorEditorPage::setUpToggle (juce::ToggleButton& toggle, int parameter, juce::Rectangle<int> bounds)
{
    toggle.setBounds (bounds);
    addAndMakeVisible (toggle);
    bindings.addToggle (toggle, parameter);
}

//==============================================================================
void ArpeggiatorEditorPage::setParameterDisplay (int parameter, int value)
{
    bindings.show (parameter, clampForDisplay (parameter, value));
}

void ArpeggiatorEditorPage::showClockRatioButtons (int value)
{
    for (auto& button : ratioButtons)
        button.setVisible (value == 1);
}

void ArpeggiatorEditorPage::showArpeggiatorOff()
{
    enableToggle.setToggleState (false, juce::dontSendNotification);
}

//==============================================================================
juce::ToggleButton* ArpeggiatorEditorPage::getModeButton (int value) noexcept
{
    return dynamic_cast<juce::ToggleButton*> (bindings.getRadio (modeParameter, value));
}

juce::ToggleButton* ArpeggiatorEditorPage::getRangeButton (int value) noexcept
{
    return dynamic_cast<juce::ToggleButton*> (bindings.getRadio (rangeParameter, value));
}

juce::ToggleButton* ArpeggiatorEditorPage::getRatioButton (int value) noexcept
{
    return dynamic_cast<juce::ToggleButton*> (bindings.getRadio (ratioParameter, value));
}

juce::Slider* ArpeggiatorEditorPage::getSlider (int parameter) noexcept
{
    return bindings.getSlider (parameter);
}

//==============================================================================
void ArpeggiatorEditorPage::write (int parameter, int value)
{
    // The synthesizer arpeggiates only in the polyphonic key mode.
    if (parameter == enableParameter && value == 1)
        patchManager->setParameter (keyModeParameter, polyphonicKeyMode, false);

    patchManager->setParameter (parameter, value, false);
}
