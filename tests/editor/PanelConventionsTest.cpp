/*
 * Checks the parts the editor's panels share: the text for a knob's value, arrows that step a
 * combo box, scaled design rectangles, the arcs round a knob, and the set-up and release of a
 * panel's controls. The helpers are called directly with tables of inputs and worked results,
 * without an editor. For the arcs, ModulationArcs::compute returns a geometry that is compared as
 * numbers, and draw then puts it on an image whose pixels are read back. The last two tests build
 * ProbePanel on a processor and share its parameter tree and message record. Clicks and parameter
 * changes arrive through the message loop there, so a pump stands between such an action and its
 * check.
 */
#include "editor/DecimationComponent.h"
#include "editor/DesignGrid.h"
#include "editor/FilterComponent.h"
#include "editor/FormantComponent.h"
#include "editor/PanelComponent.h"
#include "editor/StepArrows.h"
#include "editor/ValueText.h"
#include "support/EditorHarness.h"

#include <gtest/gtest.h>

using Halvoren::ModulationArcs;
using KestraniTest::EditorHarness;

// Numbers keep six significant digits, as 18954.37 giving 18954.4 shows. This also hides
// single-precision noise: 13.85f widened to double is about 13.8500004 and still prints as 13.85.
TEST (ValueText, TruncatesAndWritesJuceSixDigitNumbers)
{
    struct Case { double x; const char* text; };
    const Case numbers[] = {
        { -45.0, "-45" }, { 22050.0, "22050" }, { 5444.4, "5444.4" }, { (double) 13.85f, "13.85" },
        { 18954.37, "18954.4" }, { 1.0e6, "1e+06" }, { 0.5, "0.5" }, { 0.0, "0" }, { 24.0, "24" },
    };
    for (const auto& c : numbers)
        EXPECT_EQ (Halvoren::ValueText::number (c.x), c.text) << c.x;

    // A knob at 0.29 holds the float 0.28999999165534973.
    EXPECT_EQ (Halvoren::ValueText::trunc ((double) 0.29f * 100.0), 28);
    // Truncation goes towards zero on both sides; a floor would give -29 here.
    EXPECT_EQ (Halvoren::ValueText::trunc ((double) -0.29f * 100.0), -28);
    EXPECT_EQ (Halvoren::ValueText::trunc (99.999), 99);
    // NaN and values beyond the int range need a defined result of their own, because converting
    // them to int with a plain cast is undefined behaviour in C++.
    EXPECT_EQ (Halvoren::ValueText::trunc (std::nan ("")), 0);
    EXPECT_EQ (Halvoren::ValueText::trunc (1.0e12), std::numeric_limits<int>::max());
    // Digits past the hundredths are cut off; rounding would give 5.54.
    EXPECT_DOUBLE_EQ (Halvoren::ValueText::truncateToHundredths (5.5399), 5.53);
    // The number and the unit are joined with nothing between them, so a caller that wants a space
    // puts it into the unit, as the next case does.
    EXPECT_EQ (Halvoren::ValueText::withUnit (20.0, "Hz."), "20Hz.");
    EXPECT_EQ (Halvoren::ValueText::withUnit (44100.0, " sample rate."), "44100 sample rate.");
}

TEST (StepArrows, WrapAroundAndNotifyAsynchronously)
{
    struct Case { int selected, numItems, left, right; };
    // Both ends wrap. Id 0 means that nothing is selected: left then goes to the last item and
    // right to the first. With a single item both arrows stay on it.
    const Case cases[] = { { 1, 3, 3, 2 }, { 3, 3, 2, 1 }, { 2, 3, 1, 3 }, { 0, 3, 3, 1 }, { 1, 1, 1, 1 } };
    for (const auto& c : cases)
    {
        EXPECT_EQ (Halvoren::StepArrows::previousId (c.selected, c.numItems), c.left) << c.selected;
        EXPECT_EQ (Halvoren::StepArrows::nextId (c.selected, c.numItems), c.right) << c.selected;
    }

    juce::ComboBox box;
    box.addItemList ({ "ADSR", "LFO", "Follower" }, 1);
    int notifications = 0;
    box.onChange = [&] { ++notifications; };

    // The box starts with nothing selected, so the first step left lands on 3. The selection
    // changes at once, but onChange has not run yet.
    Halvoren::StepArrows::stepLeft (box);
    EXPECT_EQ (box.getSelectedId(), 3);
    EXPECT_EQ (notifications, 0);
    Halvoren::StepArrows::stepRight (box);
    Halvoren::StepArrows::stepRight (box);
    // The two steps right go from 3 to 1 to 2. The three pending notifications merge into one, so
    // a listener sees just the final selection and must not count steps.
    EditorHarness::pump (30);
    EXPECT_EQ (box.getSelectedId(), 2);
    EXPECT_EQ (notifications, 1);
}

