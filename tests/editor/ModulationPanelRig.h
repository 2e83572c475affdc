#pragma once

#include "support/EditorHarness.h"

#include <gtest/gtest.h>

namespace KestraniTest
{
/** The editor's two modulation panels and what their tests reach inside them. */
struct ModulationPanelRig
{
    explicit ModulationPanelRig (double sampleRate = 48000.0, int blockSize = 512)
        : harness (nullptr, sampleRate, blockSize) {}

    EditorHarness harness;

    Halvoren::ModulationComponent& panel (const juce::String& slot)
    {
        auto& module = harness.editor().componentModule;
        return slot == "A" ? module.modulationComponentA : module.modulationComponentB;
    }

    /** The panel's own control with this ID (the LFO sub-panel has arrows of the same IDs). */
    template <typename Type>
    static Type& ownControl (juce::Component& parent, const juce::String& componentId)
    {
        for (auto* child : parent.getChildren())
            if (child->getComponentID() == componentId)
                if (auto* typed = dynamic_cast<Type*> (child))
                    return *typed;

        ADD_FAILURE() << "no direct child \"" << componentId << "\"";
        throw std::runtime_error ("missing control");
    }

    /** The slot's sub-panel of one kind. */
    template <typename SubPanel>
    SubPanel& subPanel (const juce::String& slot)
    {
        for (auto* child : panel (slot).getChildren())
            if (auto* typed = dynamic_cast<SubPanel*> (child))
                return *typed;

        ADD_FAILURE() << "no sub-panel of that kind in slot " << slot;
        throw std::runtime_error ("missing sub-panel");
    }

    /** A control inside the slot's sub-panel of one kind. */
    template <typename Type, typename SubPanel>
    Type& control (const juce::String& slot, const juce::String& componentId)
    {
        return harness.get<Type> (componentId, &subPanel<SubPanel> (slot));
    }

    /** Sets a parameter as a host's automation does and lets the attachments deliver it. */
    void hostSets (const juce::String& id, float value)
    {
        harness.set (id, value);
        EditorHarness::pump (20);
    }

    /** The footer text after the host moves a parameter to `value` from somewhere else, so that
        the control bound to it really changes. */
    juce::String textAfterHostSets (const juce::String& id, float value, float elsewhere = 0.77f)
    {
        hostSets (id, std::abs (value - elsewhere) < 0.02f ? -elsewhere * 0.5f + 0.2f : elsewhere);
        harness.processor().messageEnvelop.message = "untouched";
        hostSets (id, value);
        return harness.message();
    }

    /** Where a sub-panel control lands at the sub-panel's design size and at the modulation
        panel's design size. */
    struct Place
    {
        const char* componentId;
        juce::Rectangle<int> atDesignSize, atPanelSize;
    };

    void expectPlaces (juce::Component& sub, std::initializer_list<Place> places)
    {
        for (const auto& place : places)
        {
            sub.setSize (410, 360);
            EXPECT_EQ (harness.find (place.componentId, &sub)->getBounds(), place.atDesignSize) << place.componentId;
            sub.setSize (204, 180);
            EXPECT_EQ (harness.find (place.componentId, &sub)->getBounds(), place.atPanelSize) << place.componentId;
        }
    }
};
} // namespace KestraniTest
