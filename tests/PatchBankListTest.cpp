/*
 * Tests the two PatchBankList tables of the patch editor page, which show editorBanks[0] and
 * editorBanks[1] as 128 numbered rows. The fixture fills each bank with tagged records so any
 * record's origin can be read back, then builds the page. Helpers drive the lists as the framework
 * would: through the drag-and-drop target handlers, through mouse events sent to a row's
 * component, and by painting rows into images. ScriptedDialogs records the dialogs raised, and the
 * rig collects what is sent to the synth. The tests cover painting, drop markers, moving and
 * copying rows (Ctrl held or not), file drops, choosing a row for editing when changes are
 * unsaved, and how a selection in one list clears the other.
 */
#include "PatchTestRig.h"
#include "ScriptedDialogs.h"
#include "TestHelpers.h"

#include "pages/CtrlKey.h"
#include "pages/PatchBankList.h"
#include "pages/PatchEditorPage.h"

#include <gtest/gtest.h>

#include <optional>

namespace
{
    using Kind = ScriptedDialogs::Kind;

    /** The two bank lists of a patch page, over banks whose every slot differs. */
    struct BankLists : ::testing::Test
    {
        // Slot n of bank A holds taggedRecord (n) and slot n of bank B holds taggedRecord (200 +
        // n), so B's slot 10 holds 210. The banks are filled before the page is built, and
        // messages sent during construction are discarded so each test sees only its own.
        BankLists()
        {
            for (int n = 0; n < patchesPerBank; ++n)
            {
                editorBanks[0][(size_t) n] = taggedRecord (n);
                editorBanks[1][(size_t) n] = taggedRecord (200 + n);
            }

            page = std::make_unique<PatchEditorPage> (&rig.patches());
            page->setSize (1262, 900);
            rig.takeReceived();
        }

        PatchBankList& listA() { return page->getBankListA(); }
        PatchBankList& listB() { return page->getBankListB(); }

        /** The middle of a row, in the list's coordinates. */
        static juce::Point<int> rowCentre (PatchBankList& list, int row)
        {
            // Row positions are relative to the table, which sits tableInset pixels inside the
            // list on both axes, so the inset is added to get list coordinates.
            return list.getTable().getRowPosition (row, true).getCentre()
                       + juce::Point<int> (PatchBankList::tableInset, PatchBankList::tableInset);
        }

        /** A row of `from` dragged over and dropped onto a row of `to`, through the target's
            drag-and-drop handlers. */
        static void dragRow (PatchBankList& from, int fromRow, PatchBankList& to, int toRow)
        {
            // The row is selected first because the drag description is built from the source
            // table's selected rows.
            from.selectRow (fromRow);
            // A negative toRow drops 20 pixels in and 3 pixels above the target list's bottom,
            // below the rows.
            dragFrom (from.getDragSourceDescription (from.getTable().getSelectedRows()), &from.getTable(), to,
                      toRow < 0 ? juce::Point<int> (20, to.getHeight() - 3) : rowCentre (to, toRow));
        }

        static void dragFrom (const juce::var& description, juce::Component* source, PatchBankList& to,
                              juce::Point<int> position)
        {
            // The drop is made only if the target is interested. The ASSERT returns from this
            // helper alone, so a refused drop skips the handlers while the calling test goes on.
            // Enter, move and drop follow the order of a real drag.
            const juce::DragAndDropTarget::SourceDetails details (description, source, position);
            ASSERT_TRUE (to.isInterestedInDragSource (details));
            to.itemDragEnter (details);
            to.itemDragMove (details);
            to.itemDropped (details);
        }

        ScriptedDialogs dialogs;
        PatchRig rig;
        std::unique_ptr<PatchEditorPage> page;
    };

    juce::MouseEvent mouseEventAt (juce::Component& component, juce::Point<int> position, int clicks)
    {
        // Both the event time and the mouse-down time are set to now, with the given click count,
        // and the event's source and target are the component itself.
        const auto now = juce::Time::getCurrentTime();
        return { juce::Desktop::getInstance().getMainMouseSource(), position.toFloat(), {},
                 juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &component, &component, now,
                 position.toFloat(), now, clicks, false };
    }

