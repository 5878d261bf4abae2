#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Finds the texts under a component that a user could not read whole: every label, text
    button, toggle button and group box title that is showing, laid out exactly as the
    framework's look-and-feel draws it.

    A text is a fault when
    - it is shortened (an ellipsis or a dropped character), or squeezed narrower than the
      framework squeezes a line by default (to 70% of its width);
    - any of its lines reaches outside what its component and their parents leave visible;
    - its component reaches outside its parent;
    - anything else is drawn where it is: with its component hidden, the area of its lines must
      be one plain colour (this finds overlapping siblings, group box outlines and the message
      an alert window paints itself).

    Returns one readable line per fault, empty when every text can be read; every text looked
    at is added to textsLookedAt when given. Texts drawn in a transparent colour (the alert
    window's accessibility label) are not looked at. */
juce::StringArray findUnreadableTexts (juce::Component& root, juce::StringArray* textsLookedAt = nullptr);
