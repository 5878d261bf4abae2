#include "pages/PatchEditorPage.h"

#include "BinaryData.h"
#include "app/Dialogs.h"
#include "library/PatchManager.h"
#include "pages/CtrlKey.h"
#include "pages/ValueNameTables.h"

namespace
{
    // The parameters of the voice side.
    constexpr int patchLevelParameter = 2;
    constexpr int portamentoParameter = 3;
    constexpr int hypersawParameter = 4;
    constexpr int dualModeParameter = 5;
    constexpr int bendRangeParameter = 6;
    constexpr int dualPanoramaParameter = 8;
    constexpr int arpeggiatorOnParameter = 11;
    constexpr int keyModeParameter = 19;
    constexpr int auxOscillatorModeParameter = 34;
    constexpr int dualFilterModeParameter = 51;
    constexpr int dualDetuneParameter = 179;

    constexpr int firstShownParameter = 2;
    constexpr int lastShownParameter = patchRecordSize - 1;

    /** The three voice-structure bytes (4, 5, 51) of each voice mode. */
    struct VoiceStructure { int hypersaw, dual, dualFilter; };
    constexpr VoiceStructure voiceStructures[] = { { 0, 0, 0 }, { 0, 1, 0 }, { 0, 1, 1 }, { 1, 0, 0 }, { 1, 1, 0 } };

    const char* const fileChooserPattern = "*.syx";

    /** Texts of the get and put boxes and tooltips fit in this many characters. */
    constexpr int maxShortText = 127;
    constexpr int maxCommitMessage = 255;

    juce::String limited (const juce::String& text, int maxLength)
    {
        return text.substring (0, maxLength);
    }

    juce::String bankLetter (int bank)
    {
        return juce::String::charToString ((juce::juce_wchar) ('A' + bank));
    }

    juce::String editorBankName (int bank)
    {
        return "Editor Bank " + bankLetter (bank);
    }

    // The commit dialog's layout.
    constexpr int commitDialogWidth = 520;
    constexpr int commitDialogHeight = 220;
    const juce::Point<int> commitButtonCentre { 202, 168 };
    const juce::Point<int> cancelButtonCentre { 332, 168 };
    const juce::Rectangle<int> writeOptionLabelBounds { 152, 104, 420, 22 };
    const juce::Rectangle<int> writeOptionToggleBounds { 126, 104, 22, 24 };
    const juce::Rectangle<int> romBankLabelBounds { 126, 92, 580, 24 };

    // The page's layout.
    constexpr int listTop = 132;
    constexpr int listWidth = 240;
    constexpr int listBMargin = 160;
    constexpr int bottomButtonsFromBottom = 28;
    constexpr int bottomButtonHeight = 20;
    constexpr int moduleAreaX = 470, moduleAreaY = 274, moduleAreaWidth = 792, moduleAreaMargin = 282;
}

