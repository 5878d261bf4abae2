/*
 * Tests the multi bank list on the multi editor page: a 128-row table of multi numbers and names.
 * It covers row painting, drag and drop of rows to move or copy multis, and choosing a row to load
 * into the edit multi. Dropped .syx files are also tested. The fixture fills multiBank and
 * multiNames before building the page, feeds a Ctrl key state through setCtrlKeyReader, and
 * settles the rig so each test sees only its own MIDI traffic. ScriptedDialogs records or answers
 * the page's message boxes, and originOf tells where each slot's data and name came from after a
 * drop.
 */
#include "MultiTestRig.h"

#include "ScriptedDialogs.h"
#include "TestHelpers.h"
#include "midi/SysEx.h"
#include "pages/MultiEditorPage.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
    constexpr juce::uint8 dev = 0x11;   // device ID 17
    // The list's table is inset by this many pixels on every side, so drag points must add it.
    constexpr int tableInset = 8;

    void setName (int n, const juce::String& name)
    {
        // Zero-fills first so that a shorter name leaves none of the previous name behind.
        multiNames[(size_t) n].fill (0);
        std::copy_n (name.toRawUTF8(), name.length(), multiNames[(size_t) n].begin());
    }

    /** Every multi made different, named after where it started. */
    void fillBank()
    {
        for (int n = 0; n < numMultis; ++n)
        {
            multiBank[(size_t) n] = seededMulti (n);
            setName (n, "Multi " + juce::String (n));
        }
    }

    /** Where each slot's multi and name came from, -2 when data and name do not belong together. */
    int originOf (const MultiManager& multis, int n)
    {
        // A slot counts as coming from k only when both its data and its name match k, so a drop
        // that moves one without the other is caught.
        for (int k = 0; k < numMultis; ++k)
            if (multiBank[(size_t) n] == seededMulti (k) && multis.getMultiName (n) == "Multi " + juce::String (k))
                return k;

        return -2;
    }

    struct ListFixture : public ::testing::Test
    {
        ListFixture()
        {
            fillBank();
            page = std::make_unique<MultiEditorPage> (&rig.multis());
            // The page reads the Ctrl key through this lambda, so a test sets ctrlHeld to choose
            // between copy and move.
            page->setCtrlKeyReader ([this] { return ctrlHeld; });
            // Settles the traffic from building the page, then clears it.
            rig.settle();
            rig.synth.clearReceived();
        }

        MultiBankList& list()  { return page->getBankList(); }

        /** A point inside the list over the middle of a row, as a drag reports it. */
        juce::Point<int> pointOverRow (int row)
        {
            auto& table = list().getTable();
            // Subtracts the rows scrolled out of view, so the point matches what the table shows.
            const int visibleRow = row - table.getViewport()->getViewPositionY() / table.getRowHeight();
            // x = 40 lies inside the table; y is the middle of the visible row below the inset and
            // the header.
            return { 40, tableInset + table.getHeaderHeight() + visibleRow * table.getRowHeight() + table.getRowHeight() / 2 };
        }

        /** A whole drag through the list's own handlers, from entering to the drop. */
        void drag (const juce::var& description, juce::Point<int> where)
        {
            const juce::DragAndDropTarget::SourceDetails details (description, &list(), where);
            // The list must accept the description before the drag's handlers are called, as a
            // real drag would require.
            ASSERT_TRUE (list().isInterestedInDragSource (details));
            list().itemDragEnter (details);
            list().itemDragMove (details);
            list().itemDropped (details);
        }

        juce::Image paintRow (int row, bool selected, int width = 100, int height = 18)
        {
            // The image starts transparent, so any pixel the list does not paint reads as
            // transparentBlack.
            juce::Image image (juce::Image::ARGB, width, height, true);
            juce::Graphics g (image);
            list().paintRowBackground (g, row, width, height, selected);
            return image;
        }

        MultiTestRig rig;
        ScriptedDialogs dialogs;
        std::unique_ptr<MultiEditorPage> page;
        bool ctrlHeld = false;
    };
}

TEST_F (ListFixture, ShowsTheBankAsATableOfNumbersAndNames)
{
    EXPECT_EQ (list().getNumRows(), 128);
    auto& header = list().getTable().getHeader();
    // The name column's header reads "Part 0 Patch Name".
    EXPECT_EQ (header.getColumnName (MultiBankList::nameColumnId), "Part 0 Patch Name");
    // No row is chosen until the user selects one.
    EXPECT_EQ (list().getLastRow(), -1);

    // The table fills the list less 8 pixels on every side.
    EXPECT_EQ (list().getBounds(), juce::Rectangle<int> (0, 112, 240, page->getHeight() - 112 - 28));
    EXPECT_EQ (list().getTable().getBounds(), list().getLocalBounds().reduced (8));
}