    /** A mouse click (or double click) on a row, given to the table's row: on the name cell,
        or at x in the table's coordinates. */
    void clickRow (PatchBankList& list, int row, bool doubleClick = false, std::optional<int> x = {})
    {
        auto& table = list.getTable();
        auto centre = table.getRowPosition (row, true).getCentre();

        if (x)
            centre.x = *x;

        // The row component under the point receives the events directly, in its own coordinates.
        // When there is none, the helper stops.
        auto* rowComponent = table.getComponentAt (centre);
        ASSERT_NE (rowComponent, nullptr);
        const auto local = rowComponent->getLocalPoint (&table, centre);

        rowComponent->mouseDown (mouseEventAt (*rowComponent, local, 1));
        rowComponent->mouseUp (mouseEventAt (*rowComponent, local, 1));

        // A double click is sent after a normal down and up, with a click count of 2.
        if (doubleClick)
            rowComponent->mouseDoubleClick (mouseEventAt (*rowComponent, local, 2));
    }

    /** A row background painted alone, as the table would. */
    juce::Image paintRow (PatchBankList& list, int row, bool selected, int width = 100, int height = 18)
    {
        // The image starts cleared to transparent, so a background that paints nothing reads as
        // 0x00000000.
        juce::Image image (juce::Image::ARGB, width, height, true);
        juce::Graphics g (image);
        list.paintRowBackground (g, row, width, height, selected);
        return image;
    }

    // Each instance makes a fresh directory under the system temp folder, named with a new Uuid,
    // and deletes it with all its files when destroyed.
    struct TempDirectory
    {
        TempDirectory()  { directory.createDirectory(); }
        ~TempDirectory() { directory.deleteRecursively(); }

        juce::File write (const char* name, const Bytes& bytes) const
        {
            auto file = directory.getChildFile (name);
            file.replaceWithData (bytes.data(), bytes.size());
            return file;
        }

        juce::File directory = juce::File::getSpecialLocation (juce::File::tempDirectory)
                                   .getChildFile ("PatchBankListTest-" + juce::Uuid().toString());
    };
}

//==============================================================================
TEST_F (BankLists, TableOfOneHundredAndTwentyEightNumberedRows)
{
    // Rows run 0 to 127, and the first visible column has id 1. The table fills the list except
    // for an 8-pixel margin on every side, and list B's component id is "1".
    EXPECT_EQ (listA().getNumRows(), 128);
    EXPECT_EQ (listA().getTable().getHeader().getColumnName (PatchBankList::nameColumnId), "Patch Name");
    EXPECT_EQ (listA().getTable().getHeader().getColumnIdOfIndex (0, true), 1);
    EXPECT_EQ (listA().getTable().getBounds(), listA().getLocalBounds().reduced (8));
    EXPECT_EQ (listB().getComponentID(), "1");
}

TEST_F (BankLists, RowBackgrounds)
{
    auto& lf = listA().getLookAndFeel();
    // Odd unselected rows are the list background blended 3% toward the text colour, and even
    // unselected rows are left transparent. Selected rows get one fixed colour whatever their
    // parity.
    const auto alternate = lf.findColour (juce::ListBox::backgroundColourId)
                               .interpolatedWith (lf.findColour (juce::ListBox::textColourId), 0.03f);

    EXPECT_EQ (paintRow (listA(), 7, false).getPixelAt (50, 9), alternate);
    EXPECT_EQ (paintRow (listA(), 6, false).getPixelAt (50, 9), juce::Colour (0x00000000));
    EXPECT_EQ (paintRow (listA(), 6, true).getPixelAt (50, 9), juce::Colour (0xff4682b4));
    EXPECT_EQ (paintRow (listA(), 7, true).getPixelAt (50, 9), juce::Colour (0xff4682b4));
}

