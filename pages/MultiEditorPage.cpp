/*
 * Builds the multi page: the bank list and six bank-wide buttons on the left and, for each of the
 * eight parts, four line-output radio buttons, nine sliders and six toggles, all registered with
 * one ParameterBindings under the index part x 16 + field. A control change reaches the bindings'
 * callback, which splits that index into part and field for writePartField, which keeps the key
 * range ordered and then hands the value to the MultiManager. The manager talks back through
 * setPartControl, setCommitEnabled and repaintList once the constructor registers the page. Commit
 * and Delete act on the list's remembered row; Get and Put wait for a confirmation box.
 */
#include "pages/MultiEditorPage.h"

#include "library/Dialogs.h"
#include "library/MultiManager.h"
#include "library/MultiStore.h"

namespace
{
    // Every stored part field is a 7-bit value, so each slider spans 0 to 127 shifted by its
    // field's offset.
    constexpr int highestStoredValue = 127;

    // Short names for the two key-range fields that writePartField keeps in order.
    constexpr int lowKeyField = MultiRecord::lowKey;
    constexpr int upKeyField = MultiRecord::highKey;

    /** Pan and detune are shown around their centre 64, transpose around 24. */
    int offsetOf (int field) noexcept
    {
        // The offset becomes the negative low end of the slider's range and goes to the binding as
        // well: pan and detune show -64 to 63, transpose -24 to 103, and every other field 0 to
        // 127.
        switch (field)
        {
            case MultiRecord::postFxPan:
            case MultiRecord::detune:     return 64;
            case MultiRecord::transpose:  return 24;
            default:                      return 0;
        }
    }

    // Indexed by field - 1, so fields 1 to 9 pick their captions in field order.
    const char* const sliderCaptionTexts[] = { "MIDI Chan", "Final Level", "Post-FX Pan", "Patch Bank", "Patch Num",
                                               "Transpose", "Detune", "Low Range", "Up Range" };
    // One letter per line-output radio button, indexed by the button's radio value 0 to 3.
    const char* const lineOutputTexts[] = { "A", "B", "C", "D" };
    // Indexed by toggle number 0 to 5: the first two go in the MIDI Receive group, the other four
    // in the FX Enables group.
    const char* const toggleTexts[] = { "Program", "Volume", "EQ/Formant", "MDFX/Phaser", "Delay", "Reverb" };

    // Layout: the bank buttons and list on the left, one row of controls per part on the right.
    constexpr int listTop = 112;
    // The five stacked top buttons end at 8 + 5 x 20 = 108, just above listTop; the delete button
    // is placed by resized in the bottomButtonSpace below the list.
    constexpr int listWidth = 240;
    constexpr int bottomButtonSpace = 28;
    constexpr int buttonX = 8;
    constexpr int buttonWidth = 224;
    constexpr int buttonHeight = 20;

    // partsLeft is listWidth + 8, so the part rows start right of the list.
    constexpr int partsLeft = 248;
    constexpr int partsTop = 8;
    constexpr int partHeight = 94;
    constexpr int captionHeight = 16;
    constexpr int sliderWidth = 72;
    constexpr int sliderHeight = 74;
    constexpr int textBoxWidth = 60;
    constexpr int textBoxHeight = 18;
    constexpr int lineOutputLeft = partsLeft;
    // Wide enough for the tick box and its letter beside it.
    constexpr int lineOutputButtonWidth = 44;
    constexpr int lineOutputButtonHeight = 20;
    // Two line-output buttons side by side plus a gap: 248 + 2 x 44 + 8 = 344.
    constexpr int firstSliderLeft = lineOutputLeft + 2 * lineOutputButtonWidth + 8;
    constexpr int toggleHeight = 18;
    constexpr int receiveGroupWidth = 84;
    constexpr int fxGroupWidth = 108;

    // 344 + 9 x 72 + 84 + 108 + 8 = 1192, which leaves 8 pixels after the level slider that ends
    // at 1112 + 72 = 1184.
    constexpr int pageWidth = firstSliderLeft + 9 * sliderWidth + receiveGroupWidth + fxGroupWidth + 8;
    // 8 + 8 x 94 + 8 = 768.
    constexpr int pageHeight = partsTop + MultiEditorPage::numParts * partHeight + 8;

