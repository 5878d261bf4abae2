#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class MultiEditorPage;
class MultiManager;

/** The table of the 128 multis on the multi page: number and name of each multi, the
    remembered row that Commit and Delete act on, choosing a multi for editing, moving and
    copying multis by dragging rows, and loading a multi bank file dropped on it. */
class MultiBankList : public juce::Component,
                      public juce::TableListBoxModel,
                      public juce::DragAndDropContainer,
                      public juce::DragAndDropTarget,
                      public juce::FileDragAndDropTarget
{
public:
    MultiBankList (MultiEditorPage* owningPage, MultiManager* manager);
    ~MultiBankList() override;

    static constexpr int numberColumnId = 1;
    static constexpr int nameColumnId = 2;

    void resized() override;

    int getNumRows() override;
    void paintRowBackground (juce::Graphics&, int rowNumber, int width, int height, bool rowIsSelected) override;
    void paintCell (juce::Graphics&, int rowNumber, int columnId, int width, int height, bool rowIsSelected) override;
    void selectedRowsChanged (int lastRowSelected) override;
    juce::var getDragSourceDescription (const juce::SparseSet<int>& currentlySelectedRows) override;

    /** A double click or the return key chooses a row for editing. */
    void cellDoubleClicked (int rowNumber, int columnId, const juce::MouseEvent&) override;
    void returnKeyPressed (int lastRowSelected) override;

    /** Loads a multi into the edit multi, asking first when the edit multi has unsaved changes. */
    void selectRowForEditing (int row);

    /** Makes row the only selected row and remembers it; -1 selects nothing. */
    void selectRow (int row);

    bool isInterestedInDragSource (const SourceDetails&) override;
    void itemDragEnter (const SourceDetails&) override;
    void itemDragMove (const SourceDetails&) override;
    void itemDragExit (const SourceDetails&) override;
    void itemDropped (const SourceDetails&) override;

    bool isInterestedInFileDrag (const juce::StringArray& files) override;
    void filesDropped (const juce::StringArray& files, int x, int y) override;

    /** The row Commit and Delete act on: the last selected row, -1 for none. */
    int getLastRow() const noexcept          { return lastRow; }

    bool isDropMarkerShown() const noexcept  { return dropMarkerShown; }
    int getDropRow() const noexcept          { return dropRow; }

    juce::TableListBox& getTable() noexcept  { return table; }
    const juce::Font& getFont() const noexcept { return font; }

    /** Where the Ctrl key state is read at the moment of an action: the framework's current
        modifiers unless a test gives its own. */
    void setCtrlKeyReader (std::function<bool()> reader);

private:
    static void onOverwriteChangesConfirmed (bool ok, MultiBankList* list);

    /** The dragged row, or -1 when the description is not a row number. */
    static int rowOfDescription (const juce::var& description);

    MultiEditorPage* page;
    juce::TableListBox table;
    juce::Font font { 14.0f };
    MultiManager* multiManager;
    int lastRow = -1;
    bool dropMarkerShown = false;
    int dropRow = -1;
    std::function<bool()> isCtrlHeld;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MultiBankList)
};
