/*
 * Tests how the pages' value sliders turn values into text and, for those that parse, how typed
 * text becomes a value. checkShown calls getTextFromValue directly. checkTyping puts the slider on
 * the desktop, listens for changes and sets the text box's text, so the slider's own parsing,
 * snapping and clamping run as after a user edit. TimeSliders is a typed suite that runs the same
 * cases for both time sliders. Every typing case first resets the value without notifying, so the
 * counter sees only the change made by the typing.
 */
#include "DesktopWindows.h"

#include "pages/DistAlgoSlider.h"
#include "pages/EgSlider.h"
#include "pages/EqHighSlider.h"
#include "pages/EqLowSlider.h"
#include "pages/EqMidQSlider.h"
#include "pages/EqMidSlider.h"
#include "pages/LfoRateSlider.h"
#include "pages/LfoShapeSlider.h"
#include "pages/LfoSlider.h"
#include "pages/LfoSyncSlider.h"
#include "pages/MidiChannelSlider.h"
#include "pages/NoteSlider.h"
#include "pages/PatchBankSlider.h"
#include "pages/WaveGroupSlider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace
{
    /** Counts the notifications a page's slider listener would get. */
    struct ChangeCounter : juce::Slider::Listener
    {
        void sliderValueChanged (juce::Slider*) override { ++changes; }
        int changes = 0;
    };

    /** A slider set up as a page sets it: a whole-number range and an editable text box. */
    void setUp (juce::Slider& slider, double maximum)
    {
        // A step of 1 makes the slider round every parsed value to a whole number, and the range
        // clamps it to 0..maximum.
        slider.setRange (0.0, maximum, 1.0);
        slider.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 80, 20);
        slider.setTextBoxIsEditable (true);
    }

    juce::Label& textBox (juce::Slider& slider)
    {
        // Returns the first Label child, which is the slider's text box; a slider with no box
        // throws, and that fails the test.
        for (auto* child : slider.getChildren())
            if (auto* label = dynamic_cast<juce::Label*> (child))
                return *label;

        throw std::runtime_error ("slider has no text box");
    }

    /** What happens when the user types into the slider's text box and leaves it: the box
        announces its new text, the slider reads it back, snaps, clamps and shows the result.
        The text is handed to the box directly rather than through its editor: the editor needs
        the keyboard focus, which other tests running on the same display can take away. */
    void type (juce::Slider& slider, const juce::String& text)
    {
        auto& box = textBox (slider);
        ASSERT_TRUE (box.isEditable());
        // A synchronous notification makes the slider handle the new text before this returns, so
        // its value and text can be checked straight after.
        box.setText (text, juce::sendNotificationSync);
    }

    struct TypedCase
    {
        juce::String typed;
        double value;
        const char* shown;
    };

    /** Puts a slider on the screen for as long as it lives: its text box's editor takes the
        keyboard focus, which only a showing component can. */
    struct OnScreen
    {
        explicit OnScreen (juce::Slider& s) : slider (s)
        {
            prepareDesktopForWindows();
            slider.setBounds (0, 0, 200, 60);
            slider.addToDesktop (0);
            slider.setVisible (true);
        }

        // The window is removed with this object, so every checkTyping leaves nothing on the
        // desktop.
        ~OnScreen() { slider.removeFromDesktop(); }

        juce::Slider& slider;
    };

    /** Types each case into a slider that starts at startValue, checking the value it settles
        on, the text it shows again, and that a listener hears of it only when it changed. */
    void checkTyping (juce::Slider& slider, double startValue, std::initializer_list<TypedCase> cases)
    {
        OnScreen onScreen (slider);
        ChangeCounter counter;
        slider.addListener (&counter);

        for (const auto& c : cases)
        {
            // The value is reset without notifying, so the counter hears only of the change caused
            // by typing.
            slider.setValue (startValue, juce::dontSendNotification);
            counter.changes = 0;

            type (slider, c.typed);

            EXPECT_EQ (slider.getValue(), c.value) << "typed '" << c.typed << "'";
            EXPECT_EQ (textBox (slider).getText(), juce::String (c.shown)) << "typed '" << c.typed << "'";
            // Text that keeps the value must not notify: LfoRateSlider starting at 50 and given
            // "13" stays at 50, so its count must stay 0.
            EXPECT_EQ (counter.changes, c.value != startValue ? 1 : 0) << "typed '" << c.typed << "'";
        }

        // The listener is removed before the counter goes out of scope, so the slider keeps no
        // pointer to it.
        slider.removeListener (&counter);
    }

    struct ShownCase
    {
        double value;
        const char* shown;
    };

    void checkShown (juce::Slider& slider, std::initializer_list<ShownCase> cases)
    {
        for (const auto& c : cases)
            EXPECT_EQ (slider.getTextFromValue (c.value), juce::String (c.shown)) << "value " << c.value;
    }

    const double notANumber = std::numeric_limits<double>::quiet_NaN();
}