//==============================================================================
PatchEditorPage::PatchEditorPage (PatchManager* patchManagerToUse)
    : moduleArea (std::make_unique<juce::Component>()),
      patchManager (patchManagerToUse),
      bankListA (patchManagerToUse, 0, this),
      bankListB (patchManagerToUse, 1, this)
{
    addAndMakeVisible (*moduleArea);

    groupBox.setText ("Voice Control & Patch Management");
    groupBox.setBounds (470, 0, 792, 248);
    addAndMakeVisible (groupBox);

    voicePicture.setImagePlacement (juce::RectanglePlacement::centred);
    voicePicture.setBounds (482, 20, 480, 128);
    addAndMakeVisible (voicePicture);

    voiceModeCombo.addItemList ({ "Wavetable", "Dual Mode Wavetable", "Dual Filters Wavetable", "Hypersaw (6-osc)",
                                  "Dual Mode Hypersaw (12-osc)" }, 1);
    voiceModeCombo.setBounds (974, 40, 276, 24);
    voiceModeCombo.addListener (this);
    addAndMakeVisible (voiceModeCombo);
    setUpCaption (voiceModeCaption, "Voice Mode");
    voiceModeCaption.setBounds (974, 18, 276, 20);

    setUpCaption (moduleHeading, "Vorsel Module Configuration");
    moduleHeading.setBounds (moduleAreaX, 250, moduleAreaWidth, 22);

    setUpSlider (param3Slider, portamentoParameter);
    setUpCaption (param3Caption, "Portamento");
    setUpSlider (param6Slider, bendRangeParameter);
    setUpCaption (param6Caption, "Bend\nRange");
    setUpSlider (param179Slider, dualDetuneParameter);
    setUpCaption (param179Caption, "Dual Mode\nDetune");
    setUpSlider (param2Slider, patchLevelParameter);
    setUpCaption (param2Caption, "Patch\nLevel");
    setUpSlider (param8Slider, dualPanoramaParameter);
    setUpCaption (param8Caption, "Panorama");

    {
        juce::Slider* sliders[] = { &param2Slider, &param3Slider, &param6Slider, &param8Slider, &param179Slider };
        juce::Label* captions[] = { &param2Caption, &param3Caption, &param6Caption, &param8Caption, &param179Caption };

        for (int i = 0; i < 5; ++i)
        {
            sliders[i]->setBounds (482 + i * 92, 152, 84, 64);
            captions[i]->setBounds (482 + i * 92, 216, 84, 32);
        }
    }

    keyModeCombo.addItemList ({ "Polyphonic Play", "Monophonic Play" }, 1);
    keyModeCombo.setBounds (974, 96, 276, 24);
    keyModeCombo.addListener (this);
    addAndMakeVisible (keyModeCombo);
    setUpCaption (keyModeCaption, "Key Mode");
    keyModeCaption.setBounds (974, 74, 276, 20);

    auxOscModeCombo.addItemList ({ "Noise Generator", "Wavetable Ring Modulator" }, 1);
    auxOscModeCombo.setBounds (974, 152, 276, 24);
    auxOscModeCombo.addListener (this);
    addAndMakeVisible (auxOscModeCombo);
    setUpCaption (auxOscModeCaption, "Aux Oscillator Mode");
    auxOscModeCaption.setBounds (974, 130, 276, 20);

    setUpCaption (bankACaption, "Editor Patch Bank A");
    bankACaption.setBounds (8, 116, 224, 18);
    setUpCaption (nameCaption, "Patch Name & Category");
    nameCaption.setBounds (8, 30, 150, 22);

    bankListA.setComponentID ("0");
    bankListA.setOtherList (&bankListB);
    addAndMakeVisible (bankListA);

    setUpButton (loadBankAButton, "Load Patch Bank", "Load a Bank of Patches into Editor Bank A");
    loadBankAButton.setBounds (8, 74, 110, 20);
    setUpButton (saveBankAButton, "Save Editor Bank A", "Save all Patches from Editor Bank A");
    saveBankAButton.setBounds (122, 74, 110, 20);
    setUpButton (getBankAButton, "Get Bank from Vorsel");
    getBankAButton.setBounds (8, 96, 110, 20);
    setUpButton (putBankAButton, "Put Bank to Vorsel");
    putBankAButton.setBounds (122, 96, 110, 20);
    setUpButton (initBankAButton, "Initialise Editor Bank A", "Set all the Patches in Editor Bank A to Init Patch");
    setUpButton (deleteButton, "Delete", "Delete Patch - hold CTRL to delete and remove Patch");

    setUpCaption (bankBCaption, "Editor Patch Bank B");
    bankBCaption.setBounds (240, 116, 224, 18);

    bankListB.setComponentID ("1");
    bankListB.setOtherList (&bankListA);
    addAndMakeVisible (bankListB);

    setUpButton (loadBankBButton, "Load Patch Bank", "Load a Bank of Patches into Editor Bank B");
    loadBankBButton.setBounds (240, 74, 110, 20);
    setUpButton (saveBankBButton, "Save Editor Bank B", "Save all Patches from Editor Bank B");
    saveBankBButton.setBounds (354, 74, 110, 20);
    setUpButton (getBankBButton, "Get Bank from Vorsel");
    getBankBButton.setBounds (240, 96, 110, 20);
    setUpButton (putBankBButton, "Put Bank to Vorsel");
    putBankBButton.setBounds (354, 96, 110, 20);
    setUpButton (initBankBButton, "Initialise Editor Bank B", "Set all the Patches in Editor Bank B to Init Patch");

    for (int bank = 0; bank < numSynthBanks; ++bank)
        // The memory's name is appended, not formatted with %s: on Windows formatted() reads a
        // %s argument as wide characters.
        targetBankCombo.addItem (limited (juce::String::formatted ("Bank %c\t(", (char) ('A' + bank))
                                              + (bank < numRamBanks ? "RAM" : "Flash ROM") + ")",
                                          maxShortText),
                                 bank + 1);

    targetBankCombo.setTooltip ("Select the Vorsel Patch Bank for Get/Put operations\n"
                                "You can Get any Bank but only Put to RAM Banks.");
    targetBankCombo.setBounds (160, 6, 150, 22);
    targetBankCombo.addListener (this);
    addAndMakeVisible (targetBankCombo);
    setUpCaption (targetBankCaption, "Target Synth Patch Bank");
    targetBankCaption.setBounds (8, 6, 150, 22);

    setUpButton (exportButton, "Export Patch", "Export Selected Patch and Save to HDD");
    exportButton.setBounds (354, 52, 110, 20);

    nameEditor.setComponentID ("patchName");
    nameEditor.setInputRestrictions (patchNameLength,
                                     " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`"
                                     "abcdefghijklmnopqrstuvwxyz{|}~");
    nameEditor.setTooltip ("Set the Patch Name here, hit return to complete.\n"
                           "A Patch Name can be up to 22 characters long.");
    nameEditor.setBounds (160, 30, 180, 22);
    nameEditor.addListener (this);
    addAndMakeVisible (nameEditor);

    for (int i = 0; i < numPatchCategoryNames; ++i)
        categoryCombo.addItem (patchCategoryNames[i], i + 1);

    categoryCombo.setTooltip ("Assign a category to the Patch here.\nYou can filter by category on Vorsel.");
    categoryCombo.setBounds (344, 30, 120, 22);
    categoryCombo.addListener (this);
    addAndMakeVisible (categoryCombo);

    setUpButton (initPatchButton, "Initialise Patch",
                 "Sets all Patch parameters to their defaults.\nUse this for creating a new Patch from scratch.");
    initPatchButton.setBounds (8, 52, 110, 20);
    setUpButton (commitButton, "Commit Changes",
                 "Commits changes to the currently selected Patch. This doesn't\nneed to be the original Patch.\n"
                 "Optionally, writes Patch to Vorsel.");
    commitButton.setBounds (122, 52, 110, 20);
    commitButton.setEnabled (patchManager->isEditBufferDirty());
    setUpButton (syncButton, "Sync from Synth", "Fetches the current Edit Buffer from Vorsel");
    syncButton.setBounds (240, 52, 110, 20);

    targetBankCombo.setSelectedId (1, juce::sendNotificationSync);
    showVoiceModeChoice();
    updateVoiceModeDisplay();

    setSize (moduleAreaX + moduleAreaWidth, 720);

    patchManager->patchPage = this;
}

