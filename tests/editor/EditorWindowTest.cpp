/*
 * Checks the editor window as a whole: opening size, row and panel layout, resizing by the host,
 * background painting, undo keys and the clearing of messages. The size tests go through the
 * "lastSize" child of the processor's state, which is read when an editor opens and written back
 * when it is resized. Widths and heights keep the ratio 630:640 between 315 x 320 and 1890 x 1920.
 * A stored size is prepared in a separate processor, whose saved block is handed to the harness.
 */
#include "support/EditorHarness.h"
#include "lookandfeel/EmbeddedImages.h"
#include "engine/ExactlyEqual.h"

#include <gtest/gtest.h>

using KestraniTest::EditorHarness;

namespace
{
// Builds a saved state for the harness to load. A missing dimension is left out of the tree rather
// than stored as 0, which lets a test cover a state that has only a width.
juce::MemoryBlock stateWithLastSize (std::optional<int> width, std::optional<int> height)
{
    EditorHarness::pump (0);
    TemplateProcessor processor;
    auto lastSize = processor.valueTreeState.state.getOrCreateChildWithName ("lastSize", nullptr);
    if (width)
        lastSize.setProperty ("width", *width, nullptr);
    if (height)
        lastSize.setProperty ("height", *height, nullptr);
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}

struct OpeningSize
{
    const char* name;
    // Empty means the property is absent from the state; width and height below are the size the
    // editor must open at.
    std::optional<int> storedWidth, storedHeight;
    int width, height;
};
} // namespace

TEST (EditorWindow, OpensAtTheStoredSizeBroughtToTheRatioAndLimits)
{
    // A stored width within the limits sets the height: 800 x 640 / 630 = 812.7, so 800 x 500
    // opens at 800 x 813. Sizes beyond the limits move to the nearest limit.
    const OpeningSize cases[] = {
        { "fresh processor", {}, {}, 409, 415 },
        { "design size", 630, 640, 630, 640 },
        { "too small", 100, 100, 315, 320 },
        { "too large", 4000, 4000, 1890, 1920 },
        { "wrong ratio", 800, 500, 800, 813 },
        { "width only", 630, {}, 630, 640 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        std::optional<juce::MemoryBlock> state;
        if (c.storedWidth || c.storedHeight)
            state = stateWithLastSize (c.storedWidth, c.storedHeight);

        EditorHarness harness (state ? &*state : nullptr);
        auto& editor = harness.editor();
        EXPECT_EQ (editor.getWidth(), c.width);
        EXPECT_EQ (editor.getHeight(), c.height);

        const auto lastSize = harness.processor().valueTreeState.state.getChildWithName ("lastSize");
        ASSERT_TRUE (lastSize.isValid());
        EXPECT_EQ ((int) lastSize["width"], c.width);
        EXPECT_EQ ((int) lastSize["height"], c.height);
    }
}

TEST (EditorWindow, LaysOutItsRowsAndPanelsAtTheirRounding)
{
    struct Rows
    {
        int width, height;
        juce::Rectangle<int> header, middle, footer;
    };

    // Each row is rounded by itself, so the rows need not touch: at 409 x 415 the header is 60 x
    // 415 / 640 = 38.9, cut to 38, the middle ends at 388 and the footer starts at 389.
    const Rows cases[] = {
        { 630, 640, { 0, 0, 630, 60 }, { 0, 60, 630, 540 }, { 0, 600, 630, 40 } },
        { 409, 415, { 0, 0, 409, 38 }, { 0, 38, 409, 350 }, { 0, 389, 409, 26 } },
        { 315, 320, { 0, 0, 315, 30 }, { 0, 30, 315, 270 }, { 0, 300, 315, 20 } },
    };

    EditorHarness harness;
    auto& editor = harness.editor();

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.width) + "x" + juce::String (c.height));
        editor.setSize (c.width, c.height);
        EXPECT_EQ (editor.headerContainer.getBounds(), c.header);
        EXPECT_EQ (editor.componentModule.getBounds(), c.middle);
        EXPECT_EQ (editor.footerContainer.getBounds(), c.footer);
        EXPECT_EQ (editor.footerContainer.getBottom(), c.height);

        const auto lastSize = harness.processor().valueTreeState.state.getChildWithName ("lastSize");
        EXPECT_EQ ((int) lastSize["width"], c.width);
        EXPECT_EQ ((int) lastSize["height"], c.height);
    }

    // The middle section's five places: the design table at 630 x 540, and at the smallest window.
    struct Panels
    {
        int width, height;
        juce::Rectangle<int> decimation, modulationA, modulationB, formant, filter;
    };

    // The decimation panel is 410 wide but its right neighbours start at 408, so they share two
    // pixel columns, and one at the smallest size (205 against 204). That overlap is why the
    // stacking order is checked below.
    const Panels panels[] = {
        { 630, 640, { 0, 0, 410, 360 }, { 0, 360, 204, 180 }, { 204, 360, 204, 180 }, { 408, 0, 222, 270 }, { 408, 270, 222, 270 } },
        { 315, 320, { 0, 0, 205, 180 }, { 0, 180, 102, 90 }, { 102, 180, 102, 90 }, { 204, 0, 111, 135 }, { 204, 135, 111, 135 } },
    };

    auto& module = editor.componentModule;
    for (const auto& c : panels)
    {
        SCOPED_TRACE (juce::String (c.width) + "x" + juce::String (c.height));
        editor.setSize (c.width, c.height);
        EXPECT_EQ (module.decimationComponent.getBounds(), c.decimation);
        EXPECT_EQ (module.modulationComponentA.getBounds(), c.modulationA);
        EXPECT_EQ (module.modulationComponentB.getBounds(), c.modulationB);
        EXPECT_EQ (module.formantComponent.getBounds(), c.formant);
        EXPECT_EQ (module.filterComponent.getBounds(), c.filter);
    }

    // Bottom to top: the decimation panel lies over the formant and filter panels it overlaps.
    EXPECT_LT (module.getIndexOfChildComponent (&module.filterComponent), module.getIndexOfChildComponent (&module.formantComponent));
    EXPECT_LT (module.getIndexOfChildComponent (&module.formantComponent), module.getIndexOfChildComponent (&module.decimationComponent));
    EXPECT_LT (module.getIndexOfChildComponent (&module.decimationComponent), module.getIndexOfChildComponent (&module.modulationComponentA));
    EXPECT_LT (module.getIndexOfChildComponent (&module.modulationComponentA), module.getIndexOfChildComponent (&module.modulationComponentB));
    EXPECT_LT (editor.getIndexOfChildComponent (&editor.headerContainer), editor.getIndexOfChildComponent (&editor.componentModule));
    EXPECT_LT (editor.getIndexOfChildComponent (&editor.componentModule), editor.getIndexOfChildComponent (&editor.footerContainer));
}

