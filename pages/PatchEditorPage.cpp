/*
 * Builds the patch page. On the right are voice controls bound through ParameterBindings to patch
 * parameters; on the left are two PatchBankList sides with load, save, get, put and initialise
 * buttons, plus page-wide delete, export, initialise, commit and sync commands. The constructor
 * registers the page as the manager's patchPage, and the manager shows values through
 * setParameterDisplay. User edits return through write, commitName and comboBoxChanged to
 * PatchManager::setParameter. The voice mode is derived from three cached bytes, and
 * updateVoiceModeDisplay recomputes it along with the enabled controls and the picture.
 * Confirmation boxes answer asynchronously: get and put store the synthesizer bank in the side's
 * pendingSynthBank, and the matching on...Confirmed handler reads it. Commit instead runs a modal
 * dialog whose write toggle is handled in buttonClicked.
 */
#include "pages/PatchEditorPage.h"

#include "BinaryData.h"
#include "library/Dialogs.h"
#include "library/PatchManager.h"
#include "pages/CtrlKey.h"
#include "pages/ValueNameTables.h"

namespace
{
    // The voice mode stands for three bytes, written in this order; choosing monophonic play
    // switches the arpeggiator off first.
    constexpr int hypersawParameter = 4;
    constexpr int dualModeParameter = 5;
    constexpr int dualFilterModeParameter = 51;
    // write sets this to 0 before any non-zero key mode.
    constexpr int arpeggiatorOnParameter = 11;
    constexpr int keyModeParameter = 19;

    // The selectors of parameters number their items from 1.
    constexpr int firstSelectorItemId = 1;

    // setParameterDisplay ignores parameters outside 2 to patchRecordSize - 1.
    constexpr int firstShownParameter = 2;
    constexpr int lastShownParameter = patchRecordSize - 1;

    /** The three voice-structure bytes (4, 5, 51) of each voice mode. */
    struct VoiceStructure { int hypersaw, dual, dualFilter; };
    // Row i belongs to the voice mode combo's item id i + 1. For example, item 3 gives { 0, 1, 1
    // }: no hypersaw, dual on, dual filter on.
    constexpr VoiceStructure voiceStructures[] = { { 0, 0, 0 }, { 0, 1, 0 }, { 0, 1, 1 }, { 1, 0, 0 }, { 1, 1, 0 } };

    // Used by the load, save and export file choosers alike.
    const char* const fileChooserPattern = "*.syx";

    /** Texts of the get and put boxes and tooltips fit in this many characters. */
    constexpr int maxShortText = 127;
    constexpr int maxCommitMessage = 255;

    // Text shorter than maxLength comes back unchanged.
    juce::String limited (const juce::String& text, int maxLength)
    {
        return text.substring (0, maxLength);
    }

    // Bank 0 gives "A" and bank 1 gives "B"; synthesizer banks continue the alphabet.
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
    // The centres of the commit dialog's two buttons.
    const juce::Point<int> commitButtonCentre { 202, 168 };
    const juce::Point<int> cancelButtonCentre { 332, 168 };
    // The labels stay inside the 520-pixel window, below the message as the framework wraps
    // it into two lines; the ROM bank text has two lines of its own.
    const juce::Rectangle<int> writeOptionLabelBounds { 152, 104, 360, 22 };
    // The toggle sits just left of its label; the ROM text takes the toggle's place, starting at x
    // 126.
    const juce::Rectangle<int> writeOptionToggleBounds { 126, 104, 22, 24 };
    const juce::Rectangle<int> romBankLabelBounds { 126, 104, 380, 36 };

    // The page's layout: the patch management side on the left, the voice side on the right.
    constexpr int pageHeight = 720;
    const juce::Rectangle<int> voiceFrameBounds { 470, 0, 792, 248 };
    const juce::Rectangle<int> voicePictureBounds { 482, 20, 480, 128 };
    const juce::Rectangle<int> moduleHeadingBounds { 470, 250, 792, 22 };

