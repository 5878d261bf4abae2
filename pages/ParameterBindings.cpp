/*
 * Binds sliders, toggles, combo boxes, radio buttons and captions to integer parameters. show()
 * pushes a parameter value onto every control bound to it. The listener callbacks turn user
 * changes back into values and hand them to write(), which records each one in lastValues before
 * calling the writer. lastValues is shared by both directions: radio buttons combine their bits
 * with the last value of their parameter. Radio buttons never toggle themselves; the bindings
 * switch the group, and an async update settles toggles that the framework makes alone.
 */
#include "pages/ParameterBindings.h"

#include <algorithm>
#include <utility>

ParameterBindings::ParameterBindings (Writer writerToUse)
    : writer (std::move (writerToUse))
{
    jassert (writer != nullptr);
}

void ParameterBindings::addSlider (juce::Slider& slider, int parameter, int offset, int stepsPerUnit)
{
    jassert (stepsPerUnit > 0);
    slider.addListener (this);
    // The stored value is offset + slider value × stepsPerUnit, and show() inverts it. With offset
    // 64 and 2 steps per unit, the value 61 shows as (61 − 64) / 2 = −1.5, and −1.5 writes back 64
    // + (int) −3 = 61.
    bindings.push_back ({ Kind::slider, &slider, parameter, offset, stepsPerUnit, 0, 0 });
}

void ParameterBindings::addToggle (juce::Button& toggle, int parameter)
{
    toggle.addListener (this);
    bindings.push_back ({ Kind::toggle, &toggle, parameter, 0, 1, 0, 0 });
}

void ParameterBindings::addSelector (juce::ComboBox& selector, int parameter, int firstItemId)
{
    selector.addListener (this);
    // The first item id goes into the offset field. A nonzero one maps value v to item id v +
    // firstItemId; zero maps v to item index v.
    bindings.push_back ({ Kind::selector, &selector, parameter, firstItemId, 1, 0, 0 });
}

void ParameterBindings::addRadio (juce::Button& button, int parameter, int value, int mask)
{
    // Two buttons of a group for one value would both be on, which a radio group cannot show.
    jassert (std::none_of (bindings.begin(), bindings.end(), [&] (const Binding& b)
    {
        return b.kind == Kind::radio && b.parameter == parameter && b.mask == mask && b.value == value;
    }));

    // A click that toggled would have the framework report the button it switches off as
    // clicked too, and so send the former value as well: the bindings switch the group
    // themselves. The group id makes the buttons radio buttons to a screen reader, and lets
    // the framework keep one on when the screen reader toggles one.
    const int groupId = radioGroupIds.try_emplace ({ parameter, mask }, (int) radioGroupIds.size() + 1).first->second;
    button.setClickingTogglesState (false);
    button.setRadioGroupId (groupId, juce::dontSendNotification);
    button.addListener (this);
    bindings.push_back ({ Kind::radio, &button, parameter, 0, 1, value, mask });
}

void ParameterBindings::addCaption (juce::Label& caption, int parameter)
{
    captions.push_back ({ &caption, parameter });
}

void ParameterBindings::show (int parameter, int value, juce::NotificationType sliderNotification)
{
    // This is recorded before the controls change, so isShownOn and clickRadio see the new value.
    lastValues[parameter] = value;

    for (const auto& binding : bindings)
    {
        if (binding.parameter != parameter)
            continue;

        switch (binding.kind)
        {
            case Kind::slider:
                // With a notifying sliderNotification, sliderValueChanged fires and writes the
                // value back through the writer; the other kinds never notify.
                static_cast<juce::Slider*> (binding.control)
                    ->setValue ((value - binding.offset) / (double) binding.stepsPerUnit, sliderNotification);
                break;

            case Kind::toggle:
                static_cast<juce::Button*> (binding.control)->setToggleState (value != 0, juce::dontSendNotification);
                break;

            case Kind::selector:
            {
                auto* selector = static_cast<juce::ComboBox*> (binding.control);

                if (binding.offset != 0)
                    selector->setSelectedId (value + binding.offset, juce::dontSendNotification);
                else
                    selector->setSelectedItemIndex (value, juce::dontSendNotification);

                break;
            }

            // A radio is on when the masked bits equal its value, e.g. value 6, mask 3, radio
            // value 2: 6 & 3 = 2, on.
            case Kind::radio:
                static_cast<juce::Button*> (binding.control)
                    ->setToggleState ((value & binding.mask) == binding.value, juce::dontSendNotification);
                break;
        }
    }
}

int ParameterBindings::getValue (int parameter) const
{
    const auto found = lastValues.find (parameter);
    // A parameter never shown or written reads as 0.
    return found != lastValues.end() ? found->second : 0;
}

