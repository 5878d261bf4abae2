/*
 * Converts between a key-range note number and its name for NoteSlider, using the shared note-name
 * table in both directions. Typed text is matched against the table in note order, and the first
 * name it begins with sets the value.
 */
#include "pages/NoteSlider.h"

#include "pages/SliderNumberTables.h"
#include "pages/SliderText.h"

namespace
{
    // The first two characters of a name are always there; the last two may be blanks.
    constexpr int caseFreeChars = 2;

    bool textBeginsWithNote (const juce::String& text, const char* name)
    {
        const auto length = text.length();

        // The first two characters are compared after upper-casing the typed one; later characters
        // must match exactly, and blanks in the name at those positions need not be typed.
        for (int i = 0; i < noteNameLength; ++i)
        {
            if (i >= caseFreeChars && name[i] == ' ')
                continue;

            // Text that ends before a needed character cannot name this note.
            if (i >= length)
                return false;

            const auto typed = i < caseFreeChars ? SliderText::toUpperAscii (text[i]) : text[i];

            if (typed != (juce::juce_wchar) name[i])
                return false;
        }

        return true;
    }
}

double NoteSlider::getValueFromText (const juce::String& text)
{
    for (int note = 0; note < sliderTableSize; ++note)
        if (textBeginsWithNote (text, noteNames[note]))
            return note;

    // No name matched: the current value is kept, so the typed text has no effect.
    return getValue();
}

juce::String NoteSlider::getTextFromValue (double value)
{
    const auto note = SliderText::tableIndex (value, sliderTableSize);
    // An index outside the table gives empty text; otherwise exactly noteNameLength characters of
    // the name, trailing blanks included.
    return note < 0 ? juce::String() : juce::String (noteNames[note], (size_t) noteNameLength);
}