    /** The voice mode, key mode and aux oscillator mode selectors, one below the other, each
        under its caption. */
    constexpr int selectorX = 974, selectorWidth = 276, selectorHeight = 24, selectorCaptionHeight = 20;
    // Each caption starts 22 pixels above its selector and is 20 high. The voice mode caption
    // therefore spans y 18 to 38, and the box starts at 40.
    constexpr int voiceModeY = 40, keyModeY = 96, auxOscModeY = 152, selectorCaptionAbove = 22;

    /** The five voice sliders in a row right under the picture, captions below them, so that
        two-line captions end inside the box. */
    constexpr int voiceSliderX = 482, voiceSliderStep = 92, voiceSliderY = 148;
    // Column c sits at x 482 + 92c, so column 4 is at 850. Captions start at 148 + 64 = 212 and
    // end at 244, inside the frame that ends at 248.
    constexpr int voiceSliderWidth = 84, voiceSliderHeight = 64, voiceCaptionHeight = 32;

    /** The command buttons stand in four columns; bank B's columns lie one bank step right of
        bank A's. */
    constexpr int commandColumnX[] = { 8, 122, 240, 354 };
    constexpr int commandWidth = 110, commandHeight = 20;
    constexpr int editBufferRowY = 52, loadSaveRowY = 74, getPutRowY = 96;
    constexpr int bankCaptionY = 116, bankCaptionWidth = 224, bankCaptionHeight = 18;
    constexpr int listX[] = { 0, 232 };

    const juce::Rectangle<int> targetBankCaptionBounds { 8, 6, 150, 22 };
    const juce::Rectangle<int> targetBankComboBounds { 160, 6, 150, 22 };
    const juce::Rectangle<int> nameCaptionBounds { 8, 30, 150, 22 };
    const juce::Rectangle<int> nameEditorBounds { 160, 30, 180, 22 };
    const juce::Rectangle<int> categoryComboBounds { 344, 30, 120, 22 };

    constexpr int listTop = 132;
    constexpr int listWidth = 240;
    // A list's height is the page height less 160. At 720 that is 560, so the list runs from 132
    // to 692, where the bottom buttons start (720 - 28).
    constexpr int listBMargin = 160;
    constexpr int bottomButtonsFromBottom = 28;
    constexpr int bottomButtonHeight = 20;
    constexpr int initBankButtonX[] = { 8, 280 };
    constexpr int initBankButtonWidth = 184;
    constexpr int deleteButtonX = 198, deleteButtonWidth = 76;
    // The module area is the page height less 282 high: 438 at 720, so it runs from 274 to 712.
    constexpr int moduleAreaX = 470, moduleAreaY = 274, moduleAreaWidth = 792, moduleAreaMargin = 282;
}