//==============================================================================
template <typename TimeSlider>
class TimeSliders : public ::testing::Test
{
protected:
    TimeSlider timeSlider;
};

using TimeSliderTypes = ::testing::Types<EgSlider, LfoSlider>;
TYPED_TEST_SUITE (TimeSliders, TimeSliderTypes, );

TYPED_TEST (TimeSliders, ShowSecondsOnTheSquaredCurve)
{
    auto& slider = this->timeSlider;
    slider.maxTime = 20.0;
    // Values 0..127 lie on a squared curve up to maxTime: 63 gives (63 / 127)^2 * 20 = 4.922 s, 64
    // gives 5.079 s and 90 gives 10.04 s.
    checkShown (slider, { { 0, "0.000s" }, { 1, "0.001s" }, { 63, "4.922s" }, { 64, "5.079s" },
                          { 90, "10.04s" }, { 127, "20.00s" } });

    slider.maxTime = 5.0;
    // With maxTime 5, value 64 gives 0.25395 * 5 = 1.270 s.
    checkShown (slider, { { 127, "5.000s" }, { 64, "1.270s" } });

    // Two decimals from exactly ten seconds; just below ten keeps three even when it rounds up.
    slider.maxTime = 10.0;
    checkShown (slider, { { 127, "10.00s" } });
    slider.maxTime = 9.9999;
    // 9.9999 lies below ten, so three decimals are chosen, and rounding then shows 10.000.
    checkShown (slider, { { 127, "10.000s" } });
}

TYPED_TEST (TimeSliders, TypedSecondsSelectTheNearestPointAndTheRangeClampsBeyondIt)
{
    auto& slider = this->timeSlider;
    slider.maxTime = 20.0;
    setUp (slider, 127);

    // Five seconds lies between 4.922 s (63) and 5.079 s (64), nearer 63. "100" parses past the
    // top and is clamped to 127, while "-3" and "soon" end at 0.
    checkTyping (slider, 30, { { "5", 63, "4.922s" },
                               { "5.079s", 64, "5.079s" },
                               { "20", 127, "20.00s" },
                               { "100", 127, "20.00s" },
                               { "0", 0, "0.000s" },
                               { "-3", 0, "0.000s" },
                               { "soon", 0, "0.000s" },
                               { "+ 10", 90, "10.04s" } });

    // The parse itself is not clamped: 100 s gives 128, one step above the top, and -0.001 s gives
    // -1.
    EXPECT_EQ (slider.getValueFromText ("100"), 128.0);
    EXPECT_EQ (slider.getValueFromText ("-0.001"), -1.0);
    EXPECT_EQ (slider.getValueFromText ("20"), 127.0);
}

