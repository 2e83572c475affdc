/*
 * Drives the header of a real editor through parameters, mouse events, clicks, undo and a preset,
 * and checks what its controls and the shared help message show. Parameter changes go in through
 * the harness or, as a host would make them, from a separate thread; those and triggered clicks
 * need the message loop to run before the controls are checked. The message lives in the processor
 * and is written by many actions, so tests clear it before a step whose text they expect. One test
 * also compares the pan text with the output of JUCE's own panner.
 */
#include "support/EditorHarness.h"
#include "engine/ExactlyEqual.h"

#include <gtest/gtest.h>

#include <thread>

using KestraniTest::EditorHarness;

namespace
{
/** Sets a parameter from a thread of its own, as host automation does, and waits for it. */
void automate (TemplateProcessor& processor, const char* id, float value)
{
    auto* parameter = processor.valueTreeState.getParameter (id);
    ASSERT_NE (parameter, nullptr) << id;
    // setValueNotifyingHost takes a value normalised to 0..1, so the real value is converted
    // first. After the join the parameter has changed, but work handed to the message thread still
    // waits for a pump.
    std::thread host ([parameter, value] { parameter->setValueNotifyingHost (parameter->convertTo0to1 (value)); });
    host.join();
}
} // namespace

class Header : public ::testing::Test
{
protected:
    // GoogleTest calls this before the fixture's members are destroyed, so the last pump runs
    // while the editor still exists.
    void TearDown() override { EditorHarness::pump (0); }

    // Looked up at each call, so that it gives the header of the new window after
    // harness.reopen().
    Halvoren::HeaderContainer& header() { return harness.editor().headerContainer; }

    template <typename Type>
    Type& control (const char* id)
    {
        return harness.get<Type> (id, &header());
    }

    juce::Slider& preAmp() { return control<juce::Slider> ("MSTR_SOFTCLIP_SLDR"); }

    /** The logo button: the strip's label (inside the strip) carries the same component ID. */
    juce::TextButton& logo()
    {
        // Only direct children are searched, which leaves out the label inside the strip; the cast
        // to a button is a second guard.
        for (auto* child : header().getChildren())
            if (auto* button = dynamic_cast<juce::TextButton*> (child); button != nullptr && button->getComponentID() == "PRST.ID.LOGO")
                return *button;
        ADD_FAILURE() << "no logo button";
        // A reference has to be returned, so a missing button ends the test by an exception.
        throw std::runtime_error ("missing logo");
    }

    juce::Component& byId (const char* id)
    {
        // This ID is not unique below the header, so the general search could return the strip's
        // label.
        if (juce::String (id) == "PRST.ID.LOGO")
            return logo();
        auto* component = harness.find (id, &header());
        if (component == nullptr)
            throw std::runtime_error ("missing component");
        return *component;
    }

    // GoogleTest builds a new fixture for each test, so no parameter change carries over to the
    // next one.
    EditorHarness harness;
};