//==============================================================================
PatchEditorPage::PatchEditorPage (PatchManager* patchManagerToUse)
    : moduleArea (std::make_unique<juce::Component>()),
      patchManager (patchManagerToUse),
      bindings ([this] (int parameter, int value) { write (parameter, value); }),
      bankA (patchManagerToUse, 0, this),
      bankB (patchManagerToUse, 1, this)
{
    // Added first, so every control added later lies above it in z-order.
    addAndMakeVisible (*moduleArea);

    groupBox.setText ("Voice Control & Patch Management");
    groupBox.setBounds (voiceFrameBounds);
    addAndMakeVisible (groupBox);

    voicePicture.setImagePlacement (juce::RectanglePlacement::centred);
    voicePicture.setBounds (voicePictureBounds);
    addAndMakeVisible (voicePicture);

    // Items are numbered from id 1, and the caption is placed above the box.
    const auto setUpSelector = [this] (juce::ComboBox& box, const juce::StringArray& items, juce::Label& caption,
                                       const juce::String& text, int y)
    {
        box.addItemList (items, firstSelectorItemId);
        box.setBounds (selectorX, y, selectorWidth, selectorHeight);
        addAndMakeVisible (box);
        setUpCaption (caption, text);
        caption.setBounds (selectorX, y - selectorCaptionAbove, selectorWidth, selectorCaptionHeight);
    };

    setUpSelector (voiceModeCombo, { "Wavetable", "Dual Mode Wavetable", "Dual Filters Wavetable", "Hypersaw (6-osc)",
                                     "Dual Mode Hypersaw (12-osc)" },
                   voiceModeCaption, "Voice Mode", voiceModeY);
    // Only the page listens to this combo, because one choice writes three bytes.
    voiceModeCombo.addListener (this);

    setUpCaption (moduleHeading, "Vorsel Module Configuration");
    moduleHeading.setBounds (moduleHeadingBounds);

    // Each parameter number indexes parameterMinimums and parameterMaximums; the array position
    // sets the column.
    const struct { juce::Slider& slider; juce::Label& caption; int parameter; const char* text; } voiceSliders[]
    {
        { param2Slider,   param2Caption,   2,   "Patch\nLevel" },
        { param3Slider,   param3Caption,   3,   "Portamento" },
        { param6Slider,   param6Caption,   6,   "Bend\nRange" },
        { param8Slider,   param8Caption,   8,   "Panorama" },
        { param179Slider, param179Caption, 179, "Dual Mode\nDetune" },
    };

    for (int column = 0; column < (int) std::size (voiceSliders); ++column)
    {
        const auto& row = voiceSliders[column];
        setUpSlider (row.slider, row.caption, row.parameter, row.text, column);
    }

    setUpSelector (keyModeCombo, { "Polyphonic Play", "Monophonic Play" }, keyModeCaption, "Key Mode", keyModeY);
    setUpSelector (auxOscModeCombo, { "Noise Generator", "Wavetable Ring Modulator" }, auxOscModeCaption,
                   "Aux Oscillator Mode", auxOscModeY);

    setUpCaption (nameCaption, "Patch Name & Category");
    nameCaption.setBounds (nameCaptionBounds);

    setUpBankSide (0);
    setUpBankSide (1);
    setUpButton (deleteButton, "Delete", "Delete Patch - hold CTRL to delete and remove Patch");

    // Item ids are bank + 1, and getTargetBank subtracts the 1 again. Banks below numRamBanks are
    // labelled RAM.
    for (int bank = 0; bank < numSynthBanks; ++bank)
        // The memory's name is appended, not formatted with %s: on Windows formatted() reads a
        // %s argument as wide characters.
        targetBankCombo.addItem (limited (juce::String::formatted ("Bank %c\t(", (char) ('A' + bank))
                                              + (bank < numRamBanks ? "RAM" : "Flash ROM") + ")",
                                          maxShortText),
                                 bank + 1);

    targetBankCombo.setTooltip ("Select the Vorsel Patch Bank for Get/Put operations\n"
                                "You can Get any Bank but only Put to RAM Banks.");
    targetBankCombo.setBounds (targetBankComboBounds);
    targetBankCombo.addListener (this);
    addAndMakeVisible (targetBankCombo);
    setUpCaption (targetBankCaption, "Target Synth Patch Bank");
    targetBankCaption.setBounds (targetBankCaptionBounds);

    setUpButton (exportButton, "Export Patch", "Export Selected Patch and Save to HDD");
    exportButton.setBounds (commandColumnX[3], editBufferRowY, commandWidth, commandHeight);

    nameEditor.setComponentID ("patchName");
    // Allows at most patchNameLength characters, all printable ASCII, so each maps to one byte in
    // commitName.
    nameEditor.setInputRestrictions (patchNameLength,
                                     " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`"
                                     "abcdefghijklmnopqrstuvwxyz{|}~");
    nameEditor.setTooltip ("Set the Patch Name here, hit return to complete.\n"
                           "A Patch Name can be up to 22 characters long.");
    nameEditor.setBounds (nameEditorBounds);
    nameEditor.addListener (this);
    addAndMakeVisible (nameEditor);

    // Ids start at 1, to match the selector binding below.
    for (int i = 0; i < numPatchCategoryNames; ++i)
        categoryCombo.addItem (patchCategoryNames[i], i + 1);

    categoryCombo.setTooltip ("Assign a category to the Patch here.\nYou can filter by category on Vorsel.");
    categoryCombo.setBounds (categoryComboBounds);
    addAndMakeVisible (categoryCombo);

    const struct { juce::ComboBox& selector; int parameter; } parameterSelectors[]
    {
        { keyModeCombo,    keyModeParameter },
        { auxOscModeCombo, 34 },
        { categoryCombo,   patchCategoryParameter },
    };

    // Bound by item id with a first id of 1, so value 0 shows item 1. Monophonic Play, item 2,
    // writes key mode 1.
    for (const auto& row : parameterSelectors)
        bindings.addSelector (row.selector, row.parameter, firstSelectorItemId);

    setUpButton (initPatchButton, "Initialise Patch",
                 "Sets all Patch parameters to their defaults.\nUse this for creating a new Patch from scratch.");
    initPatchButton.setBounds (commandColumnX[0], editBufferRowY, commandWidth, commandHeight);
    setUpButton (commitButton, "Commit Changes",
                 "Commits changes to the currently selected Patch. This doesn't\nneed to be the original Patch.\n"
                 "Optionally, writes Patch to Vorsel.");
    commitButton.setBounds (commandColumnX[1], editBufferRowY, commandWidth, commandHeight);
    // Matches the edit buffer's state when the page is built; setCommitButtonEnabled keeps it
    // current afterwards.
    commitButton.setEnabled (patchManager->isEditBufferDirty());
    setUpButton (syncButton, "Sync from Synth", "Fetches the current Edit Buffer from Vorsel");
    syncButton.setBounds (commandColumnX[2], editBufferRowY, commandWidth, commandHeight);

    // A synchronous notification, so comboBoxChanged calls showTargetBank (0) now and sets the
    // get/put tooltips and the put button's enabled state.
    targetBankCombo.setSelectedId (1, juce::sendNotificationSync);
    showVoiceModeChoice();
    // Derives voiceMode, the enabled controls and the picture from the three cached bytes.
    updateVoiceModeDisplay();

    // The width is 470 + 792 = 1262, where the module area ends.
    setSize (moduleAreaX + moduleAreaWidth, pageHeight);

    // From here on the manager can call the page back, for example setParameterDisplay.
    patchManager->patchPage = this;
}

