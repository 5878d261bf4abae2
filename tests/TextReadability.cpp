/*
 * Walks a component tree depth first and checks every showing label, text button, toggle button
 * and group box title. For each one it rebuilds the glyphs the look-and-feel would draw, picking
 * the layout by the component's type. checkText then compares those glyphs with a natural one-line
 * layout of the same text, with the area its parents leave visible, and with its parent's bounds.
 * It also compares them with a snapshot of the root taken while the component is hidden. Faults
 * are gathered as readable strings in one StringArray that is passed down the recursion.
 */
#include "TextReadability.h"

#include <optional>

namespace
{
    /** A text as the look-and-feel lays it out in its component, with what it needs to judge it. */
    struct DrawnText
    {
        // kind names the component type in fault messages, and text is the whole text that the
        // glyphs are judged against.
        juce::String kind, text;
        juce::Font font;
        // The glyphs as laid out in the component's own coordinates, which may be shortened,
        // wrapped or squeezed.
        juce::GlyphArrangement glyphs;
    };

    // Returns what addFittedText makes of the text in the area; too small an area or too few lines
    // makes it shorten or squeeze the text, which shorteningOf later detects.
    juce::GlyphArrangement fitted (const juce::Font& font, const juce::String& text, juce::Rectangle<float> area,
                                   juce::Justification justification, int maximumLines, float minimumHorizontalScale)
    {
        juce::GlyphArrangement glyphs;
        glyphs.addFittedText (font, text, area.getX(), area.getY(), area.getWidth(), area.getHeight(),
                              justification, maximumLines, minimumHorizontalScale);
        return glyphs;
    }

    // Each of these repeats the layout of the framework's LookAndFeel_V4 for its kind of component.
    DrawnText labelText (juce::Label& label)
    {
        const auto font = label.getLookAndFeel().getLabelFont (label);
        const auto area = label.getLookAndFeel().getLabelBorderSize (label).subtractedFrom (label.getLocalBounds()).toFloat();
        // As many lines as whole font heights fit, but at least one: an area 32 high with a font
        // 15 high gives (int) 2.13 = 2 lines.
        const auto lines = juce::jmax (1, (int) (area.getHeight() / font.getHeight()));

        return { "label", label.getText(), font,
                 fitted (font, label.getText(), area, label.getJustificationType(), lines, label.getMinimumHorizontalScale()) };
    }

    DrawnText textButtonText (juce::TextButton& button)
    {
        const auto font = button.getLookAndFeel().getTextButtonFont (button, button.getHeight());
        // The vertical margin is 30% of the height, capped at 4: a 20-pixel button gives min(4, 6)
        // = 4, which leaves 12 pixels of height for the text.
        const int yIndent = juce::jmin (4, button.proportionOfHeight (0.3f));
        const int cornerSize = juce::jmin (button.getHeight(), button.getWidth()) / 2;
        const int fontHeight = juce::roundToInt (font.getHeight() * 0.6f);
        // A side indent shrinks when the button joins a neighbour on that side: an unconnected
        // 80x20 button has cornerSize 10, so it is indented by at most 2 + 10 / 2 = 7 pixels on
        // each side.
        const int leftIndent = juce::jmin (fontHeight, 2 + cornerSize / (button.isConnectedOnLeft() ? 4 : 2));
        const int rightIndent = juce::jmin (fontHeight, 2 + cornerSize / (button.isConnectedOnRight() ? 4 : 2));
        const juce::Rectangle<int> area (leftIndent, yIndent, button.getWidth() - leftIndent - rightIndent,
                                         button.getHeight() - yIndent * 2);

        return { "button", button.getButtonText(), font,
                 fitted (font, button.getButtonText(), area.toFloat(), juce::Justification::centred, 2, 0.0f) };
    }