//==============================================================================
TEST_F (Header, ControlsFollowTheirParametersWithTheirLooks)
{
    // One row serves buttons and sliders alike: buttonStyle is checked for buttons only, style for
    // sliders only, and pointerWidthFactor for rotary sliders only. Only the logo has a parameter
    // named differently from its component ID.
    struct Row
    {
        const char* id;
        const char* parameter;
        bool isButton;
        juce::Slider::SliderStyle style;
        int buttonStyle;
        float pointerWidthFactor;
    };
    const auto rotary = juce::Slider::RotaryHorizontalVerticalDrag;
    const auto linear = juce::Slider::LinearHorizontal;
    const Row rows[] = {
        { "PRST.ID.LOGO", "BYPASS", true, {}, 3, 0 },
        { "MSTR_SOFTCLIP", "MSTR_SOFTCLIP", true, {}, 12, 0 },
        { "MSTR_SOFTCLIP_SLDR", "MSTR_SOFTCLIP_SLDR", false, rotary, 0, 0.26f },
        { "MSTR_IN", "MSTR_IN", false, linear, 0, 0 },
        { "MSTR_OUT", "MSTR_OUT", false, linear, 0, 0 },
        { "MSTR_PAN", "MSTR_PAN", false, rotary, 0, 0.225f },
        { "MSTR_MIX", "MSTR_MIX", false, rotary, 0, 0.225f },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.id);
        auto* component = &byId (row.id);
        EXPECT_EQ (component->getParentComponent(), &header());

        if (row.isButton)
        {
            auto& button = dynamic_cast<juce::TextButton&> (*component);
            EXPECT_TRUE (button.getClickingTogglesState());
            auto* lnf = dynamic_cast<Halvoren::Textbutton_white_lnf*> (&button.getLookAndFeel());
            ASSERT_NE (lnf, nullptr);
            EXPECT_EQ (lnf->buttonStyle, row.buttonStyle);

            // On and then off, so that at least one of the two is a real change whatever the
            // starting state.
            harness.set (row.parameter, 1.0f);
            EXPECT_TRUE (button.getToggleState());
            harness.set (row.parameter, 0.0f);
            EXPECT_FALSE (button.getToggleState());
            continue;
        }

        auto& slider = dynamic_cast<juce::Slider&> (*component);
        EXPECT_EQ (slider.getSliderStyle(), row.style);
        EXPECT_EQ (slider.getTextBoxPosition(), juce::Slider::NoTextBox);
        if (row.style == rotary)
        {
            auto* lnf = dynamic_cast<Halvoren::LNF_BoundRotaryWhiteSlider*> (&slider.getLookAndFeel());
            ASSERT_NE (lnf, nullptr);
            EXPECT_EQ (lnf->pointerStyle, 0);
            EXPECT_FLOAT_EQ (lnf->pointerWidthFactor, row.pointerWidthFactor);
        }
        else
        {
            EXPECT_NE (dynamic_cast<Halvoren::LNF_LinearWhiteSlider*> (&slider.getLookAndFeel()), nullptr);
        }

        harness.set (row.parameter, 0.4f);
        EXPECT_NEAR (slider.getValue(), 0.4, 1.0e-6);
    }

    EXPECT_EQ (control<juce::TextButton> ("MSTR_SOFTCLIP").getButtonText(), "SC");
    EXPECT_NE (header().getCachedComponentImage(), nullptr) << "buffered to an image";
    // Index 0 is the back of the z-order, so the other direct children lie in front of the presets
    // container and get the mouse first where they overlap.
    EXPECT_EQ (header().getIndexOfChildComponent (&header().getPresetsContainer()), 0);
}

TEST_F (Header, LayoutAtTheDesignSizeAndTheLogoFromTheHeight)
{
    header().setSize (630, 60);
    const std::pair<const char*, juce::Rectangle<int>> design[] = {
        { "PRST.ID.LOGO", { -1, 0, 40, 37 } },
        { "MSTR_SOFTCLIP", { 505, 15, 21, 10 } },
        { "MSTR_SOFTCLIP_SLDR", { 506, 29, 20, 20 } },
        { "MSTR_IN", { 404, 18, 90, 10 } },
        { "MSTR_OUT", { 404, 37, 90, 10 } },
        { "MSTR_PAN", { 578, 18, 31, 31 } },
        { "MSTR_MIX", { 539, 19, 31, 31 } },
    };
    for (const auto& [id, bounds] : design)
        EXPECT_EQ (byId (id).getBounds(), bounds) << id;
    EXPECT_EQ (header().getPresetsContainer().getBounds(), juce::Rectangle<int> (53, 8, 304, 42));

    // The logo's width and height both follow the height (halves to even: 0.675 x 60 = 40.5
    // gives 40); only its x follows the width.
    struct Logo
    {
        int width, height;
        juce::Rectangle<int> bounds;
    };
    // At height 20 the width is 0.675 x 20 = 13.5, which goes to the even 14; at 38 it is 25.65,
    // giving 26. The x values fit -width / 630 rounded: 409 gives -0.65 and so -1, 200 gives -0.32
    // and so 0.
    const Logo logos[] = {
        { 409, 38, { -1, 0, 26, 23 } },
        { 1890, 60, { -3, 0, 40, 37 } },
        { 630, 20, { -1, 0, 14, 12 } },
        { 200, 60, { 0, 0, 40, 37 } },
    };
    for (const auto& c : logos)
    {
        header().setSize (c.width, c.height);
        EXPECT_EQ (logo().getBounds(), c.bounds) << c.width << " x " << c.height;
    }
}