TEST (EditorWindow, HostResizingKeepsTheRatioAndTheLimits)
{
    EditorHarness harness;
    auto& editor = harness.editor();
    auto* constrainer = editor.getConstrainer();
    ASSERT_NE (constrainer, nullptr);
    EXPECT_DOUBLE_EQ (constrainer->getFixedAspectRatio(), 630.0 / 640.0);
    EXPECT_TRUE (editor.isResizable());

    struct Drag
    {
        juce::Rectangle<int> asked;
        bool right, bottom;
        // The size expected after the correction. With the corner dragged to 1000 x 700 the width
        // wins: 1000 x 640 / 630 rounds to 1016. With only the bottom edge dragged the height
        // wins: 900 x 630 / 640 rounds to 886.
        int width, height;
    };

    // A host dragging the bottom-right corner, or only one edge, as JUCE's wrappers pass it on.
    const Drag drags[] = {
        { { 0, 0, 1000, 700 }, true, true, 1000, 1016 },
        { { 0, 0, 630, 900 }, false, true, 886, 900 },
        { { 0, 0, 5000, 5000 }, true, true, 1890, 1920 },
        { { 0, 0, 10, 10 }, true, true, 315, 320 },
    };

    for (const auto& d : drags)
    {
        SCOPED_TRACE (d.asked.toString());
        // Returns to the design size before each drag, since the constrainer compares the asked
        // bounds with the current ones.
        editor.setBounds (0, 0, 630, 640);
        // JUCE takes the edge flags as top, left, bottom, right, so they are passed in the
        // opposite order to the struct's.
        constrainer->setBoundsForComponent (&editor, d.asked, false, false, d.bottom, d.right);
        EXPECT_EQ (editor.getWidth(), d.width);
        EXPECT_EQ (editor.getHeight(), d.height);
        const auto lastSize = harness.processor().valueTreeState.state.getChildWithName ("lastSize");
        EXPECT_EQ ((int) lastSize["width"], d.width);
        EXPECT_EQ ((int) lastSize["height"], d.height);
    }

    // lastSize is never undoable.
    EXPECT_FALSE (harness.processor().undoManager.canUndo());
}

