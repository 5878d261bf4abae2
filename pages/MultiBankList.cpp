/*
 * Shows the bank's multis as a table with a number column and a name column, and lets the user
 * reorder them by dragging rows. A drop moves the dragged multi above the target row, or with Ctrl
 * held copies it over that row. While a drag is in progress, dropRow and dropMarkerShown drive the
 * red marker drawn in paintRowBackground. Double-click or Return loads a multi into the edit
 * buffer, asking first when there are unsaved changes, and files dropped on the list go to the
 * owning page.
 */
#include "pages/MultiBankList.h"

#include "library/Dialogs.h"
#include "library/MultiManager.h"
#include "library/MultiStore.h"
#include "pages/MultiEditorPage.h"

namespace
{
    constexpr int tableInset = 8;
    constexpr int rowHeight = 18;
    constexpr int numberColumnWidth = 40;
    constexpr int nameColumnWidth = 170;

    constexpr float alternateRowTint = 0.03f;
    const juce::Colour selectedRowColour (0xff4682b4);

    /** A move drop marks the gap above the row with a thin line. */
    constexpr int moveMarkerHeight = 2;
}

MultiBankList::MultiBankList (MultiEditorPage* owningPage, MultiManager* manager)
    : page (owningPage), multiManager (manager)
{
    // Installs the default reader, which checks the live Ctrl state each time it is called.
    setCtrlKeyReader (nullptr);

    table.setModel (this);
    table.setRowHeight (rowHeight);
    table.setMultipleSelectionEnabled (false);

    auto& header = table.getHeader();
    header.addColumn ("#", numberColumnId, numberColumnWidth, 30, 60,
                      juce::TableHeaderComponent::notSortable);
    header.addColumn ("Part 0 Patch Name", nameColumnId, nameColumnWidth, 80, 400,
                      juce::TableHeaderComponent::notSortable);

    addAndMakeVisible (table);
}

MultiBankList::~MultiBankList()
{
    // Detaches the model before the table member is destroyed, so the table cannot call back into
    // this list.
    table.setModel (nullptr);
}

void MultiBankList::setCtrlKeyReader (std::function<bool()> reader)
{
    if (reader == nullptr)
        reader = [] { return juce::ModifierKeys::currentModifiers.isCtrlDown(); };

    isCtrlHeld = std::move (reader);
}

void MultiBankList::resized()
{
    table.setBoundsInset (juce::BorderSize<int> (tableInset));
}

//==============================================================================
int MultiBankList::getNumRows()
{
    return numMultis;
}

void MultiBankList::paintRowBackground (juce::Graphics& g, int rowNumber, int width, int height, bool rowIsSelected)
{
    auto& lf = getLookAndFeel();
    // Odd rows use the background colour blended 3% toward the text colour.
    const auto alternate = lf.findColour (juce::ListBox::backgroundColourId)
                             .interpolatedWith (lf.findColour (juce::ListBox::textColourId), alternateRowTint);

    if (rowIsSelected)
        g.fillAll (selectedRowColour);
    else if (rowNumber % 2 != 0)
        g.fillAll (alternate);

    if (dropMarkerShown && rowNumber == dropRow)
    {
        // A copy overwrites this row; a move inserts above it.
        g.setColour (juce::Colours::red);
        // Ctrl is read at paint time, so the marker switches between a full row and a 2-pixel line
        // on the next repaint after the key changes.
        g.fillRect (0, 0, width, isCtrlHeld() ? height : moveMarkerHeight);
    }
}

void MultiBankList::paintCell (juce::Graphics& g, int rowNumber, int columnId, int width, int height, bool)
{
    auto& lf = getLookAndFeel();

    g.setColour (lf.findColour (juce::ListBox::textColourId));
    g.setFont (font);

    const auto text = columnId == numberColumnId ? juce::String (rowNumber)
                                                 : multiManager->getMultiName (rowNumber);

    g.drawText (text, 2, 0, width - 4, height, juce::Justification::centredLeft, true);

    g.setColour (lf.findColour (juce::ListBox::backgroundColourId));
    // A 1-pixel strip in the background colour separates the columns.
    g.fillRect (width - 1, 0, 1, height);
}

void MultiBankList::selectedRowsChanged (int lastRowSelected)
{
    lastRow = lastRowSelected;
}

