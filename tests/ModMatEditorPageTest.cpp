/*
 * Tests the two modulation matrix pages, which between them show six slots of seven parameters
 * each, 105 to 146, with three slots on each page. Each slot is a source selector followed by
 * three destination and amount pairs. The helpers shownMatrix and edit map between that parameter
 * order and the controls. A user edit writes patchEditBuffer and sends one parameter change.
 * setParameterDisplay and refreshPages only show values, clamping those out of range. Both pages
 * share one rig's patch manager, so a parameter or a Clean All Routes click on either page reaches
 * both.
 */
#include "EditorPageDriver.h"

#include "pages/ModMat123EditorPage.h"
#include "pages/ModMat456EditorPage.h"
#include "pages/ValueNameTables.h"

#include <gtest/gtest.h>

using namespace EditorPageDriver;

namespace
{
    /** What a page's controls show, in parameter order: selector indexes and amount values. */
    std::vector<int> shownMatrix (ModMatrixControls& controls)
    {
        // Builds 21 values, seven per section, in the same order as the page's parameters, so
        // entry i belongs to parameter getFirstParameter() + i.
        std::vector<int> shown;

        for (int section = 0; section < 3; ++section)
        {
            // Item index 0 is the "-" entry, which is also what an out-of-range source shows.
            shown.push_back (controls.getSourceSelector (section).getSelectedItemIndex());

            for (int route = 0; route < 3; ++route)
            {
                shown.push_back (controls.getDestinationSelector (section, route).getSelectedItemIndex());
                // The slider runs from -64 to 63, so this is the stored byte minus 64.
                shown.push_back ((int) controls.getAmountSlider (section, route).getValue());
            }
        }

        return shown;
    }

    /** Drives the control of a parameter of the page as the user does. */
    void edit (ModMatrixControls& controls, int parameter, int value)
    {
        // index runs 0 to 20 within the page, for example parameter 115 on the first page (first
        // parameter 105) gives index 10, section 1, offset 3.
        const int index = parameter - controls.getFirstParameter();
        // Within a section, offset 0 is the source, 1, 3 and 5 are destinations and 2, 4 and 6 are
        // amounts.
        const int section = index / 7, offset = index % 7;

        // Odd offsets map to routes 0 to 2 through offset / 2; even offsets 2, 4 and 6 map to
        // routes 0 to 2 through offset / 2 - 1. The amount byte 0 to 127 becomes slider position
        // value - 64.
        if (offset == 0)
            choose (controls.getSourceSelector (section), value);
        else if (offset % 2 == 1)
            choose (controls.getDestinationSelector (section, offset / 2), value);
        else
            moveSlider (controls.getAmountSlider (section, offset / 2 - 1), value - 64);
    }

    // rig is declared first so it outlives both pages, which hold a pointer to its patch manager.
    struct MatrixPages : public ::testing::Test
    {
        PatchRig rig;
        ModMat123EditorPage first { &rig.patches() };
        ModMat456EditorPage second { &rig.patches() };
    };
}

//==============================================================================
TEST (ModMatPages, StandInTheirSlotsForTheirLifetime)
{
    // The pages are built in an inner scope so their destructors run before the last two checks.
    PatchRig rig;

    {
        ModMat123EditorPage first (&rig.patches());
        ModMat456EditorPage second (&rig.patches());
        // While a page exists, the patch manager holds a pointer to it in its own slot field.
        EXPECT_EQ (rig.patches().modMat123Page, &first);
        EXPECT_EQ (rig.patches().modMat456Page, &second);
    }

    // Destroying a page clears its slot field back to nullptr.
    EXPECT_EQ (rig.patches().modMat123Page, nullptr);
    EXPECT_EQ (rig.patches().modMat456Page, nullptr);
}