TEST (EditorWindow, PaintsTheBackgroundArtAtTheDesignSize)
{
    EditorHarness harness;
    auto& editor = harness.editor();
    // At this size the art is drawn pixel for pixel, so the comparison can be exact; scaling would
    // blend neighbouring pixels.
    editor.setSize (630, 640);

    juce::Image painted (juce::Image::ARGB, 630, 640, true);
    {
        juce::Graphics g (painted);
        // Only the editor's own paint runs, without its children, which would cover the art.
        editor.paint (g);
    }

    const auto background = Halvoren::EmbeddedImages::decode ("editorBackground_630x640");
    ASSERT_TRUE (background.isValid());

    // Counts differences over every third pixel both ways, 210 x 214 samples, to report one
    // failure instead of thousands.
    int differing = 0;
    for (int y = 0; y < 640; y += 3)
        for (int x = 0; x < 630; x += 3)
            differing += painted.getPixelAt (x, y) != background.getPixelAt (x, y) ? 1 : 0;

    EXPECT_EQ (differing, 0);
}

TEST (EditorWindow, KeysUndoAndRedoASliderGestureAndSwallowControlShiftM)
{
    EditorHarness harness;
    auto& processor = harness.processor();
    auto& editor = harness.editor();

    // A knob bound the way every panel binds its knobs.
    juce::Slider knob;
    auto attachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (processor.valueTreeState, "FILTER_CUTOFF", knob);
    const auto before = harness.get ("FILTER_CUTOFF");

    knob.startedDragging();
    knob.setValue (0.25, juce::sendNotificationSync);
    knob.stoppedDragging();
    ASSERT_FLOAT_EQ (harness.get ("FILTER_CUTOFF"), 0.25f);
    // The parameter's change reaches the undo manager from a timer, so the message loop must run
    // before undo is available.
    ASSERT_TRUE (EditorHarness::pumpUntil ([&] { return processor.undoManager.canUndo(); }));

    EXPECT_TRUE (editor.keyPressed (juce::KeyPress::createFromDescription ("ctrl + z")));
    EXPECT_TRUE (EditorHarness::pumpUntil ([&] { return Halvoren::exactlyEqual (harness.get ("FILTER_CUTOFF"), before); }));
    EXPECT_DOUBLE_EQ (knob.getValue(), (double) before);

    EXPECT_TRUE (editor.keyPressed (juce::KeyPress ('y', juce::ModifierKeys::ctrlModifier, 0)));
    EXPECT_TRUE (EditorHarness::pumpUntil ([&] { return Halvoren::exactlyEqual (harness.get ("FILTER_CUTOFF"), 0.25f); }));

    const juce::KeyPress controlShiftM ('m', juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::shiftModifier, 0);
    EXPECT_TRUE (editor.keyPressed (controlShiftM));
    EXPECT_FLOAT_EQ (harness.get ("FILTER_CUTOFF"), 0.25f);

    // A z without control must be reported as unhandled, so that it can be passed on.
    EXPECT_FALSE (editor.keyPressed (juce::KeyPress ('z', juce::ModifierKeys::altModifier, 0)));
    EXPECT_FALSE (editor.keyPressed (juce::KeyPress ('z', {}, 0)));
    // The attachment listens to the knob, so it goes first.
    attachment.reset();
}

TEST (EditorWindow, MouseExitClearsTheMessage)
{
    EditorHarness harness;
    harness.processor().messageEnvelop.message = "Set the overall pan.";
    EditorHarness::leave (harness.editor(), harness.editor());
    EXPECT_TRUE (harness.message().isEmpty());

    // The first exit left the message empty, so a new text is needed for the check on a child to
    // mean anything.
    harness.processor().messageEnvelop.message = "24 decibels.";
    EditorHarness::leave (harness.editor().footerContainer, harness.editor().footerContainer);
    EXPECT_TRUE (harness.message().isEmpty());
}