TYPED_TEST (TimeSliders, ATieBetweenTwoPointsGoesToTheLowerValue)
{
    auto& slider = this->timeSlider;
    slider.maxTime = 1.0;

    // Halving is exact, so this number lies exactly as far from value 0 as from value 1.
    const auto first = (1.0 / 127.0) * (1.0 / 127.0);
    const auto middle = first / 2.0;
    const auto text = [] (double x) { return juce::String (x, 30); };

    // At the exact midpoint the lower value wins, while the next larger double already goes to 1.
    EXPECT_EQ (slider.getValueFromText (text (middle)), 0.0);
    EXPECT_EQ (slider.getValueFromText (text (std::nextafter (middle, 1.0))), 1.0);
    EXPECT_EQ (slider.getValueFromText (text (first)), 1.0);
    EXPECT_EQ (slider.getValueFromText ("1"), 127.0);
    // A time just beyond maxTime 1 gives 128, not 127.
    EXPECT_EQ (slider.getValueFromText ("1.0001"), 128.0);
}

//==============================================================================
TEST (LfoRateSlider, ShowsTenthsOfAHertzFromOneTenth)
{
    LfoRateSlider slider;
    // Value v shows (v + 1) / 10 Hz: 16 gives 1.7 Hz, and 9 gives 1 Hz with no trailing zero.
    checkShown (slider, { { 0, "0.1Hz" }, { 2, "0.3Hz" }, { 9, "1Hz" }, { 16, "1.7Hz" }, { 127, "12.8Hz" } });
}

TEST (LfoRateSlider, TypedRateIsReadBackAndARateOffTheScaleKeepsTheValue)
{
    LfoRateSlider slider;
    setUp (slider, 127);

    // Rates off the scale, such as 13 Hz or 0 Hz, and unparsable text keep the value 50 (5.1 Hz)
    // instead of being clamped. 0.75 Hz lies at value 6.5 and lands on 7, shown as 0.8 Hz.
    checkTyping (slider, 50, { { "1.7", 16, "1.7Hz" },
                               { "1.7Hz", 16, "1.7Hz" },
                               { "0.1", 0, "0.1Hz" },
                               { "12.8", 127, "12.8Hz" },
                               { "13", 50, "5.1Hz" },
                               { "0", 50, "5.1Hz" },
                               { "fast", 50, "5.1Hz" },
                               { "0.75", 7, "0.8Hz" } });
}

//==============================================================================
TEST (EqSliders, FrequenciesShowInHertzOrKilohertz)
{
    EqMidSlider mid;
    // Below 1000 Hz the value shows as whole hertz, so 71 gives 964 Hz; 72 switches to kilohertz
    // as 1.02 kHz. From 10 kHz only one decimal remains, so 114 gives 10.1 kHz.
    checkShown (mid, { { 0, "20Hz" }, { 64, "658Hz" }, { 71, "964Hz" }, { 72, "1.02kHz" }, { 100, "4.69kHz" },
                       { 113, "9.54kHz" }, { 114, "10.1kHz" }, { 127, "20.5kHz" } });

    EqHighSlider high;
    checkShown (high, { { 0, "1.28kHz" }, { 64, "5.18kHz" }, { 94, "9.96kHz" }, { 95, "10.2kHz" },
                        { 127, "20.5kHz" } });

    EqLowSlider low;
    // The low band shows a decimal only where there is one: 20.5 Hz and 29.5 Hz, but 30 Hz; values
    // 20 and 21 both show 35 Hz.
    checkShown (low, { { 0, "20Hz" }, { 1, "20.5Hz" }, { 14, "29.5Hz" }, { 15, "30Hz" }, { 20, "35Hz" },
                       { 21, "35Hz" }, { 127, "640Hz" } });
}