TEST_F (ListFixture, RowBackgroundsAlternateAndTheSelectedRowIsSteelBlue)
{
    auto& lf = list().getLookAndFeel();
    // Odd rows are tinted 3 percent towards the text colour; even rows are left unpainted.
    const auto alternate = lf.findColour (juce::ListBox::backgroundColourId)
                             .interpolatedWith (lf.findColour (juce::ListBox::textColourId), 0.03f);

    EXPECT_EQ (paintRow (7, false).getPixelAt (50, 9), alternate);
    EXPECT_EQ (paintRow (6, false).getPixelAt (50, 9), juce::Colours::transparentBlack);
    // A selected row is steel blue whether it is odd or even.
    EXPECT_EQ (paintRow (6, true).getPixelAt (50, 9), juce::Colour (0xff4682b4));
    EXPECT_EQ (paintRow (7, true).getPixelAt (50, 9), juce::Colour (0xff4682b4));
}

TEST_F (ListFixture, CellsShowTheMultiNumberAndItsTrimmedName)
{
    // The padded name checks that the cell trims spaces on both sides.
    setName (5, "  Warm Pad      ");

    struct Case { int row, columnId; const char* text; };
    const Case cases[] = { { 0, MultiBankList::numberColumnId, "0" }, { 127, MultiBankList::numberColumnId, "127" },
                           { 5, MultiBankList::nameColumnId, "Warm Pad" }, { 6, MultiBankList::nameColumnId, "Multi 6" } };

    auto& lf = list().getLookAndFeel();

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        juce::Image cell (juce::Image::ARGB, 120, 18, true);
        {
            juce::Graphics g (cell);
            list().paintCell (g, c.row, c.columnId, 120, 18, false);
        }

        // The expected cell is drawn by hand: text inset 2 pixels from the left and 116 wide, plus
        // a one-pixel background column at the right edge.
        juce::Image expected (juce::Image::ARGB, 120, 18, true);
        {
            juce::Graphics g (expected);
            g.setColour (lf.findColour (juce::ListBox::textColourId));
            g.setFont (list().getFont());
            g.drawText (c.text, 2, 0, 116, 18, juce::Justification::centredLeft, true);
            g.setColour (lf.findColour (juce::ListBox::backgroundColourId));
            g.fillRect (119, 0, 1, 18);
        }

        int differences = 0, inked = 0;

        for (int y = 0; y < 18; ++y)
        {
            for (int x = 0; x < 120; ++x)
            {
                differences += cell.getPixelAt (x, y) != expected.getPixelAt (x, y) ? 1 : 0;
                // Counts inked pixels left of that column, so two blank images cannot pass the
                // comparison.
                inked += x < 119 && cell.getPixelAt (x, y).getAlpha() != 0 ? 1 : 0;
            }
        }

        EXPECT_EQ (differences, 0);
        EXPECT_GT (inked, 0);
    }
}

TEST_F (ListFixture, ARowDragShowsAThinRedLineForAMoveAndAFilledRowForACopy)
{
    // The description "3" is row 3 being dragged, held over row 12.
    const juce::DragAndDropTarget::SourceDetails details ("3", &list(), pointOverRow (12));
    list().itemDragEnter (details);
    list().itemDragMove (details);

    EXPECT_TRUE (list().isDropMarkerShown());
    EXPECT_EQ (list().getDropRow(), 12);

    auto moveMarker = paintRow (12, false);
    // A move shows a red line two pixels high at the top of the drop row.
    EXPECT_EQ (moveMarker.getPixelAt (50, 0), juce::Colours::red);
    EXPECT_EQ (moveMarker.getPixelAt (50, 1), juce::Colours::red);
    EXPECT_NE (moveMarker.getPixelAt (50, 2), juce::Colours::red);
    // The row above the drop row shows no line.
    EXPECT_NE (paintRow (11, false).getPixelAt (50, 0), juce::Colours::red);

    ctrlHeld = true;
    // The Ctrl state is read when painting, so the marker changes without a further drag move.
    auto copyMarker = paintRow (12, false);
    EXPECT_EQ (copyMarker.getPixelAt (50, 0), juce::Colours::red);
    // A copy fills the whole drop row, from its top pixel to its bottom one.
    EXPECT_EQ (copyMarker.getPixelAt (50, 17), juce::Colours::red);

    list().itemDragExit (details);
    EXPECT_FALSE (list().isDropMarkerShown());
    // Leaving the list removes the marker, and the row paints transparent again.
    EXPECT_EQ (paintRow (12, false).getPixelAt (50, 0), juce::Colours::transparentBlack);
}