    /** Left edge of the slider of a field within its part row: fields 1, 4 to 9, then after
        the two toggle groups fields 3 and 2. */
    int sliderLeft (int field) noexcept
    {
        // The two toggle groups sit after column 6, so pan and level are pushed right by their
        // combined width of 192.
        const int togglesWidth = receiveGroupWidth + fxGroupWidth;

        switch (field)
        {
            case MultiRecord::midiChannel:  return firstSliderLeft;
            case MultiRecord::postFxPan:    return firstSliderLeft + 7 * sliderWidth + togglesWidth;
            case MultiRecord::finalLevel:   return firstSliderLeft + 8 * sliderWidth + togglesWidth;
            // Fields 4 to 9 take columns 1 to 6: field 4 lands at 344 + 72 = 416 and field 9 at
            // 344 + 6 x 72 = 776, while pan lands at 344 + 504 + 192 = 1040 and level at 1112.
            default:                        return firstSliderLeft + (field - 3) * sliderWidth;
        }
    }

    // Shared set-up for every caption label: centred 13-point text at fixed bounds, added to the
    // page as a child.
    void setUpCaption (juce::Component& parent, juce::Label& label, const juce::String& text,
                       juce::Rectangle<int> bounds)
    {
        label.setText (text, juce::dontSendNotification);
        label.setJustificationType (juce::Justification::centred);
        label.setFont (juce::Font (13.0f));
        label.setBounds (bounds);
        parent.addAndMakeVisible (label);
    }
}

// Members initialise in declaration order, so bankList is built before multiManager is set and
// bindings after all part blocks. The bindings callback reverses bindingOf: binding 53 gives part
// 53 / 16 = 3 and field 53 % 16 = 5.
MultiEditorPage::MultiEditorPage (MultiManager* manager)
    : bankList (this, manager), multiManager (manager),
      bindings ([this] (int binding, int value) { writePartField (binding / numFields, binding % numFields, value); })
{
    // A null reader installs the framework's Ctrl state for both this page and its list.
    setCtrlKeyReader (nullptr);

    addAndMakeVisible (bankList);

    struct ButtonText { juce::TextButton& button; const char* text; const char* tooltip; };

    // Each button gets its label, tooltip and this page as listener; buttonClicked tells them
    // apart by address.
    const ButtonText buttonTexts[] = {
        { loadButton,   "Load Multi Bank",           "Load Editor Multi Bank" },
        { saveButton,   "Save Multi Bank",           "Save Editor Multi Bank" },
        { getButton,    "Get Multi Bank from Synth", "Get Multi Bank from Vorsel" },
        { putButton,    "Put Multi Bank to Synth",   "Put Editor Multi Bank to Vorsel" },
        { commitButton, "Commit Changes",            "Commit edits to the currently selected Multi.\n"
                                                     "This doesn't need to be the original Multi." },
        { deleteButton, "Delete Multi",              "Delete Multi - hold CTRL to delete and remove Multi" }
    };

    int y = 8;

    for (auto& b : buttonTexts)
    {
        b.button.setButtonText (b.text);
        b.button.setTooltip (b.tooltip);
        b.button.addListener (this);
        addAndMakeVisible (b.button);

        // The delete button is skipped here because resized puts it at the bottom edge, which
        // depends on the page height.
        if (&b.button != &deleteButton)
        {
            b.button.setBounds (buttonX, y, buttonWidth, buttonHeight);
            y += buttonHeight;
        }
    }

    // Every control of every part is built and bound before any value is shown.
    for (int part = 0; part < numParts; ++part)
        buildPart (part);

    setSize (pageWidth, pageHeight);

    // The page opens on the edit multi as it stands, without sending anything.
    for (int part = 0; part < numParts; ++part)
        showPartSilently (part);

    // The commit button starts out enabled only if the edit multi already has unsaved changes.
    commitButton.setEnabled (multiManager->isEditBufferDirty());
    // Registering comes last, so any call from the manager finds all controls in place.
    multiManager->setPage (this);
}