PatchEditorPage::~PatchEditorPage()
{
    if (patchManager->patchPage == this)
        patchManager->patchPage = nullptr;

    moduleArea.reset();
}

//==============================================================================
void PatchEditorPage::setUpCaption (juce::Label& caption, const juce::String& text)
{
    caption.setText (text, juce::dontSendNotification);
    caption.setJustificationType (juce::Justification::centred);
    addAndMakeVisible (caption);
}

void PatchEditorPage::setUpSlider (juce::Slider& slider, int parameter)
{
    slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    slider.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 60, 18);
    slider.setRange (parameterMinimums[(size_t) parameter], parameterMaximums[(size_t) parameter], 1.0);
    slider.addListener (this);
    addAndMakeVisible (slider);
}

void PatchEditorPage::setUpButton (juce::TextButton& button, const juce::String& text, const juce::String& tooltip)
{
    button.setButtonText (text);
    button.setTooltip (tooltip);
    button.addListener (this);
    addAndMakeVisible (button);
}

//==============================================================================
void PatchEditorPage::resized()
{
    const int h = getHeight();
    const int listHeight = juce::jmax (0, h - listBMargin);
    const int buttonY = h - bottomButtonsFromBottom;

    bankListA.setBounds (0, listTop, listWidth, listHeight);
    initBankAButton.setBounds (8, buttonY, 184, bottomButtonHeight);
    deleteButton.setBounds (198, buttonY, 76, bottomButtonHeight);
    bankListB.setBounds (232, listTop, listWidth, listHeight);
    initBankBButton.setBounds (280, buttonY, 184, bottomButtonHeight);
    moduleArea->setBounds (moduleAreaX, moduleAreaY, moduleAreaWidth, juce::jmax (0, h - moduleAreaMargin));
}

