#pragma once

#include "library/MultiEditorView.h"
#include "pages/MidiChannelSlider.h"
#include "pages/MultiBankList.h"
#include "pages/NoteSlider.h"
#include "pages/ParameterBindings.h"
#include "pages/PatchBankSlider.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>

class MultiManager;

/** The page that edits the eight parts of the edit multi and manages the editor's multi bank:
    the bank list, six bank-wide buttons and, per part, one control for each of its 16 fields.
    Every change of a part control goes to the edit multi and to the synthesizer at once.

    It registers itself as the MultiManager's page for its lifetime. */
class MultiEditorPage : public juce::Component,
                        private juce::Button::Listener,
                        public MultiEditorView
{
public:
    static constexpr int numParts = 8;
    static constexpr int numFields = 16;
    static constexpr int numLineOutputs = 4;
    static constexpr int firstToggleField = 10;
    static constexpr int numToggles = 6;

    explicit MultiEditorPage (MultiManager* manager);
    ~MultiEditorPage() override;

    /** Shows one field of one part. The part sliders notify asynchronously, so a slider whose
        shown value changes sends that value to the synthesizer again; buttons stay silent. */
    void setPartControl (int part, int field, int value) override;
    void setCommitEnabled (bool shouldBeEnabled) override;
    void repaintList() override;

    /** Loads a multi bank file into the editor's bank (the Load button and files dropped on the list). */
    void loadMultiFile (const juce::String& path);

    void resized() override;

    /** Where the Ctrl key state is read at the moment of an action, for this page and its list:
        the framework's current modifiers unless a test gives its own. */
    void setCtrlKeyReader (std::function<bool()> reader);

    MultiBankList& getBankList() noexcept            { return bankList; }
    juce::TextButton& getLoadButton() noexcept       { return loadButton; }
    juce::TextButton& getSaveButton() noexcept       { return saveButton; }
    juce::TextButton& getGetButton() noexcept        { return getButton; }
    juce::TextButton& getPutButton() noexcept        { return putButton; }
    juce::TextButton& getCommitButton() noexcept     { return commitButton; }
    juce::TextButton& getDeleteButton() noexcept     { return deleteButton; }

    /** The controls of a part: line-output button 0 to 3, the slider of fields 1 to 9, the
        toggle of fields 10 to 15; null for anything else. */
    juce::ToggleButton* getLineOutputButton (int part, int output) noexcept;
    juce::Slider* getPartSlider (int part, int field) noexcept;
    juce::ToggleButton* getPartToggle (int part, int field) noexcept;

    /** The part's title, and the caption that goes with a field (a toggle's group caption). */
    juce::Label* getPartTitle (int part) noexcept;
    juce::Label* getFieldCaption (int part, int field) noexcept;

private:
    struct PartBlock
    {
        std::array<juce::ToggleButton, numLineOutputs> lineOutputButtons;

        MidiChannelSlider midiChannelSlider;
        PatchBankSlider patchBankSlider;
        juce::Slider patchNumberSlider, transposeSlider, detuneSlider;
        NoteSlider lowKeySlider, upKeySlider;

        std::array<juce::ToggleButton, numToggles> partToggles;

        juce::Slider panSlider, levelSlider;

        juce::Label title, lineOutputCaption;
        std::array<juce::Label, 9> sliderCaptions;   // fields 1 to 9
        juce::Label receiveCaption, fxCaption;
    };

    void buttonClicked (juce::Button*) override;

    /** Part fields are bound as parameter part x numFields + field. */
    static int bindingOf (int part, int field) noexcept { return part * numFields + field; }
    void writePartField (int part, int field, int value);

    static void onGetAllConfirmed (bool ok, MultiEditorPage* page);
    static void onPutAllConfirmed (bool ok, MultiEditorPage* page);

    void buildPart (int part);
    void showPartSilently (int part);

    /** The slider of a field 1 to 9 of a part block, else null. */
    static juce::Slider* sliderOf (PartBlock&, int field) noexcept;

    MultiBankList bankList;
    MultiManager* multiManager;

    juce::TextButton loadButton, saveButton, getButton, putButton, commitButton, deleteButton;

    std::array<PartBlock, numParts> parts;
    ParameterBindings bindings;

    std::function<bool()> isCtrlHeld;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MultiEditorPage)
};