TEST_F (MatrixPages, TextsAndSelectorItems)
{
    // firstSlot is the slot number shown in the page's first frame; the second page shows slots 4
    // to 6.
    struct Case { ModMatrixControls& controls; int firstSlot; const char* tooltip; };
    const Case cases[] = {
        { first.getControls(), 1, "Removes gaps and compacts routes" },
        { second.getControls(), 4, "Removes gaps and compacts routes.\nThese may get moved to slots 1-3." },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (c.controls.getCleanButton().getButtonText(), "Clean All Routes");
        EXPECT_EQ (c.controls.getCleanButton().getTooltip(), c.tooltip);

        for (int section = 0; section < 3; ++section)
        {
            EXPECT_EQ (c.controls.getFrame (section).getText(), "Modulation Matrix Slot " + juce::String (c.firstSlot + section));
            EXPECT_EQ (c.controls.getSourceLabel (section).getText(), "Source Agent");
            EXPECT_EQ (c.controls.getAmountsLabel (section).getText(), "Destination Amounts");

            auto& source = c.controls.getSourceSelector (section);
            // 35 sources give selector indexes 0 to 34, matching the maximum of 34 used in the
            // edit tests.
            ASSERT_EQ (source.getNumItems(), 35);

            for (int i = 0; i < 35; ++i)
                EXPECT_EQ (source.getItemText (i), modSourceNames[i]);

            for (int route = 0; route < 3; ++route)
            {
                EXPECT_EQ (c.controls.getDestinationLabel (section, route).getText(),
                           "Destination Agent " + juce::String (route + 1));

                auto& destination = c.controls.getDestinationSelector (section, route);
                // 83 destinations give indexes 0 to 82.
                ASSERT_EQ (destination.getNumItems(), 83);

                for (int i = 0; i < 83; ++i)
                    EXPECT_EQ (destination.getItemText (i), modDestinationNames[i]);

                auto& amount = c.controls.getAmountSlider (section, route);
                EXPECT_EQ (amount.getMinimum(), -64.0);
                EXPECT_EQ (amount.getMaximum(), 63.0);
            }
        }
    }

    // Item 0 of both tables is "-", so a shown index of 0 means the empty choice.
    EXPECT_EQ (modSourceNames[0], "-");
    EXPECT_EQ (modDestinationNames[0], "-");
}

TEST_F (MatrixPages, EveryControlWritesAndSendsItsParameter)
{
    for (auto* controls : { &first.getControls(), &second.getControls() })
    {
        for (int parameter = controls->getFirstParameter(); parameter < controls->getFirstParameter() + 21; ++parameter)
        {
            // Counting from 105 works for both pages because the second page starts 21 parameters
            // later, a whole number of seven-parameter slots.
            const int offset = (parameter - 105) % 7;
            // The maximum is the highest selector index for sources (34) and destinations (82),
            // and the top of the byte (127) for amounts.
            const int maximum = offset == 0 ? 34 : offset % 2 == 1 ? 82 : 127;

            // Both ends of each range, and one value that tells the parameters apart.
            for (int value : { maximum, 0, (parameter * 7) % (maximum + 1) })
            {
                // Discards earlier messages so the check below sees only this edit's message.
                rig.takeReceived();
                edit (*controls, parameter, value);

                // patchEditBuffer is indexed by parameter number, and amounts are stored as the
                // byte, not the slider position.
                EXPECT_EQ (patchEditBuffer[(size_t) parameter], value) << parameter;
                EXPECT_EQ (rig.takeReceived(), std::vector<Bytes> { parameterChange (parameter, value) })
                    << parameter << " " << value;
            }
        }
    }

    // User edits mark the edit buffer dirty.
    EXPECT_TRUE (rig.patches().isEditBufferDirty());
}

TEST_F (MatrixPages, TwinControlsSendTheirOwnSlotsParameters)
{
    // Slot 2 (and slot 5): the second destination selector, item 5.
    rig.takeReceived();
    // Section 1, route 1 is parameter 115 on the first page and 136 on the second page, 21
    // parameters later.
    choose (first.getControls().getDestinationSelector (1, 1), 5);
    choose (second.getControls().getDestinationSelector (1, 1), 5);

    EXPECT_EQ (rig.takeReceived(), (std::vector<Bytes> { parameterChange (115, 5), parameterChange (136, 5) }));

    // Slot 1's first amount: the ends of the slider are the ends of the byte.
    moveSlider (first.getControls().getAmountSlider (0, 0), -64);
    moveSlider (first.getControls().getAmountSlider (0, 0), 63);

    // Slider -64 sends byte 0 and slider 63 sends byte 127.
    EXPECT_EQ (rig.takeReceived(), (std::vector<Bytes> { parameterChange (107, 0), parameterChange (107, 127) }));
}

