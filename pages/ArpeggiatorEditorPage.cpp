#include "pages/ArpeggiatorEditorPage.h"

#include "library/PatchManager.h"
#include "pages/RadioButtons.h"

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

    enum RadioGroupIds
    {
        modeGroupId = 1,
        rangeGroupId,
        ratioGroupId
    };

    constexpr int captionX = 20;
    constexpr int controlX = 130;
    constexpr int rowHeight = 24;
}

ArpeggiatorEditorPage::ArpeggiatorEditorPage (PatchManager* patchManagerToUse)
    : patchManager (patchManagerToUse)
{
    setName ("Arp");

    groupBox.setText ("Part Arpeggiator");
    groupBox.setBounds (10, 10, 700, 400);
    addAndMakeVisible (groupBox);

    enableToggle.addListener (this);
    enableToggle.setBounds (controlX, 40, rowHeight, rowHeight);
    addAndMakeVisible (enableToggle);
    setUpCaption (enableCaption, "Enable", { captionX, 40, 100, rowHeight });

    RadioButtons::setUp (modeButtons, modeTexts, modeGroupId, *this, *this);
    RadioButtons::layOut (modeButtons, { controlX, 80, 100, rowHeight }, { 110, 0 });
    setUpCaption (modeCaption, "Arpeggiator\nMode", { captionX, 72, 100, 40 });

    RadioButtons::setUp (rangeButtons, rangeTexts, rangeGroupId, *this, *this);
    RadioButtons::layOut (rangeButtons, { controlX, 130, 100, rowHeight }, { 110, 0 });
    setUpCaption (rangeCaption, "Arpeggiator\nRange", { captionX, 122, 100, 40 });

    setUpSlider (tempoSlider, tempoParameter, { controlX, 175, 400, rowHeight });
    setUpCaption (tempoCaption, "Tempo", { captionX, 175, 100, rowHeight });
    setUpSlider (patternSlider, patternParameter, { controlX, 205, 400, rowHeight });
    setUpCaption (patternCaption, "Pattern", { captionX, 205, 100, rowHeight });
    setUpSlider (noteLengthSlider, noteLengthParameter, { controlX, 235, 400, rowHeight });
    setUpCaption (noteLengthCaption, "Note Length", { captionX, 235, 100, rowHeight });

    clockSyncToggle.addListener (this);
    clockSyncToggle.setBounds (220, 280, rowHeight, rowHeight);
    addAndMakeVisible (clockSyncToggle);
    setUpCaption (clockSyncCaption, "MIDI Clock Sync Enable", { captionX, 280, 190, rowHeight });

    RadioButtons::setUp (ratioButtons, ratioTexts, ratioGroupId, *this, *this);
    RadioButtons::layOut (ratioButtons, { captionX, 350, 70, rowHeight }, { 75, 0 });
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
    slider.setValue (parameterDefaults[p], juce::dontSendNotification);
    slider.addListener (this);
    slider.setBounds (bounds);
    addAndMakeVisible (slider);
}

//==============================================================================
void ArpeggiatorEditorPage::setParameterDisplay (int parameter, int value)
{
    const auto shown = clampForDisplay (parameter, value);

    switch (parameter)
    {
        case enableParameter:     enableToggle.setToggleState (shown == 1, juce::dontSendNotification); break;
        case modeParameter:       RadioButtons::show (modeButtons, modeValues, shown); break;
        case rangeParameter:      RadioButtons::show (rangeButtons, rangeValues, shown); break;
        case tempoParameter:      tempoSlider.setValue (shown, juce::dontSendNotification); break;
        case noteLengthParameter: noteLengthSlider.setValue (shown, juce::dontSendNotification); break;
        case patternParameter:    patternSlider.setValue (shown, juce::dontSendNotification); break;
        case clockSyncParameter:  clockSyncToggle.setToggleState (shown == 1, juce::dontSendNotification); break;
        case ratioParameter:      RadioButtons::show (ratioButtons, ratioValues, shown); break;
        default: break;
    }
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
    return RadioButtons::buttonFor (modeButtons, modeValues, value);
}

juce::ToggleButton* ArpeggiatorEditorPage::getRangeButton (int value) noexcept
{
    return RadioButtons::buttonFor (rangeButtons, rangeValues, value);
}

juce::ToggleButton* ArpeggiatorEditorPage::getRatioButton (int value) noexcept
{
    return RadioButtons::buttonFor (ratioButtons, ratioValues, value);
}

juce::Slider* ArpeggiatorEditorPage::getSlider (int parameter) noexcept
{
    switch (parameter)
    {
        case tempoParameter:      return &tempoSlider;
        case noteLengthParameter: return &noteLengthSlider;
        case patternParameter:    return &patternSlider;
        default:                  return nullptr;
    }
}

//==============================================================================
void ArpeggiatorEditorPage::sliderValueChanged (juce::Slider* slider)
{
    if (slider == &tempoSlider)
        patchManager->setParameter (tempoParameter, (int) slider->getValue(), false);
    else if (slider == &noteLengthSlider)
        patchManager->setParameter (noteLengthParameter, (int) slider->getValue(), false);
    else if (slider == &patternSlider)
        patchManager->setParameter (patternParameter, (int) slider->getValue(), false);
}

void ArpeggiatorEditorPage::buttonClicked (juce::Button* button)
{
    if (button == &enableToggle)
    {
        if (enableToggle.getToggleState())
        {
            // The synthesizer arpeggiates only in the polyphonic key mode.
            patchManager->setParameter (keyModeParameter, polyphonicKeyMode, false);
            patchManager->setParameter (enableParameter, 1, false);
        }
        else
        {
            patchManager->setParameter (enableParameter, 0, false);
        }

        return;
    }

    if (button == &clockSyncToggle)
    {
        patchManager->setParameter (clockSyncParameter, clockSyncToggle.getToggleState() ? 1 : 0, false);
        return;
    }

    struct Group { int parameter, value; };

    for (const auto group : { Group { modeParameter, RadioButtons::valueOf (modeButtons, modeValues, button) },
                              Group { rangeParameter, RadioButtons::valueOf (rangeButtons, rangeValues, button) },
                              Group { ratioParameter, RadioButtons::valueOf (ratioButtons, ratioValues, button) } })
    {
        if (group.value >= 0)
        {
            button->setToggleState (true, juce::dontSendNotification);
            patchManager->setParameter (group.parameter, group.value, false);
            return;
        }
    }
}
