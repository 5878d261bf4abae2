#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

/** Groups of toggle buttons where each button stands for one value of a parameter. A click
    sends the clicked button's value only: the buttons do not toggle themselves, so the
    button switched off by the group sends nothing; the page switches the clicked one on. */
namespace RadioButtons
{
    template <size_t n>
    void setUp (std::array<juce::ToggleButton, n>& buttons, const std::array<const char*, n>& texts,
                int radioGroupId, juce::Component& parent, juce::Button::Listener& listener)
    {
        for (size_t i = 0; i < n; ++i)
        {
            auto& button = buttons[i];
            button.setButtonText (texts[i]);
            button.setClickingTogglesState (false);
            button.setRadioGroupId (radioGroupId, juce::dontSendNotification);
            button.addListener (&listener);
            parent.addAndMakeVisible (button);
        }
    }

    /** Sets every button of the group in turn, the one standing for the value on. */
    template <size_t n>
    void show (std::array<juce::ToggleButton, n>& buttons, const std::array<int, n>& values, int value)
    {
        for (size_t i = 0; i < n; ++i)
            buttons[i].setToggleState (values[i] == value, juce::dontSendNotification);
    }

    /** The value the button stands for, or -1 when it is not one of the group. */
    template <size_t n>
    int valueOf (const std::array<juce::ToggleButton, n>& buttons, const std::array<int, n>& values,
                 const juce::Button* button)
    {
        for (size_t i = 0; i < n; ++i)
            if (&buttons[i] == button)
                return values[i];

        return -1;
    }

    /** The button standing for the value, or nullptr. */
    template <size_t n>
    juce::ToggleButton* buttonFor (std::array<juce::ToggleButton, n>& buttons, const std::array<int, n>& values,
                                   int value)
    {
        for (size_t i = 0; i < n; ++i)
            if (values[i] == value)
                return &buttons[i];

        return nullptr;
    }

    /** Lays the buttons out in a row or a column, each one step on from the one before. */
    template <size_t n>
    void layOut (std::array<juce::ToggleButton, n>& buttons, juce::Rectangle<int> first, juce::Point<int> step)
    {
        for (auto& button : buttons)
        {
            button.setBounds (first);
            first += step;
        }
    }
}