TEST (EqSliders, QShowsTwoDecimalsAndTypedQSelectsTheNearestValue)
{
    EqMidQSlider slider;
    checkShown (slider, { { 0, "0.66" }, { 17, "1.01" }, { 32, "1.46" }, { 64, "3.23" }, { 100, "7.88" },
                          { 127, "15.40" } });

    setUp (slider, 127);
    checkTyping (slider, 64, { { "1", 17, "1.01" },
                               { "0.33", 0, "0.66" },
                               { "0.4", 0, "0.66" },
                               { "20", 127, "15.40" },
                               { "15.4", 127, "15.40" },
                               { "wide", 0, "0.66" } });

    // Unclamped, a Q below the first entry gives -1, above the last gives 128, and text with no
    // number gives -1; when typed, the range then clamps these to 0 and 127.
    EXPECT_EQ (slider.getValueFromText ("0.33"), -1.0);
    EXPECT_EQ (slider.getValueFromText ("0.4"), 0.0);
    EXPECT_EQ (slider.getValueFromText ("20"), 128.0);
    EXPECT_EQ (slider.getValueFromText ("none"), -1.0);
}

TEST (EqSliders, FrequencySlidersHaveNoParseOfTheirOwn)
{
    EqLowSlider low;
    EqMidSlider mid;
    EqHighSlider high;

    for (juce::Slider* slider : { (juce::Slider*) &low, (juce::Slider*) &mid, (juce::Slider*) &high })
    {
        setUp (*slider, 127);
        slider->setValue (64, juce::dontSendNotification);
        // Even the texts these sliders show for value 127 parse to 0 here, whatever the current
        // value is.
        EXPECT_EQ (slider->getValueFromText ("640Hz"), 0.0);
        EXPECT_EQ (slider->getValueFromText ("20.5kHz"), 0.0);
    }
}

//==============================================================================
TEST (NameSliders, ShowTheirTableEntry)
{
    DistAlgoSlider dist;
    // A fractional value does not round up: 3.9 shows "Hard Bitcrusher", not entry 4's "Gnasher".
    checkShown (dist, { { 0, "Soft Rectifier" }, { 4, "Gnasher" }, { 3.9, "Hard Bitcrusher" } });

    LfoShapeSlider shape;
    checkShown (shape, { { 0, "Sine" }, { 127, "Blend 44" } });

    WaveGroupSlider wave;
    checkShown (wave, { { 37, "Electric Piano" }, { 71, "Violin" } });

    LfoSyncSlider sync;
    checkShown (sync, { { 0, "Internal" }, { 12, "MIDI 2/1" } });

    for (juce::Slider* slider : { (juce::Slider*) &dist, (juce::Slider*) &shape, (juce::Slider*) &wave,
                                  (juce::Slider*) &sync })
    {
        slider->setRange (0, 4, 1);
        slider->setValue (3, juce::dontSendNotification);
        // For each table slider, both a name from the table and a plain number give 0, although
        // the current value is 3.
        EXPECT_EQ (slider->getValueFromText ("Gnasher"), 0.0);
        EXPECT_EQ (slider->getValueFromText ("4"), 0.0);
    }
}

TEST (ValueDisplaySliders, AValueOutsideItsTableShowsNothing)
{
    DistAlgoSlider dist;
    LfoShapeSlider shape;
    WaveGroupSlider wave;
    LfoSyncSlider sync;
    EqLowSlider low;
    EqMidSlider mid;
    EqHighSlider high;
    EqMidQSlider q;
    NoteSlider note;
    PatchBankSlider bank;
    MidiChannelSlider channel;

    struct Case { juce::Slider* slider; double firstOutside; };
    // firstOutside is one past the last valid value. Negative values, values from firstOutside on
    // (fractional ones included), huge values and NaN all give empty text.
    const Case cases[] = { { &dist, 5 }, { &shape, 128 }, { &wave, 72 }, { &sync, 13 }, { &low, 128 },
                           { &mid, 128 }, { &high, 128 }, { &q, 128 }, { &note, 128 }, { &bank, 26 } };

    for (const auto& c : cases)
    {
        for (auto value : { -1.0, -0.5, c.firstOutside, c.firstOutside + 0.5, 1.0e300, -1.0e300, notANumber })
            EXPECT_EQ (c.slider->getTextFromValue (value), juce::String()) << "value " << value;

        // The last valid value still shows text, so each limit is exact.
        EXPECT_TRUE (c.slider->getTextFromValue (c.firstOutside - 1).isNotEmpty());
    }

    // MidiChannelSlider differs: a value beyond its channels, even 1.0e300, shows "Off", while
    // negative values and NaN show nothing.
    checkShown (channel, { { -1.5, "" }, { -1.0e300, "" }, { notANumber, "" }, { 1.0e300, "Off" } });
}