//==============================================================================
void PatchEditorPage::setParameterDisplay (int parameter, int value)
{
    if (parameter < firstShownParameter || parameter > lastShownParameter)
        return;

    if (parameter >= patchNameOffset)
    {
        nameChars[parameter - patchNameOffset] = (char) (value & 0xFF);

        // One character per byte; a zero byte ends the name.
        juce::String name;

        for (auto* c = nameChars; *c != 0; ++c)
            name += juce::String::charToString ((juce::juce_wchar) (juce::uint8) *c);

        patchName = name.trim();
        nameEditor.setText (patchName, false);
        return;
    }

    switch (parameter)
    {
        case patchLevelParameter:    param2Slider.setValue (value, juce::dontSendNotification); break;
        case portamentoParameter:    param3Slider.setValue (value, juce::dontSendNotification); break;
        case bendRangeParameter:     param6Slider.setValue (value, juce::dontSendNotification); break;
        case dualPanoramaParameter:  param8Slider.setValue (value, juce::dontSendNotification); break;
        case dualDetuneParameter:    param179Slider.setValue (value, juce::dontSendNotification); break;

        case hypersawParameter:
        case dualModeParameter:
        case dualFilterModeParameter:
            (parameter == hypersawParameter ? hypersawMode
                                            : parameter == dualModeParameter ? dualMode : dualFilterMode) = value;
            updateVoiceModeDisplay();
            showVoiceModeChoice();
            break;

        case keyModeParameter:
            keyModeCombo.setSelectedId (value + 1, juce::dontSendNotification);
            break;

        case auxOscillatorModeParameter:
            auxOscModeCombo.setSelectedId (value + 1, juce::dontSendNotification);
            break;

        case patchCategoryParameter:
            categoryCombo.setSelectedId (value + 1, juce::dontSendNotification);
            break;

        default:
            break;
    }
}

void PatchEditorPage::showVoiceModeChoice()
{
    voiceModeCombo.setSelectedId (voiceMode + 1, juce::dontSendNotification);
}

void PatchEditorPage::setCommitButtonEnabled (bool shouldBeEnabled)
{
    commitButton.setEnabled (shouldBeEnabled);
}

void PatchEditorPage::showPolyphonicKeyMode()
{
    keyModeCombo.setSelectedId (1, juce::dontSendNotification);
}

void PatchEditorPage::repaintBankList (int bank)
{
    listOfBank (bank).repaint();
}

