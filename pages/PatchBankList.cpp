/*
 * Shows one editor bank's patches as a table of row numbers and names, and turns the user's
 * gestures into PatchManager calls. A double click or the return key loads a row for editing,
 * asking first when the edit buffer is dirty. Dragging a row moves or copies a patch within this
 * list or from the linked other list. A dropped file is handed to the page to load into the row
 * under it. The page's commands read lastRow and selectionBank. The two lists point at each other
 * through otherList, so that a row the user picks in one makes the other forget its row. The
 * selectingRow flag marks selections made by code, so that those leave the other list alone. The
 * drag handlers set the marker flags and rows, and paintRowBackground draws from them.
 */
#include "pages/PatchBankList.h"

#include "library/Dialogs.h"
#include "library/PatchManager.h"
#include "pages/CtrlKey.h"
#include "pages/PatchEditorPage.h"

namespace
{
    constexpr int rowHeight = 18;
    constexpr int numberColumnWidth = 36;
    constexpr int nameColumnWidth = 170;
    // The fraction of the text colour blended into the background of odd rows.
    constexpr float alternateRowTint = 0.03f;
    // A move is marked by a line this many pixels high at the top of the target row; a copy fills
    // the whole row.
    constexpr int insertMarkerHeight = 2;

    /** The component ID that marks the list of editor bank B. */
    const juce::String bankBListId ("1");
}

// selectionBank starts as the list's own bank; selectedRowsChanged later derives it from the
// component ID.
PatchBankList::PatchBankList (PatchManager* patchManagerToUse, int bankToShow, PatchEditorPage* owningPage)
    : patchManager (patchManagerToUse), bank (bankToShow), page (owningPage), selectionBank (bankToShow)
{
    table.setModel (this);
    table.setRowHeight (rowHeight);
    table.setMultipleSelectionEnabled (false);

    auto& header = table.getHeader();
    // The minimum, maximum and default widths are all 36, so the number column never changes size.
    header.addColumn ("#", numberColumnId, numberColumnWidth, numberColumnWidth, numberColumnWidth,
                      juce::TableHeaderComponent::notResizableOrSortable);
    // A minimum width of 60 and a maximum of -1, which leaves the name column unbounded so it can
    // stretch.
    header.addColumn ("Patch Name", nameColumnId, nameColumnWidth, 60, -1,
                      juce::TableHeaderComponent::notSortable);

    // The name column reaches the table's right edge: a click beside the columns would select
    // a row without forgetting the other list's, and Delete would act on that other row.
    header.setStretchToFitActive (true);

    addAndMakeVisible (table);
}

PatchBankList::~PatchBankList()
{
    // The table is a member and is destroyed after this body runs, so it is left holding no
    // pointer to this model.
    table.setModel (nullptr);
}

//==============================================================================
void PatchBankList::resized()
{
    // rowAt subtracts the same inset to turn list coordinates into table coordinates.
    table.setBoundsInset (juce::BorderSize<int> (tableInset));
}

int PatchBankList::getNumRows()
{
    // A fixed row count for every bank, whatever names the manager holds.
    return patchesPerBank;
}

void PatchBankList::paintRowBackground (juce::Graphics& g, int row, int width, int height, bool selected)
{
    auto& lf = getLookAndFeel();
    const auto alternate = lf.findColour (juce::ListBox::backgroundColourId)
                               .interpolatedWith (lf.findColour (juce::ListBox::textColourId), alternateRowTint);

    // A selected row takes the selection colour in place of the tint. Both drop markers are
    // painted over it.
    if (selected)
        g.fillAll (juce::Colour (selectedRowColour));
    else if (row % 2 != 0)
        g.fillAll (alternate);

    if (dropMarkerShown && row == dropRow)
    {
        // A copy overwrites this row; a move goes in before it.
        g.setColour (juce::Colours::red);
        // CtrlKey is read at paint time, so the marker shows copy or move as of the last repaint.
        g.fillRect (0, 0, width, CtrlKey::isDown() ? height : insertMarkerHeight);
    }

    // A file drop loads into this row, so the whole row is marked.
    if (fileDropMarkerShown && row == fileDropRow)
        g.fillAll (juce::Colours::red);
}

void PatchBankList::paintCell (juce::Graphics& g, int row, int columnId, int width, int height, bool)
{
    auto& lf = getLookAndFeel();
    g.setColour (lf.findColour (juce::ListBox::textColourId));
    g.setFont (font);

    // The number column shows the zero-based row index; the name comes from the manager for this
    // list's own bank.
    const auto text = columnId == numberColumnId ? juce::String (row) : patchManager->getPatchName (bank, row);
    g.drawText (text, 2, 0, width - 4, height, juce::Justification::centredLeft, true);

    g.setColour (lf.findColour (juce::ListBox::backgroundColourId));
    // A one-pixel stripe in the background colour at each cell's right edge separates the columns.
    g.fillRect (width - 1, 0, 1, height);
}

void PatchBankList::selectedRowsChanged (int lastRowSelected)
{
    lastRow = lastRowSelected;
    // The page gives its lists the IDs "0" and "1", so selectionBank ends up equal to bank for
    // those lists.
    selectionBank = getComponentID() == bankBListId ? 1 : 0;

    // A row the user picks here, with the mouse or the keys, is the one the page's commands
    // act on; rows the page or a drop selects leave the other list alone.
    if (! selectingRow && lastRowSelected >= 0)
        deselectOtherList();
}