    DrawnText toggleText (juce::ToggleButton& toggle)
    {
        // The font follows the height up to 15. A 32x20 toggle gets a 15-pixel font and a
        // 16.5-pixel tick, so 17 + 10 pixels are trimmed on the left and 2 on the right. That
        // leaves 32 - 27 - 2 = 3 pixels for its text.
        const auto fontSize = juce::jmin (15.0f, (float) toggle.getHeight() * 0.75f);
        const auto tickWidth = fontSize * 1.1f;
        const juce::Font font (fontSize);
        const auto area = toggle.getLocalBounds().withTrimmedLeft (juce::roundToInt (tickWidth) + 10).withTrimmedRight (2);

        return { "toggle", toggle.getButtonText(), font,
                 fitted (font, toggle.getButtonText(), area.toFloat(), juce::Justification::centredLeft, 10, 0.0f) };
    }

    DrawnText groupTitle (juce::GroupComponent& group)
    {
        // The title is 15 pixels high, the outline is inset by 3, and the gap in the outline
        // leaves 4 pixels on each side of the title.
        const float textH = 15.0f, indent = 3.0f, textEdgeGap = 4.0f;
        const juce::Font font (textH);
        const auto text = group.getText();
        const auto w = juce::jmax (0.0f, (float) group.getWidth() - indent * 2.0f);
        const auto h = juce::jmax (0.0f, (float) group.getHeight() - (font.getAscent() - 3.0f) - indent);
        const auto cs = juce::jmin (5.0f, w * 0.5f, h * 0.5f);
        // The title box is the string width plus both gaps, capped by the straight part of the top
        // edge; when there is no room the cap becomes 0, so a tiny group gets an empty title box.
        const auto textW = juce::jlimit (0.0f, juce::jmax (0.0f, w - 2.0f * cs - textEdgeGap * 2.0f),
                                         (float) font.getStringWidth (text) + textEdgeGap * 2.0f);
        auto textX = cs + textEdgeGap;
        const auto position = group.getTextLabelPosition();

        // By default the title sits at the left, just after the corner; a centred or right
        // justification moves it along the top edge.
        if (position.testFlags (juce::Justification::horizontallyCentred))
            textX = cs + (w - 2.0f * cs - textW) * 0.5f;
        else if (position.testFlags (juce::Justification::right))
            textX = w - cs - textW - textEdgeGap;

        const juce::Rectangle<int> area (juce::roundToInt (indent + textX), 0, juce::roundToInt (textW), juce::roundToInt (textH));

        // Graphics::drawText with ellipses.
        juce::GlyphArrangement glyphs;
        // The title is laid out on one line and ends in an ellipsis where it is too wide, then it
        // is centred in its box. A cut title therefore shows up as a changed sequence of glyphs.
        glyphs.addCurtailedLineOfText (font, text, 0.0f, 0.0f, (float) area.getWidth(), true);
        glyphs.justifyGlyphs (0, glyphs.getNumGlyphs(), (float) area.getX(), (float) area.getY(),
                              (float) area.getWidth(), (float) area.getHeight(), juce::Justification::centred);
        return { "group box", text, font, glyphs };
    }

    // Returns nothing for any type other than the four handled. A label being edited is skipped
    // because its editor shows the text, and a transparent text colour draws nothing that could be
    // read.
    std::optional<DrawnText> drawnTextOf (juce::Component& c)
    {
        if (auto* label = dynamic_cast<juce::Label*> (&c))
        {
            if (label->isBeingEdited() || label->findColour (juce::Label::textColourId).isTransparent())
                return {};

            return labelText (*label);
        }

        if (auto* button = dynamic_cast<juce::TextButton*> (&c))  return textButtonText (*button);
        if (auto* toggle = dynamic_cast<juce::ToggleButton*> (&c)) return toggleText (*toggle);
        if (auto* group = dynamic_cast<juce::GroupComponent*> (&c)) return groupTitle (*group);

        return {};
    }

    /** The widths of the visible characters, in order. */
    std::vector<std::pair<juce::juce_wchar, float>> visibleGlyphs (const juce::GlyphArrangement& glyphs)
    {
        // Whitespace is dropped, so a line break or a wrap at a space does not count as
        // shortening; "Coarse\nTune" gives the same ten characters on one line as on two.
        std::vector<std::pair<juce::juce_wchar, float>> result;

        for (const auto& glyph : glyphs)
            if (! glyph.isWhitespace())
                result.emplace_back (glyph.getCharacter(), glyph.getBounds().getWidth());

        return result;
    }