juce::var MultiBankList::getDragSourceDescription (const juce::SparseSet<int>& currentlySelectedRows)
{
    // The drag carries the first selected row as text, or "0" when nothing is selected;
    // rowOfDescription reads it back on drop.
    return juce::String (currentlySelectedRows.isEmpty() ? 0 : currentlySelectedRows[0]);
}

void MultiBankList::cellDoubleClicked (int rowNumber, int, const juce::MouseEvent&)
{
    selectRowForEditing (rowNumber);
}

void MultiBankList::returnKeyPressed (int lastRowSelected)
{
    selectRowForEditing (lastRowSelected);
}

//==============================================================================
void MultiBankList::selectRowForEditing (int row)
{
    // A clean edit buffer is replaced at once; otherwise the user must confirm first.
    if (! multiManager->isEditBufferDirty())
    {
        multiManager->selectMultiForEditing (row);
        return;
    }

    Dialogs::get().showOkCancelBox (juce::MessageBoxIconType::QuestionIcon, "Overwrite Changes?",
                                    "Your current Mult has unsaved changes.\n"
                                    "Selecting a new Multi for editing will lose these changes.\n\n"
                                    "OK to proceed?",
                                    "OK", "Cancel", this,
                                    [this] (bool ok) { onOverwriteChangesConfirmed (ok, this); });
}

void MultiBankList::onOverwriteChangesConfirmed (bool ok, MultiBankList* list)
{
    // The row remembered now, when the user answers.
    if (ok && list != nullptr)
        list->multiManager->selectMultiForEditing (list->lastRow);
}

void MultiBankList::selectRow (int row)
{
    juce::SparseSet<int> rows;

    // A negative row leaves the set empty, which clears the selection.
    if (row >= 0)
        rows.addRange ({ row, row + 1 });

    table.setSelectedRows (rows, juce::sendNotification);
    lastRow = row;
}

//==============================================================================
int MultiBankList::rowOfDescription (const juce::var& description)
{
    // A number outside 0 to numMultis − 1 gives -1; the comparison is done in 64 bits so a large
    // value is not truncated first.
    if (description.isInt() || description.isInt64())
    {
        const auto row = (juce::int64) description;
        return juce::isPositiveAndBelow (row, (juce::int64) numMultis) ? (int) row : -1;
    }

    // Anything but plain digits is not one of our rows.
    const auto text = description.toString();

    // Allowing at most three digits keeps getIntValue in range: 12 gives row 12, while -1, 1a or
    // 1000 give -1.
    if (text.isEmpty() || text.length() > 3 || ! text.containsOnly ("0123456789"))
        return -1;

    const auto row = text.getIntValue();
    return juce::isPositiveAndBelow (row, numMultis) ? row : -1;
}

bool MultiBankList::isInterestedInDragSource (const SourceDetails&)
{
    // Any drag source is accepted here; rowOfDescription rejects descriptions that are not rows at
    // drop time.
    return true;
}

void MultiBankList::itemDragEnter (const SourceDetails&)
{
    dropMarkerShown = true;
    repaint();
}

void MultiBankList::itemDragMove (const SourceDetails& details)
{
    // The table sits tableInset pixels down inside this component, so y is shifted into table
    // coordinates; a position outside every row gives -1.
    dropRow = table.getRowContainingPosition (details.localPosition.x, details.localPosition.y - tableInset);
    repaint();
}

void MultiBankList::itemDragExit (const SourceDetails&)
{
    dropMarkerShown = false;
    repaint();
}

void MultiBankList::itemDropped (const SourceDetails& details)
{
    dropMarkerShown = false;

    const auto from = rowOfDescription (details.description);
    const auto to = dropRow;
    // Whether the drop copies or moves is decided by Ctrl at the moment of the drop.
    const auto copy = isCtrlHeld();

    if (from >= 0 && juce::isPositiveAndBelow (to, numMultis))
    {
        multiManager->moveMulti (from, to, copy);
        // The selection follows the moved multi: moving row 2 to row 5 selects row 4, because a
        // move inserts above the target, while a copy selects row 5 itself.
        selectRow (! copy && from < to ? to - 1 : to);
    }
    else
    {
        // A drop without a valid source row or target row clears the selection.
        selectRow (-1);
    }

    repaint();
}

bool MultiBankList::isInterestedInFileDrag (const juce::StringArray&)
{
    return true;
}

void MultiBankList::filesDropped (const juce::StringArray& files, int, int)
{
    // Only the first dropped file is loaded.
    if (! files.isEmpty() && page != nullptr)
        page->loadMultiFile (files[0]);
}