TEST_F (MatrixPages, ShowsClampedValuesWithoutSending)
{
    struct Case { int parameter, value, shown; };
    // A source above 34, a destination above 82 and an amount byte above 127 all show 0 (the "-"
    // item or the slider's centre). For example, parameter 125 has offset 6, an amount, so 100
    // shows as 36; parameter 146 with byte 1 shows as -63.
    const Case cases[] = {
        { 105, 40, 0 }, { 105, 34, 34 }, { 105, 35, 0 }, { 105, 1, 1 },
        { 106, 82, 82 }, { 106, 83, 0 }, { 106, 255, 0 },
        { 107, 64, 0 }, { 107, 0, -64 }, { 107, 127, 63 }, { 107, 128, 0 },
        { 122, 17, 17 }, { 125, 100, 36 },
        { 126, 3, 3 }, { 140, 200, 0 }, { 146, 1, -63 }, { 143, 81, 81 },
    };

    rig.takeReceived();

    for (const auto& c : cases)
    {
        // Parameters below 126 belong to the first page's three slots and the rest to the second
        // page's.
        auto& page = c.parameter < 126 ? first.getControls() : second.getControls();
        auto& other = c.parameter < 126 ? second.getControls() : first.getControls();
        // The other page's display is recorded before the update, to prove it ignores a parameter
        // outside its own range.
        const auto otherBefore = shownMatrix (other);

        if (c.parameter < 126)
            first.setParameterDisplay (c.parameter, c.value);
        else
            second.setParameterDisplay (c.parameter, c.value);

        // The other page hears of the parameter too, and must not show it.
        if (c.parameter < 126)
            second.setParameterDisplay (c.parameter, c.value);
        else
            first.setParameterDisplay (c.parameter, c.value);

        // Indexing by the parameter's distance from the page's first parameter works because
        // shownMatrix follows parameter order.
        EXPECT_EQ (shownMatrix (page)[(size_t) (c.parameter - page.getFirstParameter())], c.shown)
            << c.parameter << " " << c.value;
        EXPECT_EQ (shownMatrix (other), otherBefore) << c.parameter;
    }

    // Showing a value neither sends a message nor writes patchEditBuffer, which stays at
    // defaultPatch.
    EXPECT_TRUE (rig.takeReceived().empty());
    EXPECT_EQ (patchEditBuffer, defaultPatch);
}

TEST_F (MatrixPages, ParametersOutsideTheMatrixChangeNothing)
{
    // Non-default values are shown first so that a parameter wrongly resetting the display would
    // also be caught.
    first.setParameterDisplay (105, 7);
    second.setParameterDisplay (146, 10);
    const auto before1 = shownMatrix (first.getControls()), before2 = shownMatrix (second.getControls());

    // Covers every other parameter from -1 to 256, including values on both sides of the array's
    // range.
    for (int parameter = -1; parameter <= 256; ++parameter)
    {
        if (parameter >= 105 && parameter <= 146)
            continue;

        for (int value : { 0, 1, 33, 64, 127 })
        {
            first.setParameterDisplay (parameter, value);
            second.setParameterDisplay (parameter, value);
        }
    }

    EXPECT_EQ (shownMatrix (first.getControls()), before1);
    EXPECT_EQ (shownMatrix (second.getControls()), before2);
    EXPECT_TRUE (rig.takeReceived().empty());
}

TEST_F (MatrixPages, RefreshShowsTheMatrixAndSendsNothing)
{
    // (p * 5) % 90 gives 0 to 89, so some sources and destinations land above their maximum and
    // exercise the clamping, for example p = 105 stores 75 as a source.
    for (int p = 105; p <= 146; ++p)
        patchEditBuffer[(size_t) p] = (juce::uint8) ((p * 5) % 90);

    // Parameter 112 is slot 2's source (offset 0 of section 1 on the first page).
    patchEditBuffer[112] = 99;     // source above 34: shows "-", stays stored
    rig.takeReceived();

    rig.patches().refreshPages();

    std::vector<int> expected;

    for (int p = 105; p <= 146; ++p)
    {
        const int offset = (p - 105) % 7;
        const int v = patchEditBuffer[(size_t) p];
        // The expected display uses the same clamping as ShowsClampedValuesWithoutSending; amounts
        // never clamp here because every stored value is at most 89.
        expected.push_back (offset == 0 ? (v > 34 ? 0 : v) : offset % 2 == 1 ? (v > 82 ? 0 : v) : v - 64);
    }

    auto shown = shownMatrix (first.getControls());
    const auto shown2 = shownMatrix (second.getControls());
    shown.insert (shown.end(), shown2.begin(), shown2.end());

    EXPECT_EQ (shown, expected);
    EXPECT_EQ (patchEditBuffer[112], 99);
    EXPECT_TRUE (rig.takeReceived().empty());
    // Writing patchEditBuffer directly and refreshing does not mark the edit buffer dirty.
    EXPECT_FALSE (rig.patches().isEditBufferDirty());
}

