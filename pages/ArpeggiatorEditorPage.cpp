/*
 * Builds the arpeggiator page from a table of rows, each naming a parameter, its control or radio
 * group, and a caption. setUpRow binds every control to its parameter through ParameterBindings.
 * User edits flow through the bindings to write, which hands them to PatchManager. PatchManager
 * calls back into setParameterDisplay, showClockRatioButtons and showArpeggiatorOff to update the
 * page. The page registers itself in PatchManager's arpeggiatorPage slot at the end of
 * construction and clears the slot on destruction only if the slot still holds this page.
 */
#include "pages/ArpeggiatorEditorPage.h"

#include "library/PatchManager.h"

namespace
{
    // Switching the arpeggiator on writes the key mode first; the ratio buttons show only
    // while the clock sync is on.
    constexpr int enableParameter = 11;
    constexpr int clockSyncParameter = 17;
    constexpr int keyModeParameter = 19;

    // The key-mode value that write sends before switching the arpeggiator on.
    constexpr int polyphonicKeyMode = 0;

    // The buttons' values in on-screen order.
    constexpr std::array<int, ArpeggiatorEditorPage::numModes> modeValues { 1, 2, 3, 4, 0 };
    constexpr std::array<int, ArpeggiatorEditorPage::numRanges> rangeValues { 0, 1, 2 };
    constexpr std::array<int, ArpeggiatorEditorPage::numRatios> ratioValues { 0, 1, 2, 3, 4, 5, 6, 7, 8 };

    // Indexed like modeValues, so the fifth button, "Random", stands for value 0.
    constexpr std::array<const char*, ArpeggiatorEditorPage::numModes> modeTexts { "Up", "Down", "Up + Down", "Chord",
                                                                                    "Random" };
    constexpr std::array<const char*, ArpeggiatorEditorPage::numRanges> rangeTexts { "1 Octave", "2 Octaves",
                                                                                      "1 Octaves" };
    constexpr std::array<const char*, ArpeggiatorEditorPage::numRatios> ratioTexts { "1/32", "1/24", "1/16", "1/12",
                                                                                      "3/32", "1/8", "1/6", "3/16",
                                                                                      "1/4" };

    /** A radio group's buttons: their values and texts, and the step from one to the next. */
    struct RadioGroup
    {
        int numButtons;
        // Points into one of the value arrays above, numButtons entries long, as does texts.
        const int* values;
        const char* const* texts;
        // Added to each button's bounds to place the next button to its right.
        juce::Point<int> step;
    };

    // Mode and range buttons sit 110 pixels apart; e.g. the five mode buttons start at x 130, 240,
    // 350, 460 and 570.
    const RadioGroup modeGroup { ArpeggiatorEditorPage::numModes, modeValues.data(), modeTexts.data(), { 110, 0 } };
    const RadioGroup rangeGroup { ArpeggiatorEditorPage::numRanges, rangeValues.data(), rangeTexts.data(), { 110, 0 } };
    // Ratio buttons sit 75 apart from x 20, so the ninth starts at 20 + 8 * 75 = 620.
    const RadioGroup ratioGroup { ArpeggiatorEditorPage::numRatios, ratioValues.data(), ratioTexts.data(), { 75, 0 } };

    constexpr int captionX = 20;
    constexpr int controlX = 130;
    constexpr int rowHeight = 24;
}

/** One control of the page, or a radio group given by its first button, and its caption. */
struct ArpeggiatorEditorPage::Row
{
    int parameter;
    // For a radio group this is the first button of its array, and setUpRow reaches the others by
    // indexing from it.
    juce::Component& control;
    // Null for a single slider or toggle.
    const RadioGroup* group;
    // For a group these are the bounds of the first button only.
    juce::Rectangle<int> bounds;
    juce::Label& caption;
    const char* captionText;
    juce::Rectangle<int> captionBounds;
};

// Every user edit goes through write, so the key-mode rule applies whichever control made it.
ArpeggiatorEditorPage::ArpeggiatorEditorPage (PatchManager* patchManagerToUse)
    : patchManager (patchManagerToUse),
      bindings ([this] (int parameter, int value) { write (parameter, value); })
{
    setName ("Arp");

    groupBox.setText ("Part Arpeggiator");
    groupBox.setBounds (10, 10, 700, 400);
    addAndMakeVisible (groupBox);

    // All bounds are page coordinates; captions holding a line break get boxes 40 high, starting 8
    // above their control row, so both lines fit.
    const Row rows[]
    {
        { enableParameter,    enableToggle,     nullptr,     { controlX, 40, rowHeight, rowHeight },
          enableCaption,      "Enable",                         { captionX, 40, 100, rowHeight } },
        { 12,                 modeButtons[0],   &modeGroup,  { controlX, 80, 100, rowHeight },
          modeCaption,        "Arpeggiator\nMode",              { captionX, 72, 100, 40 } },
        { 13,                 rangeButtons[0],  &rangeGroup, { controlX, 130, 100, rowHeight },
          rangeCaption,       "Arpeggiator\nRange",             { captionX, 122, 100, 40 } },
        { 14,                 tempoSlider,      nullptr,     { controlX, 175, 400, rowHeight },
          tempoCaption,       "Tempo",                          { captionX, 175, 100, rowHeight } },
        { 16,                 patternSlider,    nullptr,     { controlX, 205, 400, rowHeight },
          patternCaption,     "Pattern",                        { captionX, 205, 100, rowHeight } },
        { 15,                 noteLengthSlider, nullptr,     { controlX, 235, 400, rowHeight },
          noteLengthCaption,  "Note Length",                    { captionX, 235, 100, rowHeight } },
        { clockSyncParameter, clockSyncToggle,  nullptr,     { 220, 280, rowHeight, rowHeight },
          clockSyncCaption,   "MIDI Clock Sync Enable",         { captionX, 280, 190, rowHeight } },
        { 18,                 ratioButtons[0],  &ratioGroup, { captionX, 350, 70, rowHeight },
          ratioCaption,       "External Sync Clock Beat Ratio", { captionX, 320, 300, rowHeight } },
    };

    for (const auto& row : rows)
        setUpRow (row);

    // The ratio buttons follow parameter 17 as last written, which is the edit buffer's byte.
    showClockRatioButtons (patchEditBuffer[(size_t) clockSyncParameter]);

    setSize (720, 420);

    // Registration comes last, so PatchManager can reach the page only once every control exists.
    patchManager->arpeggiatorPage = this;
}