TEST_F (BankLists, CellsShowTheRowNumberAndTheWholeName)
{
    // B's slot 0 holds defaultPatch, whose name must be drawn whole, trailing spaces included.
    editorBanks[1][0] = defaultPatch;
    auto& lf = listB().getLookAndFeel();

    // What a cell holding this text must look like: the text left-aligned in from 2 pixels,
    // then a separator in the background colour at its right edge.
    const auto expectedCell = [&] (const juce::String& text, int width)
    {
        juce::Image image (juce::Image::ARGB, width, 18, true);
        juce::Graphics g (image);
        g.setColour (lf.findColour (juce::ListBox::textColourId));
        g.setFont (juce::Font (14.0f));
        g.drawText (text, 2, 0, width - 4, 18, juce::Justification::centredLeft, true);
        g.setColour (lf.findColour (juce::ListBox::backgroundColourId));
        g.fillRect (width - 1, 0, 1, 18);
        return image;
    };

    const auto paintedCell = [&] (int row, int columnId, int width)
    {
        juce::Image image (juce::Image::ARGB, width, 18, true);
        juce::Graphics g (image);
        listB().paintCell (g, row, columnId, width, 18, false);
        return image;
    };

    const auto same = [] (const juce::Image& a, const juce::Image& b)
    {
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                    return false;

        return true;
    };

    // Row numbers start at 0, so row 0 shows "0" and not "1", and the last row shows "127".
    EXPECT_TRUE (same (paintedCell (0, PatchBankList::numberColumnId, 36), expectedCell ("0", 36)));
    EXPECT_FALSE (same (paintedCell (0, PatchBankList::numberColumnId, 36), expectedCell ("1", 36)));
    EXPECT_TRUE (same (paintedCell (127, PatchBankList::numberColumnId, 36), expectedCell ("127", 36)));
    EXPECT_TRUE (same (paintedCell (0, PatchBankList::nameColumnId, 400), expectedCell ("Default Patch Name    ", 400)));
    EXPECT_TRUE (same (paintedCell (1, PatchBankList::nameColumnId, 400),
                       expectedCell (rig.patches().getPatchName (1, 1), 400)));
    EXPECT_FALSE (same (paintedCell (1, PatchBankList::nameColumnId, 400), expectedCell ("Default Patch Name    ", 400)));
}

TEST_F (BankLists, DropMarkersFollowTheDrag)
{
    // The description "3" names row 3 of list A. Entering and then moving over row 12 shows the
    // drop marker there.
    const juce::DragAndDropTarget::SourceDetails details ("3", &listA().getTable(), rowCentre (listA(), 12));

    listA().itemDragEnter (details);
    listA().itemDragMove (details);
    EXPECT_TRUE (listA().isDropMarkerShown());
    EXPECT_EQ (listA().getDropRow(), 12);

    {
        // Without Ctrl the marker is a red line over the row's top two pixel rows, and the row
        // above shows none. With Ctrl, red appears at both the row's top and its bottom pixel row.
        const CtrlKey::ScopedOverride ctrl (false);
        const auto move = paintRow (listA(), 12, false);
        EXPECT_EQ (move.getPixelAt (50, 0), juce::Colours::red);
        EXPECT_EQ (move.getPixelAt (50, 1), juce::Colours::red);
        EXPECT_NE (move.getPixelAt (50, 2), juce::Colours::red);
        EXPECT_NE (paintRow (listA(), 11, false).getPixelAt (50, 0), juce::Colours::red);
    }

    {
        const CtrlKey::ScopedOverride ctrl (true);
        const auto copy = paintRow (listA(), 12, false);
        EXPECT_EQ (copy.getPixelAt (50, 0), juce::Colours::red);
        EXPECT_EQ (copy.getPixelAt (50, 17), juce::Colours::red);
    }

    // Leaving the list hides the marker and stops the red from being painted.
    listA().itemDragExit (details);
    EXPECT_FALSE (listA().isDropMarkerShown());
    EXPECT_NE (paintRow (listA(), 12, false).getPixelAt (50, 0), juce::Colours::red);

    // File drags keep their own marker and row. Row 12 is painted red in the middle when
    // unselected and at the bottom even when selected.
    const auto filePosition = rowCentre (listB(), 12);
    listB().fileDragEnter ({ "x.syx" }, filePosition.x, filePosition.y);
    listB().fileDragMove ({ "x.syx" }, filePosition.x, filePosition.y);
    EXPECT_TRUE (listB().isFileDropMarkerShown());
    EXPECT_EQ (listB().getFileDropRow(), 12);
    EXPECT_EQ (paintRow (listB(), 12, false).getPixelAt (50, 9), juce::Colours::red);
    EXPECT_EQ (paintRow (listB(), 12, true).getPixelAt (50, 17), juce::Colours::red);

    listB().fileDragExit ({ "x.syx" });
    EXPECT_FALSE (listB().isFileDropMarkerShown());

    // Only y is moved by the table's inset: right of the table there is no row, while the
    // list's left margin counts as the table's first pixels.
    const auto row5 = rowCentre (listB(), 5);
    // Positions are in list coordinates. Four pixels from the right edge lies past the table and
    // finds no row, while x = 4 in the left margin still counts as row 5.
    listB().fileDragMove ({ "x.syx" }, listB().getWidth() - 4, row5.y);
    EXPECT_EQ (listB().getFileDropRow(), -1);
    listB().fileDragMove ({ "x.syx" }, 4, row5.y);
    EXPECT_EQ (listB().getFileDropRow(), 5);

    // Below the last row, with the table scrolled to its end.
    listB().getTable().scrollToEnsureRowIsOnscreen (127);
    // With the table scrolled to its end, a point below row 127 finds no row, and row 127's centre
    // finds row 127.
    listB().fileDragMove ({ "x.syx" }, 20, listB().getHeight() - 3);
    EXPECT_EQ (listB().getFileDropRow(), -1);
    listB().fileDragMove ({ "x.syx" }, 20, rowCentre (listB(), 127).y);
    EXPECT_EQ (listB().getFileDropRow(), 127);
}