juce::Image PatchEditorPage::getVoiceModeImage (int mode)
{
    switch (mode)
    {
        case dualWavetable: return juce::ImageCache::getFromMemory (BinaryData::ModeSpriteDualModeWave_png,
                                                                    BinaryData::ModeSpriteDualModeWave_pngSize);
        case dualFilters:   return juce::ImageCache::getFromMemory (BinaryData::ModeSpriteDualFilters_png,
                                                                    BinaryData::ModeSpriteDualFilters_pngSize);
        case hypersaw:      return juce::ImageCache::getFromMemory (BinaryData::ModeSpriteSingleHypersaw_png,
                                                                    BinaryData::ModeSpriteSingleHypersaw_pngSize);
        case dualHypersaw:  return juce::ImageCache::getFromMemory (BinaryData::ModeSpriteDualHypersaw_png,
                                                                    BinaryData::ModeSpriteDualHypersaw_pngSize);
        default:            return juce::ImageCache::getFromMemory (BinaryData::ModeSpriteSingleModeWave_png,
                                                                    BinaryData::ModeSpriteSingleModeWave_pngSize);
    }
}

void PatchEditorPage::updateVoiceModeDisplay()
{
    const int h = hypersawMode, d = dualMode, f = dualFilterMode;

    auxOscModeCombo.setEnabled (h != 1);
    auxOscModeCaption.setEnabled (h != 1);
    param8Slider.setEnabled (d != 0);
    param8Caption.setEnabled (d != 0);
    param179Slider.setEnabled (h == 0 && d != 0);
    param179Caption.setEnabled (h == 0 && d != 0);

    // The dual filters count only in the dual wavetable mode.
    if (h > 0)
        voiceMode = d > 0 ? dualHypersaw : hypersaw;
    else
        voiceMode = d <= 0 ? wavetable : (f != 0 ? dualFilters : dualWavetable);

    voicePicture.setImage (getVoiceModeImage (voiceMode));
}

//==============================================================================
void PatchEditorPage::sliderValueChanged (juce::Slider* slider)
{
    const std::pair<juce::Slider*, int> sliders[] = { { &param2Slider, patchLevelParameter },
                                                      { &param3Slider, portamentoParameter },
                                                      { &param6Slider, bendRangeParameter },
                                                      { &param8Slider, dualPanoramaParameter },
                                                      { &param179Slider, dualDetuneParameter } };

    for (const auto& [control, parameter] : sliders)
        if (slider == control)
            patchManager->setParameter (parameter, (int) slider->getValue(), false);
}

void PatchEditorPage::comboBoxChanged (juce::ComboBox* comboBox)
{
    const int id = comboBox->getSelectedId();

    if (comboBox == &categoryCombo)
    {
        patchManager->setParameter (patchCategoryParameter, id - 1, false);
    }
    else if (comboBox == &auxOscModeCombo)
    {
        patchManager->setParameter (auxOscillatorModeParameter, id - 1, false);
    }
    else if (comboBox == &keyModeCombo)
    {
        const int keyMode = id - 1;

        // Monophonic play and the arpeggiator exclude each other.
        if (keyMode != 0)
            patchManager->setParameter (arpeggiatorOnParameter, 0, false);

        patchManager->setParameter (keyModeParameter, keyMode, false);
    }
    else if (comboBox == &voiceModeCombo)
    {
        if (juce::isPositiveAndBelow (id - 1, (int) numVoiceModes))
        {
            const auto& structure = voiceStructures[id - 1];
            hypersawMode = structure.hypersaw;
            dualMode = structure.dual;
            dualFilterMode = structure.dualFilter;
            voicePicture.setImage (getVoiceModeImage (id - 1));
        }

        patchManager->setParameter (hypersawParameter, hypersawMode, false);
        patchManager->setParameter (dualModeParameter, dualMode, false);
        patchManager->setParameter (dualFilterModeParameter, dualFilterMode, false);
        updateVoiceModeDisplay();
    }
    else if (comboBox == &targetBankCombo)
    {
        showTargetBank (id - 1);
    }
}

