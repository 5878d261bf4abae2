#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <iterator>
#include <map>
#include <vector>

/** Which control of a page stands for which parameter, the one way every page binds its
    controls. Two operations: show a parameter's value on its controls without notification,
    and write the value of a control the user moved, once per user action, through the page's
    writer.

    - A slider shows (value - offset) / stepsPerUnit and writes offset plus its value times
      stepsPerUnit, truncated toward zero.
    - A toggle shows on for any value but 0 and writes 1 or 0.
    - A selector shows the item at the value's index and writes the index of the item chosen;
      one bound by item id shows the item whose id is the value plus its first id and writes
      the id chosen less the first id. A selector with no item chosen writes nothing.
    - A radio button stands for one value of the bits in its mask. Its click never toggles it:
      the bindings switch the group, so the button switched off sends nothing and a click on
      the button already on sends its value once more. It writes the parameter's last shown
      or written value with the masked bits replaced by its own. Each group (a parameter and
      mask) has a radio group id of its own, so that it is a group of radio buttons to a
      screen reader too; an accessibility toggle acts as a click. */
class ParameterBindings : private juce::Slider::Listener,
                          private juce::Button::Listener,
                          private juce::ComboBox::Listener,
                          private juce::AsyncUpdater
{
public:
    using Writer = std::function<void (int parameter, int value)>;

    static constexpr int allBits = -1;

    explicit ParameterBindings (Writer writer);

    void addSlider (juce::Slider& slider, int parameter, int offset = 0, int stepsPerUnit = 1);
    void addToggle (juce::Button& toggle, int parameter);
    /** A firstItemId of 0 binds the selector by item index, any other by item id. */
    void addSelector (juce::ComboBox& selector, int parameter, int firstItemId = 0);
    void addRadio (juce::Button& button, int parameter, int value, int mask = allBits);

    /** Binds buttons[i] to values[i] with text texts[i], each shown on the parent. */
    template <typename Buttons, typename Values, typename Texts>
    void addRadioGroup (Buttons& buttons, int parameter, const Values& values, const Texts& texts,
                        juce::Component& parent)
    {
        jassert (std::size (buttons) == std::size (values) && std::size (buttons) == std::size (texts));

        for (size_t i = 0; i < std::size (buttons); ++i)
        {
            buttons[i].setButtonText (texts[i]);
            parent.addAndMakeVisible (buttons[i]);
            addRadio (buttons[i], parameter, values[i]);
        }
    }

    /** Lays buttons out in a row or a column, each one step on from the one before. */
    template <typename Buttons>
    static void layOut (Buttons& buttons, juce::Rectangle<int> first, juce::Point<int> step)
    {
        for (auto& button : buttons)
        {
            button.setBounds (first);
            first += step;
        }
    }

    /** The caption of a parameter's control or group, for the page to find again. */
    void addCaption (juce::Label& caption, int parameter);

    /** Shows the value on every control bound to the parameter, buttons and selectors always
        without notification; sliders with the notification given. */
    void show (int parameter, int value, juce::NotificationType sliderNotification = juce::dontSendNotification);

    /** The value last shown or written for the parameter, 0 before either. */
    int getValue (int parameter) const;

    /** The first slider, toggle or selector bound to the parameter, or nullptr. */
    juce::Slider* getSlider (int parameter) const;
    juce::Button* getToggle (int parameter) const;
    juce::ComboBox* getSelector (int parameter) const;

    /** The radio button standing for the value (within its mask), or nullptr. */
    juce::Button* getRadio (int parameter, int value) const;

    juce::Label* getCaption (int parameter) const;

    /** The parameter the control is bound to, or -1 for a control not bound. */
    int getParameter (const juce::Component& control) const;

private:
    enum class Kind { slider, toggle, selector, radio };

    struct Binding
    {
        Kind kind;
        juce::Component* control;
        int parameter;
        int offset;         // sliders; selectors bound by item id: the id of value 0
        int stepsPerUnit;   // sliders
        int value;          // radio buttons
        int mask;           // radio buttons
    };

    void sliderValueChanged (juce::Slider* slider) override;
    void buttonClicked (juce::Button* button) override;
    void comboBoxChanged (juce::ComboBox* selector) override;
    void handleAsyncUpdate() override;

    const Binding* find (const juce::Component* control) const;
    juce::Component* findControl (Kind kind, int parameter) const;
    void write (int parameter, int value);
    /** Whether the radio button is on for the value last shown or written. */
    bool isShownOn (const Binding& radio) const;
    void clickRadio (const Binding& radio);

    Writer writer;
    std::vector<Binding> bindings;
    std::vector<std::pair<juce::Label*, int>> captions;
    std::map<int, int> lastValues;
    std::map<std::pair<int, int>, int> radioGroupIds;   // by parameter and mask
    juce::Button* toggledOffRadio = nullptr;
};