//==============================================================================
TEST_F (Header, HelpSentencesOnEnterPressAndRelease)
{
    const std::pair<const char*, const char*> sentences[] = {
        { "PRST.ID.LOGO", "v1.0.3" },
        { "MSTR_SOFTCLIP", "Turn on the soft-clipper." },
        { "MSTR_SOFTCLIP_SLDR", "Adjust the pre-gain amplitude, adds up to +24db." },
        { "MSTR_IN", "Set the input level, -60db to +24db." },
        { "MSTR_OUT", "Set the output level, -60db to +24db." },
        { "MSTR_PAN", "Set the overall pan." },
        { "MSTR_MIX", "Set the overrall mix." },
    };

    for (const auto& [id, sentence] : sentences)
    {
        SCOPED_TRACE (id);
        auto& component = byId (id);
        EditorHarness::enter (header(), component);
        EXPECT_EQ (harness.message(), sentence);
        // Cleared between the steps, so the sentence left by the enter cannot pass for one written
        // by the press; the same goes for the release.
        harness.processor().messageEnvelop.message = {};
        EditorHarness::press (header(), component);
        EXPECT_EQ (harness.message(), sentence);
        harness.processor().messageEnvelop.message = {};
        EditorHarness::release (header(), component);
        EXPECT_EQ (harness.message(), sentence);
        EditorHarness::leave (header(), component);
        EXPECT_EQ (harness.message(), "");
    }

    harness.processor().messageEnvelop.message = "kept";
    // The header's own background has no sentence, and entering it must not wipe the text already
    // there.
    EditorHarness::enter (header(), header());
    EXPECT_EQ (harness.message(), "kept");
}

TEST_F (Header, LogoSaysPluginIsBypassedAfterTheClickThatBypassesIt)
{
    auto& button = logo();
    ASSERT_EQ (harness.get ("BYPASS"), 0.0f);

    // The order matters: the press comes while the plugin is still active and shows the version,
    // the pump lets the click set BYPASS, and only then does the release read the new state.
    EditorHarness::press (header(), button);
    EXPECT_EQ (harness.message(), "v1.0.3");
    button.triggerClick();
    EditorHarness::pump (30);
    EXPECT_EQ (harness.get ("BYPASS"), 1.0f);
    EditorHarness::release (header(), button);
    EXPECT_EQ (harness.message(), "Plugin is bypassed.");
    EditorHarness::enter (header(), button);
    EXPECT_EQ (harness.message(), "Plugin is bypassed.");
    EditorHarness::leave (header(), button);
    EXPECT_EQ (harness.message(), "");

    // A second click turns the bypass off again, and the next enter must go back to the version
    // text.
    button.triggerClick();
    EditorHarness::pump (30);
    EXPECT_EQ (harness.get ("BYPASS"), 0.0f);
    EditorHarness::enter (header(), button);
    EXPECT_EQ (harness.message(), "v1.0.3");
}