TEST (DesignGrid, PlacesOnSinglePrecisionFractionsRoundedHalfToEven)
{
    const Halvoren::DesignGrid grid { 225.0f, 270.0f };
    EXPECT_EQ (grid.place (69, 106, 90, 90, 225, 270), juce::Rectangle<int> (69, 106, 90, 90));
    EXPECT_EQ (grid.place (69, 106, 90, 90, 450, 540), juce::Rectangle<int> (138, 212, 180, 180));
    // 32.5 and 14.5 go to the even neighbours.
    EXPECT_EQ (grid.place (65, 29, 65, 29, 112, 135), juce::Rectangle<int> (32, 14, 32, 14));
    // The margins are fractions of the panel, not of the rectangle: 225 * 0.028 = 6.3 gives 6 and
    // 270 * 0.01222 = 3.3 gives 3. Each side moves in by that much, so x is 32 + 6 = 38 and the
    // width is 42 - 12 = 30.
    EXPECT_EQ (Halvoren::DesignGrid::reduced ({ 32, 43, 42, 22 }, 0.028f, 0.012222222f, 225, 270),
               juce::Rectangle<int> (38, 46, 30, 16));
    // Margins of 22 and 27 would make a 4 x 4 rectangle negative in size, so width and height stop
    // at zero while the position still moves.
    EXPECT_EQ (Halvoren::DesignGrid::reduced ({ 0, 0, 4, 4 }, 0.1f, 0.1f, 225, 270), juce::Rectangle<int> (22, 27, 0, 0));
}

namespace
{
// One arc case: knob position p, amounts a and b, published values mA and mB, then the expected
// end angles in the order of Geometry::arcs.
struct ArcCase
{
    const char* name;
    float p;
    double a, b;
    float mA, mB;
    float rangeA, liveA, rangeB, liveB;
};

void expectEnds (const ModulationArcs::Geometry& g, const ArcCase& c)
{
    SCOPED_TRACE (c.name);
    // The start angle is the knob's own position on the scale: p = 0.5 gives 3.76991 + 2.513275 =
    // 6.283185.
    EXPECT_NEAR (g.start, 3.76991f + 5.02655f * c.p, 1.0e-6f);
    EXPECT_NEAR (g.arcs[0].end, c.rangeA, 1.0e-5f);
    EXPECT_NEAR (g.arcs[1].end, c.liveA, 1.0e-5f);
    EXPECT_NEAR (g.arcs[2].end, c.rangeB, 1.0e-5f);
    EXPECT_NEAR (g.arcs[3].end, c.liveB, 1.0e-5f);
}
} // namespace

