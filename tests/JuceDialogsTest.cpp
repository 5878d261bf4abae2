/*
 * Checks that pressing the patch editor page's commit button runs a modal alert window, and that
 * the button pressed in it decides whether the selected slot is written and sent.
 * CommitWindowAnswerer hands ModalWindowAnswerer a callback that records what it finds in the
 * running alert window into a SeenWindow. The callback can tick the window's option toggle and
 * then presses a named button. Each test picks a target bank, creates the answerer before clicking
 * commit, and then pumps the message loop, because the window runs asynchronously. Afterwards it
 * checks the recorded window, the editor bank slot, the commit button and what the simulated synth
 * received.
 */
#include "DesktopWindows.h"
#include "ModalWindowAnswerer.h"
#include "PatchTestRig.h"
#include "TestHelpers.h"

#include "library/JuceDialogs.h"
#include "pages/PatchEditorPage.h"

#include <gtest/gtest.h>

namespace
{
    // Searches only the direct children of parent, not deeper descendants, and returns the first
    // child that has the wanted type and passes matches, or nullptr if none does.
    template <typename ComponentType>
    ComponentType* findChild (juce::Component& parent, const std::function<bool (ComponentType&)>& matches)
    {
        for (auto* child : parent.getChildren())
            if (auto* c = dynamic_cast<ComponentType*> (child))
                if (matches (*c))
                    return c;

        return nullptr;
    }

    /** What the real commit window showed while it ran. */
    struct SeenWindow
    {
        bool seen = false;
        juce::String title;
        juce::Rectangle<int> size;
        juce::Point<int> commitCentre, cancelCentre;
        juce::String labelText;
        bool hasToggle = false;
    };

    /** Looks at the commit window once it runs, clicks its option toggle as the user would
        (when asked and present), then presses one of its buttons. */
    struct CommitWindowAnswerer : ModalWindowAnswerer
    {
        // seen is captured by reference, so the SeenWindow must outlive the answerer; tickOption
        // and buttonToPress are captured by value.
        CommitWindowAnswerer (SeenWindow& seen, bool tickOption, const juce::String& buttonToPress)
            : ModalWindowAnswerer ([&seen, tickOption, buttonToPress] (juce::Component& modal)
              {
                  auto* window = dynamic_cast<juce::AlertWindow*> (&modal);

                  // Any other modal component is left untouched and the callback returns false.
                  if (window == nullptr)
                      return false;

                  seen.seen = true;
                  seen.title = window->getName();
                  seen.size = window->getLocalBounds();

                  // Bounds are taken relative to the window, so the centres are in the window's
                  // own coordinates and do not depend on where it sits on screen.
                  if (auto* commit = findChild<juce::TextButton> (*window, [] (auto& b) { return b.getButtonText() == "Commit Changes"; }))
                      seen.commitCentre = commit->getBounds().getCentre();

                  if (auto* cancel = findChild<juce::TextButton> (*window, [] (auto& b) { return b.getButtonText() == "Cancel"; }))
                      seen.cancelCentre = cancel->getBounds().getCentre();

                  // The window's own label repeats its title and message for accessibility.
                  if (auto* label = findChild<juce::Label> (*window, [] (auto& l) { return ! l.getText().startsWith ("Commit Patch Changes"); }))
                      seen.labelText = label->getText();

                  // Any toggle matches, so hasToggle records whether the window offered the option
                  // at all.
                  auto* toggle = findChild<juce::ToggleButton> (*window, [] (auto&) { return true; });
                  seen.hasToggle = toggle != nullptr;

                  // The toggle is clicked before the closing button, so its state is already set
                  // when the window reports its result.
                  if (toggle != nullptr && tickOption)
                      toggle->triggerClick();

                  // Pressing the button by its text closes the window with that button's result.
                  window->triggerButtonClick (buttonToPress);
                  return true;
              })
        {
        }
    };

    struct CommitWindow : ::testing::Test
    {
        CommitWindow()
        {
            prepareDesktopForWindows();
            page.setSize (1262, 720);
            // Changes parameter 2 so there is an edit to commit, and takeReceived then discards
            // whatever that caused, so each test sees only what the commit sends.
            rig.patches().setParameter (2, 99, false);
            rig.takeReceived();
            page.getBankListA().selectRow (7);
        }

        PatchRig rig;
        // Members are built in declaration order, so rig and its patch manager exist before the
        // page is given a pointer to them.
        PatchEditorPage page { &rig.patches() };
    };
}

TEST_F (CommitWindow, RunsModallyAndWritesWhenTheOptionIsTicked)
{
    // Target bank id 3 gives the window with the write option, as the expected label shows.
    page.getTargetBankCombo().setSelectedId (3, juce::sendNotificationSync);
    SeenWindow seen;

    CommitWindowAnswerer answerer (seen, true, "Commit Changes");
    page.getCommitButton().triggerClick();
    // The alert runs asynchronously, so the message loop is pumped until the answer has led to a
    // message reaching the synth.
    pumpUntil ([&] { return rig.synth.getNumReceived() >= 1; });

    ASSERT_TRUE (seen.seen);
    EXPECT_EQ (seen.title, "Commit Patch Changes");
    EXPECT_EQ (seen.size, juce::Rectangle<int> (0, 0, 520, 220));
    EXPECT_EQ (seen.commitCentre, juce::Point<int> (202, 168));
    EXPECT_EQ (seen.cancelCentre, juce::Point<int> (332, 168));
    EXPECT_EQ (seen.labelText, "Select to also write Patch to Vorsel Patch C-7");
    EXPECT_TRUE (seen.hasToggle);

    // After a confirmed commit, bank 0 row 7 holds the edit buffer, the commit button is disabled,
    // and exactly one patch dump was sent.
    EXPECT_EQ (editorBanks[0][7], patchEditBuffer);
    EXPECT_FALSE (page.getCommitButton().isEnabled());
    EXPECT_EQ (rig.takeReceived(), std::vector<Bytes> { patchDump (0x11, 0x00, 0x02, 0x07, patchEditBuffer) });
}

TEST_F (CommitWindow, CancelLeavesTheSlotAndSendsNothing)
{
    // The slot is copied before the window runs, so the test can show that Cancel left it
    // unchanged.
    const auto slot = editorBanks[0][7];
    // Target bank id 9 gives the ROM bank message with no option toggle.
    page.getTargetBankCombo().setSelectedId (9, juce::sendNotificationSync);
    SeenWindow seen;

    CommitWindowAnswerer answerer (seen, true, "Cancel");
    page.getCommitButton().triggerClick();
    // Nothing is sent on Cancel, so the loop waits instead for the window to have been seen and
    // closed; pumpFor then gives any late send time to arrive before the emptiness check.
    pumpUntil ([&] { return seen.seen && juce::Component::getCurrentlyModalComponent() == nullptr; });
    pumpFor (50);

    ASSERT_TRUE (seen.seen);
    EXPECT_EQ (seen.labelText, "Editor can't save this Patch to Vorsel as you\nhave a ROM Bank selected.");
    EXPECT_FALSE (seen.hasToggle);
    EXPECT_EQ (editorBanks[0][7], slot);
    EXPECT_TRUE (page.getCommitButton().isEnabled());
    EXPECT_TRUE (rig.takeReceived().empty());
}