    /** Why the glyphs do not show the text whole at its font's width, or empty. */
    juce::String shorteningOf (const DrawnText& drawn)
    {
        // The reference is the whole text on one unbounded line in the same font, so every glyph
        // there has its natural width.
        juce::GlyphArrangement natural;
        natural.addLineOfText (drawn.font, drawn.text, 0.0f, 0.0f);

        const auto wanted = visibleGlyphs (natural);
        const auto shown = visibleGlyphs (drawn.glyphs);
        juce::String shownText;

        for (const auto& glyph : shown)
            shownText += juce::String::charToString (glyph.first);

        // A different count of visible characters means characters were dropped or an ellipsis was
        // added. For example, "Wavetable Ring Modulator" has 22 of them, and fitted into 80 pixels
        // it shows a different number.
        if (wanted.size() != shown.size())
            return "shown as \"" + shownText + "\"";

        for (size_t i = 0; i < wanted.size(); ++i)
        {
            if (wanted[i].first != shown[i].first)
                return "shown as \"" + shownText + "\"";

            // The framework squeezes a line that is a little too wide this far and no further
            // by default; a squeezed text stays readable down to there.
            if (shown[i].second < wanted[i].second * juce::Font::getDefaultMinimumHorizontalScaleFactor() * 0.99f)
                return "squeezed to " + juce::String (juce::roundToInt (100.0f * shown[i].second / wanted[i].second)) + "% of its width";
        }

        return {};
    }

    // True when every component from c up to, but not including, root is visible. Root's own
    // visibility is not checked, and a component outside root's tree gives false.
    bool isShowingUnder (const juce::Component& c, const juce::Component& root)
    {
        for (auto* p = &c; p != nullptr; p = p->getParentComponent())
        {
            if (p == &root)
                return true;

            if (! p->isVisible())
                return false;
        }

        return false;
    }

    /** What of the component its parents leave visible, in the root's coordinates. */
    juce::Rectangle<int> visibleArea (const juce::Component& c, const juce::Component& root)
    {
        // Starts from the component's bounds in root coordinates and intersects them with each
        // ancestor's bounds up to and including root; ancestors above root are not considered.
        auto area = root.getLocalArea (&c, c.getLocalBounds());

        for (auto* p = c.getParentComponent(); p != nullptr; p = p->getParentComponent())
        {
            area = area.getIntersection (root.getLocalArea (p, p->getLocalBounds()));

            if (p == &root)
                break;
        }

        return area;
    }

    juce::String kindAndText (const DrawnText& drawn)
    {
        // Line breaks are written as \n, so each fault stays on one line of the result.
        return drawn.kind + " \"" + drawn.text.replace ("\n", "\\n") + "\"";
    }

    /** Whether anything but one plain colour is drawn in the area once the component is hidden. */
    bool somethingElseDrawnIn (juce::Component& c, juce::Component& root, juce::Rectangle<int> area)
    {
        // The renderer's edge pixels at the border of a snapshot are not those of a whole
        // painting: render a margin around the area and look only inside.
        const auto rendered = area.expanded (4).getIntersection (root.getLocalBounds());

        // Hiding the component first leaves only what others paint there in the snapshot. It is
        // made visible again straight away, so the tree's visibility is the same afterwards.
        c.setVisible (false);
        const auto image = root.createComponentSnapshot (rendered, true, 1.0f);
        c.setVisible (true);

        const auto inside = area - rendered.getPosition();
        // The area passes when every pixel equals its top-left pixel, whatever colour that is.
        const auto first = image.getPixelAt (inside.getX(), inside.getY());

        for (int y = inside.getY(); y < inside.getBottom(); ++y)
            for (int x = inside.getX(); x < inside.getRight(); ++x)
                if (image.getPixelAt (x, y) != first)
                    return true;

        return false;
    }

