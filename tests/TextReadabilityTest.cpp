/*
 * Builds small layouts in a 200x100 root and checks that findUnreadableTexts reports exactly one
 * fault of the expected kind for each, or none at all. Layout owns every component it adds, so
 * each one lives until its case ends. owned is declared after root, so the children are destroyed
 * before the root they sit in.
 */
#include "TextReadability.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// The check the page text tests rely on finds each kind of fault they guard against.
namespace
{
    struct Layout
    {
        juce::Label& label (const juce::String& text, juce::Rectangle<int> bounds)
        {
            auto* l = new juce::Label ({}, text);
            l->setJustificationType (juce::Justification::centred);
            return add (l, bounds);
        }

        template <typename ComponentType>
        ComponentType& add (ComponentType* c, juce::Rectangle<int> bounds)
        {
            owned.emplace_back (c);
            c->setBounds (bounds);
            root.addAndMakeVisible (c);
            return *c;
        }

        juce::Component root;
        std::vector<std::unique_ptr<juce::Component>> owned;
    };
}

TEST (TextReadability, FindsEachKindOfUnreadableText)
{
    struct Case
    {
        const char* what;
        std::function<void (Layout&)> build;
        juce::String fault;   // the start of the one fault expected, empty for none
        juce::String why;     // what it says after the text's bounds
    };

    // Each expected fault starts with the kind, the text and the bounds in root coordinates, so
    // the cases also check the wording of the messages.
    const Case cases[] = {
        { "a caption that fits", [] (Layout& l) { l.label ("Coarse\nTune", { 10, 10, 90, 40 }); }, {}, {} },
        { "a line wrapped beyond the height",
          [] (Layout& l) { l.label ("Hypersaw\nSub Oscillator", { 10, 10, 60, 32 }); },
          "label \"Hypersaw\\nSub Oscillator\" at 10 10 60 32", ": text " },
        { "a letter beside a tick box too narrow",
          [] (Layout& l) { l.add (new juce::ToggleButton ("A"), { 10, 10, 32, 20 }); },
          "toggle \"A\" at 10 10 32 20", ": shown as \"" },
        { "a one-line label with an ellipsis",
          [] (Layout& l) { l.label ("Wavetable Ring Modulator", { 10, 10, 80, 20 }); },
          "label \"Wavetable Ring Modulator\" at 10 10 80 20", ": shown as \"" },
        { "a button text squeezed onto its two lines",
          [] (Layout& l) { l.add (new juce::TextButton ("Get Multi Bank from Vorsel and more"), { 10, 10, 80, 20 }); },
          "button \"Get Multi Bank from Vorsel and more\" at 10 10 80 20", ": squeezed to " },
        { "a caption over the bottom edge of its box",
          [] (Layout& l)
          {
              // The group box ends at y 60 while the label reaches y 62, so the box's lower
              // outline runs through the label's text.
              l.add (new juce::GroupComponent ({}, "Voice"), { 0, 0, 200, 60 });
              l.label ("Patch\nLevel", { 10, 30, 80, 32 });
          },
          "label \"Patch\\nLevel\" at 10 30 80 32", ": drawn over in " },
        { "a label under a later sibling",
          [] (Layout& l)
          {
              // The button starts at x 80, inside the label, and is added later, so it is painted
              // over the right part of the centred text.
              l.label ("Panorama", { 10, 10, 100, 24 });
              l.add (new juce::TextButton ("Go"), { 80, 10, 100, 24 });
          },
          "label \"Panorama\" at 10 10 100 24", ": drawn over in " },
        { "a label running past its parent",
          [] (Layout& l) { l.label ("Short", { 120, 10, 100, 24 }).setJustificationType (juce::Justification::centredLeft); },
          "label \"Short\" at 120 10 100 24", ": reaches outside its parent" },
        { "a hidden label is not drawn",
          [] (Layout& l) { l.label ("Hypersaw\nSub Oscillator", { 10, 10, 20, 10 }).setVisible (false); }, {}, {} },
    };

    // A fresh Layout for each case keeps one case's components from overlapping another's.
    for (const auto& c : cases)
    {
        Layout layout;
        layout.root.setSize (200, 100);
        c.build (layout);

        const auto faults = findUnreadableTexts (layout.root);

        if (c.fault.isEmpty())
        {
            EXPECT_EQ (faults.joinIntoString ("\n"), "") << c.what;
            continue;
        }

        // A wrong count ends the whole test here, and the message lists every fault found.
        ASSERT_EQ (faults.size(), 1) << c.what << "\n" << faults.joinIntoString ("\n");
        // Only the start is compared, because the rest holds coordinates and names that the cases
        // do not fix.
        EXPECT_TRUE (faults[0].startsWith (c.fault + c.why)) << c.what << "\n" << faults[0];
    }
}