ArpeggiatorEditorPage::~ArpeggiatorEditorPage()
{
    // Checks the slot first, so destroying this page never clears a different page's registration.
    if (patchManager->arpeggiatorPage == this)
        patchManager->arpeggiatorPage = nullptr;
}

void ArpeggiatorEditorPage::setUpRow (const Row& row)
{
    // Used only to index the minimum, maximum and default tables for a slider.
    const auto p = (size_t) row.parameter;

    if (row.group != nullptr)
    {
        // The group's buttons follow its first one in their array.
        auto* buttons = static_cast<juce::ToggleButton*> (&row.control);
        auto bounds = row.bounds;

        // Button i gets text i and value i from the group; e.g. the fifth mode button shows
        // "Random" and writes 0.
        for (int i = 0; i < row.group->numButtons; ++i)
        {
            buttons[i].setButtonText (row.group->texts[i]);
            buttons[i].setBounds (bounds);
            addAndMakeVisible (buttons[i]);
            // Registers the button under this parameter and value, which is how getRadio later
            // finds it.
            bindings.addRadio (buttons[i], row.parameter, row.group->values[i]);
            bounds += row.group->step;
        }
    }
    else if (auto* slider = dynamic_cast<juce::Slider*> (&row.control))
    {
        slider->setSliderStyle (juce::Slider::LinearHorizontal);
        slider->setTextBoxStyle (juce::Slider::TextBoxRight, false, 50, rowHeight);
        // Whole steps between the table's limits, so the slider only takes values the parameter
        // can hold.
        slider->setRange (parameterMinimums[p], parameterMaximums[p], 1.0);
        slider->setBounds (row.bounds);
        addAndMakeVisible (slider);
        bindings.addSlider (*slider, row.parameter);
        // Shows the table default, not the edit buffer, until a value arrives through
        // setParameterDisplay.
        bindings.show (row.parameter, parameterDefaults[p]);
    }
    else
    {
        // Neither a group nor a slider, so the control is taken to be a button; the two toggles
        // are the only such rows.
        auto& toggle = static_cast<juce::Button&> (row.control);
        toggle.setBounds (row.bounds);
        addAndMakeVisible (toggle);
        bindings.addToggle (toggle, row.parameter);
    }

    row.caption.setText (row.captionText, juce::dontSendNotification);
    row.caption.setBounds (row.captionBounds);
    addAndMakeVisible (row.caption);
}

//==============================================================================
void ArpeggiatorEditorPage::setParameterDisplay (int parameter, int value)
{
    // Values pass through clampForDisplay before any control sees them.
    bindings.show (parameter, clampForDisplay (parameter, value));
}

void ArpeggiatorEditorPage::showClockRatioButtons (int value)
{
    // Any value but 1 hides all nine ratio buttons, e.g. 0 or an unexpected 2.
    for (auto& button : ratioButtons)
        button.setVisible (value == 1);
}

void ArpeggiatorEditorPage::showArpeggiatorOff()
{
    // With dontSendNotification the toggle's listeners are not told, so only the display changes.
    enableToggle.setToggleState (false, juce::dontSendNotification);
}

//==============================================================================
juce::ToggleButton* ArpeggiatorEditorPage::getModeButton (int value) noexcept
{
    // Finds the group's parameter through its first button rather than naming 12, then asks for
    // the control bound to that value; the cast gives nullptr when no toggle is bound to it.
    return dynamic_cast<juce::ToggleButton*> (bindings.getRadio (bindings.getParameter (modeButtons[0]), value));
}

juce::ToggleButton* ArpeggiatorEditorPage::getRangeButton (int value) noexcept
{
    // The same lookup, for the range group.
    return dynamic_cast<juce::ToggleButton*> (bindings.getRadio (bindings.getParameter (rangeButtons[0]), value));
}

juce::ToggleButton* ArpeggiatorEditorPage::getRatioButton (int value) noexcept
{
    // The same lookup, for the ratio group.
    return dynamic_cast<juce::ToggleButton*> (bindings.getRadio (bindings.getParameter (ratioButtons[0]), value));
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

    // Comes after the key-mode write, so the key mode is already polyphonic when the enable value
    // arrives.
    patchManager->setParameter (parameter, value, false);
}