//==============================================================================
TEST_F (BankLists, DraggingWithinAList)
{
    // Without Ctrl a row moves: 3 onto 10 shifts 4 to 9 up one and lands 3 in slot 9, which
    // becomes selected. With Ctrl, 3 is copied over slot 10. Dropping 3 on 4 or on 3 changes
    // nothing, and 10 onto 3 inserts it at 3 and shifts 3 to 9 down.
    struct Case { int from, to; bool ctrl; int selected; std::vector<int> slots; };

    // slots: which original record each of slots 2 to 11 holds afterwards.
    const Case cases[] = {
        { 3, 10, false, 9, { 2, 4, 5, 6, 7, 8, 9, 3, 10, 11 } },
        { 3, 10, true, 10, { 2, 3, 4, 5, 6, 7, 8, 9, 3, 11 } },
        { 3, 4, false, 3, { 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 } },
        { 10, 3, false, 3, { 2, 10, 3, 4, 5, 6, 7, 8, 9, 11 } },
        { 3, 3, false, 3, { 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 } },
    };

    for (const auto& c : cases)
    {
        // Bank A is restored before each case, since the previous case reordered it.
        for (int n = 0; n < patchesPerBank; ++n)
            editorBanks[0][(size_t) n] = taggedRecord (n);

        const CtrlKey::ScopedOverride ctrl (c.ctrl);
        dragRow (listA(), c.from, listA(), c.to);

        for (int n = 2; n < 12; ++n)
            EXPECT_EQ (editorBanks[0][(size_t) n], taggedRecord (c.slots[(size_t) n - 2])) << c.from << "->" << c.to << " slot " << n;

        EXPECT_EQ (listA().getLastRow(), c.selected) << c.from << "->" << c.to;
        EXPECT_TRUE (listA().getTable().isRowSelected (c.selected));
        EXPECT_FALSE (listA().isDropMarkerShown());
    }

    // A drag within list A never touches bank B.
    for (int n = 0; n < patchesPerBank; ++n)
        EXPECT_EQ (editorBanks[1][(size_t) n], taggedRecord (200 + n));
}

TEST_F (BankLists, DraggingFromListAToListB)
{
    listB().selectRow (2);
    listA().selectRow (5);

    {
        const CtrlKey::ScopedOverride ctrl (false);
        // Without Ctrl, A's row 5 is inserted into B at row 10. B's rows from 10 on shift down
        // one, so slot 127 holds 326 and 327 is gone. Bank A is unchanged, and B's last row
        // becomes 10 while A keeps row 5.
        dragRow (listA(), 5, listB(), 10);
    }

    for (int n = 0; n < 10; ++n)
        EXPECT_EQ (editorBanks[1][(size_t) n], taggedRecord (200 + n));

    EXPECT_EQ (editorBanks[1][10], taggedRecord (5));

    for (int n = 11; n < 128; ++n)
        EXPECT_EQ (editorBanks[1][(size_t) n], taggedRecord (200 + n - 1)) << n;

    for (int n = 0; n < 128; ++n)
        EXPECT_EQ (editorBanks[0][(size_t) n], taggedRecord (n));

    EXPECT_EQ (listB().getLastRow(), 10);
    EXPECT_EQ (listA().getLastRow(), 5);
    EXPECT_TRUE (listA().getTable().isRowSelected (5));

    // With Ctrl the patch overwrites the target row.
    {
        // With Ctrl, B's row 20 overwrites A's row 3. A's slot 4 is unchanged, so nothing was
        // inserted.
        const CtrlKey::ScopedOverride ctrl (true);
        dragRow (listB(), 20, listA(), 3);
    }

    EXPECT_EQ (editorBanks[0][3], editorBanks[1][20]);
    EXPECT_EQ (editorBanks[0][4], taggedRecord (4));
    EXPECT_EQ (listA().getLastRow(), 3);
}