juce::var PatchBankList::getDragSourceDescription (const juce::SparseSet<int>& selectedRows)
{
    // The row number travels as text and itemDropped reads it back with getIntValue; an empty
    // selection sends row 0.
    return juce::String (selectedRows.isEmpty() ? 0 : selectedRows[0]);
}

void PatchBankList::cellClicked (int, int, const juce::MouseEvent&)
{
    // This also runs for a click on a row that is already selected, when selectedRowsChanged is
    // not called.
    deselectOtherList();
}

void PatchBankList::cellDoubleClicked (int row, int, const juce::MouseEvent&)
{
    selectRowForEditing (row);
}

void PatchBankList::returnKeyPressed (int lastRowSelected)
{
    selectRowForEditing (lastRowSelected);
}

//==============================================================================
void PatchBankList::selectRow (int row)
{
    juce::SparseSet<int> rows;

    // A row of -1 leaves the set empty, so nothing is selected.
    if (row >= 0)
        rows.addRange ({ row, row + 1 });

    {
        // Restored when the scope ends, after the synchronous notification, so selectedRowsChanged
        // knows this selection came from code.
        const juce::ScopedValueSetter<bool> fromCode (selectingRow, true);
        table.setSelectedRows (rows, juce::sendNotification);
    }

    lastRow = row;
}

void PatchBankList::deselectAll()
{
    // No notification, so selectedRowsChanged does not run and the two lists cannot clear each
    // other back and forth.
    table.setSelectedRows ({}, juce::dontSendNotification);
    lastRow = -1;
}

void PatchBankList::deselectOtherList()
{
    if (otherList != nullptr)
        otherList->deselectAll();
}

void PatchBankList::selectRowForEditing (int row)
{
    if (! patchManager->isEditBufferDirty())
    {
        patchManager->selectPatchForEditing (selectionBank, row);
        return;
    }

    // The answer comes later through the callback; OK is passed on as 1.
    Dialogs::get().showOkCancelBox (juce::MessageBoxIconType::QuestionIcon, "Overwrite Changes?",
                                    "Your current Patch has unsaved changes.\n"
                                    "Selecting a new Patch for editing will lose these changes.\n\n"
                                    "OK to proceed?",
                                    "OK", "Cancel", this,
                                    [this] (bool ok) { onOverwriteChangesConfirmed (ok ? 1 : 0, this); });
}

void PatchBankList::onOverwriteChangesConfirmed (int result, PatchBankList* list)
{
    if (result != 0 && list != nullptr)
        list->patchManager->selectPatchForEditing (list->selectionBank, list->lastRow);
}

//==============================================================================
int PatchBankList::rowAt (juce::Point<int> position) const
{
    // For example, y 30 in the list becomes table y 22; the table then allows for its header and
    // scroll position and gives -1 below its rows.
    return table.getRowContainingPosition (position.x, position.y - tableInset);
}

bool PatchBankList::isInterestedInDragSource (const SourceDetails&)
{
    // Any drag source is accepted here; itemDropped acts only on rows from the page's two lists.
    return true;
}

void PatchBankList::itemDragEnter (const SourceDetails&)
{
    dropMarkerShown = true;
    repaint();
}

void PatchBankList::itemDragMove (const SourceDetails& details)
{
    // The drop uses the row seen by the last move, not one taken from the drop event.
    dropRow = rowAt (details.localPosition);
    repaint();
}

void PatchBankList::itemDragExit (const SourceDetails&)
{
    dropMarkerShown = false;
    repaint();
}

void PatchBankList::itemDropped (const SourceDetails& details)
{
    dropMarkerShown = false;

    auto* source = details.sourceComponent.get();
    const bool fromThisList = source == &table;
    const bool fromOtherList = otherList != nullptr && source == &otherList->table;

    // Only rows of the page's two patch lists are patches of the editor banks.
    if (fromThisList || fromOtherList)
    {
        // Banks are 0 and 1, so the other list's bank is 1 - bank.
        const int fromBank = fromThisList ? bank : 1 - bank;
        const int fromRow = details.description.toString().getIntValue();
        const int to = dropRow;
        const bool copy = CtrlKey::isDown();

        // Ctrl held at the moment of the drop makes this a copy.
        patchManager->movePatch (fromBank, fromRow, bank, to, copy);

        // A move towards the end of this list lands before the row it was dropped on.
        selectRow (! copy && fromThisList && fromRow < to ? to - 1 : to);
    }

    repaint();
}

//==============================================================================
bool PatchBankList::isInterestedInFileDrag (const juce::StringArray&)
{
    return true;
}

void PatchBankList::fileDragEnter (const juce::StringArray&, int, int)
{
    fileDropMarkerShown = true;
    repaint();
}

void PatchBankList::fileDragMove (const juce::StringArray&, int x, int y)
{
    fileDropRow = rowAt ({ x, y });
    repaint();
}

void PatchBankList::fileDragExit (const juce::StringArray&)
{
    fileDropMarkerShown = false;
    repaint();
}

void PatchBankList::filesDropped (const juce::StringArray& files, int x, int y)
{
    fileDropMarkerShown = false;
    fileDropRow = rowAt ({ x, y });

    // A drop below the rows or with no files only clears the marker.
    if (fileDropRow < 0 || files.isEmpty())
    {
        repaint();
        return;
    }

    // Only the first file is loaded. loadFileIntoBank selects row 0, and the selectRow call that
    // follows makes the drop row the selection.
    page->loadFileIntoBank (bank, fileDropRow, juce::File (files[0]));
    selectRow (fileDropRow);
    repaint();
}