TEST_F (MatrixPages, CleanAllRoutesTidiesAllSixSlotsAndBothPagesShowIt)
{
    // As the expected result below shows, a route counts as empty when its destination is 0 or its
    // amount byte is 64. A slot is cleared when its source is 0 or all its routes are empty. The
    // remaining routes move to the front of their slot, and the remaining slots move to the front
    // of the matrix.
    const std::array<std::array<int, 7>, 6> matrix
    { {
        { 0, 9, 100, 0, 64, 0, 64 },      // no source: cleared
        { 5, 0, 64, 12, 64, 7, 80 },      // keeps route 3 only, moved to the front
        { 3, 0, 64, 0, 64, 4, 64 },       // only empty routes: cleared
        { 8, 1, 10, 2, 20, 3, 30 },
        { 0, 0, 64, 0, 64, 0, 64 },
        { 2, 0, 50, 6, 60, 0, 64 },
    } };

    for (size_t slot = 0; slot < 6; ++slot)
        for (size_t i = 0; i < 7; ++i)
            patchEditBuffer[105 + slot * 7 + i] = (juce::uint8) matrix[slot][i];

    // Refreshes first so that both pages show the untidied matrix before the click.
    rig.patches().refreshPages();
    rig.takeReceived();

    click (first.getControls().getCleanButton());

    // Slots 2, 4 and 6 of the input become slots 1 to 3. Cleared routes read destination 0 and
    // amount 64, and cleared slots read all zeros with amounts 64.
    const std::array<int, 42> tidied
    {
        5, 7, 80, 0, 64, 0, 64,
        8, 1, 10, 2, 20, 3, 30,
        2, 6, 60, 0, 64, 0, 64,
        0, 0, 64, 0, 64, 0, 64,
        0, 0, 64, 0, 64, 0, 64,
        0, 0, 64, 0, 64, 0, 64,
    };

    std::vector<Bytes> expectedMessages;
    std::vector<int> expectedShown;

    for (int p = 105; p <= 146; ++p)
    {
        const int v = tidied[(size_t) (p - 105)];
        // A change is expected for every one of the 42 parameters, in order, including those whose
        // value did not change.
        expectedMessages.push_back (parameterChange (p, v));
        const int offset = (p - 105) % 7;
        // Only amounts (even, non-zero offsets) are shown shifted by 64; tidied sources and
        // destinations are all within range.
        expectedShown.push_back (offset != 0 && offset % 2 == 0 ? v - 64 : v);
        EXPECT_EQ (patchEditBuffer[(size_t) p], v) << p;
    }

    EXPECT_EQ (rig.takeReceived(), expectedMessages);

    auto shown = shownMatrix (first.getControls());
    const auto shown2 = shownMatrix (second.getControls());
    shown.insert (shown.end(), shown2.begin(), shown2.end());
    EXPECT_EQ (shown, expectedShown);
}

TEST_F (MatrixPages, CleanAllRoutesOnTheSecondPageSendsTheWholeMatrix)
{
    // Parameters 133 to 135 are slot 5's source, first destination and first amount.
    patchEditBuffer[133] = 4;     // slot 5 used, slots 1 to 4 empty
    patchEditBuffer[134] = 11;
    patchEditBuffer[135] = 70;
    rig.patches().refreshPages();
    rig.takeReceived();

    click (second.getControls().getCleanButton());

    const auto received = rig.takeReceived();
    // Clicking on the second page still sends all 42 parameters of both pages, starting at 105.
    ASSERT_EQ (received.size(), 42u);
    EXPECT_EQ (received.front(), parameterChange (105, 4));
    EXPECT_EQ (received[1], parameterChange (106, 11));
    EXPECT_EQ (received[2], parameterChange (107, 70));
    EXPECT_EQ (received.back(), parameterChange (146, 64));

    EXPECT_EQ (first.getControls().getSourceSelector (0).getSelectedItemIndex(), 4);
    // Slot 5 has moved to slot 1 on the first page, and its amount byte 70 shows as 70 - 64 = 6.
    EXPECT_EQ (first.getControls().getAmountSlider (0, 0).getValue(), 6.0);
    EXPECT_EQ (second.getControls().getSourceSelector (1).getSelectedItemIndex(), 0);
}