MultiEditorPage::~MultiEditorPage()
{
    // Clears the manager's page only while it is still this one, so a page registered later is
    // left alone.
    if (multiManager->getPage() == this)
        multiManager->setPage (nullptr);
}

void MultiEditorPage::buildPart (int part)
{
    auto& block = parts[(size_t) part];
    const int top = partsTop + part * partHeight;

    setUpCaption (*this, block.title, "Part " + juce::String (part), { lineOutputLeft, top, 64, captionHeight });
    setUpCaption (*this, block.lineOutputCaption, "Line Output",
                  { lineOutputLeft, top + captionHeight + 4, 2 * lineOutputButtonWidth, captionHeight });

    for (int k = 0; k < numLineOutputs; ++k)
    {
        auto& button = block.lineOutputButtons[(size_t) k];
        button.setButtonText (lineOutputTexts[k]);
        // The four buttons form a 2 x 2 grid: output k goes in column k % 2 and row k / 2, so
        // output 3 sits 44 pixels right and 20 down from output 0.
        button.setBounds (lineOutputLeft + (k % 2) * lineOutputButtonWidth,
                          top + 2 * captionHeight + 8 + (k / 2) * lineOutputButtonHeight,
                          lineOutputButtonWidth, lineOutputButtonHeight);
        addAndMakeVisible (button);
        // All four buttons share the part's line-output binding, each with its own radio value k.
        bindings.addRadio (button, bindingOf (part, MultiRecord::lineOutput), k);
    }

    // Walks fields 1 to 9, the ones with a slider; the caption array and text table are indexed by
    // field - 1.
    for (int field = MultiRecord::midiChannel; field <= upKeyField; ++field)
    {
        auto* slider = sliderOf (block, field);
        const int left = sliderLeft (field);

        slider->setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        slider->setTextBoxStyle (juce::Slider::TextBoxBelow, false, textBoxWidth, textBoxHeight);
        // Every slider spans all 7-bit values: a shown value is sent again, so a narrower
        // range would rewrite any multi holding a value beyond it.
        slider->setRange (-offsetOf (field), highestStoredValue - offsetOf (field), 1.0);
        slider->setBounds (left, top + captionHeight, sliderWidth, sliderHeight);
        addAndMakeVisible (slider);
        bindings.addSlider (*slider, bindingOf (part, field), offsetOf (field));

        setUpCaption (*this, block.sliderCaptions[(size_t) field - 1], sliderCaptionTexts[field - 1],
                      { left, top, sliderWidth, captionHeight });
    }

    const int receiveLeft = firstSliderLeft + 7 * sliderWidth;
    const int fxLeft = receiveLeft + receiveGroupWidth;

    setUpCaption (*this, block.receiveCaption, "MIDI Receive", { receiveLeft, top, receiveGroupWidth, captionHeight });
    setUpCaption (*this, block.fxCaption, "FX Enables", { fxLeft, top, fxGroupWidth, captionHeight });

    for (int i = 0; i < numToggles; ++i)
    {
        auto& toggle = block.partToggles[(size_t) i];
        // Toggles 0 and 1 stack in the receive group, toggles 2 to 5 in the FX group, each
        // starting again at row 0 of its own group.
        const bool isReceive = i < 2;
        const int row = isReceive ? i : i - 2;

        toggle.setButtonText (toggleTexts[i]);
        toggle.setBounds (isReceive ? receiveLeft : fxLeft, top + captionHeight + 2 + row * toggleHeight,
                          isReceive ? receiveGroupWidth : fxGroupWidth, toggleHeight);
        addAndMakeVisible (toggle);
        // Toggle i is bound to field 10 + i, so the six toggles cover fields 10 to 15.
        bindings.addToggle (toggle, bindingOf (part, firstToggleField + i));
    }
}

void MultiEditorPage::showPartSilently (int part)
{
    // Shows all 16 fields of the part from the edit multi, line output and toggles included,
    // through show without a notification argument.
    for (int field = 0; field < numFields; ++field)
        bindings.show (bindingOf (part, field), multiEditBuffer.get (part, field));
}