TEST_F (ListFixture, DroppedRowsMoveOrCopyAndSelectWhereTheMultiNowStands)
{
    struct Case { int from, to; bool ctrl; int selected; std::vector<std::pair<int, int>> slotOrigins; };

    // A move drops before the target row, so moving 3 before 10 removes it first, and it lands at
    // 9. A copy overwrites the target row itself. Dropping a row on itself or on the next row
    // leaves the order unchanged.
    const Case cases[] = {
        // Move before row 10: multi 3 lands at 9, multis 4 to 9 move up one.
        { 3, 10, false, 9,  { { 3, 4 }, { 8, 9 }, { 9, 3 }, { 10, 10 }, { 2, 2 } } },
        // Copy over row 10: multi 10 becomes multi 3 with its name; multi 3 stays.
        { 3, 10, true,  10, { { 3, 3 }, { 10, 3 }, { 9, 9 }, { 11, 11 } } },
        // Onto the next row: nothing moves, the row stays selected.
        { 3, 4,  false, 3,  { { 3, 3 }, { 4, 4 } } },
        { 3, 3,  false, 3,  { { 3, 3 }, { 4, 4 } } },
        // Upwards: multi 10 lands at 3, multis 3 to 9 move down one.
        { 10, 3, false, 3,  { { 3, 10 }, { 4, 3 }, { 10, 9 }, { 11, 11 } } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.from) + " -> " + juce::String (c.to) + (c.ctrl ? " copy" : " move"));
        // Each case starts from the freshly filled bank, because the previous drop changed it.
        fillBank();
        ctrlHeld = c.ctrl;

        drag (juce::String (c.from), pointOverRow (c.to));

        // The drop removes the marker.
        EXPECT_FALSE (list().isDropMarkerShown());
        EXPECT_EQ (list().getLastRow(), c.selected);
        EXPECT_EQ (list().getTable().getSelectedRow(), c.selected);

        // Only the listed slots are checked; each pair is a slot and the origin expected there.
        for (auto [slot, origin] : c.slotOrigins)
            EXPECT_EQ (originOf (rig.multis(), slot), origin) << "slot " << slot;
    }

    // A drop sends nothing and leaves the edit multi and its changed flag alone.
    rig.settle();
    EXPECT_TRUE (rig.synth.getReceived().empty());
    EXPECT_EQ (multiEditBuffer, defaultMulti);
    EXPECT_FALSE (rig.multis().isEditBufferDirty());
}

TEST_F (ListFixture, ADropBelowTheLastRowMovesNothingAndCommitAndDeleteThenDoNothing)
{
    // Tall enough to show every row with room below them.
    page->setSize (page->getWidth(), 112 + 28 + 2 * tableInset + list().getTable().getHeaderHeight() + 128 * 18 + 60);
    list().selectRow (5);

    // The point is 20 pixels below the last row, where no row is.
    drag ("3", { 40, tableInset + list().getTable().getHeaderHeight() + 128 * 18 + 20 });

    EXPECT_EQ (list().getDropRow(), -1);
    // A drop on no row also clears the selection, so Commit and Delete have no row to act on.
    EXPECT_EQ (list().getLastRow(), -1);
    EXPECT_EQ (list().getTable().getNumSelectedRows(), 0);

    for (int n = 0; n < numMultis; ++n)
        ASSERT_EQ (originOf (rig.multis(), n), n);

    // Makes the edit multi dirty, to show that Commit with no row does not save or reset it.
    rig.multis().setPartParameter (0, MultiRecord::transpose, 30, false);
    page->getCommitButton().triggerClick();
    page->getDeleteButton().triggerClick();
    pumpFor (100);
    rig.settle();

    for (int n = 0; n < numMultis; ++n)
        ASSERT_EQ (originOf (rig.multis(), n), n);

    // No name request is sent, and the edit buffer stays dirty.
    EXPECT_TRUE (rig.received (SysEx::patchNameRequest).empty());
    EXPECT_TRUE (rig.multis().isEditBufferDirty());
}