PatchEditorPage::~PatchEditorPage()
{
    // Another page may have registered since; only this page's own registration is cleared.
    if (patchManager->patchPage == this)
        patchManager->patchPage = nullptr;

    // The module area is destroyed here, while the rest of the page still exists.
    moduleArea.reset();
}

//==============================================================================
void PatchEditorPage::setUpCaption (juce::Label& caption, const juce::String& text)
{
    caption.setText (text, juce::dontSendNotification);
    caption.setJustificationType (juce::Justification::centred);
    addAndMakeVisible (caption);
}

void PatchEditorPage::setUpSlider (juce::Slider& slider, juce::Label& caption, int parameter, const juce::String& text,
                                   int column)
{
    const int x = voiceSliderX + voiceSliderStep * column;

    slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    slider.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 60, 18);
    // Whole steps between the parameter's own limits.
    slider.setRange (parameterMinimums[(size_t) parameter], parameterMaximums[(size_t) parameter], 1.0);
    slider.setBounds (x, voiceSliderY, voiceSliderWidth, voiceSliderHeight);
    addAndMakeVisible (slider);
    // A default offset of 0 and one step per unit, so the slider's value is the parameter value
    // itself.
    bindings.addSlider (slider, parameter);

    setUpCaption (caption, text);
    caption.setBounds (x, voiceSliderY + voiceSliderHeight, voiceSliderWidth, voiceCaptionHeight);
}