//==============================================================================
TEST (MidiChannelSlider, ShowsChannelsFromOneAndOff)
{
    MidiChannelSlider slider;
    // Values 0..15 show channels 1..16, and 16 shows "Off".
    checkShown (slider, { { 0, "1" }, { 4, "5" }, { 15, "16" }, { 16, "Off" } });

    setUp (slider, 16);
    // Typed channels map one lower, so "5" gives 4. "17" keeps 9, shown as 10, while "Off" and
    // "-4" both end at 0.
    checkTyping (slider, 9, { { "5", 4, "5" },
                              { "16", 15, "16" },
                              { "1", 0, "1" },
                              { "17", 9, "10" },
                              { "Off", 0, "1" },
                              { "-4", 0, "1" } });
}

TEST (PatchBankSlider, ShowsALetterAndReadsTheFirstTypedCharacter)
{
    PatchBankSlider slider;
    checkShown (slider, { { 0, "A" }, { 1, "B" }, { 6, "G" }, { 25, "Z" } });

    setUp (slider, 25);
    // Only the first character counts, and only A to Z in either case, so "B2" reads B. Digits, a
    // leading space, the characters just outside the letters and a non-ASCII letter keep 3 (D).
    checkTyping (slider, 3, { { "b", 1, "B" },
                              { "B2", 1, "B" },
                              { "z", 25, "Z" },
                              { "1", 3, "D" },
                              { " a", 3, "D" },
                              { "[", 3, "D" },
                              { "@", 3, "D" },
                              { juce::CharPointer_UTF8 ("\xc3\xa4"), 3, "D" } });

    slider.setValue (3, juce::dontSendNotification);
    // Empty text keeps the current value.
    EXPECT_EQ (slider.getValueFromText (""), 3.0);
}

TEST (NoteSlider, ShowsFourCharacterNoteNames)
{
    NoteSlider slider;
    // Names are padded to four characters, so C4 gets two trailing spaces; note 60 is C4, so 0 is
    // C-1.
    checkShown (slider, { { 0, "C-1 " }, { 1, "C#-1" }, { 60, "C4  " }, { 61, "C#4 " }, { 127, "G9  " } });
}

TEST (NoteSlider, TypedTextSelectsTheFirstNoteItBeginsWith)
{
    NoteSlider slider;
    setUp (slider, 127);

    // A text is accepted when it begins with a whole note name, in any case: "C44" begins with C4
    // and "C-10" with C-1. A bare letter, a partial name, a flat or an unknown letter keep 64
    // (E4).
    checkTyping (slider, 64, { { "G9", 127, "G9  " },
                               { "C#-1", 1, "C#-1" },
                               { "C-10", 0, "C-1 " },
                               { "c#4", 61, "C#4 " },
                               { "C44", 60, "C4  " },
                               { "a#-1", 10, "A#-1" },
                               { "C", 64, "E4  " },
                               { "C#", 64, "E4  " },
                               { "C-", 64, "E4  " },
                               { "Db4", 64, "E4  " },
                               { "H4", 64, "E4  " },
                               { "c#-", 64, "E4  " } });

    // The first name the text begins with wins: G10 begins with G1.
    slider.setValue (64, juce::dontSendNotification);
    // G1 is 7 + 12 * (1 + 1) = 31.
    EXPECT_EQ (slider.getValueFromText ("G10"), 31.0);
    // A space inside the name matches no note, so 64 is kept.
    EXPECT_EQ (slider.getValueFromText ("G 9"), 64.0);
    EXPECT_EQ (slider.getValueFromText (""), 64.0);
}