TEST_F (ListFixture, ADropBesideTheTableOrOfAForeignDescriptionMovesNothing)
{
    const auto width = list().getTable().getWidth();

    // x equal to the table's width is one pixel past its right edge, and x = -1 is just left of
    // it.
    drag ("3", pointOverRow (10).withX (width));
    EXPECT_EQ (list().getDropRow(), -1);

    drag ("3", pointOverRow (10).withX (-1));
    EXPECT_EQ (list().getDropRow(), -1);

    // Only a row number is one of our rows: text that reads as 0 must not move multi 0.
    for (auto description : { juce::var ("Patch"), juce::var ("12x"), juce::var (""), juce::var ("-1"), juce::var ("128") })
        drag (description, pointOverRow (10));

    // The drop row stays at 10 after the foreign drops, even though nothing moved.
    EXPECT_EQ (list().getDropRow(), 10);

    for (int n = 0; n < numMultis; ++n)
        ASSERT_EQ (originOf (rig.multis(), n), n);
}

TEST_F (ListFixture, TheDragDescriptionIsTheFirstSelectedRow)
{
    // An empty row set describes row 0.
    EXPECT_EQ (list().getDragSourceDescription ({}).toString(), "0");

    juce::SparseSet<int> rows;
    rows.addRange ({ 42, 43 });
    EXPECT_EQ (list().getDragSourceDescription (rows).toString(), "42");

    // Selecting a row sets both the list's last row and the table's selection.
    list().selectRow (17);
    EXPECT_EQ (list().getLastRow(), 17);
    EXPECT_EQ (list().getTable().getSelectedRow(), 17);
}

TEST_F (ListFixture, ChoosingARowWithoutChangesLoadsItAndSendsItToTheEditMulti)
{
    // Key ranges the page keeps as they are (a low key above the up key it would lower).
    for (int part = 0; part < MultiRecord::numParts; ++part)
    {
        // Sets every part's low key above its high key, to show that loading sends the record
        // exactly as stored.
        multiBank[9].set (part, MultiRecord::lowKey, (juce::uint8) (part * 10));
        multiBank[9].set (part, MultiRecord::highKey, (juce::uint8) (127 - part));
    }

    const auto chosen = multiBank[9];
    list().selectRow (9);
    // Return on the table chooses the selected row for editing.
    list().getTable().keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    rig.settle();

    // The edit multi is clean, so no confirmation box is shown.
    EXPECT_EQ (dialogs.count (ScriptedDialogs::Kind::okCancelBox), 0);
    EXPECT_EQ (multiEditBuffer, chosen);
    EXPECT_FALSE (rig.multis().isEditBufferDirty());

    const auto dumps = rig.received (SysEx::multiDump);
    ASSERT_EQ (dumps.size(), 1u);
    // The expected dump is the header, the 128 record bytes, their checksum and F7.
    Bytes expected { 0xF0, 0x3E, 0x22, dev, 0x01, 0x00, 0x7F, 0x00 };
    const auto record = bytesOf (chosen);
    expected.insert (expected.end(), record.begin(), record.end());
    expected.push_back (SysEx::checksum (record.data(), record.size()));
    expected.push_back (0xF7);
    EXPECT_EQ (dumps[0], expected);
}

TEST_F (ListFixture, OverwriteChangesAsksAndCancelKeepsTheEditMulti)
{
    // Makes the edit multi dirty, so choosing a row must ask first.
    rig.multis().setPartParameter (1, MultiRecord::detune, 70, false);
    rig.settle();
    rig.synth.clearReceived();
    const auto edited = multiEditBuffer;

    list().selectRow (9);
    list().selectRowForEditing (9);
    // The box is asynchronous, so the message loop runs before the checks.
    pumpFor (50);
    rig.settle();

    const auto* box = dialogs.last (ScriptedDialogs::Kind::okCancelBox);
    ASSERT_NE (box, nullptr);
    EXPECT_EQ (box->icon, juce::MessageBoxIconType::QuestionIcon);
    EXPECT_EQ (box->title, "Overwrite Changes?");
    EXPECT_EQ (box->message, "Your current Mult has unsaved changes.\nSelecting a new Multi for editing will lose these changes.\n\nOK to proceed?");
    EXPECT_EQ (box->buttons, juce::StringArray ("OK", "Cancel"));

    // Without an OK answer the edit multi stays as edited and dirty, and nothing is sent.
    EXPECT_EQ (multiEditBuffer, edited);
    EXPECT_TRUE (rig.multis().isEditBufferDirty());
    EXPECT_TRUE (rig.synth.getReceived().empty());
}

