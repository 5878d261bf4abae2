#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class PatchEditorPage;
class PatchManager;

/** The 128 patches of one editor bank as a table of numbers and names on the patch page.
    It remembers the row the page's Delete, Export and Commit act on, chooses a patch for
    editing, moves and copies patches by dragging rows within a list or from the page's other
    list (Ctrl held: copy over the target row), and loads a patch file dropped on a row.

    The page gives the list of editor bank B the component ID "1". */
class PatchBankList : public juce::Component,
                      public juce::TableListBoxModel,
                      public juce::DragAndDropContainer,
                      public juce::DragAndDropTarget,
                      public juce::FileDragAndDropTarget
{
public:
    PatchBankList (PatchManager* patchManager, int bank, PatchEditorPage* page);
    ~PatchBankList() override;

    void setOtherList (PatchBankList* other) noexcept { otherList = other; }

    //==============================================================================
    void resized() override;

    int getNumRows() override;
    void paintRowBackground (juce::Graphics& g, int row, int width, int height, bool selected) override;
    void paintCell (juce::Graphics& g, int row, int columnId, int width, int height, bool selected) override;
    void selectedRowsChanged (int lastRowSelected) override;
    juce::var getDragSourceDescription (const juce::SparseSet<int>& selectedRows) override;

    /** A click on a row of this list: the page's commands then act on this list's row. */
    void cellClicked (int row, int columnId, const juce::MouseEvent& event) override;

    /** A double click on a row or the return key choose the row for editing. */
    void cellDoubleClicked (int row, int columnId, const juce::MouseEvent& event) override;
    void returnKeyPressed (int lastRowSelected) override;

    //==============================================================================
    bool isInterestedInDragSource (const SourceDetails& details) override;
    void itemDragEnter (const SourceDetails& details) override;
    void itemDragMove (const SourceDetails& details) override;
    void itemDragExit (const SourceDetails& details) override;
    void itemDropped (const SourceDetails& details) override;

    bool isInterestedInFileDrag (const juce::StringArray& files) override;
    void fileDragEnter (const juce::StringArray& files, int x, int y) override;
    void fileDragMove (const juce::StringArray& files, int x, int y) override;
    void fileDragExit (const juce::StringArray& files) override;
    void filesDropped (const juce::StringArray& files, int x, int y) override;

    //==============================================================================
    /** Makes row the only selected row and remembers it; -1 selects nothing. */
    void selectRow (int row);

    /** Selects nothing, without telling the model, and forgets the row. */
    void deselectAll();

    /** Forgets the other list's row, so that the page's commands act on this list. */
    void deselectOtherList();

    /** Loads the patch of a row into the edit buffer, asking first when the edit buffer
        holds changes not yet committed. */
    void selectRowForEditing (int row);

    /** The answer to "Overwrite Changes?": on OK the remembered row is loaded. */
    static void onOverwriteChangesConfirmed (int result, PatchBankList* list);

    //==============================================================================
    int getBank() const noexcept { return bank; }
    int getLastRow() const noexcept { return lastRow; }
    int getSelectionBank() const noexcept { return selectionBank; }
    juce::TableListBox& getTable() noexcept { return table; }

    bool isDropMarkerShown() const noexcept { return dropMarkerShown; }
    bool isFileDropMarkerShown() const noexcept { return fileDropMarkerShown; }
    int getDropRow() const noexcept { return dropRow; }
    int getFileDropRow() const noexcept { return fileDropRow; }

    /** The column showing the patch number; the other one shows the name. */
    static constexpr int numberColumnId = 1;
    static constexpr int nameColumnId = 2;

    /** The colour of a selected row. */
    static constexpr juce::uint32 selectedRowColour = 0xff4682b4;

    /** The table lies this far inside the list on every side. */
    static constexpr int tableInset = 8;

private:
    /** The table row under a position in the list's coordinates, or -1. */
    int rowAt (juce::Point<int> position) const;

    juce::TableListBox table;
    juce::Font font { 14.0f };
    PatchManager* patchManager;
    int bank;
    PatchEditorPage* page;
    PatchBankList* otherList = nullptr;
    int lastRow = -1;
    int selectionBank;
    bool dropMarkerShown = false;
    bool fileDropMarkerShown = false;
    int dropRow = -1;
    int fileDropRow = -1;
    bool selectingRow = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PatchBankList)
};
