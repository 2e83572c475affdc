#pragma once

#include "editor/DecimationComponent.h"
#include "editor/FilterComponent.h"
#include "editor/FormantComponent.h"
#include "editor/ModulationComponent.h"

namespace Halvoren
{
/**
    The window's middle row: the decimation panel at the top left, the formant panel at the top
    right with the filter panel under it, and the two modulation panels under the decimation
    panel. It paints nothing; the window's background shows between the panels.
*/
class ComponentModule : public juce::Component
{
public:
    ComponentModule (juce::AudioProcessorValueTreeState& tree, MessageEnvelop& record);
    ~ComponentModule() override = default;

    void resized() override;

    FilterComponent filterComponent;
    DecimationComponent decimationComponent;
    FormantComponent formantComponent;
    ModulationComponent modulationComponentA;
    ModulationComponent modulationComponentB;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ComponentModule)
};
} // namespace Halvoren