juce::Slider* MultiEditorPage::sliderOf (PartBlock& block, int field) noexcept
{
    switch (field)
    {
        case MultiRecord::midiChannel:  return &block.midiChannelSlider;
        case MultiRecord::finalLevel:   return &block.levelSlider;
        case MultiRecord::postFxPan:    return &block.panSlider;
        case MultiRecord::patchBank:    return &block.patchBankSlider;
        case MultiRecord::patchNumber:  return &block.patchNumberSlider;
        case MultiRecord::transpose:    return &block.transposeSlider;
        case MultiRecord::detune:       return &block.detuneSlider;
        case MultiRecord::lowKey:       return &block.lowKeySlider;
        case MultiRecord::highKey:      return &block.upKeySlider;
        default:                        return nullptr;
    }
}

// The same reader goes to the list and to this page, so Ctrl is read the same way on a Delete
// click and in the list.
void MultiEditorPage::setCtrlKeyReader (std::function<bool()> reader)
{
    if (reader == nullptr)
        reader = [] { return juce::ModifierKeys::currentModifiers.isCtrlDown(); };

    bankList.setCtrlKeyReader (reader);
    isCtrlHeld = std::move (reader);
}

//==============================================================================
void MultiEditorPage::setPartControl (int part, int field, int value)
{
    // Invalid part or field pairs are ignored. The async notification means a slider whose shown
    // value changes reports it again through writePartField.
    if (MultiRecord::isValid (part, field))
        bindings.show (bindingOf (part, field), value, juce::sendNotificationAsync);
}

void MultiEditorPage::setCommitEnabled (bool shouldBeEnabled)
{
    commitButton.setEnabled (shouldBeEnabled);
}

void MultiEditorPage::repaintList()
{
    // Lets the manager redraw the names and marks in the list after it changes the bank.
    bankList.repaint();
}

void MultiEditorPage::loadMultiFile (const juce::String& path)
{
    multiManager->loadFromFile (path);
    // Repaints the list so the rows show the names of the newly loaded bank.
    bankList.repaint();
}

//==============================================================================
void MultiEditorPage::writePartField (int part, int field, int value)
{
    auto& block = parts[(size_t) part];
    // The current key range is read from the sliders, not from the edit multi, so the comparison
    // sees what the user sees.
    const int lowKey = (int) block.lowKeySlider.getValue();
    const int upKey = (int) block.upKeySlider.getValue();

    // The low key never goes above the up key: the slider is put back and its own
    // notification sends the corrected value.
    if (field == lowKeyField && value > upKey)
    {
        // Example: with the up key at 60, dragging the low key to 72 moves the slider back to 60;
        // the asynchronous notification calls this method again with 60, which passes and is sent.
        block.lowKeySlider.setValue (upKey, juce::sendNotificationAsync);
        return;
    }

    if (field == upKeyField && value < lowKey)
    {
        block.upKeySlider.setValue (lowKey, juce::sendNotificationAsync);
        return;
    }

    // Only values that keep low key <= up key reach the manager.
    multiManager->setPartParameter (part, field, value, false);
}

void MultiEditorPage::buttonClicked (juce::Button* button)
{
    // Both file dialogs filter for SysEx files and open at the current working directory.
    const auto syxPattern = "*.syx";

    if (button == &loadButton)
    {
        juce::File chosen;

        // Nothing is loaded when the dialog is cancelled.
        if (Dialogs::get().browseForFileToOpen ("Choose Vorsel SysEx Multi file to open",
                                                juce::File::getCurrentWorkingDirectory(), syxPattern, chosen))
            loadMultiFile (chosen.getFullPathName());
    }
    else if (button == &saveButton)
    {
        juce::File chosen;

        if (Dialogs::get().browseForFileToSave ("Choose a file to save Editor Multis to",
                                                juce::File::getCurrentWorkingDirectory(), syxPattern, true, chosen))
            multiManager->saveToFile (chosen.getFullPathName());
    }
    else if (button == &getButton)
    {
        // The request goes out only from onGetAllConfirmed after the user accepts the box.
        Dialogs::get().showOkCancelBox (juce::MessageBoxIconType::QuestionIcon, "Get Multis from Vorsel",
                                        "This will overwrite all the Editor Multis.\n"
                                        "MIDI Out from Vorsel must be connected and selected.\n\n"
                                        "OK to proceed?",
                                        "Yes, replace Editor Multis", "Cancel", this,
                                        [this] (bool ok) { onGetAllConfirmed (ok, this); });
    }
    else if (button == &putButton)
    {
        Dialogs::get().showOkCancelBox (juce::MessageBoxIconType::QuestionIcon, "Put all Multis to Vorsel",
                                        "This will overwrite all Multis on Vorsel.\n\n"
                                        "Please confirm you want to overwrite these Multis.",
                                        "Yes, overwrite Vorsel Multis", "Cancel", this,
                                        [this] (bool ok) { onPutAllConfirmed (ok, this); });
    }
    else if (button == &commitButton)
    {
        // Any row may take the edit multi, not only the one it came from.
        const int row = bankList.getLastRow();

        // With no remembered row (-1) Commit does nothing.
        if (row >= 0)
        {
            multiManager->commitEditMulti (row);
            bankList.repaint();
        }
    }
    else if (button == &deleteButton)
    {
        const int row = bankList.getLastRow();

        if (row >= 0)
        {
            // The second argument is false while Ctrl is held, the case the tooltip describes as
            // delete and remove.
            multiManager->deleteMulti (row, ! isCtrlHeld());
            bankList.repaint();
        }
    }
}

