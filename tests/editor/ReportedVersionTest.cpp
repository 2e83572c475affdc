#include "editor/PresetsContainer.h"

#include <gtest/gtest.h>

// The version the plug-in reports to hosts (the project's version, which JUCE's wrappers hand
// out as JucePlugin_VersionString) is the one the logo's help text names.
TEST (ReportedVersion, IsTheVersionTheLogoNames)
{
    EXPECT_EQ ("v" + juce::String (JucePlugin_VersionString), Halvoren::PresetsContainer::versionText);
    EXPECT_EQ (juce::String (JucePlugin_VersionString), juce::String (KESTRANI_PROJECT_VERSION));

    // The packed form hosts compare (0xMMmmpp) follows the same three numbers.
    const auto parts = juce::StringArray::fromTokens (JucePlugin_VersionString, ".", "");
    ASSERT_EQ (parts.size(), 3);
    EXPECT_EQ (JucePlugin_VersionCode, (parts[0].getIntValue() << 16) | (parts[1].getIntValue() << 8) | parts[2].getIntValue());
}
