#pragma once

#include "library/PatchPageDisplay.h"
#include "pages/PatchBankList.h"
#include "pages/ParameterBindings.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <optional>

class PatchManager;

/** Voice control and patch management. The voice side shows and edits the patch being
    edited: voice mode with a picture of the voice structure, key mode, aux oscillator mode,
    five sliders, name and category. The management side holds the two editor banks as bank
    lists, the target synthesizer bank, and the commands that load, save, get, put and
    initialise banks, delete and export the selected patch, initialise, commit and fetch the
    edit buffer.

    Values are shown as they are stored, without the clamp of the parameter pages. The page
    stands in PatchManager's patch page slot for its whole life. */
class PatchEditorPage : public juce::Component,
                        public PatchPageDisplay,
                        private juce::Button::Listener,
                        private juce::TextEditor::Listener,
                        private juce::ComboBox::Listener
{
public:
    explicit PatchEditorPage (PatchManager* patchManager);
    ~PatchEditorPage() override;

    //==============================================================================
    void setParameterDisplay (int parameter, int value) override;
    void setCommitButtonEnabled (bool shouldBeEnabled) override;
    void showPolyphonicKeyMode() override;
    void repaintBankList (int bank) override;

    /** Enables the controls that the voice mode uses and shows its picture. */
    void updateVoiceModeDisplay();

    /** Reads a single-patch or bank file into an editor bank (a single patch into row) and
        selects the list's first row. */
    void loadFileIntoBank (int bank, int row, const juce::File& file);

    //==============================================================================
    void lookAndFeelChanged() override {}
    void resized() override;

    //==============================================================================
    /** Answers of the confirmation boxes; each does nothing for Cancel (0). */
    static void onGetBankAConfirmed (int result, PatchEditorPage* page);
    static void onGetBankBConfirmed (int result, PatchEditorPage* page);
    static void onPutBankAConfirmed (int result, PatchEditorPage* page);
    static void onPutBankBConfirmed (int result, PatchEditorPage* page);
    static void onInitBankAConfirmed (int result, PatchEditorPage* page);
    static void onInitBankBConfirmed (int result, PatchEditorPage* page);
    static void onInitPatchConfirmed (int result, PatchEditorPage* page);

    //==============================================================================
    /** Voice modes, in the order of the voice-mode selector's items. */
    enum VoiceMode { wavetable, dualWavetable, dualFilters, hypersaw, dualHypersaw, numVoiceModes };

    /** Synthesizer banks offered as targets; the first ones are RAM, the rest Flash ROM. */
    static constexpr int numSynthBanks = 16;
    static constexpr int numRamBanks = 7;

    int getVoiceMode() const noexcept { return voiceMode; }
    const juce::String& getPatchName() const noexcept { return patchName; }
    bool getCommitAlsoWrite() const noexcept { return commitAlsoWrite; }

    /** The picture of a voice mode, as the voice picture shows it. */
    static juce::Image getVoiceModeImage (int mode);

    /** The controls, for tests. */
    juce::ImageComponent& getVoicePicture() noexcept { return voicePicture; }
    juce::ComboBox& getVoiceModeCombo() noexcept { return voiceModeCombo; }
    juce::Slider& getParam2Slider() noexcept { return param2Slider; }
    juce::Slider& getParam3Slider() noexcept { return param3Slider; }
    juce::Slider& getParam6Slider() noexcept { return param6Slider; }
    juce::Slider& getParam8Slider() noexcept { return param8Slider; }
    juce::Slider& getParam179Slider() noexcept { return param179Slider; }
    juce::Label& getParam8Caption() noexcept { return param8Caption; }
    juce::Label& getParam179Caption() noexcept { return param179Caption; }
    juce::ComboBox& getKeyModeCombo() noexcept { return keyModeCombo; }
    juce::ComboBox& getAuxOscModeCombo() noexcept { return auxOscModeCombo; }
    juce::Label& getAuxOscModeCaption() noexcept { return auxOscModeCaption; }
    PatchBankList& getBankListA() noexcept { return bankA.list; }
    PatchBankList& getBankListB() noexcept { return bankB.list; }
    juce::TextButton& getLoadBankAButton() noexcept { return bankA.load; }
    juce::TextButton& getSaveBankAButton() noexcept { return bankA.save; }
    juce::TextButton& getGetBankAButton() noexcept { return bankA.get; }
    juce::TextButton& getPutBankAButton() noexcept { return bankA.put; }
    juce::TextButton& getInitBankAButton() noexcept { return bankA.initialise; }
    juce::TextButton& getDeleteButton() noexcept { return deleteButton; }
    juce::TextButton& getLoadBankBButton() noexcept { return bankB.load; }
    juce::TextButton& getSaveBankBButton() noexcept { return bankB.save; }
    juce::TextButton& getGetBankBButton() noexcept { return bankB.get; }
    juce::TextButton& getPutBankBButton() noexcept { return bankB.put; }
    juce::TextButton& getInitBankBButton() noexcept { return bankB.initialise; }
    juce::ComboBox& getTargetBankCombo() noexcept { return targetBankCombo; }
    juce::TextButton& getExportButton() noexcept { return exportButton; }
    juce::TextEditor& getNameEditor() noexcept { return nameEditor; }
    juce::ComboBox& getCategoryCombo() noexcept { return categoryCombo; }
    juce::TextButton& getInitPatchButton() noexcept { return initPatchButton; }
    juce::TextButton& getCommitButton() noexcept { return commitButton; }
    juce::TextButton& getSyncButton() noexcept { return syncButton; }
    juce::Component* getModuleArea() noexcept { return moduleArea.get(); }

private:
    void buttonClicked (juce::Button* button) override;
    void textEditorReturnKeyPressed (juce::TextEditor& editor) override;
    void textEditorFocusLost (juce::TextEditor& editor) override;
    void comboBoxChanged (juce::ComboBox* comboBox) override;

    /** The selected patch of the bank lists: list A's row first, else list B's. */
    struct Selection { int bank, row; };
    std::optional<Selection> getSelectedPatch() const;

    /** One editor bank's list and the commands that act on the whole bank. */
    struct BankSide
    {
        BankSide (PatchManager* manager, int bank, PatchEditorPage* page) : list (manager, bank, page) {}

        juce::Label caption;
        PatchBankList list;
        juce::TextButton load, save, get, put, initialise;

        /** The synthesizer bank the last get or put box named. */
        int pendingSynthBank = 0;
    };

    BankSide& sideOf (int bank) noexcept { return bank == 0 ? bankA : bankB; }
    PatchBankList& listOfBank (int bank) noexcept { return sideOf (bank).list; }

    /** The synthesizer bank chosen as target. */
    int getTargetBank() const;

    void write (int parameter, int value);
    void showTargetBank (int synthBank);
    void showVoiceModeChoice();
    void commitName (juce::TextEditor& editor);

    void chooseFileToLoad (int bank);
    void chooseFileToSave (int bank);
    void exportSelectedPatch();
    void askToGetBank (int bank);
    void askToPutBank (int bank);
    void askToInitialiseBank (int bank);
    void askToInitialisePatch();
    void onGetBankConfirmed (int bank, int result);
    void onPutBankConfirmed (int bank, int result);
    void onInitBankConfirmed (int bank, int result);
    void deleteSelectedPatch();
    void commitSelectedPatch();

    void setUpCaption (juce::Label& caption, const juce::String& text);
    void setUpSlider (juce::Slider& slider, juce::Label& caption, int parameter, const juce::String& text, int column);
    void setUpBankSide (int bank);
    void setUpButton (juce::TextButton& button, const juce::String& text, const juce::String& tooltip = {});

    char nameChars[23] = {};
    juce::String patchName;
    int hypersawMode = 0;
    int dualMode = 0;
    int dualFilterMode = 0;
    int voiceMode = 0;
    std::unique_ptr<juce::Component> moduleArea;
    PatchManager* patchManager;
    ParameterBindings bindings;

    juce::GroupComponent groupBox;
    juce::ImageComponent voicePicture;
    juce::ComboBox voiceModeCombo;
    juce::Label voiceModeCaption, moduleHeading;
    juce::Slider param3Slider;
    juce::Label param3Caption;
    juce::Slider param6Slider;
    juce::Label param6Caption;
    juce::Slider param179Slider;
    juce::Label param179Caption;
    juce::Slider param2Slider;
    juce::Label param2Caption;
    juce::Slider param8Slider;
    juce::Label param8Caption;
    juce::ComboBox keyModeCombo;
    juce::Label keyModeCaption;
    juce::ComboBox auxOscModeCombo;
    juce::Label auxOscModeCaption;
    juce::Label nameCaption;
    BankSide bankA, bankB;
    juce::TextButton deleteButton;
    juce::ComboBox targetBankCombo;
    juce::Label targetBankCaption;
    juce::TextButton exportButton;
    juce::TextEditor nameEditor;
    juce::ComboBox categoryCombo;
    juce::TextButton initPatchButton, commitButton, syncButton;
    juce::ToggleButton* commitWriteToggle = nullptr;
    bool commitAlsoWrite = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PatchEditorPage)
};