    /** A short name of a component that may draw over a text: its kind and its text. */
    juce::String nameOf (juce::Component& c)
    {
        // A component with a text of its own is named by that text, a few other kinds by their
        // type, and anything else by its component name.
        if (auto drawn = drawnTextOf (c))
            return kindAndText (*drawn);

        if (dynamic_cast<juce::Slider*> (&c) != nullptr)         return "slider";
        if (dynamic_cast<juce::ComboBox*> (&c) != nullptr)       return "combo box";
        if (dynamic_cast<juce::ImageComponent*> (&c) != nullptr) return "picture";

        return "component \"" + c.getName() + "\"";
    }

    /** The components, other than the text's own and those it lies in, whose bounds meet the area. */
    juce::String componentsIn (juce::Component& c, juce::Component& root, juce::Rectangle<int> area)
    {
        juce::StringArray names;

        // Recurses through the whole tree below root and skips c itself and any hidden branch; an
        // ancestor of c is descended into but not named, since c lies in it.
        std::function<void (juce::Component&)> visitChildren = [&] (juce::Component& parent)
        {
            for (auto* child : parent.getChildren())
            {
                if (child == &c || ! isShowingUnder (*child, root))
                    continue;

                if (! child->isParentOf (&c) && root.getLocalArea (child, child->getLocalBounds()).intersects (area))
                    if (auto* label = dynamic_cast<juce::Label*> (child); label == nullptr || drawnTextOf (*label))
                        names.add (nameOf (*child));

                visitChildren (*child);
            }
        };

        visitChildren (root);
        // When no overlapping component is found, the other pixels come from what c lies in, such
        // as a group box outline.
        return names.isEmpty() ? juce::String ("the painting of the components it lies in") : names.joinIntoString (", ");
    }

    void checkText (juce::Component& c, juce::Component& root, juce::StringArray& faults, juce::StringArray* textsLookedAt)
    {
        const auto drawn = drawnTextOf (c);

        // A component without drawn text, or with only whitespace, is neither judged nor added to
        // textsLookedAt.
        if (! drawn || drawn->text.trim().isEmpty())
            return;

        if (textsLookedAt != nullptr)
            textsLookedAt->add (drawn->text);

        const auto name = kindAndText (*drawn) + " at " + root.getLocalArea (&c, c.getLocalBounds()).toString();

        // The component's bounds, in its parent's coordinates, must lie within the parent's local
        // bounds; root is exempt because its parent does not count.
        if (&c != &root && ! c.getParentComponent()->getLocalBounds().contains (c.getBounds()))
            faults.add (name + ": reaches outside its parent " + c.getParentComponent()->getLocalBounds().toString());

        if (const auto shortening = shorteningOf (*drawn); shortening.isNotEmpty())
            faults.add (name + ": " + shortening);

        // The bounding box of all the glyphs (a count of -1 runs to the end, without whitespace),
        // in the component's coordinates, mapped into root's coordinates.
        const auto textBox = root.getLocalArea (&c, drawn->glyphs.getBoundingBox (0, -1, false));
        const auto visible = visibleArea (c, root);

        if (! visible.toFloat().contains (textBox))
            faults.add (name + ": text " + textBox.toNearestInt().toString() + " is cut to " + visible.toString());

        // Only the visible, whole-pixel part of the text box is checked for other paint; when none
        // of it is visible, the snapshot is skipped.
        const auto checked = textBox.getSmallestIntegerContainer().getIntersection (visible);

        if (&c != &root && ! checked.isEmpty() && somethingElseDrawnIn (c, root, checked))
            faults.add (name + ": drawn over in " + checked.toString() + " by " + componentsIn (c, root, checked));
    }

    void visit (juce::Component& c, juce::Component& root, juce::StringArray& faults, juce::StringArray* textsLookedAt)
    {
        // Root is checked even when it is hidden, but any other hidden component is skipped
        // together with all its children.
        if (&c != &root && ! c.isVisible())
            return;

        checkText (c, root, faults, textsLookedAt);

        for (auto* child : c.getChildren())
            visit (*child, root, faults, textsLookedAt);
    }
}

// Faults come in depth-first order, a component before its children, and one component may give
// several faults.
juce::StringArray findUnreadableTexts (juce::Component& root, juce::StringArray* textsLookedAt)
{
    juce::StringArray faults;
    visit (root, root, faults, textsLookedAt);
    return faults;
}