void MultiEditorPage::onGetAllConfirmed (bool ok, MultiEditorPage* page)
{
    // Static so the box's callback carries the page as a plain pointer; a cancelled box or null
    // page sends nothing.
    if (ok && page != nullptr)
        page->multiManager->requestAllMultis();
}

void MultiEditorPage::onPutAllConfirmed (bool ok, MultiEditorPage* page)
{
    if (ok && page != nullptr)
        page->multiManager->sendAllMultis();
}

void MultiEditorPage::resized()
{
    const int h = getHeight();

    // Below listTop the list fills the height minus the delete button's space, clamped to 0: at
    // height 768 it is 768 - 112 - 28 = 628 pixels tall.
    bankList.setBounds (0, listTop, listWidth, juce::jmax (0, juce::jmax (0, h - listTop) - bottomButtonSpace));
    // The delete button follows the bottom edge: at height 768 it sits at y = 740.
    deleteButton.setBounds (buttonX, h - bottomButtonSpace, buttonWidth, buttonHeight);
}

//==============================================================================
juce::ToggleButton* MultiEditorPage::getLineOutputButton (int part, int output) noexcept
{
    // Checks the part through the line-output field; the output index is passed on to the bindings
    // unchecked here.
    if (! MultiRecord::isValid (part, MultiRecord::lineOutput))
        return nullptr;

    // The radio of that part and output, cast to a toggle button; null if the binding holds
    // something else.
    return dynamic_cast<juce::ToggleButton*> (bindings.getRadio (bindingOf (part, MultiRecord::lineOutput), output));
}

juce::Slider* MultiEditorPage::getPartSlider (int part, int field) noexcept
{
    return MultiRecord::isValid (part, field) ? bindings.getSlider (bindingOf (part, field)) : nullptr;
}

juce::ToggleButton* MultiEditorPage::getPartToggle (int part, int field) noexcept
{
    return MultiRecord::isValid (part, field) ? dynamic_cast<juce::ToggleButton*> (bindings.getToggle (bindingOf (part, field)))
                                              : nullptr;
}

juce::Label* MultiEditorPage::getPartTitle (int part) noexcept
{
    // Part titles have no field, so only the part number is checked.
    return juce::isPositiveAndBelow (part, numParts) ? &parts[(size_t) part].title : nullptr;
}

juce::Label* MultiEditorPage::getFieldCaption (int part, int field) noexcept
{
    if (! MultiRecord::isValid (part, field))
        return nullptr;

    auto& block = parts[(size_t) part];

    if (field == MultiRecord::lineOutput)
        return &block.lineOutputCaption;

    // Fields 1 to 9 have their own captions; the toggle fields share the caption of their group.
    if (field <= upKeyField)
        return &block.sliderCaptions[(size_t) field - 1];

    // Toggle fields before eqFormantEnable belong to MIDI Receive, the rest to FX Enables.
    return field < MultiRecord::eqFormantEnable ? &block.receiveCaption : &block.fxCaption;
}