void PatchEditorPage::setUpBankSide (int bank)
{
    auto& side = sideOf (bank);
    const auto name = editorBankName (bank);
    // Bank 0 gets columns 8 and 122; bank 1 gets 240 and 354.
    const int left = commandColumnX[2 * bank], right = commandColumnX[2 * bank + 1];

    setUpCaption (side.caption, "Editor Patch Bank " + bankLetter (bank));
    side.caption.setBounds (left, bankCaptionY, bankCaptionWidth, bankCaptionHeight);

    // The ID "1" is what makes PatchBankList take bank B as its selectionBank.
    side.list.setComponentID (juce::String (bank));
    // Both lists are members of the page, so the other list exists even while bank 0 is being set
    // up.
    side.list.setOtherList (&listOfBank (1 - bank));
    addAndMakeVisible (side.list);

    setUpButton (side.load, "Load Patch Bank", "Load a Bank of Patches into " + name);
    side.load.setBounds (left, loadSaveRowY, commandWidth, commandHeight);
    setUpButton (side.save, "Save " + name, "Save all Patches from " + name);
    side.save.setBounds (right, loadSaveRowY, commandWidth, commandHeight);
    // The get and put tooltips name the target bank, so showTargetBank sets them.
    setUpButton (side.get, "Get Bank from Vorsel");
    side.get.setBounds (left, getPutRowY, commandWidth, commandHeight);
    setUpButton (side.put, "Put Bank to Vorsel");
    side.put.setBounds (right, getPutRowY, commandWidth, commandHeight);
    // No bounds here: resized places this button at the bottom of the page.
    setUpButton (side.initialise, "Initialise " + name, "Set all the Patches in " + name + " to Init Patch");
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
    // At a height of 720 this gives lists 560 high, buttons at y 692 and a module area 438 high; a
    // short page clamps the heights at 0.
    const int listHeight = juce::jmax (0, h - listBMargin);
    const int buttonY = h - bottomButtonsFromBottom;

    for (int bank = 0; bank < 2; ++bank)
    {
        auto& side = sideOf (bank);
        side.list.setBounds (listX[bank], listTop, listWidth, listHeight);
        side.initialise.setBounds (initBankButtonX[bank], buttonY, initBankButtonWidth, bottomButtonHeight);
    }

    deleteButton.setBounds (deleteButtonX, buttonY, deleteButtonWidth, bottomButtonHeight);
    moduleArea->setBounds (moduleAreaX, moduleAreaY, moduleAreaWidth, juce::jmax (0, h - moduleAreaMargin));
}

//==============================================================================
void PatchEditorPage::setParameterDisplay (int parameter, int value)
{
    // Bytes 0 and 1 and anything beyond the record are not shown.
    if (parameter < firstShownParameter || parameter > lastShownParameter)
        return;

    if (parameter >= patchNameOffset)
    {
        // Each name byte updates its character in the cache, and the whole name is rebuilt from
        // it; only the low 8 bits count.
        nameChars[parameter - patchNameOffset] = (char) (value & 0xFF);

        // One character per byte; a zero byte ends the name.
        juce::String name;

        for (auto* c = nameChars; *c != 0; ++c)
            name += juce::String::charToString ((juce::juce_wchar) (juce::uint8) *c);

        // commitName pads the name with spaces. Trimming makes patchName match the trimmed editor
        // text, so an unchanged name is not written again.
        patchName = name.trim();
        // No change message, so this does not reach commitName.
        nameEditor.setText (patchName, false);
        return;
    }

    // Bindings show without notification, so a shown value is never written back.
    bindings.show (parameter, value);

    switch (parameter)
    {
        case hypersawParameter:
        case dualModeParameter:
        case dualFilterModeParameter:
            (parameter == hypersawParameter ? hypersawMode
                                            : parameter == dualModeParameter ? dualMode : dualFilterMode) = value;
            updateVoiceModeDisplay();
            showVoiceModeChoice();
            break;

        default:
            break;
    }
}

void PatchEditorPage::showVoiceModeChoice()
{
    // No notification, so comboBoxChanged does not write the three bytes back.
    voiceModeCombo.setSelectedId (voiceMode + 1, juce::dontSendNotification);
}

void PatchEditorPage::setCommitButtonEnabled (bool shouldBeEnabled)
{
    commitButton.setEnabled (shouldBeEnabled);
}