TEST_F (BankLists, DropsThatMoveNothing)
{
    const auto bankA = editorBanks[0];
    const auto bankB = editorBanks[1];
    const CtrlKey::ScopedOverride ctrl (false);

    // Below the last row.
    listA().getTable().scrollToEnsureRowIsOnscreen (127);
    // A drop below the last row changes no slot and clears list A's selection.
    dragRow (listA(), 3, listA(), -1);
    EXPECT_EQ (listA().getLastRow(), -1);
    EXPECT_EQ (listA().getTable().getNumSelectedRows(), 0);

    // Not a table, and a table that is not one of the page's two patch lists.
    juce::Label notATable;
    // Both lists still report interest, as dragFrom asserts, yet neither drop changes a bank or
    // shows a marker.
    dragFrom ("4", &notATable, listA(), rowCentre (listA(), 8));

    juce::TableListBox otherTable;
    dragFrom ("4", &otherTable, listB(), rowCentre (listB(), 8));
    EXPECT_FALSE (listB().isDropMarkerShown());

    EXPECT_EQ (editorBanks[0], bankA);
    EXPECT_EQ (editorBanks[1], bankB);
    // Posted messages get time to run before checking that nothing was sent and the edit buffer
    // stayed clean.
    pumpFor (30);
    EXPECT_TRUE (rig.takeReceived().empty());
    EXPECT_FALSE (rig.patches().isEditBufferDirty());
}

TEST_F (BankLists, DragDescriptionIsTheFirstSelectedRow)
{
    // An empty row set gives "0". The range {17, 19} holds rows 17 and 18, and the first of them,
    // 17, is the description.
    juce::SparseSet<int> rows;
    EXPECT_EQ (listA().getDragSourceDescription (rows).toString(), "0");

    rows.addRange ({ 17, 19 });
    EXPECT_EQ (listA().getDragSourceDescription (rows).toString(), "17");

    // A description that is no row number reads as row 0.
    const CtrlKey::ScopedOverride ctrl (true);
    // With Ctrl, "patch" is read as row 0, so slot 0's record is copied onto row 6.
    dragFrom ("patch", &listA().getTable(), listA(), rowCentre (listA(), 6));
    EXPECT_EQ (editorBanks[0][6], taggedRecord (0));
}

//==============================================================================
TEST_F (BankLists, FileDroppedOnARowLoadsIntoThatBank)
{
    TempDirectory temp;
    const auto single = temp.write ("single.syx", patchDump (0x00, 0x00, 0x7F, 0x7F, taggedRecord (77)));

    const auto row20 = rowCentre (listB(), 20);
    listB().fileDragEnter ({ single.getFullPathName() }, row20.x, row20.y);
    // A one-patch file dropped on row 20 fills only slot 20. Its neighbours keep their records,
    // and row 20 becomes selected.
    listB().filesDropped ({ single.getFullPathName() }, row20.x, row20.y);

    EXPECT_EQ (editorBanks[1][20], taggedRecord (77));
    EXPECT_EQ (editorBanks[1][19], taggedRecord (219));
    EXPECT_EQ (editorBanks[1][0], taggedRecord (200));
    EXPECT_EQ (listB().getLastRow(), 20);
    EXPECT_TRUE (listB().getTable().isRowSelected (20));
    EXPECT_FALSE (listB().isFileDropMarkerShown());

    Bytes bank;

    // Builds a whole-bank file of 128 dumps, the one for slot n carrying taggedRecord (500 + n).
    for (int n = 0; n < 128; ++n)
    {
        const auto dump = patchDump (0x00, 0x00, 0x7E, (juce::uint8) n, taggedRecord (500 + n));
        bank.insert (bank.end(), dump.begin(), dump.end());
    }

    const auto bankFile = temp.write ("bank.syx", bank);
    const auto row9 = rowCentre (listB(), 9);
    // The bank file replaces every slot of B, and the selection goes to the drop row, 9. Slot 9
    // still holds 509 afterwards, so the single-patch file listed second does not land on that
    // row. No message box is raised.
    listB().filesDropped ({ bankFile.getFullPathName(), single.getFullPathName() }, row9.x, row9.y);

    for (int n = 0; n < 128; ++n)
        EXPECT_EQ (editorBanks[1][(size_t) n], taggedRecord (500 + n)) << n;

    EXPECT_EQ (listB().getLastRow(), 9);
    EXPECT_EQ (dialogs.count (Kind::messageBox), 0);

    // Off the rows nothing is read.
    listB().filesDropped ({ single.getFullPathName() }, listB().getWidth() - 2, row9.y);
    EXPECT_EQ (editorBanks[1][9], taggedRecord (509));
    EXPECT_EQ (listB().getLastRow(), 9);
    EXPECT_TRUE (rig.takeReceived().empty());
}

