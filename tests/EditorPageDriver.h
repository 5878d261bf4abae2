#pragma once

#include "PatchTestRig.h"
#include "TestHelpers.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** Drives page controls as the user does and spells out the ParameterChange the synthesizer
    should receive for a parameter write on part 0 of device 17, the rig's defaults. */
namespace EditorPageDriver
{
    inline Bytes parameterChange (int parameter, int value, int device = 17, int part = 0)
    {
        return bytesOf ({ 0xF0, 0x3E, 0x22, device, 0x10, 0x00, (part << 4) | (parameter >> 7), parameter & 0x7F,
                          value, 0xF7 });
    }

    /** Moves a slider to a value with a synchronous notification; the slider first leaves that
        value silently, so that the move is a change even when it already stood there. */
    inline void moveSlider (juce::Slider& slider, double value)
    {
        const double away = value == slider.getMinimum() ? slider.getMaximum() : slider.getMinimum();
        slider.setValue (away, juce::dontSendNotification);
        slider.setValue (value, juce::sendNotificationSync);
    }

    /** A click delivered by the message loop, as a mouse click is. */
    inline void click (juce::Button& button)
    {
        bool delivered = false;
        button.triggerClick();
        juce::MessageManager::callAsync ([&delivered] { delivered = true; });
        pumpUntil ([&delivered] { return delivered; });
    }

    /** Chooses an item as the user does: the box's listeners hear of it at once. Like a slider
        move, the box first leaves that item silently. */
    inline void choose (juce::ComboBox& box, int itemIndex)
    {
        box.setSelectedItemIndex (itemIndex == 0 ? 1 : 0, juce::dontSendNotification);
        box.setSelectedItemIndex (itemIndex, juce::sendNotificationSync);
    }
}