void PatchEditorPage::showPolyphonicKeyMode()
{
    // Shows value 0 on the key mode selector without writing it.
    bindings.show (keyModeParameter, 0);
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
        // Covers wavetable and any value no other case names.
        default:            return juce::ImageCache::getFromMemory (BinaryData::ModeSpriteSingleModeWave_png,
                                                                    BinaryData::ModeSpriteSingleModeWave_pngSize);
    }
}

void PatchEditorPage::updateVoiceModeDisplay()
{
    const int h = hypersawMode, d = dualMode, f = dualFilterMode;

    // Hypersaw 1 disables the aux oscillator, the slider of parameter 8 needs a dual mode, and
    // that of parameter 179 needs dual without hypersaw.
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
void PatchEditorPage::comboBoxChanged (juce::ComboBox* comboBox)
{
    const int id = comboBox->getSelectedId();

    // The key mode, aux oscillator and category combos are handled by the bindings; only these two
    // reach the page.
    if (comboBox == &voiceModeCombo)
    {
        // An id of 0 (no item) or one out of range leaves the cached bytes as they were, but they
        // are still written.
        if (juce::isPositiveAndBelow (id - 1, (int) numVoiceModes))
        {
            const auto& structure = voiceStructures[id - 1];
            hypersawMode = structure.hypersaw;
            dualMode = structure.dual;
            dualFilterMode = structure.dualFilter;
            voicePicture.setImage (getVoiceModeImage (id - 1));
        }

        // The bytes are written in the order 4, 5, 51.
        patchManager->setParameter (hypersawParameter, hypersawMode, false);
        patchManager->setParameter (dualModeParameter, dualMode, false);
        patchManager->setParameter (dualFilterModeParameter, dualFilterMode, false);
        updateVoiceModeDisplay();
    }
    else if (comboBox == &targetBankCombo)
    {
        // The id less 1 is the synthesizer bank; tooltips and the put button follow it.
        showTargetBank (id - 1);
    }
}

void PatchEditorPage::write (int parameter, int value)
{
    // Monophonic play and the arpeggiator exclude each other.
    if (parameter == keyModeParameter && value != 0)
        patchManager->setParameter (arpeggiatorOnParameter, 0, false);

    // For example, choosing Monophonic Play first writes 0 to parameter 11, then 1 to parameter
    // 19.
    patchManager->setParameter (parameter, value, false);
}

void PatchEditorPage::showTargetBank (int synthBank)
{
    const auto letter = bankLetter (synthBank);

    // Only RAM banks can receive a put; the put buttons of both sides are disabled otherwise.
    const bool isRam = synthBank < numRamBanks;

    for (int bank = 0; bank < 2; ++bank)
    {
        auto& side = sideOf (bank);
        side.get.setTooltip (limited ("Get Bank " + letter + " from Vorsel and place it in " + editorBankName (bank),
                                      maxShortText));
        side.put.setTooltip (isRam ? limited ("Put the Patches from " + editorBankName (bank) + " to Vorsel Bank " + letter
                                                  + "\nThis is the only Editor operation that updates Vorsel's Patches.",
                                              maxShortText)
                                   : juce::String ("Please select a Vorsel RAM Bank to enable this"));
        side.put.setEnabled (isRam);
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
    // Only the name editor commits a name.
    if (editor.getComponentID() != nameEditor.getComponentID())
        return;

    // The return key also takes focus away from the editor.
    if (juce::Component::getCurrentlyFocusedComponent() != nullptr)
        juce::Component::unfocusAllComponents();

    editor.setHighlightedRegion ({});

    const auto trimmed = editor.getText().trim();
    // The editor shows the trimmed text, and the change is announced.
    editor.setText (trimmed, true);

    // An unchanged name writes nothing.
    if (trimmed == patchName)
        return;

    // Every name byte is written: "Pad" gives 'P', 'a', 'd', and the rest are spaces.
    for (int i = 0; i < patchNameLength; ++i)
        patchManager->setParameter (patchNameOffset + i, trimmed.length() > i ? (int) trimmed[i] : ' ', false);

    patchName = trimmed;
}

//==============================================================================
std::optional<PatchEditorPage::Selection> PatchEditorPage::getSelectedPatch() const
{
    // Bank A's row wins if both lists remember one; a user's selection in one list clears the
    // other.
    for (const auto* side : { &bankA, &bankB })
        if (const int row = side->list.getLastRow(); row >= 0)
            return Selection { side == &bankA ? 0 : 1, row };

    return std::nullopt;
}

int PatchEditorPage::getTargetBank() const
{
    // -1 while the combo has no item selected.
    return targetBankCombo.getSelectedId() - 1;
}

void PatchEditorPage::buttonClicked (juce::Button* button)
{
    for (int bank = 0; bank < 2; ++bank)
    {
        auto& side = sideOf (bank);

        // A side's own buttons are checked first; continue moves on to the next side, and a
        // handled click returns.
        if (button == &side.load)            chooseFileToLoad (bank);
        else if (button == &side.save)       chooseFileToSave (bank);
        else if (button == &side.get)        askToGetBank (bank);
        else if (button == &side.put)        askToPutBank (bank);
        else if (button == &side.initialise) askToInitialiseBank (bank);
        else continue;

        return;
    }

    if (button == &deleteButton)              deleteSelectedPatch();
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
    // Row 0 is selected whatever row was loaded into; a file drop then selects its own row.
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

    // With no remembered row in either list, export does nothing.
    if (! selected)
        return;

    juce::File chosen;

    if (Dialogs::get().browseForFileToSave ("Choose a file to save the Patch to",
                                            juce::File::getCurrentWorkingDirectory(), fileChooserPattern, true, chosen))
        patchManager->savePatchToFile (selected->bank, selected->row, chosen.getFullPathName());
}

void PatchEditorPage::askToGetBank (int bank)
{
    // The target bank is read when the button is clicked.
    const int synthBank = getTargetBank();
    sideOf (bank).pendingSynthBank = synthBank;

    Dialogs::get().showOkCancelBox (juce::MessageBoxIconType::QuestionIcon,
                                    limited ("Get Patch Bank " + bankLetter (synthBank) + " from Vorsel", maxShortText),
                                    limited ("This will overwrite all the Patches in " + editorBankName (bank) + ".\n"
                                             "MIDI Out from Vorsel must be connected and selected.\n\nOK to proceed?",
                                             maxShortText),
                                    "Yes, replace " + editorBankName (bank), "Cancel", this,
                                    [this, bank, synthBank] (bool ok)
                                    {
                                        // The bank this box named, even when a later click chose another.
                                        sideOf (bank).pendingSynthBank = synthBank;
                                        onGetBankConfirmed (bank, ok ? 1 : 0);
                                    });
}

void PatchEditorPage::askToPutBank (int bank)
{
    const int synthBank = getTargetBank();
    sideOf (bank).pendingSynthBank = synthBank;
    const auto letter = bankLetter (synthBank);

    Dialogs::get().showOkCancelBox (juce::MessageBoxIconType::QuestionIcon,
                                    limited ("Put " + editorBankName (bank) + " to Vorsel Bank " + letter, maxShortText),
                                    limited ("This will overwrite ALL the Patches in Vorsel's Bank " + letter + ".\n\n"
                                             "Please confirm you want to overwrite these Patches.", maxShortText),
                                    "Yes, Overwrite Bank", "Cancel", this,
                                    [this, bank, synthBank] (bool ok)
                                    {
                                        // Only the synthesizer bank the user agreed to overwrite is written.
                                        sideOf (bank).pendingSynthBank = synthBank;
                                        onPutBankConfirmed (bank, ok ? 1 : 0);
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
                                        onInitBankConfirmed (bank, ok ? 1 : 0);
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

void PatchEditorPage::onGetBankConfirmed (int bank, int result)
{
    // Cancel (0) does nothing; OK fetches into this side from the bank stored for it.
    if (result != 0)
        patchManager->requestBank (bank, sideOf (bank).pendingSynthBank);
}

void PatchEditorPage::onPutBankConfirmed (int bank, int result)
{
    if (result != 0)
        patchManager->sendBank (bank, sideOf (bank).pendingSynthBank);
}

void PatchEditorPage::onInitBankConfirmed (int bank, int result)
{
    if (result == 0)
        return;

    patchManager->initialiseBank (bank);
    // Row 0 becomes the selection after initialising.
    listOfBank (bank).selectRow (0);
    listOfBank (bank).repaint();
}

// Fixed-bank forwarders in the same result-first form as the static answer handlers.
void PatchEditorPage::onGetBankAConfirmed (int result, PatchEditorPage* page)  { page->onGetBankConfirmed (0, result); }
void PatchEditorPage::onGetBankBConfirmed (int result, PatchEditorPage* page)  { page->onGetBankConfirmed (1, result); }
void PatchEditorPage::onPutBankAConfirmed (int result, PatchEditorPage* page)  { page->onPutBankConfirmed (0, result); }
void PatchEditorPage::onPutBankBConfirmed (int result, PatchEditorPage* page)  { page->onPutBankConfirmed (1, result); }
void PatchEditorPage::onInitBankAConfirmed (int result, PatchEditorPage* page) { page->onInitBankConfirmed (0, result); }
void PatchEditorPage::onInitBankBConfirmed (int result, PatchEditorPage* page) { page->onInitBankConfirmed (1, result); }

void PatchEditorPage::onInitPatchConfirmed (int result, PatchEditorPage* page)
{
    if (result != 0)
        page->patchManager->initialiseEditBuffer();
}

void PatchEditorPage::deleteSelectedPatch()
{
    if (const auto selected = getSelectedPatch())
    {
        // The last argument is true unless Ctrl is held, which the button's tooltip describes as
        // also removing the patch.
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
    // Return answers Commit (1) and Escape answers Cancel (0).
    dialog.buttons = { { "Commit Changes", 1, juce::KeyPress (juce::KeyPress::returnKey), commitButtonCentre },
                       { "Cancel", 0, juce::KeyPress (juce::KeyPress::escapeKey), cancelButtonCentre } };
    dialog.size = juce::Point<int> (commitDialogWidth, commitDialogHeight);

    // The dialog gets raw pointers; these unique_ptrs keep the label and toggle alive until the
    // function returns, after the modal run.
    auto label = std::make_unique<juce::Label>();
    std::unique_ptr<juce::ToggleButton> toggle;

    // A RAM target offers the write toggle; a ROM target only shows why it cannot.
    if (synthBank < numRamBanks)
    {
        label->setBounds (writeOptionLabelBounds);
        label->setText (juce::String::formatted ("Select to also write Patch to Vorsel Patch %c-%d",
                                                 (char) ('A' + synthBank), selected->row),
                        juce::dontSendNotification);

        toggle = std::make_unique<juce::ToggleButton>();
        toggle->setBounds (writeOptionToggleBounds);
        toggle->addListener (this);
        // Lets buttonClicked recognise the toggle while the dialog runs.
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
    // Each commit starts with the write option off.
    commitAlsoWrite = false;

    // Blocks until the user answers; clicks on the toggle meanwhile flip commitAlsoWrite.
    const int result = Dialogs::get().runModalDialog (dialog);

    // The toggle is unhooked before it is destroyed at return, so buttonClicked keeps no pointer
    // to it.
    if (toggle != nullptr)
    {
        toggle->removeListener (this);
        commitWriteToggle = nullptr;
    }

    if (result == 0)
        return;

    patchManager->commitEditBuffer (selected->bank, selected->row);
    listOfBank (selected->bank).repaint();

    // For example, row 5 of editor bank B with target bank C (a RAM bank) is committed to B/5 and
    // then sent as C-5.
    if (commitAlsoWrite)
        patchManager->sendEditBufferTo (synthBank, selected->row);
}