TEST (ModulationArcs, GeometryFollowsTheRoundedKnobBox)
{
    struct Case
    {
        const char* name;
        ModulationArcs::Style style;
        int W, H;
        float cx, cy, rA, rB, thickness;
    };

    // Expected sizes can't be had by scaling another row. Doubling the decimation panel turns
    // radius 66.8525 into 134.64, not 133.705, because the knob's box is rounded to whole pixels
    // before the radii are taken from it.
    const Case cases[] = {
        { "filter 225x270", Halvoren::FilterComponent::makeArcStyle(), 225, 270, 114.0f, 151.0f, 52.36f, 60.2f, 5.0f },
        { "filter 450x540", Halvoren::FilterComponent::makeArcStyle(), 450, 540, 228.0f, 302.0f, 104.72f, 120.4f, 10.0f },
        { "formant 225x270", Halvoren::FormantComponent::makeArcStyle(), 225, 270, 114.0f, 151.0f, 52.36f, 60.2f, 5.0f },
        { "decimation 410x360", Halvoren::DecimationComponent::makeArcStyle(), 410, 360, 210.0f, 139.5f, 66.8525f, 76.8625f, 5.0f },
        { "decimation 820x720", Halvoren::DecimationComponent::makeArcStyle(), 820, 720, 420.0f, 279.0f, 134.64f, 154.8f, 10.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto g = ModulationArcs::compute (c.style, c.W, c.H, 0.5f, 0.5, 0.5, 0.0f, 0.0f);
        EXPECT_FLOAT_EQ (g.centreX, c.cx);
        EXPECT_FLOAT_EQ (g.centreY, c.cy);
        EXPECT_FLOAT_EQ (g.arcs[0].radius, c.rA);
        EXPECT_FLOAT_EQ (g.arcs[1].radius, c.rA);
        EXPECT_FLOAT_EQ (g.arcs[2].radius, c.rB);
        EXPECT_FLOAT_EQ (g.arcs[3].radius, c.rB);
        EXPECT_FLOAT_EQ (g.thickness, c.thickness);
        EXPECT_EQ (g.arcs[0].colour, juce::Colour (0xffffffffu));
        EXPECT_EQ (g.arcs[1].colour, c.style.liveColour);
    }

    EXPECT_EQ (Halvoren::FilterComponent::makeArcStyle().liveColour, juce::Colour (0xff2543eeu));
    EXPECT_EQ (Halvoren::FormantComponent::makeArcStyle().liveColour, juce::Colour (0xffff1779u));
    EXPECT_EQ (Halvoren::DecimationComponent::makeArcStyle().liveColour, juce::Colour (0xffa700e0u));
}

// An amount moves the range end by amount * 5.02655 from the knob, and the live end by amount *
// value * 5.02655. In "inside the range", p = 0.2 stands at 4.77522, amount 0.5 puts the range end
// at 7.288495, and value 0.5 puts the live end at 6.031857.
TEST (ModulationArcs, EndAnglesFollowAmountsAndPublishedValues)
{
    // Scale 3.76991 .. 8.79646; knob at 0.5 stands at 6.283185.
    const ArcCase scaleLimited[] = {
        { "no amounts", 0.5f, 0.0, 0.0, 0.7f, -1.0f, 6.283185f, 6.283185f, 6.283185f, 6.283185f },
        { "half a value", 0.5f, 1.0, 0.5, 0.5f, 0.5f, 8.79646f, 8.79646f, 8.79646f, 7.539823f },
        { "inside the range", 0.2f, 0.5, 0.3, 0.5f, 0.5f, 7.288495f, 6.031857f, 6.283185f, 5.529202f },
        { "value above one", 0.5f, 1.0, -1.0, 2.0f, 5.0f, 8.79646f, 8.79646f, 3.76991f, 3.76991f },
        { "no source", 0.5f, 0.5, 0.25, -1.0f, -1.0f, 8.79646f, 3.76991f, 7.539823f, 5.026547f },
        { "negative amount", 0.2f, -0.5, 0.0, 0.5f, 0.0f, 3.76991f, 3.76991f, 4.775220f, 4.775220f },
    };

    // Here the live end must also stay between the knob and the range end. The tables differ in
    // "no source": value -1 with amount 0.5 pulls the filter's live end back to 3.76991, while
    // here it stops at the knob, 6.283185.
    const ArcCase rangeLimited[] = {
        { "no amounts", 0.5f, 0.0, 0.0, 0.7f, -1.0f, 6.283185f, 6.283185f, 6.283185f, 6.283185f },
        { "half a value", 0.5f, 1.0, 0.5, 0.5f, 0.5f, 8.79646f, 8.79646f, 8.79646f, 7.539823f },
        { "inside the range", 0.2f, 0.5, 0.3, 0.5f, 0.5f, 7.288495f, 6.031857f, 6.283185f, 5.529202f },
        { "value above one", 0.5f, 1.0, -1.0, 2.0f, 5.0f, 8.79646f, 8.79646f, 3.76991f, 3.76991f },
        { "no source", 0.5f, 0.5, 0.25, -1.0f, -1.0f, 8.79646f, 6.283185f, 7.539823f, 6.283185f },
        { "negative amount", 0.2f, -0.5, 0.0, 0.5f, 0.0f, 3.76991f, 3.76991f, 4.775220f, 4.775220f },
    };

    // Angles must not depend on the panel's size, so the same tables run at the design size and at
    // twice that size.
    for (const auto& size : { std::pair { 1, 1 }, std::pair { 2, 2 } })
    {
        for (const auto& c : scaleLimited)
        {
            expectEnds (ModulationArcs::compute (Halvoren::FilterComponent::makeArcStyle(), 225 * size.first, 270 * size.second,
                                                 c.p, c.a, c.b, c.mA, c.mB), c);
            expectEnds (ModulationArcs::compute (Halvoren::FormantComponent::makeArcStyle(), 225 * size.first, 270 * size.second,
                                                 c.p, c.a, c.b, c.mA, c.mB), c);
        }

        for (const auto& c : rangeLimited)
            expectEnds (ModulationArcs::compute (Halvoren::DecimationComponent::makeArcStyle(), 410 * size.first, 360 * size.second,
                                                 c.p, c.a, c.b, c.mA, c.mB), c);
    }
}

TEST (ModulationArcs, ZeroHeightBoxDrawsNothing)
{
    // Both amounts are full and both values non-zero, so an empty canvas comes from the zero size
    // and not from arcs without length.
    const auto g = ModulationArcs::compute (Halvoren::FilterComponent::makeArcStyle(), 0, 0, 0.5f, 1.0, 1.0, 0.5f, 0.5f);
    juce::Image canvas (juce::Image::ARGB, 8, 8, true);
    {
        juce::Graphics graphics (canvas);
        ModulationArcs::draw (graphics, g);
    }
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ (canvas.getPixelAt (x, y).getAlpha(), 0);
}

TEST (ModulationArcs, PaintDrawsTheRangeArcInWhiteAndTheLiveArcOverIt)
{
    const auto style = Halvoren::FilterComponent::makeArcStyle();
    // Knob at the scale's start, amount A full: the white arc runs all round; the live arc at
    // 0.5 covers the first half, so the top of the circle (2 pi, half way) is blue before it
    // and white after it.
    const auto g = ModulationArcs::compute (style, 225, 270, 0.0f, 1.0, 0.0, 0.5f, 0.0f);
    juce::Image canvas (juce::Image::ARGB, 225, 270, true);
    {
        // The inner scope ends the graphics context before the pixels are read.
        juce::Graphics graphics (canvas);
        ModulationArcs::draw (graphics, g);
    }

    // Angles run clockwise from the top, hence sine for x and minus cosine for y. The radius is
    // the middle of a stroke 5 pixels wide, so rounding to a whole pixel still lands inside it.
    const auto at = [&] (float angle)
    {
        const auto x = g.centreX + g.arcs[0].radius * std::sin (angle);
        const auto y = g.centreY - g.arcs[0].radius * std::cos (angle);
        return canvas.getPixelAt (juce::roundToInt (x), juce::roundToInt (y));
    };

    // The live arc ends at 3.76991 + 0.5 * 5.02655 = 6.283185, which lies between the first two
    // probe angles. The third comes before the scale's start.
    EXPECT_EQ (at (5.0f), style.liveColour);                   // on the live arc
    EXPECT_EQ (at (7.6f), juce::Colour (0xffffffffu));         // past it, on the range arc
    EXPECT_EQ (at (3.14159f).getAlpha(), 0);                   // the gap at the bottom
}

namespace
{
/** A panel with two knobs and a box, set up through the shared helpers. */
struct ProbePanel : Halvoren::PanelComponent
{
    ProbePanel (juce::AudioProcessorValueTreeState& tree, Halvoren::MessageEnvelop& record)
        : PanelComponent (record)
    {
        // RIGHT has no entry here, and the resonance knob below gets no value-text callback.
        helpTable = { { "FILTER_CUTOFF", "Adjust the cutoff of the filter." },
                      { "FILTER_RESONANCE", "Adjust the filter's resonance." },
                      { "LEFT", "Scroll." } };
        setUpSlider (cutoff, tree, "FILTER_CUTOFF", "FILTER_CUTOFF", rotary, cutoffAttachment,
                     [this] { writeMessage (Halvoren::ValueText::withUnit (cutoff.getValue(), " units.")); });
        setUpSlider (resonance, tree, "FILTER_RESONANCE", "FILTER_RESONANCE", rotary, resonanceAttachment);
        setUpComboBox (mode, tree, "DECIMATOR_MODE", "DECIMATOR_MODE", { "Aliased", "Swamp", "Waste" }, combo, modeAttachment);
        setUpArrow (left, "LEFT", buttons, mode);
        setUpArrow (right, "RIGHT", buttons, mode);
    }

    ~ProbePanel() override
    {
        // This has to run in the derived destructor, while the members still exist. Members die in
        // reverse order of declaration, so the look-and-feels would go before the controls that
        // use them, and the controls before the attachments that listen to them.
        releaseControls();
        if (onReleased)
            onReleased (*this);
    }

    std::function<void (ProbePanel&)> onReleased;

    std::unique_ptr<SliderAttachment> cutoffAttachment, resonanceAttachment;
    std::unique_ptr<ComboBoxAttachment> modeAttachment;
    juce::Slider cutoff, resonance;
    juce::ComboBox mode;
    juce::TextButton left, right;
    juce::LookAndFeel_V4 rotary, combo, buttons;
};
} // namespace

TEST (PanelConventions, HelpSentencesValueTextsAndArrowsThroughTheSharedSetUp)
{
    // A processor without its editor, so that only the probe panel writes messages.
    KestraniTest::ProcessorHarness harness;
    auto& tree = harness.processor->valueTreeState;
    auto& record = harness.processor->messageEnvelop;
    ASSERT_NE (tree.getParameter ("DECIMATOR_MODE"), nullptr);

    ProbePanel panel (tree, record);
    EXPECT_TRUE (record.message.isEmpty()) << "building a panel writes no value text";

    EditorHarness::enter (panel, panel.cutoff);
    EXPECT_EQ (record.message, "Adjust the cutoff of the filter.");
    EditorHarness::leave (panel, panel.cutoff);
    EXPECT_TRUE (record.message.isEmpty());

    // A non-empty marker tells "left alone" apart from "cleared", which an empty line could not.
    record.message = "kept";
    EditorHarness::press (panel, panel);   // the background has no sentence
    EXPECT_EQ (record.message, "kept");
    EditorHarness::release (panel, panel.resonance);
    EXPECT_EQ (record.message, "Adjust the filter's resonance.");

    // Automation reaches the knob on the message thread and writes its value text.
    harness.set ("FILTER_CUTOFF", 0.5f);
    EditorHarness::pump (60);
    EXPECT_EQ (record.message, "0.5 units.");

    // The knob took the parameter's range and interval from its attachment.
    EXPECT_DOUBLE_EQ (panel.cutoff.getMinimum(), 0.0);
    EXPECT_DOUBLE_EQ (panel.cutoff.getMaximum(), 1.0);
    EXPECT_EQ (panel.cutoff.getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag);
    EXPECT_EQ (panel.cutoff.getTextBoxPosition(), juce::Slider::NoTextBox);
    EXPECT_EQ (&panel.cutoff.getLookAndFeel(), &panel.rotary);

    // LEFT from the first item selects the last; the parameter follows after the notification.
    const auto firstChoice = (int) harness.get ("DECIMATOR_MODE");
    // The wrap below relies on starting at the first choice. Item ids count from 1 and parameter
    // values from 0, so id 3 is value 2.
    ASSERT_EQ (firstChoice, 0);
    panel.left.triggerClick();
    // Two queued steps have to be delivered here: triggerClick posts the click, and the box then
    // posts its change notification.
    EditorHarness::pump (60);
    EXPECT_EQ (panel.mode.getSelectedId(), 3);
    EXPECT_EQ ((int) harness.get ("DECIMATOR_MODE"), 2);
    panel.right.triggerClick();
    EditorHarness::pump (60);
    EXPECT_EQ ((int) harness.get ("DECIMATOR_MODE"), 0);
    EXPECT_EQ (record.message, "0.5 units.") << "the arrows write no message";
}

TEST (PanelConventions, ReleaseDetachesEveryControlBeforeItsMembersGo)
{
    KestraniTest::ProcessorHarness harness;
    // Held by pointer so that the panel can be destroyed while the processor and its parameters
    // live on.
    auto panel = std::make_unique<ProbePanel> (harness.processor->valueTreeState, harness.processor->messageEnvelop);
    bool released = false;
    panel->onReleased = [&] (ProbePanel& p)
    {
        released = true;
        EXPECT_EQ (p.cutoffAttachment, nullptr);
        EXPECT_EQ (p.resonanceAttachment, nullptr);
        EXPECT_EQ (p.modeAttachment, nullptr);
        // The casts give the list one element type. A control without a look-and-feel of its own
        // reports an inherited or default one, so the checks ask that it is none of the panel's
        // three.
        for (juce::Component* control : { (juce::Component*) &p.cutoff, (juce::Component*) &p.resonance,
                                          (juce::Component*) &p.mode, (juce::Component*) &p.left, (juce::Component*) &p.right })
        {
            EXPECT_NE (&control->getLookAndFeel(), &p.rotary);
            EXPECT_NE (&control->getLookAndFeel(), &p.combo);
            EXPECT_NE (&control->getLookAndFeel(), &p.buttons);
        }
    };
    panel.reset();
    // Without this flag the test would also pass if the callback, and the checks inside it, never
    // ran.
    EXPECT_TRUE (released);

    // Nothing listens any more: a parameter change after the panel is gone reaches no dead control.
    harness.set ("FILTER_CUTOFF", 0.1f);
    // There is no value to compare: pumping gives a leftover listener the chance to run, and the
    // test passes by getting through it.
    EditorHarness::pump (60);
}