void PatchEditorPage::showTargetBank (int synthBank)
{
    const auto letter = bankLetter (synthBank);

    getBankAButton.setTooltip (limited ("Get Bank " + letter + " from Vorsel and place it in Editor Bank A", maxShortText));
    getBankBButton.setTooltip (limited ("Get Bank " + letter + " from Vorsel and place it in Editor Bank B", maxShortText));

    const bool isRam = synthBank < numRamBanks;

    for (auto [button, bank] : { std::pair<juce::TextButton*, int> { &putBankAButton, 0 }, { &putBankBButton, 1 } })
    {
        button->setTooltip (isRam ? limited ("Put the Patches from " + editorBankName (bank) + " to Vorsel Bank " + letter
                                                 + "\nThis is the only Editor operation that updates Vorsel's Patches.",
                                             maxShortText)
                                  : juce::String ("Please select a Vorsel RAM Bank to enable this"));
        button->setEnabled (isRam);
    }
}

void PatchEditorPage::textEditorReturnKeyPressed (juce::TextEditor& editor)
{
    commitName (editor);
}

void PatchEditorPage::textEditorFocusLost (juce::TextEditor& editor)
{
    commitName (editor);
}

void PatchEditorPage::commitName (juce::TextEditor& editor)
{
    if (editor.getComponentID() != nameEditor.getComponentID())
        return;

    if (juce::Component::getCurrentlyFocusedComponent() != nullptr)
        juce::Component::unfocusAllComponents();

    editor.setHighlightedRegion ({});

    const auto trimmed = editor.getText().trim();
    editor.setText (trimmed, true);

    if (trimmed == patchName)
        return;

    for (int i = 0; i < patchNameLength; ++i)
        patchManager->setParameter (patchNameOffset + i, trimmed.length() > i ? (int) trimmed[i] : ' ', false);

    patchName = trimmed;
}

//==============================================================================
std::optional<PatchEditorPage::Selection> PatchEditorPage::getSelectedPatch() const
{
    if (bankListA.getLastRow() >= 0)
        return Selection { 0, bankListA.getLastRow() };

    if (bankListB.getLastRow() >= 0)
        return Selection { 1, bankListB.getLastRow() };

    return std::nullopt;
}

int PatchEditorPage::getTargetBank() const
{
    return targetBankCombo.getSelectedId() - 1;
}

void PatchEditorPage::buttonClicked (juce::Button* button)
{
    if (button == &loadBankAButton)           chooseFileToLoad (0);
    else if (button == &loadBankBButton)      chooseFileToLoad (1);
    else if (button == &saveBankAButton)      chooseFileToSave (0);
    else if (button == &saveBankBButton)      chooseFileToSave (1);
    else if (button == &getBankAButton)       askToGetBank (0);
    else if (button == &getBankBButton)       askToGetBank (1);
    else if (button == &putBankAButton)       askToPutBank (0);
    else if (button == &putBankBButton)       askToPutBank (1);
    else if (button == &initBankAButton)      askToInitialiseBank (0);
    else if (button == &initBankBButton)      askToInitialiseBank (1);
    else if (button == &deleteButton)         deleteSelectedPatch();
    else if (button == &exportButton)         exportSelectedPatch();
    else if (button == &initPatchButton)      askToInitialisePatch();
    else if (button == &commitButton)         commitSelectedPatch();
    else if (button == &syncButton)           patchManager->requestEditBuffer();
    else if (commitWriteToggle != nullptr && button == commitWriteToggle)
    {
        commitAlsoWrite = ! commitAlsoWrite;
        commitWriteToggle->setToggleState (commitAlsoWrite, juce::dontSendNotification);
    }
}

void PatchEditorPage::loadFileIntoBank (int bank, int row, const juce::File& file)
{
    patchManager->loadFromFile (bank, row, file.getFullPathName());

    auto& list = listOfBank (bank);
    list.selectRow (0);
    list.repaint();
}

void PatchEditorPage::chooseFileToLoad (int bank)
{
    juce::File chosen;

    if (Dialogs::get().browseForFileToOpen ("Choose Vorsel SysEx file (Single or Bank) to open into " + editorBankName (bank),
                                            juce::File::getCurrentWorkingDirectory(), fileChooserPattern, chosen))
        loadFileIntoBank (bank, 0, chosen);
}