TEST_F (ListFixture, OverwriteChangesOkLoadsTheRowRememberedWhenTheUserAnswers)
{
    rig.multis().setPartParameter (1, MultiRecord::detune, 70, false);
    rig.settle();
    rig.synth.clearReceived();

    dialogs.answerOkCancel (true);
    list().selectRow (9);
    list().selectRowForEditing (9);
    // The box loads the row selected when the answer arrives, not the one selected when it was
    // opened.
    list().selectRow (20);   // before the answer arrives
    pumpFor (50);
    rig.settle();

    EXPECT_EQ (dialogs.count (ScriptedDialogs::Kind::okCancelBox), 1);
    EXPECT_EQ (multiEditBuffer, seededMulti (20));
    EXPECT_FALSE (rig.multis().isEditBufferDirty());

    const auto dumps = rig.received (SysEx::multiDump);
    ASSERT_EQ (dumps.size(), 1u);
    // Bytes 8 to 135 of the dump are the record.
    EXPECT_EQ (Bytes (dumps[0].begin() + 8, dumps[0].begin() + 136), bytesOf (seededMulti (20)));
}

TEST_F (ListFixture, TheAnswerOfABoxWhoseListIsGoneDoesNothing)
{
    rig.multis().setPartParameter (1, MultiRecord::detune, 70, false);
    const auto edited = multiEditBuffer;

    dialogs.answerOkCancel (true);
    list().selectRow (9);
    list().selectRowForEditing (9);
    // Destroys the page while the box is still open; its later OK must not touch the edit multi.
    page.reset();
    pumpFor (50);

    EXPECT_EQ (multiEditBuffer, edited);
}

TEST_F (ListFixture, ADroppedMultiBankFileIsLoadedThroughThePage)
{
    const auto file = juce::File::createTempFile ("syx");
    Bytes content;

    for (int n = 0; n < 3; ++n)
    {
        // Three dumps for slots 0 to 2 with device 5 carry seededMulti (100 + n).
        const auto dump = fileDump (5, (juce::uint8) n, seededMulti (100 + n));
        content.insert (content.end(), dump.begin(), dump.end());
    }

    ASSERT_TRUE (file.replaceWithData (content.data(), content.size()));
    // Replies are dropped so that no name reply replaces the names the load leaves.
    rig.synth.dropReplies (-1);   // names stay as the load leaves them

    EXPECT_TRUE (list().isInterestedInFileDrag ({ file.getFullPathName() }));
    // The second path does not exist; the test expects it to cause no message box and no other
    // change.
    list().filesDropped ({ file.getFullPathName(), "/nonexistent/other.syx" }, 10, 10);
    rig.settle();
    file.deleteFile();

    for (int n = 0; n < 3; ++n)
    {
        EXPECT_EQ (multiBank[(size_t) n], seededMulti (100 + n));
        EXPECT_EQ (rig.multis().getMultiName (n), "Unknown");
    }

    // Reading stopped at slot 3: its multi stays, its name was already set to "Unknown".
    EXPECT_EQ (multiBank[3], seededMulti (3));
    EXPECT_EQ (rig.multis().getMultiName (3), "Unknown");
    EXPECT_EQ (originOf (rig.multis(), 4), 4);
    // One name request is sent for every one of the 128 multis.
    EXPECT_EQ (rig.received (SysEx::patchNameRequest).size(), 128u);
    EXPECT_EQ (dialogs.count (ScriptedDialogs::Kind::messageBox), 0);
}

TEST_F (ListFixture, ADroppedPatchBankFileLeavesEveryMultiUnchanged)
{
    const auto file = juce::File::createTempFile ("syx");
    Bytes content;

    for (int n = 0; n < 4; ++n)
    {
        // These dumps carry type 0x00 rather than 0x01, so the reader stops at the first one.
        Bytes patchDump { 0xF0, 0x3E, 0x22, dev, 0x00, 0x00, 0x01, (juce::uint8) n };
        patchDump.insert (patchDump.end(), 224, 0x10);
        patchDump.push_back (0x00);
        patchDump.push_back (0xF7);
        content.insert (content.end(), patchDump.begin(), patchDump.end());
    }

    ASSERT_TRUE (file.replaceWithData (content.data(), content.size()));
    rig.synth.dropReplies (-1);
    list().filesDropped ({ file.getFullPathName() }, 0, 0);
    rig.settle();
    file.deleteFile();

    // Slot 0 keeps its data but its name becomes "Unknown"; every other slot keeps both its data
    // and its name.
    EXPECT_EQ (multiBank[0], seededMulti (0));
    EXPECT_EQ (rig.multis().getMultiName (0), "Unknown");

    for (int n = 1; n < numMultis; ++n)
        ASSERT_EQ (originOf (rig.multis(), n), n);
}