TEST_F (BankLists, AFileThatIsNoPatchFileIsReportedAndTheRowStillSelected)
{
    TempDirectory temp;
    // 300 bytes of 'x' are no patch data. They raise one message box, leave slot 4 as it was, and
    // still select row 4.
    const auto text = temp.write ("text.syx", Bytes (300, 'x'));

    const auto row4 = rowCentre (listA(), 4);
    listA().filesDropped ({ text.getFullPathName() }, row4.x, row4.y);

    EXPECT_EQ (dialogs.count (Kind::messageBox), 1);
    EXPECT_EQ (dialogs.last (Kind::messageBox)->message, "That doesn't seem to be a Vorsel Patch file.");
    EXPECT_EQ (editorBanks[0][4], taggedRecord (4));
    EXPECT_EQ (listA().getLastRow(), 4);
}

//==============================================================================
TEST_F (BankLists, ChoosingARowForEditing)
{
    // Without unsaved changes the patch loads at once and goes to the part's edit buffer.
    listB().selectRow (7);
    // With a clean edit buffer, record 207 is loaded into the edit buffer at once, one patch dump
    // is sent, and no dialog appears.
    listB().selectRowForEditing (7);
    EXPECT_EQ (patchEditBuffer, taggedRecord (207));
    EXPECT_EQ (rig.takeReceived(), std::vector<Bytes> { patchDump (0x11, 0x00, 0x7F, 0x00, taggedRecord (207)) });
    EXPECT_TRUE (dialogs.getRequests().empty());

    // Parameter 2 is set to a value other than its current one, 1 or 2, which makes the edit
    // buffer dirty.
    rig.patches().setParameter (2, patchEditBuffer[2] == 1 ? 2 : 1, true);
    const auto edited = patchEditBuffer;

    listB().selectRow (30);
    listB().selectRowForEditing (30);
    // The question box comes from a posted message, so it is asked only after pumping. Until it is
    // answered the buffer keeps the edit and nothing is sent.
    ASSERT_TRUE (pumpPosted());

    ASSERT_EQ (dialogs.count (Kind::okCancelBox), 1);
    const auto* box = dialogs.last (Kind::okCancelBox);
    EXPECT_EQ (box->icon, juce::MessageBoxIconType::QuestionIcon);
    EXPECT_EQ (box->title, "Overwrite Changes?");
    EXPECT_EQ (box->message, "Your current Patch has unsaved changes.\n"
                             "Selecting a new Patch for editing will lose these changes.\n\nOK to proceed?");
    EXPECT_EQ (box->buttons, juce::StringArray ("OK", "Cancel"));
    EXPECT_EQ (patchEditBuffer, edited);
    EXPECT_TRUE (rig.patches().isEditBufferDirty());
    EXPECT_TRUE (rig.takeReceived().empty());

    // A double click on a row chooses it.
    clickRow (listB(), 25, true);
    ASSERT_TRUE (pumpPosted());
    EXPECT_EQ (dialogs.count (Kind::okCancelBox), 2);
    EXPECT_EQ (listB().getLastRow(), 25);
    EXPECT_EQ (patchEditBuffer, edited);

    // OK loads the row remembered when the answer comes.
    dialogs.answerOkCancel (true);
    // The OK answer is scripted before the request for row 30. Because row 31 is selected before
    // the answer arrives, row 31 is loaded, which is 231.
    listB().selectRowForEditing (30);
    listB().selectRow (31);
    pumpUntil ([] { return patchEditBuffer == taggedRecord (231); });

    EXPECT_EQ (patchEditBuffer, taggedRecord (231));
    EXPECT_FALSE (rig.patches().isEditBufferDirty());
    EXPECT_EQ (rig.takeReceived(), std::vector<Bytes> { patchDump (0x11, 0x00, 0x7F, 0x00, taggedRecord (231)) });
}