void PatchEditorPage::chooseFileToSave (int bank)
{
    juce::File chosen;

    if (Dialogs::get().browseForFileToSave ("Choose a file to save " + editorBankName (bank) + " to",
                                            juce::File::getCurrentWorkingDirectory(), fileChooserPattern, true, chosen))
        patchManager->saveBankToFile (bank, chosen.getFullPathName());
}

void PatchEditorPage::exportSelectedPatch()
{
    const auto selected = getSelectedPatch();

    if (! selected)
        return;

    juce::File chosen;

    if (Dialogs::get().browseForFileToSave ("Choose a file to save the Patch to",
                                            juce::File::getCurrentWorkingDirectory(), fileChooserPattern, true, chosen))
        patchManager->savePatchToFile (selected->bank, selected->row, chosen.getFullPathName());
}

void PatchEditorPage::askToGetBank (int bank)
{
    const int synthBank = getTargetBank();
    (bank == 0 ? pendingSynthBankA : pendingSynthBankB) = synthBank;

    Dialogs::get().showOkCancelBox (juce::MessageBoxIconType::QuestionIcon,
                                    limited ("Get Patch Bank " + bankLetter (synthBank) + " from Vorsel", maxShortText),
                                    limited ("This will overwrite all the Patches in " + editorBankName (bank) + ".\n"
                                             "MIDI Out from Vorsel must be connected and selected.\n\nOK to proceed?",
                                             maxShortText),
                                    "Yes, replace " + editorBankName (bank), "Cancel", this,
                                    [this, bank, synthBank] (bool ok)
                                    {
                                        // The bank this box named, even when a later click chose another.
                                        (bank == 0 ? pendingSynthBankA : pendingSynthBankB) = synthBank;
                                        (bank == 0 ? onGetBankAConfirmed : onGetBankBConfirmed) (ok ? 1 : 0, this);
                                    });
}

void PatchEditorPage::askToPutBank (int bank)
{
    const int synthBank = getTargetBank();
    (bank == 0 ? pendingSynthBankA : pendingSynthBankB) = synthBank;
    const auto letter = bankLetter (synthBank);

    Dialogs::get().showOkCancelBox (juce::MessageBoxIconType::QuestionIcon,
                                    limited ("Put " + editorBankName (bank) + " to Vorsel Bank " + letter, maxShortText),
                                    limited ("This will overwrite ALL the Patches in Vorsel's Bank " + letter + ".\n\n"
                                             "Please confirm you want to overwrite these Patches.", maxShortText),
                                    "Yes, Overwrite Bank", "Cancel", this,
                                    [this, bank, synthBank] (bool ok)
                                    {
                                        // Only the synthesizer bank the user agreed to overwrite is written.
                                        (bank == 0 ? pendingSynthBankA : pendingSynthBankB) = synthBank;
                                        (bank == 0 ? onPutBankAConfirmed : onPutBankBConfirmed) (ok ? 1 : 0, this);
                                    });
}

void PatchEditorPage::askToInitialiseBank (int bank)
{
    Dialogs::get().showOkCancelBox (juce::MessageBoxIconType::QuestionIcon, "Initialise " + editorBankName (bank),
                                    "This will erase all the Patches in " + editorBankName (bank) + ".\n"
                                    "Saved Banks and Banks on Vorsel won't be affected.\n\nOK to proceed?",
                                    "Yes, initialise " + editorBankName (bank), "Cancel", this,
                                    [this, bank] (bool ok)
                                    {
                                        (bank == 0 ? onInitBankAConfirmed : onInitBankBConfirmed) (ok ? 1 : 0, this);
                                    });
}

void PatchEditorPage::askToInitialisePatch()
{
    Dialogs::get().showOkCancelBox (juce::MessageBoxIconType::QuestionIcon, "Initialise this Patch?",
                                    "This will set all parameters in this Patch to their defaults.\n"
                                    "Saved Patches and stored Patches on Vorsel won't be affected.\n\nOK to proceed?",
                                    "OK", "Cancel", this,
                                    [this] (bool ok) { onInitPatchConfirmed (ok ? 1 : 0, this); });
}

