#include "support/EditorHarness.h"
#include "support/StateBlob.h"

#include <gtest/gtest.h>

using KestraniTest::EditorHarness;

namespace
{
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
    std::optional<int> storedWidth, storedHeight;
    int width, height;
};
} // namespace

TEST (EditorWindow, OpensAtTheStoredSizeBroughtToTheRatioAndLimits)
{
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
