#pragma once

#include "support/Parameters.h"

#include <gtest/gtest.h>

/**
    A temporary folder with a "user" and a "system" preset folder inside, deleted with the
    fixture, and a processor whose preset service points at the two.
*/
class PresetFolderTree : public ::testing::Test
{
protected:
    void SetUp() override
    {
        root = juce::File::createTempFile ("kestrani-presets");
        ASSERT_TRUE (root.createDirectory());
        user = root.getChildFile ("user");
        system = root.getChildFile ("system");
        ASSERT_TRUE (user.createDirectory());
        ASSERT_TRUE (system.createDirectory());
        processor = std::make_unique<TemplateProcessor>();
        presets().setPresetFolders (user, system);
    }

    void TearDown() override
    {
        processor.reset();
        root.deleteRecursively();
    }

    Halvoren::Service::PresetManager& presets() { return processor->presetManager; }

    /** Writes the text into the file (its folders created), as bytes, with no line-end changes. */
    static juce::File write (const juce::File& file, const juce::String& text)
    {
        EXPECT_TRUE (file.getParentDirectory().createDirectory());
        EXPECT_TRUE (file.replaceWithText (text, false, false, nullptr));
        return file;
    }

    /** A small preset: the state root with one "PARAM" element per given ID and value text. */
    static juce::String presetText (std::initializer_list<std::pair<const char*, const char*>> parameters,
                                    const juce::String& root = "valuetree")
    {
        juce::String text ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<" + root + ">\r\n");
        for (const auto& [id, value] : parameters)
            text << "  <PARAM id=\"" << id << "\" value=\"" << value << "\"/>\r\n";
        return text + "</" + root + ">\r\n";
    }

    void set (const char* id, float value) { KestraniTest::setParameter (*processor, id, value); }
    float value (const char* id) const { return KestraniTest::parameterValue (*processor, id); }

    juce::String currentPresetInState() const
    {
        return processor->valueTreeState.state.getChildWithName ("preset_state")["CurrentPreset"].toString();
    }

    /** The whole state as text, after the parameter values are flushed into it. */
    juce::String stateText() const { return processor->valueTreeState.copyState().toXmlString(); }

    juce::File root, user, system;
    std::unique_ptr<TemplateProcessor> processor;
};