juce::Component* ParameterBindings::findControl (Kind kind, int parameter) const
{
    // If several controls of one kind share a parameter, the first one bound is returned.
    for (const auto& binding : bindings)
        if (binding.kind == kind && binding.parameter == parameter)
            return binding.control;

    return nullptr;
}

juce::Slider* ParameterBindings::getSlider (int parameter) const
{
    return static_cast<juce::Slider*> (findControl (Kind::slider, parameter));
}

juce::Button* ParameterBindings::getToggle (int parameter) const
{
    return static_cast<juce::Button*> (findControl (Kind::toggle, parameter));
}

juce::ComboBox* ParameterBindings::getSelector (int parameter) const
{
    return static_cast<juce::ComboBox*> (findControl (Kind::selector, parameter));
}

juce::Button* ParameterBindings::getRadio (int parameter, int value) const
{
    for (const auto& binding : bindings)
        if (binding.kind == Kind::radio && binding.parameter == parameter && binding.value == value)
            return static_cast<juce::Button*> (binding.control);

    return nullptr;
}

juce::Label* ParameterBindings::getCaption (int parameter) const
{
    for (const auto& [caption, captioned] : captions)
        if (captioned == parameter)
            return caption;

    return nullptr;
}

int ParameterBindings::getParameter (const juce::Component& control) const
{
    const auto* binding = find (&control);
    // -1 for a control that has no binding.
    return binding != nullptr ? binding->parameter : -1;
}

const ParameterBindings::Binding* ParameterBindings::find (const juce::Component* control) const
{
    for (const auto& binding : bindings)
        if (binding.control == control)
            return &binding;

    return nullptr;
}

void ParameterBindings::write (int parameter, int value)
{
    lastValues[parameter] = value;
    writer (parameter, value);
}

void ParameterBindings::sliderValueChanged (juce::Slider* slider)
{
    if (const auto* binding = find (slider))
        write (binding->parameter, binding->offset + (int) (slider->getValue() * binding->stepsPerUnit));
}

void ParameterBindings::buttonClicked (juce::Button* button)
{
    const auto* binding = find (button);

    if (binding == nullptr)
        return;

    if (binding->kind == Kind::toggle)
    {
        write (binding->parameter, button->getToggleState() ? 1 : 0);
        return;
    }

    // Reaching here, the button is a radio whose bits the last value already shows, yet it reports
    // itself off.
    if (isShownOn (*binding) && ! button->getToggleState())
    {
        // Only the framework switches a radio button off behind the bindings: a screen reader
        // toggled it, or toggled another of its group on, which the framework reports next.
        // It stays on; when no report follows, the toggle was of this button and counts as a
        // click on it, which the framework too would deliver from the message loop.
        button->setToggleState (true, juce::dontSendNotification);
        toggledOffRadio = button;
        triggerAsyncUpdate();
        return;
    }

    // A click on another radio of the same parameter and mask means the pending toggle-off was the
    // framework switching the old one off. Dropping it stops a later async click from restoring
    // the old value.
    if (const auto* toggledOff = find (toggledOffRadio);
        toggledOff != nullptr && toggledOff->parameter == binding->parameter && toggledOff->mask == binding->mask)
    {
        toggledOffRadio = nullptr;
        cancelPendingUpdate();
    }

    clickRadio (*binding);
}

bool ParameterBindings::isShownOn (const Binding& radio) const
{
    const auto shown = lastValues.find (radio.parameter);
    return shown != lastValues.end() && (shown->second & radio.mask) == radio.value;
}

void ParameterBindings::clickRadio (const Binding& radio)
{
    // Only the radio's mask bits change, e.g. last 6, mask 3, value 1: (6 & ~3) | 1 = 5.
    const int value = (getValue (radio.parameter) & ~radio.mask) | radio.value;
    // Shown first so the whole group switches, since radios do not toggle on click. show() sends
    // no button notifications, so this does not re-enter buttonClicked.
    show (radio.parameter, value);
    write (radio.parameter, value);
}

void ParameterBindings::handleAsyncUpdate()
{
    // The pending button is cleared before the click, so a second update without a new toggle does
    // nothing.
    if (const auto* radio = find (std::exchange (toggledOffRadio, nullptr)))
        clickRadio (*radio);
}

void ParameterBindings::comboBoxChanged (juce::ComboBox* selector)
{
    const auto* binding = find (selector);

    if (binding == nullptr)
        return;

    if (binding->offset != 0)
    {
        // Id 0 and index -1 mean nothing is selected, and nothing is written then.
        if (const int id = selector->getSelectedId(); id != 0)
            write (binding->parameter, id - binding->offset);
    }
    else if (const int index = selector->getSelectedItemIndex(); index >= 0)
    {
        write (binding->parameter, index);
    }
}
