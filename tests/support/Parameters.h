#pragma once

#include "processor/TemplateProcessor.h"

#include <gtest/gtest.h>

#include <cmath>

namespace KestraniTest
{
/** Sets a parameter from its own (not normalised) value, as the host or an attachment would. */
inline void setParameter (TemplateProcessor& processor, const juce::String& id, float value)
{
    auto* parameter = processor.valueTreeState.getParameter (id);
    if (parameter == nullptr)
    {
        ADD_FAILURE() << "no parameter " << id;
        return;
    }
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

/** The parameter's current value in its own range. */
inline float parameterValue (const TemplateProcessor& processor, const juce::String& id)
{
    const auto* raw = processor.valueTreeState.getRawParameterValue (id);
    if (raw == nullptr)
    {
        ADD_FAILURE() << "no parameter " << id;
        return 0.0f;
    }
    return raw->load();
}

/** True when the text is a plain finite number, as a parameter's "value" in a state must be. */
inline bool isFiniteNumber (const juce::String& value)
{
    const auto text = value.trim();
    return text.isNotEmpty() && text.containsOnly ("0123456789.-+eE") && std::isfinite (text.getDoubleValue());
}

/** The processor's saved state, as a host asks for it. */
inline juce::MemoryBlock savedState (TemplateProcessor& processor)
{
    juce::MemoryBlock blob;
    processor.getStateInformation (blob);
    return blob;
}
} // namespace KestraniTest