//==============================================================================
TEST_F (Header, ValueTextsOfTheSliders)
{
    struct Case
    {
        const char* id;
        float value;
        const char* text;
    };
    // The pre-gain is 24 x value. In and out are two straight lines meeting at 0.75: below it 80 x
    // value - 60, so 0.3 gives -36, and above it 96 x (value - 0.75), so 0.9 gives 14.4. Pan's
    // left share is 50 x (1 - value), so 0.29 gives 35.5. Mix cuts the wet part to a whole percent
    // and gives dry the rest: 0.29 is held just below 0.29 and reads 28 and 72.
    const Case cases[] = {
        { "MSTR_SOFTCLIP_SLDR", 0.5f, "12 decibels." },
        { "MSTR_SOFTCLIP_SLDR", 0.0f, "0 decibels." },
        { "MSTR_SOFTCLIP_SLDR", 1.0f, "24 decibels." },
        { "MSTR_SOFTCLIP_SLDR", 0.29f, "6.96 decibels." },
        { "MSTR_IN", 0.75f, "0 decibels." },
        { "MSTR_IN", 1.0f, "24 decibels." },
        { "MSTR_IN", 0.5f, "-20 decibels." },
        { "MSTR_IN", 0.0f, "-60 decibels." },
        { "MSTR_IN", 0.9f, "14.4 decibels." },
        { "MSTR_OUT", 0.3f, "-36 decibels." },
        { "MSTR_OUT", 0.8f, "4.8 decibels." },
        { "MSTR_PAN", -1.0f, "100% left / 0% right." },
        { "MSTR_PAN", 0.0f, "50% left / 50% right." },
        { "MSTR_PAN", 1.0f, "0% left / 100% right." },
        { "MSTR_PAN", 0.3f, "35% left / 65% right." },
        { "MSTR_PAN", -0.3f, "65% left / 35% right." },
        { "MSTR_PAN", 0.29f, "35.5% left / 64.5% right." },
        { "MSTR_PAN", -0.29f, "64.5% left / 35.5% right." },
        { "MSTR_PAN", 0.01f, "49.5% left / 50.5% right." },
        { "MSTR_MIX", 1.0f, "100% wet / 0% dry." },
        { "MSTR_MIX", 0.5f, "50% wet / 50% dry." },
        { "MSTR_MIX", 0.29f, "28% wet / 72% dry." },
        { "MSTR_MIX", 0.0f, "0% wet / 100% dry." },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.id) + " at " + juce::String (c.value));
        // Moves the parameter away first, because a case equal to the current value would be no
        // change and write no text. A case of 0.45 itself would start from 0.55.
        harness.set (c.id, Halvoren::exactlyEqual (c.value, 0.45f) ? 0.55f : 0.45f);
        // Removes the text of the detour value, so only the automated change can supply the
        // expected one.
        harness.processor().messageEnvelop.message = {};
        // From the host's thread: the attachment hands the change to the message thread.
        automate (harness.processor(), c.id, c.value);
        EditorHarness::pump (30);
        EXPECT_EQ (harness.message(), c.text);
    }
}

TEST_F (Header, PanTextShowsTheSharesOfTheLinearPanStage)
{
    // What the pan stage does to a signal on both channels, against what the text says.
    juce::dsp::Panner<float> panner;
    panner.setRule (juce::dsp::PannerRule::linear);
    // 48 kHz, blocks of one sample, two channels, matching the buffer below.
    panner.prepare ({ 48000.0, 1, 2 });

    // Counts in whole hundredths and divides, so no rounding error builds up over the 201
    // positions.
    for (int step = -100; step <= 100; ++step)
    {
        const auto pan = (float) step / 100.0f;
        SCOPED_TRACE (pan);
        panner.setPan (pan);
        panner.reset(); // lands the gains on the new pan at once
        juce::AudioBuffer<float> buffer (2, 1);
        // With 1.0 on both channels, the output samples are the two gains themselves.
        buffer.setSample (0, 0, 1.0f);
        buffer.setSample (1, 0, 1.0f);
        juce::dsp::AudioBlock<float> block (buffer);
        panner.process (juce::dsp::ProcessContextReplacing<float> (block));
        const auto left = buffer.getSample (0, 0);
        const auto right = buffer.getSample (1, 0);

        const auto text = Halvoren::HeaderContainer::panText ((double) pan);
        // Reads the numbers back out of the sentence: "35% left / 65% right." gives 35 and 65.
        const auto leftPercent = text.upToFirstOccurrenceOf ("% left", false, false).getDoubleValue();
        const auto rightPercent = text.fromFirstOccurrenceOf ("/ ", false, false).upToFirstOccurrenceOf ("% right", false, false).getDoubleValue();

        // Exact on purpose: the two printed numbers must add up to 100 with no rounding gap.
        EXPECT_EQ (leftPercent + rightPercent, 100.0) << text;
        // Dividing by the sum turns the gains into shares and cancels any factor common to both
        // channels.
        EXPECT_NEAR (leftPercent, 100.0 * left / (left + right), 1.0e-3) << text;
        EXPECT_NEAR (rightPercent, 100.0 * right / (left + right), 1.0e-3) << text;
        // Mirror images read as mirror images.
        EXPECT_EQ (Halvoren::HeaderContainer::panText (-(double) pan),
                   juce::String (rightPercent) + "% left / " + juce::String (leftPercent) + "% right.");
    }
}