void PatchEditorPage::onGetBankAConfirmed (int result, PatchEditorPage* page)
{
    if (result != 0)
        page->patchManager->requestBank (0, page->pendingSynthBankA);
}

void PatchEditorPage::onGetBankBConfirmed (int result, PatchEditorPage* page)
{
    if (result != 0)
        page->patchManager->requestBank (1, page->pendingSynthBankB);
}

void PatchEditorPage::onPutBankAConfirmed (int result, PatchEditorPage* page)
{
    if (result != 0)
        page->patchManager->sendBank (0, page->pendingSynthBankA);
}

void PatchEditorPage::onPutBankBConfirmed (int result, PatchEditorPage* page)
{
    if (result != 0)
        page->patchManager->sendBank (1, page->pendingSynthBankB);
}

void PatchEditorPage::onInitBankAConfirmed (int result, PatchEditorPage* page)
{
    if (result == 0)
        return;

    page->patchManager->initialiseBank (0);
    page->bankListA.selectRow (0);
    page->bankListA.repaint();
}

void PatchEditorPage::onInitBankBConfirmed (int result, PatchEditorPage* page)
{
    if (result == 0)
        return;

    page->patchManager->initialiseBank (1);
    page->bankListB.selectRow (0);
    page->bankListB.repaint();
}

void PatchEditorPage::onInitPatchConfirmed (int result, PatchEditorPage* page)
{
    if (result != 0)
        page->patchManager->initialiseEditBuffer();
}

void PatchEditorPage::deleteSelectedPatch()
{
    if (const auto selected = getSelectedPatch())
    {
        patchManager->deletePatch (selected->bank, selected->row, ! CtrlKey::isDown());
        listOfBank (selected->bank).repaint();
    }
}

void PatchEditorPage::commitSelectedPatch()
{
    const auto selected = getSelectedPatch();

    if (! selected)
        return;

    const int synthBank = getTargetBank();

    Dialogs::ModalDialog dialog;
    dialog.icon = juce::MessageBoxIconType::QuestionIcon;
    dialog.title = "Commit Patch Changes";
    dialog.message = limited (juce::String::formatted ("Please confirm you want to commit changes to Patch %d in Editor Bank %c",
                                                       selected->row, (char) ('A' + selected->bank)),
                              maxCommitMessage);
    dialog.buttons = { { "Commit Changes", 1, juce::KeyPress (juce::KeyPress::returnKey), commitButtonCentre },
                       { "Cancel", 0, juce::KeyPress (juce::KeyPress::escapeKey), cancelButtonCentre } };
    dialog.size = juce::Point<int> (commitDialogWidth, commitDialogHeight);

    auto label = std::make_unique<juce::Label>();
    std::unique_ptr<juce::ToggleButton> toggle;

    if (synthBank < numRamBanks)
    {
        label->setBounds (writeOptionLabelBounds);
        label->setText (juce::String::formatted ("Select to also write Patch to Vorsel Patch %c-%d",
                                                 (char) ('A' + synthBank), selected->row),
                        juce::dontSendNotification);

        toggle = std::make_unique<juce::ToggleButton>();
        toggle->setBounds (writeOptionToggleBounds);
        toggle->addListener (this);
        commitWriteToggle = toggle.get();
        dialog.extraComponents.push_back (toggle.get());
    }
    else
    {
        label->setBounds (romBankLabelBounds);
        label->setText ("Editor can't save this Patch to Vorsel as you\nhave a ROM Bank selected.",
                        juce::dontSendNotification);
    }

    dialog.extraComponents.push_back (label.get());
    commitAlsoWrite = false;

    const int result = Dialogs::get().runModalDialog (dialog);

    if (toggle != nullptr)
    {
        toggle->removeListener (this);
        commitWriteToggle = nullptr;
    }

    if (result == 0)
        return;

    patchManager->commitEditBuffer (selected->bank, selected->row);
    listOfBank (selected->bank).repaint();

    if (commitAlsoWrite)
        patchManager->sendEditBufferTo (synthBank, selected->row);
}