TEST_F (BankLists, AClickIntoOneListForgetsTheOtherListsRow)
{
    listB().selectRow (9);
    listA().selectRow (4);
    // A click on a row of list A clears list B's last row and its selection.
    clickRow (listA(), 4);

    EXPECT_EQ (listB().getLastRow(), -1);
    EXPECT_EQ (listB().getTable().getNumSelectedRows(), 0);
    EXPECT_EQ (listA().getLastRow(), 4);

    // Delete then acts on list A's row.
    const CtrlKey::ScopedOverride ctrl (false);
    // With Ctrl off, Delete resets A's row 4 to defaultPatch once its posted work runs, and leaves
    // B's slot 9.
    page->getDeleteButton().triggerClick();
    pumpUntil ([] { return editorBanks[0][4] == defaultPatch; });
    EXPECT_EQ (editorBanks[0][4], defaultPatch);
    EXPECT_EQ (editorBanks[1][9], taggedRecord (209));
}

TEST_F (BankLists, AClickAnywhereAlongARowForgetsTheOtherListsRow)
{
    auto& table = listB().getTable();
    const int visibleWidth = table.getViewport()->getMaximumVisibleWidth();

    // Clicks at x = 1, just right of the first column, and 2 pixels before the visible width all
    // count as clicks on row 9.
    for (int x : { 1, table.getHeader().getColumnPosition (0).getRight() + 1, visibleWidth - 2 })
    {
        listA().selectRow (4);
        listB().selectRow (-1);
        clickRow (listB(), 9, false, x);

        EXPECT_EQ (listB().getLastRow(), 9) << x;
        EXPECT_EQ (listA().getLastRow(), -1) << x;
        EXPECT_EQ (listA().getTable().getNumSelectedRows(), 0) << x;
    }

    // Delete then acts on the row clicked in list B.
    const CtrlKey::ScopedOverride ctrl (false);
    page->getDeleteButton().triggerClick();
    pumpUntil ([] { return editorBanks[1][9] == defaultPatch; });
    EXPECT_EQ (editorBanks[1][9], defaultPatch);
    EXPECT_EQ (editorBanks[0][4], taggedRecord (4));
}

TEST_F (BankLists, ARowChosenWithTheKeysForgetsTheOtherListsRow)
{
    clickRow (listA(), 4);
    ASSERT_EQ (listB().getLastRow(), -1);

    // Two presses of the down key, starting from no selection in list B, end on row 1 and clear
    // list A.
    listB().getTable().keyPressed (juce::KeyPress (juce::KeyPress::downKey));
    listB().getTable().keyPressed (juce::KeyPress (juce::KeyPress::downKey));

    EXPECT_EQ (listB().getLastRow(), 1);
    EXPECT_EQ (listA().getLastRow(), -1);
    EXPECT_EQ (listA().getTable().getNumSelectedRows(), 0);

    const CtrlKey::ScopedOverride ctrl (false);
    page->getDeleteButton().triggerClick();
    pumpUntil ([] { return editorBanks[1][1] == defaultPatch; });
    EXPECT_EQ (editorBanks[1][1], defaultPatch);
    EXPECT_EQ (editorBanks[0][4], taggedRecord (4));

    // Rows the page or a drop selects leave the other list as it is.
    listA().selectRow (7);
    EXPECT_EQ (listB().getLastRow(), 1);
}

TEST_F (BankLists, SelectRowAndDeselectAll)
{
    listA().selectRow (12);
    EXPECT_EQ (listA().getLastRow(), 12);
    // getSelectionBank gives 0 for list A and 1 for list B.
    EXPECT_EQ (listA().getSelectionBank(), 0);
    EXPECT_EQ (listA().getTable().getSelectedRows().size(), 1);

    listB().selectRow (3);
    EXPECT_EQ (listB().getSelectionBank(), 1);
    EXPECT_EQ (listA().getLastRow(), 12);

    // Row -1 clears both the last row and the table selection, just as deselectAll does.
    listA().selectRow (-1);
    EXPECT_EQ (listA().getLastRow(), -1);
    EXPECT_EQ (listA().getTable().getNumSelectedRows(), 0);

    listB().deselectAll();
    EXPECT_EQ (listB().getLastRow(), -1);
    EXPECT_EQ (listB().getTable().getNumSelectedRows(), 0);
}