//==============================================================================
TEST_F (Header, PreAmpIsEnabledExactlyWhileTheSoftClipperIsOn)
{
    ASSERT_EQ (harness.get ("MSTR_SOFTCLIP"), 0.0f);
    EXPECT_FALSE (preAmp().isEnabled()) << "disabled from the start";

    // Host automation, delivered on the message thread.
    automate (harness.processor(), "MSTR_SOFTCLIP", 1.0f);
    // The value has changed once automate returns, but the knob is enabled or disabled only when
    // the message thread gets its turn.
    EditorHarness::pump (30);
    EXPECT_TRUE (preAmp().isEnabled());
    automate (harness.processor(), "MSTR_SOFTCLIP", 0.0f);
    EditorHarness::pump (30);
    EXPECT_FALSE (preAmp().isEnabled());

    // A click on "SC", then undo.
    auto& softClip = control<juce::TextButton> ("MSTR_SOFTCLIP");
    // Starts a transaction of its own for the click, so that the undo below does not also take
    // back the automation before it.
    harness.processor().undoManager.beginNewTransaction();
    softClip.triggerClick();
    // The parameter tree writes the value into its state, undoably, on a timer that slows down
    // to 500 ms when idle.
    const auto stateHoldsOn = [this]
    {
        return Halvoren::exactlyEqual ((float) harness.processor().valueTreeState.state.getChildWithProperty ("id", "MSTR_SOFTCLIP")["value"], 1.0f);
    };
    // Polls in steps of 10 ms for up to 3 seconds and goes on as soon as the state holds the
    // value, rather than always waiting for the slowest case.
    for (int waited = 0; ! stateHoldsOn() && waited < 3000; waited += 10)
        EditorHarness::pump (10);
    // Undo works on the state tree, not on the parameter, so it can take the click back only once
    // the click has been written there.
    ASSERT_TRUE (stateHoldsOn());
    EXPECT_EQ (harness.get ("MSTR_SOFTCLIP"), 1.0f);
    EXPECT_TRUE (preAmp().isEnabled());
    ASSERT_TRUE (harness.processor().undoManager.undo());
    EditorHarness::pump (30);
    EXPECT_EQ (harness.get ("MSTR_SOFTCLIP"), 0.0f);
    EXPECT_FALSE (preAmp().isEnabled());

    // A preset.
    const auto preset = harness.userPresets.getChildFile ("Clipped.krx");
    ASSERT_TRUE (preset.replaceWithText ("<valuetree><PARAM id=\"MSTR_SOFTCLIP\" value=\"1\"/></valuetree>"));
    ASSERT_TRUE (harness.processor().presetManager.loadPreset ("Clipped"));
    EditorHarness::pump (30);
    EXPECT_TRUE (preAmp().isEnabled());

    // A window opened while the clipper is on.
    harness.reopen();
    EXPECT_TRUE (preAmp().isEnabled());
}
